/*
 * Turns a table of controls into child widgets of a window and computes their pixel rectangles.
 * BuildForm first fixes the base units and form size, then makes, registers and places each
 * widget, and lastly links captions to accessible names. The resulting BuiltForm keeps a copy of
 * each table entry, so PlaceControl can compute a rectangle afresh after a caption change and
 * FitFormTo after a resize. Starting from the template each time keeps growth from adding up.
 */
#include "ui/FormBuilder.h"

#include "ui/FormGroupBox.h"
#include "ui/Mnemonic.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

namespace quillory {

namespace {

// Returns null for a custom control when there is no factory or the factory makes nothing;
// BuildForm then leaves that control out.
QWidget* MakeWidget(const FormControl& control, QWidget& window, const CustomWidgetFactory& custom)
{
    QString text = QString::fromUtf8(control.text);
    if (control.kind == ControlKind::PushButton || control.kind == ControlKind::CheckBox
        || control.kind == ControlKind::RadioButton)
        text = CaptionWithMnemonic(text, {});  // an '&' of the caption is shown as it is
    switch (control.kind) {
    case ControlKind::GroupBox:
        return new FormGroupBox(text, &window);
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, &window);
        // Enter presses the focused button, as in a dialog; only a default button takes Enter from elsewhere.
        button->setAutoDefault(true);
        button->setDefault((control.flags & kDefaultButton) != 0);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, &window);
    case ControlKind::RadioButton:
        return new QRadioButton(text, &window);
    case ControlKind::Label: {
        auto* label = new QLabel(text, &window);
        label->setAlignment((control.flags & kCentred) != 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    }
    case ControlKind::Edit:
        return new QLineEdit(text, &window);
    case ControlKind::DropDownList:
        return new QComboBox(&window);
    case ControlKind::Slider:
        return new QSlider(Qt::Horizontal, &window);
    case ControlKind::ProgressBar:
        return new QProgressBar(&window);
    case ControlKind::Custom:
        return custom ? custom(control, &window) : nullptr;
    }
    return nullptr;
}

// Works in a fixed order: template rectangle, widening for the caption, window growth, then
// height. The size hint comes from the live widget, so it reflects the caption it has now.
QRect PlaceOf(const FormControl& control, const QWidget& widget, const BuiltForm& form)
{
    QRect place = PixelRect(control.x, control.y, control.w, control.h, form.base);
    QSize hint = widget.sizeHint();
    // A button's caption keeps a margin from its edges, as a dialog's buttons have.
    const int wanted = hint.width() + (control.kind == ControlKind::PushButton ? form.base.cx : 0);
    // Widening stops at maxW or at the form's right edge, whichever comes first. For a button 120
    // pixels wide with room for 195, a wanted width of 150 gives 150 and one of 220 gives 195.
    if (control.maxW > control.w && wanted > place.width()) {
        int room = std::min(HorizontalPixels(control.maxW, form.base), form.width - place.left());
        place.setWidth(std::min(wanted, room));
    }
    if ((control.flags & kFollowsRight) != 0)
        place.translate(form.grown.width(), 0);
    if ((control.flags & kGrowsWide) != 0)
        place.setWidth(place.width() + form.grown.width());
    if ((control.flags & kGrowsTall) != 0)
        place.setHeight(place.height() + form.grown.height());
    // A drop-down list takes exactly its hinted height. For the others the missing height is split
    // about the centre, with the odd pixel going below: 15 high with a hint of 20 moves the top up
    // 2 and the bottom down 3.
    if (control.kind == ControlKind::DropDownList)
        place.setHeight(hint.height());
    else if (hint.height() > place.height() && control.kind != ControlKind::GroupBox
        && control.kind != ControlKind::Custom)
        place.adjust(0, -(hint.height() - place.height()) / 2, 0, (hint.height() - place.height() + 1) / 2);
    return place;
}

}  // namespace

void PlaceControl(const BuiltForm& form, int id)
{
    // An id without a widget or table entry is ignored.
    auto control = form.controls.find(id);
    if (QWidget* widget = form.Widget(id); widget != nullptr && control != form.controls.end())
        widget->setGeometry(PlaceOf(control->second, *widget, form));
}

void NameForScreenReaders(const BuiltForm& form, int id, const QString& caption)
{
    auto named = form.namedBy.find(id);
    if (named != form.namedBy.end())
        for (QWidget* widget : named->second)
            widget->setAccessibleName(caption);
}

void FitFormTo(BuiltForm& form, QSize windowSize)
{
    // Growth never goes below zero in either direction. A 400 by 300 form in a 500 by 280 window
    // has grown by 100 by 0.
    form.grown = (windowSize - form.size).expandedTo(QSize(0, 0));
    for (const auto& [id, control] : form.controls)
        PlaceControl(form, id);
}

QWidget* BuiltForm::Widget(int id) const
{
    auto found = widgets.find(id);
    return found == widgets.end() ? nullptr : found->second;
}

BuiltForm BuildForm(QWidget& window, const FormTemplate& form, const CustomWidgetFactory& custom)
{
    BuiltForm built;
    // The layout follows the font the window has at this moment, so a font meant for the form must
    // be set before the call.
    built.base = BaseUnitsOf(window.font());
    window.setWindowTitle(QString::fromUtf8(form.title));
    built.size = PixelSize(form.width, form.height, built.base);
    if (form.resizable) {
        window.setMinimumSize(built.size);
        window.resize(built.size);
    } else
        window.setFixedSize(built.size);
    // PlaceOf reads base and width, so both must be filled in before the first control is placed.
    built.width = built.size.width();

    QWidget* previous = nullptr;
    for (const FormControl& control : form.controls) {
        QWidget* widget = MakeWidget(control, window, custom);
        if (widget == nullptr)
            continue;
        widget->setObjectName(QString::fromUtf8(control.name));
        // PlaceControl finds the widget and its entry through these two maps, so they are filled
        // first.
        built.widgets[control.id] = widget;
        built.controls[control.id] = control;
        PlaceControl(built, control.id);
        if ((control.flags & kNoFocus) != 0)
            widget->setFocusPolicy(Qt::NoFocus);
        else if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        // Widgets that take no focus, such as labels, do not become the previous one, so the tab
        // chain joins the focusable controls on either side of them.
        if (widget->focusPolicy() != Qt::NoFocus)
            previous = widget;
    }
    // A separate pass, so a control may be labelled by one that stands later in the table. A
    // control labelled by another is listed under that id alone, and its own caption then names
    // nothing.
    for (const FormControl& control : form.controls)
        if (QWidget* widget = built.Widget(control.id))
            built.namedBy[control.labelledBy != 0 ? control.labelledBy : control.id].push_back(widget);
    for (const FormControl& control : form.controls)
        NameForScreenReaders(built, control.id, QString::fromUtf8(control.text));
    return built;
}

}  // namespace quillory
