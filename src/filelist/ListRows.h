#pragma once

#include "filelist/FileList.h"
#include "platform/FileListView.h"
#include "settings/SettingsStore.h"

#include <string>

namespace quillory {

// The label of row `row` (from 0): its number from 1, a dot, two blanks and the name ("7.  p012.sep.tif").
std::string RowLabel(int row, const std::string& name);

// `RebuildRows`: every row removed, then one row per entry, in list order, with its label and, in its "#" cell,
// the page number of its name (naming settings read once from `settings`). Typed numbers are lost.
void RebuildRows(const FileList& files, FileListView& rows, const SettingsStore& settings);

}  // namespace quillory
