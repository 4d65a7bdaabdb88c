/*
 * Drives the real Qt dialog with simulated mouse clicks and keys, to prove that its widgets are
 * connected to the handlers, laid out as intended and closed through the close step. Effects are
 * read from the settings and texts of a main window made of fakes, which the dialog changes while
 * it is open. A test opens the dialog first and then finds its widgets by control id.
 */
#include "ui/COptionsDialog.h"

#include "options/OptionsControlIds.h"

#include "support/FakeMainWindow.h"
#include "support/GroupBoxFrames.h"
#include "support/MessageBoxAnswerer.h"
#include "support/OffscreenApplication.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace quillory {
namespace {

using namespace ids::options;
using namespace quillory::testing;

// The options dialog's widgets over a main window of fakes, on a fresh program folder.
class OptionsWindowTest : public ::testing::Test {
protected:
    // Gives null when the widget is not of the asked kind, so the kind has to match the control.
    template <class Kind> Kind* Widget(int id) { return qobject_cast<Kind*>(m_dialog->Controls().Widget(id)); }
    std::string General(const char* key) const { return m_window.General(key); }
    void Open()
    {
        // Replaces any dialog opened earlier, so one test can open several in turn. It has no
        // parent, and the fixture owns it.
        m_dialog = std::make_unique<COptionsDialog>(m_window.state, nullptr);
        m_dialog->show();
    }

