#include "tools/ToolEnvironment.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

namespace quillory {

namespace {

constexpr std::string_view kFallbackLocale = "C.UTF-8";

// The value of NAME in the environment; empty when it is missing.
std::string_view ValueOf(const std::vector<std::string>& environment, std::string_view name)
{
    for (const std::string& entry : environment) {
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=')
            return std::string_view(entry).substr(name.size() + 1);
    }
    return {};
}

// The locale that decides the character type: the first of LC_ALL, LC_CTYPE, LANG that is not empty.
std::string EffectiveCharacterLocale(const std::vector<std::string>& environment)
{
    for (std::string_view name : std::array<std::string_view, 3> {"LC_ALL", "LC_CTYPE", "LANG"}) {
        std::string_view value = ValueOf(environment, name);
        if (!value.empty())
            return std::string(value);
    }
    return "C";
}

// Whether a locale is installed and uses UTF-8 (what a tool's setlocale would get from the name).
bool LoadsAsUtf8(const std::string& name)
{
    locale_t locale = newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return false;
    bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    freelocale(locale);
    return utf8;
}

// LoadsAsUtf8, asked once per name. Tools start from several threads at once; glibc guards its locale loading
// with locks of its own that a thread checker does not see, so the loads are kept one at a time here.
bool IsUtf8Locale(const std::string& name)
{
    static std::mutex guard;
    static std::map<std::string, bool, std::less<>> known;
    std::lock_guard lock(guard);
    auto [entry, added] = known.try_emplace(name, false);
    if (added)
        entry->second = LoadsAsUtf8(name);
    return entry->second;
}

}  // namespace

std::vector<std::string> ToolEnvironment(std::vector<std::string> environment)
{
    if (IsUtf8Locale(EffectiveCharacterLocale(environment)))
        return environment;
    std::erase_if(environment, [](const std::string& entry) { return entry.starts_with("LC_ALL="); });
    environment.push_back("LC_ALL=" + std::string(kFallbackLocale));
    return environment;
}

}  // namespace quillory
