#pragma once

#include <span>

namespace quillory {

// What a control of a form is; the builder makes one Qt widget of each kind.
enum class ControlKind {
    GroupBox,
    PushButton,
    CheckBox,
    RadioButton,
    Label,
    Edit,
    DropDownList,
    Slider,
    ProgressBar,
    Custom,  // made by the caller's factory (the file list)
};

// Flags of a form control; combine with |.
enum FormFlags : unsigned {
    kNoFlags = 0,
    kDefaultButton = 1u << 0,  // the push button that Enter presses
    kCentred = 1u << 1,  // a label centred horizontally and vertically
    kNoFocus = 1u << 2,  // not reached by Tab
    // In a form that can be resized: what a control does when the window grows beyond the form's size.
    kGrowsWide = 1u << 3,  // its right edge follows the window's
    kGrowsTall = 1u << 4,  // its bottom edge follows the window's
    kFollowsRight = 1u << 5,  // it keeps its distance from the window's right edge
};

// One control of a form: position and size in dialog units.
struct FormControl {
    int id;
    const char* name;  // the widget's object name
    ControlKind kind;
    const char* text;  // template caption; empty for none
    int x, y, w, h;
    unsigned flags = kNoFlags;
    int labelledBy = 0;  // id of the control whose caption names this one for screen readers (0: its own)
    int maxW = 0;  // the width it may grow to, to show its whole caption (0: stays w)
};

// A dialog's form: its id (the Controls id of its title), title, size in dialog units and controls in tab order.
// A resizable form opens at its size and cannot be made smaller; a fixed one keeps its size.
struct FormTemplate {
    int id;
    const char* title;
    int width, height;
    std::span<const FormControl> controls;
    bool resizable = false;
};

}  // namespace quillory
