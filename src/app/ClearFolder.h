#pragma once

#include "i18n/LanguageTable.h"

#include <string>

namespace quillory {

// Deletes the files of the folder (not recursively; sub-folders and names beginning with "." stay),
// stopping at the first file that cannot be deleted, then removes the folder. True when the folder
// was removed; false when a deletion or the removal failed, or the folder does not exist.
bool ClearFolder(const std::string& folder);

// What stops a run whose work folder cannot be emptied: the message naming it.
std::string NotEmptiedMessage(const LanguageTable& language, const std::string& folder);

}  // namespace quillory
