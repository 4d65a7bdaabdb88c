/*
 * Translates an error only when its first line is exactly one of the walk's two whole-file
 * refusals; both overloads share Localized and differ just in where the text is looked up.
 */
#include "djvu/WalkErrorText.h"

#include "djvu/IffWalker.h"

#include <functional>

namespace quillory {

namespace {

std::string Localized(const std::string& error, const std::function<std::string(const TextKey&)>& text)
{
    // Without a line break lineEnd is npos, so first takes the whole error and rest stays empty.
    const std::size_t lineEnd = error.find('\n');
    const std::string_view first = std::string_view(error).substr(0, lineEnd);
    // The rest keeps its leading line break, so a text put in place of the first line joins it
    // with no separator of its own.
    const std::string rest = lineEnd == std::string::npos ? std::string() : error.substr(lineEnd);
    if (first == kEmptyFileError)
        return text(texts::STRING_FILE_EMPTY) + rest;
    if (first == kNotDjVuError)
        return text(texts::STRING_NOT_DJVU_FILE) + rest;
    return error;
}

}  // namespace

std::string WalkErrorText(const std::string& error, const LanguageTable& language)
{
    // Capturing by reference is enough here, as Localized calls the function before it returns and
    // does not keep it.
    return Localized(error, [&](const TextKey& key) { return language.AddedText(key); });
}

std::string WalkErrorText(const std::string& error, const KeptTexts& kept)
{
    return Localized(error, [&](const TextKey& key) { return kept.Get(key); });
}

}  // namespace quillory
