#pragma once

#include "platform/SystemInfo.h"

namespace quillory {

// The running program and its user as Linux tells them: /proc/self/exe, the XDG Desktop folder,
// the language of the locale.
class LinuxSystemInfo : public SystemInfo {
public:
    std::string ModulePath() const override;
    std::string DesktopFolder() const override;
    std::uint16_t UserDefaultLanguageId() const override;
};

}  // namespace quillory
