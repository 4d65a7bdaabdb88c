#pragma once

#include "i18n/LanguageTable.h"

#include <string>

namespace quillory {

// Whether a name in the pics, masks or align folder is one the program gives its files there: a pic or a mask
// (ending in ".djvu" or ".pbm") or one of the pics' manifests. Names beginning with "." are never its own.
bool IsOwnWorkFileName(const std::string& name);

// Deletes the program's own files of the folder (regular files with an own name; links, sub-folders and
// other entries stay, and no link is followed), then removes the folder when it is left empty and is not a
// link. True when every own file was deleted; false when one could not be, or the folder does not exist.
bool ClearFolder(const std::string& folder);

// What stops a run whose work folder cannot be emptied: the message naming it.
std::string NotEmptiedMessage(const LanguageTable& language, const std::string& folder);

}  // namespace quillory
