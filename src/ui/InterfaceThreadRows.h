#pragma once

#include "platform/FileListView.h"

namespace quillory {

// The list's rows usable from a worker (the insertion reads the "#" cells): every call runs on the interface
// thread, at once when made there, and a worker waits for it.
class InterfaceThreadRows : public FileListView {
public:
    explicit InterfaceThreadRows(FileListView& rows)
        : m_rows(rows)
    {
    }

    void ClearRows() override;
    void AddRow(const std::string& label, const std::string& numberText) override;
    void SelectRow(int row) override;
    int GetCurrentRow() const override;
    int GetRowCount() const override;
    std::string GetNumberText(int row) const override;
    void SetNumberText(int row, const std::string& text) override;
    void Deselect(int row) override;
    void RedrawRow(int row) override;
    void RedrawAll() override;
    bool HasColumns() const override;
    void CreateColumns(const std::string& caption0, const std::string& caption1) override;
    void SetColumnCaption(int column, const std::string& text) override;

private:
    FileListView& m_rows;
};

}  // namespace quillory
