/*
 * Judges the value by its first character alone, so an unset, empty or relative one gives the
 * fallback under home; "/a//" becomes "/a".
 */
#include "platform/XdgBaseFolder.h"

namespace quillory {

std::string XdgBaseFolder(const char* value, const std::string& home, const char* fallback)
{
    if (value != nullptr && value[0] == '/')
        return WithoutFinalSlashes(value);
    return WithoutFinalSlashes(home) + "/" + fallback;
}

std::string WithoutFinalSlashes(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace quillory
