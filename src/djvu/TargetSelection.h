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

// The end of typing in the Source field (Enter, or the field losing the focus), and the window's close: a text
// that differs from the stored DjVuTargetInputFile counts as chosen. It is stored; when it passes IsDjVuFileName
// the Dest pair is enabled and the output Source would propose fills Dest and is stored, else Dest stays as it
// is. An unchanged text (the user only passed through the field) changes nothing.
void OnSourceTyped(MainWindowState& state, const SystemInfo& system);
// The same for the Dest field: a text that differs from the stored DjVuTargetOutputFile is stored, and the
// action buttons follow it.
void OnDestTyped(MainWindowState& state);

}  // namespace quillory
