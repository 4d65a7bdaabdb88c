#pragma once

#include <functional>
#include <optional>
#include <ostream>

namespace quillory {

// The value of an environment variable, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The window needs somewhere to show: an X display (DISPLAY), a Wayland one (WAYLAND_DISPLAY) or a Qt platform
// named in QT_QPA_PLATFORM (offscreen, vnc...). Without any, Qt would abort the program; this says so in one line
// on `err` and gives the exit status 1. Nothing when the window can start.
std::optional<int> CheckForDisplay(const EnvironmentLookup& environment, std::ostream& err);

}  // namespace quillory
