/*
 * Builds one sample form from a constant table and checks the widgets that come out, then the
 * access to them by id. BuildForm turns the table into child widgets of a window, and QtControls
 * reads and writes those widgets through their ids. Most tests make a fresh Built, so changes to
 * one form do not reach the next. Expected places are computed from the form's own base units,
 * which keeps the tests independent of the font in use.
 */
#include "ui/DialogUnits.h"
#include "ui/FormBuilder.h"
#include "ui/QtControls.h"

#include "support/OffscreenApplication.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>

#include <array>

namespace quillory {
namespace {

using testing::OffscreenApplication;

// Lies outside the control ids 10 to 20, because QtControls takes the form's id to mean the window
// itself, for example for its title.
constexpr int kFormId = 900;

// After the caption come x, y, width and height in dialog units, then the flags, the id of the
// control that serves as label, and the greatest width. So 16 takes its spoken name from 11, and
// 20 may grow from 20 to 44 units. The order of the rows is also the expected tab order.
constexpr std::array kControls = {
    FormControl {10, "IDC_GROUP", ControlKind::GroupBox, "Group", 4, 2, 150, 90},
    FormControl {11, "IDC_BUTTON", ControlKind::PushButton, "Press", 10, 10, 40, 14, kDefaultButton},
    FormControl {12, "IDC_CHECK", ControlKind::CheckBox, "Tick", 60, 12, 40, 8},
    FormControl {13, "IDC_RADIO_A", ControlKind::RadioButton, "A", 10, 30, 30, 8},
    FormControl {14, "IDC_RADIO_B", ControlKind::RadioButton, "B", 50, 30, 30, 8},
    FormControl {15, "IDC_LABEL", ControlKind::Label, "Size", 90, 30, 40, 8, kCentred},
    FormControl {16, "IDC_EDIT", ControlKind::Edit, "", 10, 44, 100, 12, kNoFlags, 11},
    FormControl {17, "IDC_COMBO", ControlKind::DropDownList, "", 10, 60, 40, 100, kNoFlags, 12},
    FormControl {18, "IDC_SLIDER", ControlKind::Slider, "", 60, 60, 80, 11, kNoFlags, 12},
    FormControl {19, "IDC_BAR", ControlKind::ProgressBar, "", 10, 76, 130, 8, kNoFocus},
    FormControl {
        20, "IDC_WIDE", ControlKind::CheckBox, "A caption far too long for its place", 110, 12, 20, 8, kNoFlags, 0, 44},
};
// The drop-down list goes past the form's height, 60 + 100 = 160 against 100, because its height
// counts the opened list.
constexpr FormTemplate kForm {kFormId, "Form", 160, 100, kControls};

// The application is the first member because a QWidget cannot be constructed without one. The
// window comes before controls, so it outlives the object that works on its widgets.
struct Built {
    Built()
        : application(OffscreenApplication())
    {
        controls = std::make_unique<QtControls>(window, kFormId, BuildForm(window, kForm));
    }
    // Gives null for an unknown id and also for a widget of another class, so a non-null result
    // proves the kind.
    template <class Kind> Kind* Get(int id) const { return qobject_cast<Kind*>(controls->Widget(id)); }

