#pragma once

#include <cstdint>
#include <string>

namespace quillory {

// Facts about the running program and its user.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // Full path of the running executable.
    virtual std::string ModulePath() const = 0;
    // The user's Desktop folder, without a final separator; the home folder when there is no Desktop folder.
    virtual std::string DesktopFolder() const = 0;
    // The user's default language identifier as Windows numbers it (0x0419 Russian, 0x0409 US English).
    virtual std::uint16_t UserDefaultLanguageId() const = 0;
    // The user's folders for settings and for files that may be lost (XDG_CONFIG_HOME, XDG_CACHE_HOME),
    // without a final separator.
    virtual std::string UserConfigFolder() const = 0;
    virtual std::string UserCacheFolder() const = 0;
};

}  // namespace quillory
