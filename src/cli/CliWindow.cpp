/*
 * Holds the file list's rows in memory for command-line runs, where no window shows them. The
 * CliWindow constructor hands the environment, the files and its own members to the state, then
 * fills the BSF choices and the rows.
 */
#include "cli/CliWindow.h"

#include "app/ControlIds.h"
#include "convert/ConversionParameters.h"
#include "filelist/ListRows.h"

namespace quillory::cli {

namespace {

// Guards the row accessors: for a negative row or one past the end, reads give an empty text and
// writes do nothing.
bool IsRow(int row, std::size_t count)
{
    return row >= 0 && static_cast<std::size_t>(row) < count;
}

}  // namespace

void MemoryFileListView::ClearRows()
{
    m_rows.clear();
    // Reset with the rows, so that the current row cannot point at a removed one; -1 means none.
    m_current = -1;
}

void MemoryFileListView::AddRow(const std::string& label, const std::string& numberText)
{
    m_rows.push_back({label, numberText});
}

std::string MemoryFileListView::GetNumberText(int row) const
{
    return IsRow(row, m_rows.size()) ? m_rows[static_cast<std::size_t>(row)].numberText : std::string();
}

std::string MemoryFileListView::GetLabel(int row) const
{
    return IsRow(row, m_rows.size()) ? m_rows[static_cast<std::size_t>(row)].label : std::string();
}

void MemoryFileListView::SetNumberText(int row, const std::string& text)
{
    if (IsRow(row, m_rows.size()))
        m_rows[static_cast<std::size_t>(row)].numberText = text;
}

void MemoryFileListView::Deselect(int row)
{
    if (row == m_current)
        m_current = -1;
}

CliWindow::CliWindow(CliEnvironment environment, FileList files)
    : state {std::move(environment.paths), std::move(environment.language), std::move(environment.kept),
        std::move(files), controls, rows, prompts, shell, progress}
{
    controls.SetComboItems(ids::IDC_COMBO_BSF, BsfComboItems());
    // Built from state.files, because the parameter was moved from above.
    RebuildRows(state.files, rows, state.settings());
}

}  // namespace quillory::cli
