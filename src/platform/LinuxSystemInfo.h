#pragma once

#include "platform/SystemInfo.h"

namespace quillory {

// The running program and its user as Linux tells them: /proc/self/exe, the XDG Desktop folder,
// the language of the locale, the XDG base folders.
class LinuxSystemInfo : public SystemInfo {
public:
    std::string ModulePath() const override;
    std::string DesktopFolder() const override;
    std::uint16_t UserDefaultLanguageId() const override;
    std::string UserConfigFolder() const override;
    std::string UserCacheFolder() const override;
};

}  // namespace quillory
