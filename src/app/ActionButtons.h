#pragma once

#include "app/MainWindowState.h"
#include "platform/Controls.h"

#include <string>
#include <vector>

namespace quillory {

// The enabling rule of View and Insert in DjVu: View when a listed entry's pic exists (after a stopped run it
// shows the pics made); Insert in DjVu only when every listed entry's pic exists and the output field holds a
// DjVu file name, so a partial set of pics never replaces an output; `picsForTheirRows` false (a pic made for
// another page than its row's "#" now names) keeps Insert in DjVu disabled until that pic is made again.
void UpdateActionButtons(Controls& controls, const std::vector<std::string>& picPaths, bool picsForTheirRows = true);
// The same for the window's list, whose pics are for their rows unless the pics' manifest records one made for
// another page (PicPages.h).
void UpdateActionButtons(MainWindowState& state);

}  // namespace quillory
