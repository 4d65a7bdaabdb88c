#pragma once

#include "app/MainWindowState.h"
#include "app/XdgShell.h"
#include "cli/CliEnvironment.h"
#include "cli/ConsoleProgress.h"
#include "filelist/FileList.h"
#include "platform/Controls.h"
#include "platform/FileListView.h"

#include <map>
#include <string>
#include <vector>

namespace quillory::cli {

// Controls without widgets: their state is kept, so that a command can read back what a run set (the
// enabling of View and Insert in DjVu, the size text). Used by one thread at a time.
class MemoryControls : public Controls {
public:
    void Enable(int id, bool enabled) override { m_controls[id].enabled = enabled; }
    bool IsEnabled(int id) const override { return Get(id).enabled; }
    void SetCheck(int id, bool checked) override { m_controls[id].checked = checked; }
    bool IsChecked(int id) const override { return Get(id).checked; }
    void SetText(int id, const std::string& text) override { m_controls[id].text = text; }
    std::string GetText(int id) const override { return Get(id).text; }
    void SetComboItems(int id, const std::vector<std::string>& items) override { m_controls[id].items = items; }
    std::vector<std::string> GetComboItems(int id) const override { return Get(id).items; }
    void SetComboSelection(int id, int index) override { m_controls[id].selection = index; }
    int GetComboSelection(int id) const override { return Get(id).selection; }
    void SetSliderRange(int, int, int) override { }
    void SetSliderPosition(int id, int position) override { m_controls[id].position = position; }
    int GetSliderPosition(int id) const override { return Get(id).position; }
    void Redraw(int) override { }

private:
    struct State {
        bool enabled = true;
        bool checked = false;
        std::string text;
        std::vector<std::string> items;
        int selection = -1;
        int position = 0;
    };
    State Get(int id) const
    {
        auto found = m_controls.find(id);
        return found == m_controls.end() ? State {} : found->second;
    }
    std::map<int, State> m_controls;
};

// The rows of the file list without a list control. A command may set a row's "#" cell.
class MemoryFileListView : public FileListView {
public:
    void ClearRows() override;
    void AddRow(const std::string& label, const std::string& numberText) override;
    void SelectRow(int row) override { m_current = row; }
    int GetCurrentRow() const override { return m_current; }
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    std::string GetNumberText(int row) const override;
    void RedrawRow(int) override { }
    void RedrawAll() override { }
    bool HasColumns() const override { return true; }
    void SetColumnCaption(int, const std::string&) override { }

    std::string GetLabel(int row) const;
    void SetNumberText(int row, const std::string& text);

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
