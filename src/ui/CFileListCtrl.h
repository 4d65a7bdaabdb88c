#pragma once

#include "platform/FileListView.h"
#include "ui/FileListDelegate.h"
#include "ui/FileListModel.h"

#include <QTableView>

#include <string>
#include <vector>

namespace quillory {

// The file list control: a two-column table ("Filename", "#") whose rows are drawn on demand by the delegate,
// implementing the FileListView port. Double click edits a cell. Reports what the user does: another row
// selected, an edit ended, files dropped from a file manager; the owner decides what follows.
class CFileListCtrl : public QTableView, public FileListView {
    Q_OBJECT

public:
    CFileListCtrl(FileListDelegate::LookOf lookOf, FileListDelegate::Fit fit, QWidget* parent = nullptr);

    void ClearRows() override;
    void AddRow(const std::string& label, const std::string& numberText) override;
    void SelectRow(int row) override;
    int GetCurrentRow() const override;
    int GetRowCount() const override { return m_model.Count(); }
    std::string GetNumberText(int row) const override;
    void SetNumberText(int row, const std::string& text) override;
    void Deselect(int row) override;
    void RedrawRow(int row) override;
    void RedrawAll() override;
    bool HasColumns() const override { return m_hasColumns; }
    // Widths by ListColumnWidths of the visible width and the widest "#" text, fitted again whenever either
    // changes (the window is resized, a scroll bar comes or goes, a row is added), so that the "#" column is
    // never partly hidden and shows every page number whole.
    void CreateColumns(const std::string& caption0, const std::string& caption1) override;
    void SetColumnCaption(int column, const std::string& text) override;

    const std::string& Label(int row) const { return m_model.Label(row); }
    // The control's width at which a bold row of number `rowNumber` shows whole any name of `nameLength`
    // characters of lowercase letters, digits, "_", "-" and ".", beside the page number `numberText` and a
    // vertical scroll bar.
    int WidthShowingWhole(int rowNumber, int nameLength, const std::string& numberText) const;
    FileListDelegate& Delegate() { return m_delegate; }

signals:
    void rowSelectedByUser();
    void editEnded(int row, int column, const QString& text);
    // The dropped items' full paths, in the order the file manager gave them, their bytes as they are.
    void filesDropped(const std::vector<std::string>& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    static std::vector<std::string> LocalPaths(const QMimeData* data);
    void FitColumns();
    int NumberWidth(const std::string& text) const;
    int CaptionWidth() const;  // of the caption of "#" in the header
    // Widens "#" for `text` (or its caption) when it needs more than the column has.
    void WidenNumberColumn(const std::string& text);
    // Home, End, Page Up and Page Down move between rows, as the arrows do; Left and Right stay in the row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // F2 edits the row's "#" cell, the one the keyboard can change.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

    FileListModel m_model;
    FileListDelegate m_delegate;
    bool m_hasColumns = false;
    int m_numberWidth = 0;  // of the widest "#" text and the caption
    bool m_programChangesSelection = false;
};

}  // namespace quillory
