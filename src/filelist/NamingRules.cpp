/*
 * Decides which files count as input, what their pics are called and which page they belong to,
 * from file names and four settings alone; no file is opened. NamingSettings::Read takes the
 * settings in one go, and the overloads that take a store read them and pass them on. Acceptance
 * first asks for an image extension, then applies either the ".sep." rule or the custom addon. Pic
 * names and page numbers work on the stem, without folder and extension.
 */
#include "filelist/NamingRules.h"

#include "filelist/PathHelpers.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace quillory {

namespace {

constexpr std::array<std::string_view, 2> kDjVuExtensions {"djvu", "djv"};
constexpr std::string_view kSepMark = "sep";
// The head is four characters and the underscore, which therefore stands at index 4.
constexpr std::size_t kScanTailorHead = 5;  // "0001_"

// The text after the last '.' that is not the first character, in lower case; empty without one.
std::string TestedExtension(const std::string& path)
{
    // The search covers the whole path: for "/a.b/file" the result is "b/file", which equals no
    // listed extension. Position 0 counts as no extension, so a bare ".tif" is no image.
    auto dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return ToLowerAscii(path.substr(dot + 1));
}

template <std::size_t N> bool HasExtensionOf(const std::string& path, const std::array<std::string_view, N>& extensions)
{
    std::string extension = TestedExtension(path);
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// The part of the stem that the custom rule compares with the addon.
std::string AddonPartOf(const std::string& stem, int addonPosition)
{
    // The first dot divides the stem: the prefix of "bg.p1" is "bg", the suffix of "p1.bg" is
    // "bg", but that of "p.1.bg" is "1.bg".
    auto dot = stem.find('.');
    switch (addonPosition) {
    case kAddonPrefix:
        return dot == std::string::npos ? std::string() : stem.substr(0, dot);
    case kAddonSuffix:
        // A stem without a dot is compared whole here, while the prefix case gives an empty part
        // for it.
        return dot == std::string::npos ? stem : stem.substr(dot + 1);
    // With an unknown position the part is empty, so only an empty addon matches it.
    default:
        return {};
    }
}

// Every occurrence of `mark` removed in one pass from left to right, case kept.
std::string WithoutOccurrences(const std::string& text, std::string_view mark)
{
    // An empty mark would be found at the same place again and again, and the loop would not end.
    if (mark.empty())
        return text;
    std::string result;
    std::size_t from = 0;
    // The search goes on behind each removed mark, so a mark formed by joining the pieces stays:
    // "ssepep" without "sep" gives "sep".
    for (auto found = text.find(mark); found != std::string::npos; found = text.find(mark, from)) {
        result.append(text, from, found - from);
        from = found + mark.size();
    }
    result.append(text, from);
    return result;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

NamingSettings NamingSettings::Read(const SettingsStore& settings)
{
    // The values are assigned by position, so their order must follow the members of
    // NamingSettings; swapping two of the ints would still compile.
    return {settings.ReadInt(kSectionGeneral, "CheckCustomFilename"), settings.ReadInt(kSectionGeneral, "m_addon2"),
        settings.ReadString(kSectionGeneral, "EditFileAddon2"),
        settings.ReadInt(kSectionGeneral, "CheckRecognizeSTFilenames")};
}

bool IsImageFileName(const std::string& path)
{
    return HasExtensionOf(path, kImageExtensions);
}

bool IsDjVuFileName(const std::string& path)
{
    return HasExtensionOf(path, kDjVuExtensions);
}

bool IsSepName(const std::string& path)
{
    return ToLowerAscii(path).find(".sep.") != std::string::npos;
}

bool IsAcceptedInput(const std::string& path, const NamingSettings& naming)
{
    if (!IsImageFileName(path))
        return false;
    if (naming.customFilename == 0)
        return IsSepName(path);
    if (naming.addonPosition == kAddonNone)
        return true;
    // Both sides are put in lower case, so an addon "BG" accepts "bg.p1.tif" under the prefix
    // rule.
    return ToLowerAscii(AddonPartOf(BaseNameOf(path), naming.addonPosition)) == ToLowerAscii(naming.addon);
}

bool IsAcceptedInput(const std::string& path, const SettingsStore& settings)
{
    return IsAcceptedInput(path, NamingSettings::Read(settings));
}

std::string PicBaseName(const std::string& path, const NamingSettings& naming)
{
    std::string stem = BaseNameOf(path);
    // The position is tested before customFilename, so with 3 the stem stays whole under the
    // ".sep." rule as well.
    if (naming.addonPosition == kAddonNone)
        return stem;
    // The view points into naming.addon, which the caller keeps alive during the call.
    std::string_view mark = naming.customFilename != 0 ? std::string_view(naming.addon) : kSepMark;
    std::string result = WithoutOccurrences(stem, mark);
    // Every dot goes, not just those beside the mark: "p012.sep" becomes "p012." and then "p012",
    // and "a.b.sep" becomes "ab".
    std::erase(result, '.');
    return result;
}

std::string PicBaseName(const std::string& path, const SettingsStore& settings)
{
    return PicBaseName(path, NamingSettings::Read(settings));
}

int PageNumberOf(const std::string& name, const NamingSettings& naming)
{
    std::string stem = BaseNameOf(name);
    // The length test comes first, so index 4 exists when it is read. The extension must be "tiff"
    // in lower case, and the four characters before the underscore are not checked for digits.
    bool scanTailorName = stem.size() > 8 && ExtensionOf(name) == "tiff" && stem[kScanTailorHead - 1] == '_';
    // With the rule on, "0001_page12.tiff" gives 12; with it off, the head is read and the result
    // is 1.
    if (naming.recognizeScanTailor != 0 && scanTailorName)
        stem.erase(0, kScanTailorHead);

    auto digit = std::find_if(stem.begin(), stem.end(), IsDigit);
    if (digit == stem.end())
        return -1;
    long long number = 0;
    // Capping after each digit keeps the value at INT_MAX or below, so the next multiplication by
    // ten fits in a long long however long the run is.
    for (; digit != stem.end() && IsDigit(*digit); ++digit)
        number = std::min<long long>(number * 10 + (*digit - '0'), INT_MAX);
    return static_cast<int>(number);
}

int PageNumberOf(const std::string& name, const SettingsStore& settings)
{
    return PageNumberOf(name, NamingSettings::Read(settings));
}

}  // namespace quillory
