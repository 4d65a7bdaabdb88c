#pragma once

#include "app/MainWindowState.h"

namespace quillory {

// Current: encodes the current entry with the values the parameter controls show, then opens its pic.
void OnConvertCurrent(MainWindowState& state);

}  // namespace quillory
