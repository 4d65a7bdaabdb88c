#pragma once

#include "i18n/LanguageTable.h"

#include <string>
#include <vector>

namespace quillory {

// The line of a run's list of warnings about one scan: its file name and its page (the "#" cell; a scan without
// one is named alone) with what happened to it, the warnings joined in order, empty ones left out. Empty when
// every warning is.
std::string RunWarningLine(const LanguageTable& language, const std::string& scanPath, const std::string& numberText,
    const std::vector<std::string>& warnings);

// What a run that did not end well made: the pics of `picPaths` that were made (`made`, one flag an entry) of all,
// a pic shared by several entries counted once.
std::string PicsMadeText(
    const LanguageTable& language, const std::vector<std::string>& picPaths, const std::vector<char>& made);

}  // namespace quillory
