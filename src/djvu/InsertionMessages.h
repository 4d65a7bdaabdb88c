#pragma once

#include "i18n/KeptTexts.h"

#include <string>

namespace quillory {

// "The file \"PATH\" is not found."
std::string FileNotFoundMessage(const KeptTexts& kept, const std::string& path);
// The same for a pic, and on the next line that the scans are to be converted again.
std::string PicNotFoundMessage(const KeptTexts& kept, const std::string& picPath);
// The refusal of a file without an INFO chunk given for a pic.
std::string NotAPicMessage(const KeptTexts& kept, const std::string& path);

// An entry's page number outside 1 ... page count (or a page the dump does not describe): one sentence, then
// "Processing aborted." after a blank line.
std::string RangeMessage(const KeptTexts& kept, const std::string& entryName, int pageNumber, int pageCount);

// An entry's pic that is not its page reduced by a factor from 1 to 12.
std::string SizeMessage(const KeptTexts& kept, const std::string& entryName);

}  // namespace quillory
