/*
 * Fills the list view from the file list, so that row i of the view shows entry i of the list.
 */
#include "filelist/ListRows.h"

#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"

namespace quillory {

std::string RowLabel(int row, const std::string& name)
{
    return IntToText(row + 1) + ".  " + name;
}

void RebuildRows(const FileList& files, FileListView& rows, const SettingsStore& settings)
{
    rows.ClearRows();
    NamingSettings naming = NamingSettings::Read(settings);
    for (int i = 0; i < files.Count(); ++i) {
        const std::string& name = files.At(i).name;
        // A name without a digit shows -1 in this cell, as PageNumberOf returns it.
        rows.AddRow(RowLabel(i, name), IntToText(PageNumberOf(name, naming)));
    }
}

}  // namespace quillory