    // Declared first because widgets need a running application object: members are built in this
    // order and destroyed in reverse, the dialog first.
    QApplication& m_application = OffscreenApplication();
    FakeMainWindow m_window;
    std::unique_ptr<COptionsDialog> m_dialog;
};

TEST_F(OptionsWindowTest, TheControlsOfAGroupBoxSitBelowTheLineThroughItsTitle)
{
    Open();
    ExpectControlsInsideTheFrames(*m_dialog);
}

TEST_F(OptionsWindowTest, ClicksOnTheWidgetsRunTheirHandlers)
{
    Open();
    EXPECT_FALSE(Widget<QLineEdit>(IDC_EDIT_FILE_ADDON2)->isEnabled());
    // This click must come before the one on the prefix radio, which is disabled until then and
    // would not take it.
    QTest::mouseClick(Widget<QCheckBox>(IDC_CHECK_CUSTOM_FILENAME), Qt::LeftButton);
    EXPECT_EQ(General("CheckCustomFilename"), "1");
    QTest::mouseClick(Widget<QRadioButton>(IDC_PREFIX2), Qt::LeftButton);
    EXPECT_EQ(General("m_addon2"), "1");
    EXPECT_TRUE(Widget<QLineEdit>(IDC_EDIT_FILE_ADDON2)->isEnabled());
    QTest::mouseClick(Widget<QCheckBox>(IDC_CHECK_OPEN_INSERTED), Qt::LeftButton);
    EXPECT_EQ(General("CheckOpenInserted"), "0");
    QTest::mouseClick(Widget<QCheckBox>(IDC_CHECK_ASK_REPLACE), Qt::LeftButton);
    EXPECT_EQ(General("CheckAskReplace"), "0");

    QTest::mouseClick(Widget<QCheckBox>(IDC_CHECK_DPI), Qt::LeftButton);
    EXPECT_EQ(General("Dpi"), "100");
    QComboBox* dpi = Widget<QComboBox>(IDC_COMBO_DPI);
    EXPECT_TRUE(dpi->isEnabled());
    // The list was enabled by the click on its box. One step down goes from row 0 to row 1, from
    // 100 to 150.
    QTest::keyClick(dpi, Qt::Key_Down);
    EXPECT_EQ(General("ComboDpi"), "1");
    EXPECT_EQ(General("Dpi"), "150");
}

// Tab goes down the left column of Main, then down its right column, then on to the controls below Main.
TEST_F(OptionsWindowTest, TabGoesColumnByColumn)
{
    Open();
    const QRect main = Widget<QWidget>(IDC_STATIC_MAIN_OPTIONS)->geometry();
    const int middle = main.center().x();
    std::vector<std::string> order;  // "L", "R" or "B" (below Main) for each control Tab reaches, in Tab's order
    // The walk has to start at the first control of the left column. From the middle of it, the
    // skipped ones would come last and add another "L" run.
    QWidget* start = Widget<QWidget>(IDC_CHECK_DPI);
    QWidget* widget = start;
    // The focus chain is a ring, so the walk handles the start widget first and ends on reaching
    // it again.
    do {
        // Passes over widgets nested inside other widgets and those that Tab does not stop at.
        if (widget->parentWidget() == m_dialog.get() && (widget->focusPolicy() & Qt::TabFocus) != 0) {
            const QRect place = widget->geometry();
            order.push_back(!main.contains(place.center()) ? "B" : place.left() < middle ? "L" : "R");
        }
        widget = widget->nextInFocusChain();
    } while (widget != start);
    // L, L, R, R, B becomes L, R, B, while a jump back to the left column would show as L, R, L,
    // B.
    std::vector<std::string> runs;  // the order with repeats merged
    for (const std::string& side : order)
        if (runs.empty() || runs.back() != side)
            runs.push_back(side);
    EXPECT_EQ(runs, (std::vector<std::string> {"L", "R", "B"}));
}

TEST_F(OptionsWindowTest, TheEditFieldsTakeFourCharacters)
{
    Open();
    for (int id : {IDC_EDIT_OUT_SUFFIX, IDC_EDIT_FILE_ADDON2}) {
        QLineEdit* edit = Widget<QLineEdit>(id);
        // The addon field starts disabled and would not take keys.
        edit->setEnabled(true);
        // The default text would count towards the limit of four, so it goes first.
        edit->clear();
        QTest::keyClicks(edit, "abcdef");
        EXPECT_EQ(edit->text().toStdString(), "abcd") << id;
    }
}

// The close box, Esc and Enter all run the close step: a refused addon keeps the dialog open with its message
// over the dialog; a good one is stored and the dialog goes.
TEST_F(OptionsWindowTest, EveryWayOfClosingRunsTheCloseStep)
{
    // Each way is a function, so that it can be tried three times on the same dialog: with a bad
    // addon, an empty one and a good one.
    const std::vector<std::pair<const char*, std::function<void(COptionsDialog&)>>> ways = {
        {"close box", [](COptionsDialog& dialog) { dialog.close(); }},
        {"Close",
            [this](COptionsDialog&) { QTest::mouseClick(Widget<QAbstractButton>(IDC_BUTTON_CLOSE), Qt::LeftButton); }},
        {"Esc", [](COptionsDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"Enter", [this](COptionsDialog&) { QTest::keyClick(Widget<QLineEdit>(IDC_EDIT_OUT_SUFFIX), Qt::Key_Return); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // A new one for each way, so the message counts below start from zero.
        MessageBoxAnswerer answerer;
        Open();
        Widget<QLineEdit>(IDC_EDIT_OUT_SUFFIX)->setText("new");
        Widget<QLineEdit>(IDC_EDIT_FILE_ADDON2)->setText("1b");
        close(*m_dialog);
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(
            answerer.texts, std::vector<std::string> {"The background filename addon is a digit - not a string."});
        EXPECT_EQ(answerer.parents, std::vector<QWidget*> {m_dialog.get()});
        EXPECT_EQ(General("EditOutSuffix"), "new");
        EXPECT_EQ(General("EditFileAddon2"), "b");

        Widget<QLineEdit>(IDC_EDIT_FILE_ADDON2)->setText("");
        close(*m_dialog);
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(answerer.texts.back(), "The background filename addon field is empty.");

        Widget<QLineEdit>(IDC_EDIT_FILE_ADDON2)->setText("bg");
        close(*m_dialog);
        EXPECT_FALSE(m_dialog->isVisible());
        // Still the two refusals: the accepted close adds no message.
        EXPECT_EQ(answerer.texts.size(), 2u);
        EXPECT_EQ(General("EditFileAddon2"), "bg");
        // Undoes the accepted addon, because the next round expects to find "b" after its refusal.
        m_window.state.settings().WriteString(kSectionGeneral, "EditFileAddon2", "b");
    }
}

TEST_F(OptionsWindowTest, ALanguageChosenInTheListAppliesAtOnce)
{
    m_window.folder.folder.Write("languages/russian.ini",
        "[General]\nLanguage=Russian\n[DialogMain]\nIDC_BUTTON_HELP=ru help\nSTRING_LIST_COLUMN0=ru name\n"
        "[DialogOptions]\nIDD_DIALOG_OPTIONS=ru options\nIDC_NONE2=ru none\n");
    Open();
    QComboBox* languages = Widget<QComboBox>(IDC_COMBO_LANGUAGE);
    // The built-in English and the one file just written, so the file's row is 1.
    ASSERT_EQ(languages->count(), 2);
    EXPECT_EQ(languages->itemText(1).toStdString(), "Russian");
    QTest::keyClick(languages, Qt::Key_Down);
    EXPECT_EQ(General("Language"), "russian");
    EXPECT_EQ(m_dialog->windowTitle().toStdString(), "ru options");
    EXPECT_EQ(Widget<QRadioButton>(IDC_NONE2)->text().toStdString(), "ru none");
    EXPECT_EQ(m_window.controls.GetText(1005), "ru help");
    EXPECT_EQ(m_window.rows.columnCaptions.at(0), "ru name");
    // One step up returns to the English row, which must bring back the built-in texts of both
    // windows.
    QTest::keyClick(languages, Qt::Key_Up);
    EXPECT_EQ(General("Language"), "");
    EXPECT_EQ(m_dialog->windowTitle().toStdString(), "Options");
    EXPECT_EQ(m_window.controls.GetText(1005), "Help");
}

}  // namespace
}  // namespace quillory
