#pragma once

#include "app/MainWindowState.h"
#include "app/XdgShell.h"
#include "cli/CliEnvironment.h"
#include "cli/ConsoleProgress.h"
#include "filelist/FileList.h"
#include "platform/FileListView.h"
#include "platform/MemoryControls.h"

#include <string>
#include <vector>

namespace quillory::cli {

// The rows of the file list without a list control. A command may set a row's "#" cell.
class MemoryFileListView : public FileListView {
public:
    void ClearRows() override;
    void AddRow(const std::string& label, const std::string& numberText) override;
    void SelectRow(int row) override { m_current = row; }
    int GetCurrentRow() const override { return m_current; }
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    std::string GetNumberText(int row) const override;
    void SetNumberText(int row, const std::string& text) override;
    void Deselect(int row) override;
    void RedrawRow(int) override { }
    void RedrawAll() override { }
    bool HasColumns() const override { return true; }
    void CreateColumns(const std::string&, const std::string&) override { }
    void SetColumnCaption(int, const std::string&) override { }

    std::string GetLabel(int row) const;

private:
    struct Row {
        std::string label;
        std::string numberText;
    };
    std::vector<Row> m_rows;
    int m_current = -1;
};

// The main window of a command: its state from the environment and the command's input list, one row per
// entry ("1.  name" with the page number of the name), the BSF items in IDC_COMBO_BSF, and the ports of a
// terminal (messages on stderr, the desktop's viewer, progress on stderr with Ctrl-C as Cancel).
class CliWindow {
public:
    CliWindow(CliEnvironment environment, FileList files);
    CliWindow(const CliWindow&) = delete;
    CliWindow& operator=(const CliWindow&) = delete;

    MemoryControls controls;
    MemoryFileListView rows;
    StderrPrompts prompts;
    XdgShell shell;
    ConsoleProgress progress;
    MainWindowState state;
};

}  // namespace quillory::cli
