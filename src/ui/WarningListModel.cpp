/*
 * Keeps the warnings as a flat list and wraps each change in the begin and end calls that keep
 * attached views in step.
 */
#include "ui/WarningListModel.h"

#include "ui/MessageText.h"

namespace quillory {

void WarningListModel::Clear()
{
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

void WarningListModel::Append(const std::string& line)
{
    const int row = Count();
    beginInsertRows({}, row, row);
    m_lines.push_back(MessageText(line));
    endInsertRows();
}

int WarningListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a line, and lines have no children.
    return parent.isValid() ? 0 : Count();
}

QVariant WarningListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return m_lines.at(index.row());
}

}  // namespace quillory
