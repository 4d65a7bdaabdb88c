#pragma once

#include "app/MainWindowState.h"

namespace quillory {

// The main window's initialisation, once before it is shown. The front end has already set the window icon
// and run PrepareEnvironment, whose paths are in `state`. Fills the target and output fields, the check
// boxes, the BSF items, the slider and its label from section General, disables every control that needs a
// list, applies the language (Language), refreshes the size report and creates the list's columns.
void InitMainWindow(MainWindowState& state);

// The Help command: the page HELP_PATHNAME of the help folder in the web browser. "Help file not found!" and
// the page's path when it is missing; when no browser is set up to open it, where the page is and what to do.
void OnHelp(MainWindowState& state);

}  // namespace quillory
