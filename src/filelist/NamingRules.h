#pragma once

#include "settings/SettingsStore.h"

#include <array>
#include <string>
#include <string_view>

namespace quillory {

// The extensions of the image files accepted as input, compared in lower case.
inline constexpr std::array<std::string_view, 11> kImageExtensions {
    "bmp", "jpeg", "jpg", "gif", "tiff", "tif", "pnm", "ppm", "pgm", "pbm", "png"};

// The settings of section General that the naming rules use, read in one go. A command that applies
// the rules to many files reads them once with Read; single tests take the store and read them then.
struct NamingSettings {
    int customFilename = 0;  // CheckCustomFilename: 0 = the SK rule (".sep."), else the custom addon
    int addonPosition = 0;  // m_addon2: 1 = prefix, 2 = suffix, 3 = none
    std::string addon;  // EditFileAddon2
    int recognizeScanTailor = 0;  // CheckRecognizeSTFilenames

    static NamingSettings Read(const SettingsStore& settings);
};

inline constexpr int kAddonPrefix = 1;
inline constexpr int kAddonSuffix = 2;
inline constexpr int kAddonNone = 3;

// The extension after the last '.' that is not the first character of the text, in lower case, is one of
// bmp, jpeg, jpg, gif, tiff, tif, pnm, ppm, pgm, pbm, png. The whole path is searched.
bool IsImageFileName(const std::string& path);
// The same extension rule with djvu and djv.
bool IsDjVuFileName(const std::string& path);
// The whole path, in lower case, contains ".sep.".
bool IsSepName(const std::string& path);

// The input test of the naming rule in force, on a full path.
bool IsAcceptedInput(const std::string& path, const NamingSettings& naming);
bool IsAcceptedInput(const std::string& path, const SettingsStore& settings);

// The pic's file name without folder and extension: the stem without the mark and its dots, unless m_addon2 is 3.
std::string PicBaseName(const std::string& path, const NamingSettings& naming);
std::string PicBaseName(const std::string& path, const SettingsStore& settings);

// The first run of digits of the stem of `name` (after a Scan Tailor head "0001_" when that rule is on);
// -1 when the stem holds no digit; a run too large for an int gives INT_MAX.
int PageNumberOf(const std::string& name, const NamingSettings& naming);
int PageNumberOf(const std::string& name, const SettingsStore& settings);

}  // namespace quillory
