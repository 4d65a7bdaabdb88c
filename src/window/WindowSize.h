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

// The size of the first start, before any is remembered: the form's size grown, in its proportions, until the
// list (`listWidth` wide at the form's size) is `listNeeds` wide, but no larger than `screen` allows; never
// smaller than the form.
WindowSize FirstStartWindowSize(WindowSize form, int listWidth, int listNeeds, WindowSize screen);

}  // namespace quillory
