#pragma once

#include "filelist/NamingRules.h"
#include "support/TempFolder.h"

#include <string>

namespace quillory::testing {

// Writes settings.ini into `folder` with the four naming settings of `naming` in section General,
// and returns its path.
inline std::string WriteNamingSettings(const TempFolder& folder, const NamingSettings& naming)
{
    return folder.Write("settings.ini",
        "[General]\nCheckCustomFilename=" + std::to_string(naming.customFilename)
            + "\nm_addon2=" + std::to_string(naming.addonPosition) + "\nEditFileAddon2=" + naming.addon
            + "\nCheckRecognizeSTFilenames=" + std::to_string(naming.recognizeScanTailor) + "\n");
}

// The rules by name; the addon is "b" and Scan Tailor names are recognised unless changed.
inline NamingSettings SkRule(int addonPosition = kAddonNone)
{
    return {0, addonPosition, "b", 1};
}
inline NamingSettings PrefixRule(const std::string& addon = "b")
{
    return {1, kAddonPrefix, addon, 1};
}
inline NamingSettings SuffixRule(const std::string& addon = "b")
{
    return {1, kAddonSuffix, addon, 1};
}
inline NamingSettings NoneRule()
{
    return {1, kAddonNone, "b", 1};
}

}  // namespace quillory::testing
