/*
 * Expands numbered marks in a message while copying everything else byte by byte.
 */
#include "i18n/FilledText.h"

namespace quillory {

std::string FilledText(const std::string& text, const std::vector<std::string>& values)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool mark = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        // Without a mark the index equals values.size(), which fails the test below; "%3" with two
        // values gives index 2 and is copied too.
        const std::size_t index = mark ? std::size_t(text[i + 1] - '1') : values.size();
        if (index < values.size()) {
            filled += values[index];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace quillory
