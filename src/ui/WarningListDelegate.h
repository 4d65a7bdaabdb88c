#pragma once

#include <QStyledItemDelegate>

#include <vector>

namespace quillory {

// Draws the lines of a run's warnings as the style does, word-wrapped, and keeps each line's size at the width it
// was measured at: the list lays out every line again whenever one is added, and a run may add thousands.
class WarningListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The lines are gone (a new run): no size is kept.
    void Forget() { m_sizes.clear(); }

private:
    struct Kept {
        int width = -1;
        QSize size;
    };
    mutable std::vector<Kept> m_sizes;  // by row
};

}  // namespace quillory
