/*
 * Keeps a file list in memory so that tests can drive and inspect code written against the list
 * interface. Rows, current row and captions behave as state, whereas redraws and deselections are
 * only logged. Clearing the rows leaves those logs and the captions in place.
 */
#pragma once

#include "platform/FileListView.h"

#include <string>
#include <vector>

namespace quillory::testing {

class FakeFileListView : public FileListView {
public:
    struct Row {
        std::string label;
        std::string numberText;
    };

    void ClearRows() override
    {
        rows.clear();
        // The old index would otherwise point at a row that is gone.
        current = -1;
    }
    void AddRow(const std::string& label, const std::string& numberText) override
    {
        rows.push_back({label, numberText});
    }
    void SelectRow(int row) override { current = row; }
    int GetCurrentRow() const override { return current; }
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    // A row out of range throws std::out_of_range; a negative one does too, since the cast turns
    // it into a huge index.
    std::string GetNumberText(int row) const override { return rows.at(static_cast<std::size_t>(row)).numberText; }
    void SetNumberText(int row, const std::string& text) override
    {
        rows.at(static_cast<std::size_t>(row)).numberText = text;
    }
    void Deselect(int row) override
    {
        // Logged even when the row is not the current one, which then stays current.
        deselectedRows.push_back(row);
        if (current == row)
            current = -1;
    }
    void RedrawRow(int row) override { redrawnRows.push_back(row); }
    void RedrawAll() override { ++fullRedraws; }
    bool HasColumns() const override { return !columnCaptions.empty(); }
    void CreateColumns(const std::string& caption0, const std::string& caption1) override
    {
        columnCaptions = {caption0, caption1};
    }
    void SetColumnCaption(int column, const std::string& text) override
    {
        // Throws std::out_of_range while no columns exist, so captions must be created or assigned
        // first.
        columnCaptions.at(static_cast<std::size_t>(column)) = text;
    }

    std::vector<Row> rows;
    int current = -1;
    std::vector<int> redrawnRows;
    std::vector<int> deselectedRows;
    int fullRedraws = 0;
    // Empty until a test creates the columns (e.g. columnCaptions = {"Filename", "#"}).
    std::vector<std::string> columnCaptions;
};

}  // namespace quillory::testing
