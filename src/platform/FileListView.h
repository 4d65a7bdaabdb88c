#pragma once

#include <string>

namespace quillory {

// The rows of the file list control: row i shows entry i; each row has a "#" cell with the page number.
class FileListView {
public:
    virtual ~FileListView() = default;

    virtual void ClearRows() = 0;
    // Appends a row with its label ("1.  name") and the text of its "#" cell.
    virtual void AddRow(const std::string& label, const std::string& numberText) = 0;
    virtual void SelectRow(int row) = 0;
    virtual int GetCurrentRow() const = 0;  // -1 when no row is current
    virtual int GetRowCount() const = 0;
    virtual std::string GetNumberText(int row) const = 0;
    // An accepted "#" edit: the row's "#" cell takes the text as typed.
    virtual void SetNumberText(int row, const std::string& text) = 0;
    // The row loses its selected and focused state (an accepted edit ends so); no row is current afterwards.
    virtual void Deselect(int row) = 0;
    virtual void RedrawRow(int row) = 0;
    virtual void RedrawAll() = 0;

    // Whether the columns "Filename" and "#" have been created yet.
    virtual bool HasColumns() const = 0;
    // Creates the columns "Filename" and "#" with these captions (widths: ListColumnWidths of the client width).
    virtual void CreateColumns(const std::string& caption0, const std::string& caption1) = 0;
    virtual void SetColumnCaption(int column, const std::string& text) = 0;
};

}  // namespace quillory
