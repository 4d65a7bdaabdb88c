/*
 * Holds the file list's rows as a flat two-column table, the label in column 0 and the number text
 * in column 1. Each change to rows, number texts or captions is announced to the attached views by
 * the matching model signal.
 */
#include "ui/FileListModel.h"

#include "ui/MessageText.h"

namespace quillory {

void FileListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void FileListModel::Append(const std::string& label, const std::string& numberText)
{
    int row = Count();
    // The range is inclusive and must be announced before the vector grows: with 3 rows present,
    // the new one is announced as 3 to 3.
    beginInsertRows({}, row, row);
    m_rows.push_back({label, numberText});
    endInsertRows();
}

void FileListModel::SetNumberText(int row, const std::string& text)
{
    // A row outside the list is ignored, so a late update after Clear does no harm.
    if (row < 0 || row >= Count())
        return;
    m_rows[static_cast<std::size_t>(row)].numberText = text;
    emit dataChanged(index(row, 1), index(row, 1));
}

void FileListModel::SetCaptions(const std::string& column0, const std::string& column1)
{
    SetCaption(0, column0);
    SetCaption(1, column1);
}

void FileListModel::SetCaption(int column, const std::string& text)
{
    if (column < 0 || column > 1)
        return;
    m_captions[column] = QString::fromStdString(text);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children; answering 0 keeps the table flat.
    return parent.isValid() ? 0 : Count();
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    // Display and edit roles give the same text, so an editor opens on the whole stored label, its
    // number included.
    if (!index.isValid() || index.row() >= Count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return MessageText(index.column() == 0 ? Label(index.row()) : NumberText(index.row()));
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
        return {};
    return m_captions[section];
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace quillory
