#pragma once

#include "i18n/LanguageTable.h"
#include "match/ScanMatch.h"

#include <string>

namespace quillory {

// A match's confidence as it is shown: one decimal ("34.2").
std::string ConfidenceText(double confidence);

// Why a scan's page was not found, in the language in use: "not found: ...", "ambiguous: ...", "the image
// cannot be read". Empty for a scan that was found.
std::string RefusalText(const LanguageTable& language, const ScanMatch& match);

}  // namespace quillory
