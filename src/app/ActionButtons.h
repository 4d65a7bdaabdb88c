#pragma once

#include "app/MainWindowState.h"
#include "platform/Controls.h"

#include <string>
#include <vector>

namespace quillory {

// The enabling rule of View and Insert in DjVu: both only when every listed entry's pic exists (none for an
// empty list), Insert in DjVu also only when the output field holds a DjVu file name.
void UpdateActionButtons(Controls& controls, const std::vector<std::string>& picPaths);
// The same for the window's list.
void UpdateActionButtons(MainWindowState& state);

}  // namespace quillory
