/*
 * Builds the file-type list of the input dialogs from the naming settings and rewrites such a list
 * for Qt. The list is one string in which descriptions and pattern lists alternate, each closed by
 * "|", with ";" between patterns. BuildInputFilter picks the choices by the rule in force;
 * QtNameFilterOf splits its string again into pairs and moves the patterns into parentheses. The
 * two share only this format, so a change to the separators must be made on both sides.
 */
#include "filelist/InputFilter.h"

#include "filelist/NamingRules.h"

#include <string_view>
#include <vector>

namespace quillory {

namespace {

// The one choice of a marked rule: each image extension behind the marked head.
std::string MarkedChoice(const std::string& description, const std::string& head)
{
    std::string patterns;
    // The head "*.sep." gives "*.sep.bmp;*.sep.jpeg;..."; the separator goes before each pattern
    // but the first.
    for (std::string_view extension : kImageExtensions)
        patterns.append(patterns.empty() ? "" : ";").append(head).append(extension);
    return description + "|" + patterns + "|";
}

// The choices when every image file is an input: all image types, then one choice per type.
std::string EveryImageChoices(const KeptTexts& kept)
{
    std::string allPatterns;
    for (std::string_view extension : kImageExtensions)
        allPatterns.append(allPatterns.empty() ? "*." : ";*.").append(extension);
    // The patterns stand twice: in the parentheses for the reader, and after the bar as the part
    // that filters.
    std::string choices = kept.Get(texts::STRING_RASTER_FILES) + " (" + allPatterns + ")|" + allPatterns + "|";

    struct TypeChoice {
        std::string_view type;
        std::string_view patterns;
    };
    // These patterns repeat kImageExtensions by hand, so an extension added there must be added
    // here as well, or only the choice for all images would offer it.
    constexpr TypeChoice kTypes[] = {{"BMP", "*.bmp"}, {"JPEG", "*.jpeg;*.jpg"}, {"GIF", "*.gif"},
        {"TIF", "*.tiff;*.tif"}, {"PNM", "*.pnm;*.ppm;*.pgm;*.pbm"}, {"PNG", "*.png"}};
    std::string files = kept.Get(texts::STRING_FILES);
    for (const TypeChoice& choice : kTypes) {
        std::string patterns(choice.patterns);
        choices.append(choice.type).append(" ").append(files).append(" (" + patterns + ")|" + patterns + "|");
    }
    return choices;
}

// Empty pieces between separators are kept, so descriptions and patterns stay paired, but nothing
// is added after a final separator: "a|b|" gives two pieces and "a||b" three.
std::vector<std::string> SplitOn(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    if (from < text.size())
        pieces.push_back(text.substr(from));
    return pieces;
}

// The description without the balanced parenthesised group at its end, and without the blanks before it.
std::string WithoutTrailingGroup(const std::string& description)
{
    // The position is npos for an empty or blank description, so that has to be tested before the
    // character is read.
    auto end = description.find_last_not_of(' ');
    if (end == std::string::npos || description[end] != ')')
        return description;
    int depth = 0;
    // Counting back from the end finds the bracket that opens the last group, even with a nested
    // one: in "Pics (*.sep.*(graph))" the depth goes 1, 2, 1, 0 and the cut falls before
    // "(*.sep.". The decrement in the condition lets the unsigned index stop after 0.
    for (auto i = end + 1; i-- > 0;) {
        if (description[i] == ')') {
            ++depth;
        } else if (description[i] == '(' && --depth == 0) {
            std::string head = description.substr(0, i);
            // If only blanks are left, npos + 1 wraps to 0 and the whole head is erased.
            head.erase(head.find_last_not_of(' ') + 1);
            return head;
        }
    }
    // Reached when the last bracket has no partner; the description then stays whole.
    return description;
}

}  // namespace

std::string BuildInputFilter(const SettingsStore& settings, const LanguageTable& language, const KeptTexts& kept)
{
    NamingSettings naming = NamingSettings::Read(settings);
    const std::string& addon = naming.addon;
    // The addon and its position play no part under this rule, so it is settled before the switch.
    if (naming.customFilename == 0)
        return MarkedChoice(language.LocalizedText(texts::STRING_SK_BACKGROUND_FILES) + " (*.sep.*(graph))", "*.sep.");
    switch (naming.addonPosition) {
    case kAddonPrefix:
        return MarkedChoice(
            language.LocalizedText(texts::STRING_BACK_FILES) + " (" + addon + ".*.*(graph))", addon + ".*.");
    case kAddonSuffix:
        return MarkedChoice(
            language.LocalizedText(texts::STRING_BACK_FILES) + " (*." + addon + ".*(graph))", "*." + addon + ".");
    case kAddonNone:
        return EveryImageChoices(kept);
    // A position other than 1, 2 or 3, including 0, gives an empty filter.
    default:
        return {};
    }
}

std::string QtNameFilterOf(const std::string& filter)
{
    std::vector<std::string> pieces = SplitOn(filter, '|');
    std::string result;
    // Takes two pieces at a time; a last description without a pattern piece is left out. "JPEG
    // files (*.jpeg;*.jpg)|*.jpeg;*.jpg|" becomes "JPEG files (*.jpeg *.jpg)".
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        std::string patterns;
        for (const std::string& pattern : SplitOn(pieces[i + 1], ';'))
            patterns.append(patterns.empty() ? "" : " ").append(pattern);
        std::string description = WithoutTrailingGroup(pieces[i]);
        // Choices are joined by ";;", and an empty description leaves just the parenthesised
        // patterns, without a leading blank.
        result.append(result.empty() ? "" : ";;").append(description.empty() ? "" : description + " ");
        result.append("(" + patterns + ")");
    }
    return result;
}

}  // namespace quillory