    QApplication& application;
    QWidget window;
    std::unique_ptr<QtControls> controls;
};

TEST(DialogUnits, ScaleByTheFontsAverageLetterWidthAndHeight)
{
    DialogBaseUnits base {7, 16};
    // Horizontal units are quarters of the letter width, vertical ones eighths of its height. So x
    // is 6 * 7 / 4 = 10.5, rounded to 11, and y is 2 * 16 / 8 = 4; the width is 306 * 7 / 4 =
    // 535.5, rounded to 536, and the height 191 * 16 / 8 = 382.
    EXPECT_EQ(PixelRect(6, 2, 306, 191, base), QRect(11, 4, 536, 382));
    EXPECT_EQ(PixelSize(320, 200, base), QSize(560, 400));
    EXPECT_EQ(HorizontalPixels(1, {6, 13}), 2);  // 1.5 rounds up, like MulDiv
    EXPECT_EQ(VerticalPixels(-8, base), -16);
}

TEST(DialogUnits, ALargerFontGivesLargerUnits)
{
    OffscreenApplication();
    QFont small = QApplication::font();
    small.setPointSize(9);
    QFont large = small;
    large.setPointSize(18);
    DialogBaseUnits a = BaseUnitsOf(small);
    DialogBaseUnits b = BaseUnitsOf(large);
    EXPECT_GT(a.cx, 0);
    // The point size doubles, but only more than one and a half times is asked for, since letter
    // sizes in whole pixels need not double exactly.
    EXPECT_GT(b.cx, a.cx * 3 / 2);
    EXPECT_GT(b.cy, a.cy * 3 / 2);
}

TEST(FormBuilder, PlacesEveryControlInDialogUnitsOfTheWindowsFont)
{
    Built form;
    DialogBaseUnits base = form.controls->Form().base;
    EXPECT_EQ(form.window.size(), PixelSize(160, 100, base));
    EXPECT_EQ(form.window.minimumSize(), form.window.maximumSize());  // fixed size
    EXPECT_EQ(form.window.windowTitle(), "Form");
    for (const FormControl& control : kControls) {
        // A control with room to grow may be wider than its table width, so the exact comparison
        // below would not hold for it.
        if (control.maxW != 0)
            continue;
        SCOPED_TRACE(control.name);
        QWidget* widget = form.controls->Widget(control.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), control.name);
        QRect place = PixelRect(control.x, control.y, control.w, control.h, base);
        EXPECT_EQ(widget->x(), place.x());
        EXPECT_EQ(widget->width(), place.width());
        if (control.kind != ControlKind::DropDownList) {  // a drop-down list's height is that of its list
            // The height is not compared: a widget may be given another one, as long as it stays
            // centred on its row to within a pixel.
            EXPECT_LE(std::abs(widget->geometry().center().y() - place.center().y()), 1);
        }
    }
}

TEST(FormBuilder, AControlMayGrowWithinItsRoomToShowItsCaption)
{
    Built form;
    auto* wide = form.Get<QCheckBox>(20);
    DialogBaseUnits base = form.controls->Form().base;
    EXPECT_GT(wide->width(), HorizontalPixels(20, base));
    EXPECT_LE(wide->width(), HorizontalPixels(44, base));
    // Even at its full 44 units the control ends at 110 + 44 = 154, inside the form's 160.
    EXPECT_LE(wide->geometry().right(), form.window.width());
}

TEST(FormBuilder, ACaptionSetLaterGrowsOrShrinksTheControlWithinItsRoom)
{
    Built form;
    auto* wide = form.Get<QCheckBox>(20);
    DialogBaseUnits base = form.controls->Form().base;
    // The table's width is the lower limit: a one-letter caption brings the control back to 20
    // units, not below.
    form.controls->SetText(20, "A");
    EXPECT_EQ(wide->width(), HorizontalPixels(20, base));
    form.controls->SetText(20, "Очень длинная подпись этого флажка");
    EXPECT_EQ(wide->width(), HorizontalPixels(44, base));
    // Control 12 has no greatest width in the table, so its 40 units stay fixed however long the
    // caption is.
    form.controls->SetText(12, "A caption far too long for its place");  // no room given: stays
    EXPECT_EQ(form.Get<QCheckBox>(12)->width(), HorizontalPixels(40, base));
}

TEST(FormBuilder, WidgetsHaveTheirKindAndCaption)
{
    Built form;
    EXPECT_EQ(form.Get<QGroupBox>(10)->title(), "Group");
    EXPECT_TRUE(form.Get<QPushButton>(11)->isDefault());
    EXPECT_EQ(form.Get<QCheckBox>(12)->text(), "Tick");
    EXPECT_EQ(form.Get<QRadioButton>(13)->text(), "A");
    EXPECT_EQ(form.Get<QLabel>(15)->alignment(), Qt::AlignCenter);
    // These last four have no caption in the table, so only their class is checked.
    EXPECT_NE(form.Get<QLineEdit>(16), nullptr);
    EXPECT_NE(form.Get<QComboBox>(17), nullptr);
    EXPECT_NE(form.Get<QSlider>(18), nullptr);
    EXPECT_NE(form.Get<QProgressBar>(19), nullptr);
}

TEST(FormBuilder, TabOrderFollowsTheTableAndSkipsControlsWithoutFocus)
{
    Built form;
    std::vector<QString> order;
    QWidget* start = form.controls->Widget(11);
    // The focus chain is a ring. The limit of 20 ends the walk if the chain should never lead back
    // to the start.
    for (QWidget* widget = start; order.size() < 20; widget = widget->nextInFocusChain()) {
        // The chain also holds the window and may hold inner parts of compound widgets; the parent
        // test leaves these out. The focus policy drops the group box, the label and the progress
        // bar.
        if (widget->parentWidget() == &form.window && widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget->objectName());
        // Checked before stepping on, so that the first button is not collected twice.
        if (widget->nextInFocusChain() == start)
            break;
    }
    std::vector<QString> expected {
        "IDC_BUTTON", "IDC_CHECK", "IDC_RADIO_A", "IDC_RADIO_B", "IDC_EDIT", "IDC_COMBO", "IDC_SLIDER", "IDC_WIDE"};
    EXPECT_EQ(order, expected);
}

TEST(FormBuilder, ScreenReadersNameEachControlByItsCaptionOrItsLabel)
{
    Built form;
    EXPECT_EQ(form.controls->Widget(11)->accessibleName(), "Press");
    // The edit field has no caption and names 11 as its label, so it is announced as "Press"; 17
    // and 18 name 12.
    EXPECT_EQ(form.controls->Widget(16)->accessibleName(), "Press");
    EXPECT_EQ(form.controls->Widget(17)->accessibleName(), "Tick");
    // One change of the label's text must reach the label itself and both controls that are named
    // by it.
    form.controls->SetText(12, "Häkchen");
    EXPECT_EQ(form.controls->Widget(12)->accessibleName(), "Häkchen");
    EXPECT_EQ(form.controls->Widget(17)->accessibleName(), "Häkchen");
    EXPECT_EQ(form.controls->Widget(18)->accessibleName(), "Häkchen");
}

TEST(FormBuilder, ACustomControlComesFromTheFactory)
{
    OffscreenApplication();
    constexpr std::array controls = {FormControl {1, "IDC_LIST", ControlKind::Custom, "", 0, 0, 50, 50}};
    QWidget window;
    QWidget* made = nullptr;
    // The factory gets the table row and the window as parent. Qt's parent then owns the label, so
    // the test does not delete it.
    BuiltForm built = BuildForm(window, {1, "", 60, 60, controls}, [&](const FormControl& control, QWidget* parent) {
        EXPECT_EQ(control.id, 1);
        return made = new QLabel(parent);
    });
    EXPECT_EQ(built.Widget(1), made);
    EXPECT_EQ(made->parentWidget(), &window);
    // Without a factory a Custom control is not built, and its id reads as null.
    EXPECT_EQ(BuildForm(window, {1, "", 60, 60, controls}).Widget(1), nullptr);
}

TEST(QtControls, TextsOfEveryKindAndOfTheWindow)
{
    Built form;
    struct Case {
        int id;
        const char* text;
    };
    // The form's own id is among the cases, so the same two calls must serve the window's title as
    // well as the controls.
    for (Case c : {Case {kFormId, "Title"}, Case {10, "Frame"}, Case {11, "Go"}, Case {12, "On"}, Case {13, "One"},
             Case {15, "12 KB"}, Case {16, "/home/a b/book.djvu"}}) {
        form.controls->SetText(c.id, c.text);
        EXPECT_EQ(form.controls->GetText(c.id), c.text) << c.id;
    }
    EXPECT_EQ(form.window.windowTitle(), "Title");
    EXPECT_EQ(form.Get<QGroupBox>(10)->title(), "Frame");
}

TEST(QtControls, AnUnknownOrTextlessControlIsIgnoredAndReadsEmpty)
{
    Built form;
    // Neither number is in the table. Writes must do nothing, and reads give neutral values:
    // empty, false, 0, and -1 for a selection.
    for (int id : {0, 999}) {
        form.controls->SetText(id, "x");
        form.controls->SetCheck(id, true);
        form.controls->Enable(id, false);
        form.controls->Redraw(id);
        EXPECT_EQ(form.controls->GetText(id), "");
        EXPECT_FALSE(form.controls->IsChecked(id));
        EXPECT_FALSE(form.controls->IsEnabled(id));
        EXPECT_EQ(form.controls->GetComboSelection(id), -1);
        EXPECT_EQ(form.controls->GetSliderPosition(id), 0);
        EXPECT_TRUE(form.controls->GetComboItems(id).empty());
    }
    // This control exists but is a drop-down list, which has no text of its own here.
    form.controls->SetText(17, "x");
    EXPECT_EQ(form.controls->GetText(17), "");
}

TEST(QtControls, EnablingAGroupBoxLeavesTheControlsInsideAlone)
{
    Built form;
    // Qt disables children along with their parent. The controls only lie inside the frame and are
    // children of the window like the group box, so 12 stays enabled.
    form.controls->Enable(10, false);
    EXPECT_FALSE(form.controls->IsEnabled(10));
    EXPECT_TRUE(form.controls->IsEnabled(12));
    form.controls->Enable(12, false);
    EXPECT_FALSE(form.controls->IsEnabled(12));
}

TEST(QtControls, RadioButtonsAreCheckedAndUncheckedOneByOne)
{
    Built form;
    form.controls->SetCheck(13, true);
    EXPECT_TRUE(form.controls->IsChecked(13));
    form.controls->SetCheck(14, true);  // the group's other button loses its mark, as a click would do
    EXPECT_FALSE(form.controls->IsChecked(13));
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so SetCheck has to get
    // round that to leave the group with no mark.
    form.controls->SetCheck(14, false);
    EXPECT_FALSE(form.controls->IsChecked(14));
    form.controls->SetCheck(13, true);
    // The buttons must still exclude each other after all the writes, or a user's click would
    // leave two marked.
    EXPECT_TRUE(form.Get<QRadioButton>(13)->autoExclusive());
}

TEST(QtControls, ComboItemsAndSelection)
{
    Built form;
    form.controls->SetComboItems(17, {"2", "3", "12"});
    EXPECT_EQ(form.controls->GetComboItems(17), (std::vector<std::string> {"2", "3", "12"}));
    // A QComboBox selects its first item when an empty list is filled; SetComboItems must undo
    // that and leave nothing selected.
    EXPECT_EQ(form.controls->GetComboSelection(17), -1);
    form.controls->SetComboSelection(17, 2);
    EXPECT_EQ(form.controls->GetComboSelection(17), 2);
    // Index 11 is past the three items, so the selection is cleared; the earlier choice of 2 is
    // not kept.
    form.controls->SetComboSelection(17, 11);
    EXPECT_EQ(form.controls->GetComboSelection(17), -1);
}

TEST(QtControls, ASliderPositionOutsideTheRangeStopsAtTheNearerEnd)
{
    Built form;
    form.controls->SetSliderRange(18, 0, 50);
    form.controls->SetSliderPosition(18, 70);
    EXPECT_EQ(form.controls->GetSliderPosition(18), 50);
    form.controls->SetSliderPosition(18, -3);
    EXPECT_EQ(form.controls->GetSliderPosition(18), 0);
    // Control 19 is a progress bar served by the slider calls. QProgressBar ignores a value
    // outside its range, so without limiting it first, 40 would leave the bar at 4 and not at 10.
    form.controls->SetSliderRange(19, 0, 10);
    form.controls->SetSliderPosition(19, 4);
    EXPECT_EQ(form.controls->GetSliderPosition(19), 4);
    form.controls->SetSliderPosition(19, 40);
    EXPECT_EQ(form.controls->GetSliderPosition(19), 10);
}

TEST(QtControls, WritesFromTheProgramEmitNoUserSignals)
{
    Built form;
    // These signals also fire on changes made by code, so the writes have to block them. The spies
    // are connected before the first write to catch each one.
    QSignalSpy clicked(form.Get<QCheckBox>(12), &QAbstractButton::toggled);
    QSignalSpy activated(form.Get<QComboBox>(17), &QComboBox::currentIndexChanged);
    QSignalSpy moved(form.Get<QSlider>(18), &QAbstractSlider::valueChanged);
    QSignalSpy edited(form.Get<QLineEdit>(16), &QLineEdit::textChanged);
    // The values written differ from the initial ones, because Qt sends no signal for an unchanged
    // value and the test would then prove nothing.
    form.controls->SetCheck(12, true);
    form.controls->SetComboItems(17, {"2", "3"});
    form.controls->SetComboSelection(17, 1);
    form.controls->SetSliderRange(18, 0, 50);
    form.controls->SetSliderPosition(18, 20);
    form.controls->SetText(16, "book.djvu");
    EXPECT_EQ(clicked.count() + activated.count() + moved.count() + edited.count(), 0);
}

}  // namespace
}  // namespace quillory
