/*
 * Supplies fixed system facts, so tests do not depend on the machine they run on. Each getter
 * returns a public field, which a test may overwrite at any time; the next call gives the new
 * value.
 */
#pragma once

#include "platform/SystemInfo.h"

#include <string>

namespace quillory::testing {

class FakeSystemInfo : public SystemInfo {
public:
    std::string ModulePath() const override { return modulePath; }
    std::string DesktopFolder() const override { return desktopFolder; }
    std::uint16_t UserDefaultLanguageId() const override { return languageId; }
    std::string UserConfigFolder() const override { return configFolder; }
    std::string UserCacheFolder() const override { return cacheFolder; }

    std::string modulePath = "/opt/Quillory/quillory";
    std::string desktopFolder = "/home/user/Desktop";
    std::uint16_t languageId = 0x0409;
    std::string configFolder = "/home/user/.config";
    std::string cacheFolder = "/home/user/.cache";
};

}  // namespace quillory::testing
