/*
 * Keeps the window's width and height as two integers in section General and reads them back as a
 * pair.
 */
#include "window/WindowSize.h"

namespace quillory {

namespace {

constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";

}  // namespace

std::optional<WindowSize> RememberedWindowSize(const SettingsStore& settings)
{
    const WindowSize size {settings.ReadInt(kSectionGeneral, kWidthKey), settings.ReadInt(kSectionGeneral, kHeightKey)};
    // One bad value discards both: 800 by 0 gives nothing, not a window without height.
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;
    return size;
}

void RememberWindowSize(const SettingsStore& settings, WindowSize size)
{
    settings.WriteInt(kSectionGeneral, kWidthKey, size.width);
    settings.WriteInt(kSectionGeneral, kHeightKey, size.height);
}

}  // namespace quillory
