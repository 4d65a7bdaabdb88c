#pragma once

#include "ui/DialogUnits.h"
#include "ui/FormTable.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace quillory {

// The widgets of a built form by control id, and the base units it was laid out with.
struct BuiltForm {
    DialogBaseUnits base {};
    std::map<int, QWidget*> widgets;
    std::map<int, FormControl> controls;
    int width = 0;  // of the form, in pixels
    QSize size;  // of the form, in pixels
    QSize grown;  // how much larger than the form the window is
    // The widgets that screen readers name by a control's caption, by that control's id.
    std::map<int, std::vector<QWidget*>> namedBy;

    QWidget* Widget(int id) const;  // nullptr for an id the form does not have
};

// Places control `id` again from its template, for its caption of now and the window's growth (see BuildForm).
void PlaceControl(const BuiltForm& form, int id);
// Places every control for a window of `windowSize`, by the growth flags of the controls.
void FitFormTo(BuiltForm& form, QSize windowSize);

// Gives the caption of control `id` as accessible name to the widgets named by it.
void NameForScreenReaders(const BuiltForm& form, int id, const QString& caption);

// The title bar of a dialog of fixed size: its title and a close box, no maximise box.
inline constexpr Qt::WindowFlags kFixedDialogFlags
    = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Makes the widget of a control of kind Custom, as a child of `parent`.
using CustomWidgetFactory = std::function<QWidget*(const FormControl& control, QWidget* parent)>;

// Builds the form's controls as children of `window`, in the table's order (which is the tab order), places
// them in pixels from the dialog units of the window's font, gives the window the form's title and fixed size,
// and names every control for screen readers by its caption (or the caption of the control it is labelled by).
// A control whose caption does not fit its width grows up to its maxW; one that Qt draws taller than its
// template height grows about its centre (a drop-down list keeps its top: its template height is the list's).
BuiltForm BuildForm(QWidget& window, const FormTemplate& form, const CustomWidgetFactory& custom = {});

}  // namespace quillory
