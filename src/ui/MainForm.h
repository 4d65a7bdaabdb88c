#pragma once

#include "ui/FormTable.h"

namespace quillory {

// The main window's form (template 102).
inline constexpr int IDD_MAIN_DIALOG = 102;
extern const FormTemplate kMainForm;

}  // namespace quillory
