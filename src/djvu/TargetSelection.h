#pragma once

#include "app/MainWindowState.h"
#include "platform/FileDialogs.h"
#include "platform/SystemInfo.h"

namespace quillory {

// `OnSource`: IDC_BUTTON_INPUT_DJVU clicked. The target is picked in the DjVu dialog (starting in the folder
// of DjVuTargetInputFile); the target and the proposed output (beside it, or on the Desktop when
// CheckOutputDesktop is on) fill their fields and are stored. Cancelled: nothing changes.
void OnSource(MainWindowState& state, FileDialogs& dialogs, const SystemInfo& system);

// `OnDest`: IDC_BUTTON_OUTPUT_DJVU clicked. With the target field naming an existing file, the output folder is
// picked in the folder browser (starting at StartFolderOutput); the output in it fills its field and is stored,
// with the folder. A missing target: STRING_NO_INPUTDJVU and no browser.
void OnDest(MainWindowState& state, FileDialogs& dialogs);

}  // namespace quillory
