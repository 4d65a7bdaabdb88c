#pragma once

#include "app/MainWindowState.h"
#include "i18n/LanguageTable.h"
#include "platform/Controls.h"

#include <string>

namespace quillory {

// The total size of the pics in picsFolder ("1,50 KB", the unit from the language in use); empty when the
// folder cannot be listed or holds no pic bytes. The view file and names beginning with '.' do not count.
std::string SizeReportText(const std::string& picsFolder, const LanguageTable& language);
// Sets the size text into IDC_STATIC_SIZE.
void UpdateSizeReport(const std::string& picsFolder, const LanguageTable& language, Controls& controls);
void UpdateSizeReport(MainWindowState& state);

}  // namespace quillory
