#pragma once

#include "app/MainWindowState.h"
#include "i18n/LanguageTable.h"
#include "platform/Controls.h"

#include <string>
#include <vector>

namespace quillory {

// The total size of the pics of the list (`picPaths`, one of each entry; a pic shared by several entries counts
// once, a missing one nothing) as "1,50 KB", the unit from the language in use; empty when they hold no bytes.
// Other files of the pics folder do not count.
std::string SizeReportText(const std::vector<std::string>& picPaths, const LanguageTable& language);
// Sets the size text into IDC_STATIC_SIZE.
void UpdateSizeReport(const std::vector<std::string>& picPaths, const LanguageTable& language, Controls& controls);
// The same for the pics of the window's list.
void UpdateSizeReport(MainWindowState& state);

}  // namespace quillory
