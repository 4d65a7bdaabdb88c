/*
 * Keeps the window's size in section General between runs and works out a size for the first
 * start, when nothing is stored.
 */
#include "window/WindowSize.h"

#include <algorithm>
#include <cmath>

namespace quillory {

namespace {

constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";

}  // namespace

std::optional<WindowSize> RememberedWindowSize(const SettingsStore& settings)
{
    const WindowSize size {settings.ReadInt(kSectionGeneral, kWidthKey), settings.ReadInt(kSectionGeneral, kHeightKey)};
    // One bad value discards both, so a stored width is not paired with a missing height.
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;
    return size;
}

void RememberWindowSize(const SettingsStore& settings, WindowSize size)
{
    settings.WriteInt(kSectionGeneral, kWidthKey, size.width);
    settings.WriteInt(kSectionGeneral, kHeightKey, size.height);
}

// With a form of 800 x 600, a list 300 wide needing 500 gives factor 1000 / 800 = 1.25, so 1000 x
// 750; a 900 x 700 screen lowers it to 1.125, so 900 x 675.
WindowSize FirstStartWindowSize(WindowSize form, int listWidth, int listNeeds, WindowSize screen)
{
    if (form.width <= 0 || form.height <= 0 || listNeeds <= listWidth)
        return form;
    // The list grows with the window pixel for pixel; the height follows the width's factor.
    double factor = double(form.width + listNeeds - listWidth) / form.width;
    if (screen.width > 0 && screen.height > 0)
        factor = std::min({factor, double(screen.width) / form.width, double(screen.height) / form.height});
    // A screen smaller than the form would give a factor below 1.
    factor = std::max(factor, 1.0);
    return {int(std::lround(form.width * factor)), int(std::lround(form.height * factor))};
}

}  // namespace quillory
