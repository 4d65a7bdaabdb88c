/*
 * Looks for a display setting in the environment before the window starts.
 */
#include "app/DisplayCheck.h"

namespace quillory {

std::optional<int> CheckForDisplay(const EnvironmentLookup& environment, std::ostream& err)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = environment(name);
        // A variable set to an empty string counts as not set.
        if (value != nullptr && *value != '\0')
            return std::nullopt;
    }
    err << "quillory: no display: set DISPLAY, or use quillory-cli\n";
    return 1;
}

}  // namespace quillory
