/*
 * Measures a line only when the width differs from the one kept for its row; a new row's -1 makes
 * the first call measure.
 */
#include "ui/WarningListDelegate.h"

namespace quillory {

QSize WarningListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= m_sizes.size())
        m_sizes.resize(row + 1);
    Kept& kept = m_sizes[row];
    if (kept.width != option.rect.width()) {
        kept.size = QStyledItemDelegate::sizeHint(option, index);
        kept.width = option.rect.width();
    }
    return kept.size;
}

}  // namespace quillory
