#include "cli/CliWindow.h"

#include "app/ControlIds.h"
#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"

namespace quillory::cli {

namespace {

bool IsRow(int row, std::size_t count)
{
    return row >= 0 && static_cast<std::size_t>(row) < count;
}

}  // namespace

void MemoryFileListView::ClearRows()
{
    m_rows.clear();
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

CliWindow::CliWindow(CliEnvironment environment, FileList files)
    : state {std::move(environment.paths), std::move(environment.language), std::move(environment.kept),
        std::move(files), controls, rows, prompts, shell, progress}
{
    controls.SetComboItems(ids::IDC_COMBO_BSF, {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    NamingSettings naming = NamingSettings::Read(state.settings());
    for (int i = 0; i < state.files.Count(); ++i) {
        const std::string& name = state.files.At(i).name;
        rows.AddRow(IntToText(i + 1) + ".  " + name, IntToText(PageNumberOf(name, naming)));
    }
}

}  // namespace quillory::cli
