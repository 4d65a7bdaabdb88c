#pragma once

#include "settings/SettingsStore.h"

#include <optional>

namespace quillory {

// The main window's size in pixels, as it was when the window last closed (General: WindowWidth, WindowHeight).
struct WindowSize {
    int width = 0;
    int height = 0;
};

// Nothing before the first close, or when either value is not a positive number.
std::optional<WindowSize> RememberedWindowSize(const SettingsStore& settings);
void RememberWindowSize(const SettingsStore& settings, WindowSize size);

}  // namespace quillory
