// The wiring of the main window: real buttons of the real window, clicked offscreen, reach the core handlers
// (whose behaviour is tested in core with the fakes).

#include "app/ControlIds.h"
#include "settings/SettingsStore.h"
#include "ui/CMainDialog.h"
#include "window/FileListRows.h"
#include "window/WindowSize.h"

#include "support/GroupBoxFrames.h"
#include "support/MessageBoxAnswerer.h"
#include "support/WindowOnTempFolder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <filesystem>
#include <map>

namespace quillory {
namespace {

using namespace ids;
using testing::MessageBoxAnswerer;
using testing::TempFolder;

// The window with the moves of a user.
struct Window : testing::WindowOnTempFolder {
    // By default, questions and messages go to prompts, where a test sets the answers and reads
    // the texts. A test that passes true sees real message boxes and creates a MessageBoxAnswerer
    // before the step that opens one.
    explicit Window(bool realPrompts = false)
        : WindowOnTempFolder(Prompts(realPrompts))
    {
    }
    explicit Window(const testing::WindowOptions& options)
        : WindowOnTempFolder(options)
    {
    }
    // A window whose remembered size is smaller than the form: it opens at the form's size.
    static testing::WindowOptions AtTheFormsSize()
    {
        // The size is written by a callback in the options because the window reads it when it
        // opens; a call on Settings() after construction would come too late. Without a remembered
        // size the window opens larger than the form, and tests that compare with minimumSize() or
        // add to the form's size would start from the wrong place.
        testing::WindowOptions options;
        options.settings = [](const SettingsStore& settings) { RememberWindowSize(settings, {1, 1}); };
        return options;
    }
    static testing::WindowOptions Prompts(bool real)
    {
        testing::WindowOptions options;
        options.realPrompts = real;
        return options;
    }

    // The result is null when the control is not of the given Kind, and the callers here use it
    // unchecked. The default fits push buttons, check boxes and radio buttons; combo boxes,
    // sliders and line edits are not QAbstractButton and need their class named.
    template <class Kind = QAbstractButton> Kind* Get(int id) { return qobject_cast<Kind*>(Widget(id)); }
    void Click(int id) { QTest::mouseClick(Get(id), Qt::LeftButton); }
    void ClickCheckBox(int id)
    {
        // QTest clicks the middle of a widget unless told otherwise, and a check box wider than
        // its text ignores a click there. The style knows which part reacts, so the click goes to
        // the centre of that part.
        auto* box = Get<QCheckBox>(id);
        QStyleOptionButton option;
        option.initFrom(box);
        QRect area = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, area.center());
    }
    std::vector<std::string> Images(const std::vector<std::string>& names)
    {
        // The paths come back in the order of the names, not sorted, so a test can hand over p002
        // before p001 and see whether the list puts them in order.
        std::vector<std::string> made;
        for (const std::string& name : names)
            made.push_back(scans.Write(name, "image"));
        return made;
    }
    void OpenImages(const std::vector<std::string>& names)
    {
        // The pick has to be in the fake dialog before the click, since the button's handler asks
        // the dialog during the click. For one file the second value of PickedFiles is the path of
        // that file; for several it is their folder.
        std::vector<std::string> made = Images(names);
        dialogs.images = PickedFiles {made, made.size() == 1 ? made.front() : scans.str()};
        Click(IDC_BUTTON_OPEN_FILES);
    }
    CFileListCtrl& List() { return window->List(); }
    std::vector<std::string> Labels()
    {
        // A label holds the row's number as well as its name, such as "2.  p002.sep.tif", so one
        // comparison of the whole vector checks count, order and numbering together.
        std::vector<std::string> labels;
        for (int row = 0; row < List().GetRowCount(); ++row)
            labels.push_back(List().Label(row));
        return labels;
    }
    // The point is in the coordinates of the list's viewport, so a click that uses it must be sent
    // to List().viewport() and not to the list itself. Rows count from 0, while the labels count
    // from 1.
    QPoint CellCentre(int row, int column) { return List().visualRect(List().model()->index(row, column)).center(); }
    // Closes the window as its user does and starts it again on the same program folder.
    void Restart()
    {
        // The assignment below builds the new window before it destroys the old one, so whatever
        // the new one is to read must have been stored by close(), not by the destructor. Widget
        // pointers taken from the old window dangle afterwards; fetch them again with Get.
        window->close();
        window
            = std::make_unique<CMainDialog>(paths, CMainDialog::Ports {system, progress, &dialogs, &prompts, &shell});
        window->show();
        QCoreApplication::processEvents();
    }
    QString Text(int id) { return Get<QLineEdit>(id)->text(); }
    void Type(int id, const QString& text)
    {
        // Selecting everything first makes the typed text replace the old one. The edit is left
        // unfinished: no Enter is pressed and the focus stays, so the caller decides whether
        // Return, Tab or closing the window ends it.
        auto* edit = Get<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST(MainDialog, StartsWithItsIconTitleAndEmptyList)
{
    Window w(Window::AtTheFormsSize());
    EXPECT_EQ(w.window->windowTitle(), "Quillory");
    EXPECT_EQ(w.window->size(), w.window->minimumSize());
    EXPECT_GT(w.window->maximumWidth(), w.window->minimumWidth());
    EXPECT_TRUE(w.window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.window->windowIcon().isNull());
    // The count of sizes is checked too, because an icon that has lost some of its images is still
    // not null.
    EXPECT_EQ(w.window->windowIcon().availableSizes().size(), 7);
    EXPECT_TRUE(w.List().HasColumns());
    EXPECT_EQ(w.List().model()->headerData(0, Qt::Horizontal).toString(), "Filename");
    EXPECT_EQ(w.List().GetRowCount(), 0);
    EXPECT_TRUE(w.Get(IDC_BUTTON_OPEN_FILES)->isEnabled());
    EXPECT_FALSE(w.Get(IDC_BUTTON_REMOVE)->isEnabled());
    EXPECT_FALSE(w.Get(IDC_BUTTON_CONVERT)->isEnabled());
    // The items are the numbers 2 to 12, so there are 12 - 2 + 1 = 11 of them.
    EXPECT_EQ(w.Get<QComboBox>(IDC_COMBO_BSF)->count(), 11);
}

TEST(MainDialog, EveryControlIsNamedForScreenReadersAndTabFollowsTheForm)
{
    Window w;
    EXPECT_EQ(w.Get(IDC_BUTTON_OPEN_FOLDER)->accessibleName(), "Open folder");
    EXPECT_EQ(w.List().accessibleName(), "Input file(s):");
    EXPECT_EQ(w.Get<QComboBox>(IDC_COMBO_BSF)->accessibleName(), "BSF");
    EXPECT_EQ(w.Get<QLineEdit>(IDC_EDIT_OUTPUT_DJVU)->accessibleName(), "Dest");
    std::vector<QString> order;
    // The focus chain is a ring, so the walk ends when it meets the list again. It also holds
    // widgets inside the controls and ones that Tab never stops at; the parent and focus policy
    // checks drop those. Disabled controls and both radio buttons stay in, unlike in a walk with
    // real key presses.
    QWidget* start = &w.List();
    QWidget* widget = start;
    do {
        if (widget->parentWidget() == w.window.get() && (widget->focusPolicy() & Qt::TabFocus) != 0)
            order.push_back(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != start);
    std::vector<QString> expected {"IDC_LIST_FILES", "IDC_BUTTON_OPEN_FILES", "IDC_BUTTON_OPEN_FOLDER",
        "IDC_BUTTON_ADD", "IDC_BUTTON_REMOVE", "IDC_BUTTON_FIND_PAGES", "IDC_CHECK_BSF", "IDC_COMBO_BSF",
        "IDC_CHECK_BG", "IDC_SLIDER_BG", "IDC_RADIO_ALL", "IDC_RADIO_CURRENT", "IDC_BUTTON_CLEAR_CURRENT",
        "IDC_BUTTON_CONVERT", "IDC_BUTTON_VIEW", "IDC_BUTTON_CURRENT", "IDC_BUTTON_INSERT_DJVU", "IDC_BUTTON_OPTIONS",
        "IDC_BUTTON_HELP", "IDC_EDIT_INPUT_DJVU", "IDC_BUTTON_INPUT_DJVU", "IDC_EDIT_OUTPUT_DJVU",
        "IDC_BUTTON_OUTPUT_DJVU"};
    EXPECT_EQ(order, expected);
}

TEST(MainDialog, TheControlsOfAGroupBoxSitBelowTheLineThroughItsTitle)
{
    Window w;
    testing::ExpectControlsInsideTheFrames(*w.window);
    // The check is repeated 200 pixels wider and 100 taller, because the frames and the controls
    // in them are placed again on a resize and could come apart only then.
    w.window->resize(w.window->size() + QSize(200, 100));
    QCoreApplication::processEvents();
    testing::ExpectControlsInsideTheFrames(*w.window);
}

// Tab from the list (which has rows and the focus) reaches every control in the form's order and comes back to
// the list; Shift+Tab goes the other way.
TEST(MainDialog, TheKeyboardAloneGoesFromTheListThroughEveryControlAndBack)
{
    Window w;
    w.OpenImages({"p1.sep.tif", "p2.sep.tif"});
    // Tab passes over disabled controls. The ones that may still be disabled after files are
    // opened are enabled by hand, or the walk would miss them.
    for (int id :
        {IDC_COMBO_BSF, IDC_SLIDER_BG, IDC_BUTTON_VIEW, IDC_BUTTON_CURRENT, IDC_BUTTON_INSERT_DJVU, IDC_EDIT_INPUT_DJVU,
            IDC_BUTTON_INPUT_DJVU, IDC_EDIT_OUTPUT_DJVU, IDC_BUTTON_OUTPUT_DJVU, IDC_BUTTON_CLEAR_CURRENT})
        w.Widget(id)->setEnabled(true);
    w.window->activateWindow();
    // Without an active window QApplication::focusWidget() is null and the walk would have nothing
    // to send its keys to, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    w.List().setFocus();
    w.List().SelectRow(0);
    auto walk = [](Qt::KeyboardModifiers modifiers) {
        std::vector<std::string> visited;
        // A full round takes 22 stops. The limit of 40 ends the loop when the focus gets caught
        // somewhere and never returns to the list; the comparison then fails instead of the test
        // hanging.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            visited.push_back(QApplication::focusWidget()->objectName().toStdString());
            if (visited.back() == "IDC_LIST_FILES")
                break;
        }
        return visited;
    };
    // One radio button of a group is a stop: the checked one.
    std::vector<std::string> forward {"IDC_BUTTON_OPEN_FILES", "IDC_BUTTON_OPEN_FOLDER", "IDC_BUTTON_ADD",
        "IDC_BUTTON_REMOVE", "IDC_BUTTON_FIND_PAGES", "IDC_CHECK_BSF", "IDC_COMBO_BSF", "IDC_CHECK_BG", "IDC_SLIDER_BG",
        "IDC_RADIO_ALL", "IDC_BUTTON_CLEAR_CURRENT", "IDC_BUTTON_CONVERT", "IDC_BUTTON_VIEW", "IDC_BUTTON_CURRENT",
        "IDC_BUTTON_INSERT_DJVU", "IDC_BUTTON_OPTIONS", "IDC_BUTTON_HELP", "IDC_EDIT_INPUT_DJVU",
        "IDC_BUTTON_INPUT_DJVU", "IDC_EDIT_OUTPUT_DJVU", "IDC_BUTTON_OUTPUT_DJVU", "IDC_LIST_FILES"};
    EXPECT_EQ(walk(Qt::NoModifier), forward);
    // The last entry of forward is the list, where the walk starts, so the reversed copy skips it
    // and begins with IDC_BUTTON_OUTPUT_DJVU. The list is then added again as the last stop.
    std::vector<std::string> backward(forward.rbegin() + 1, forward.rend());
    backward.push_back("IDC_LIST_FILES");
    EXPECT_EQ(walk(Qt::ShiftModifier), backward);
    // Walking round twice must leave the selected row alone. The End key then moves to the last
    // row, which shows that the list really has the keyboard again.
    EXPECT_EQ(w.List().GetCurrentRow(), 0);
    QTest::keyClick(&w.List(), Qt::Key_End);
    EXPECT_EQ(w.List().GetCurrentRow(), 1);

    // Each button, check box and radio button has its access key: Alt and the letter.
    ASSERT_FALSE(w.Get(IDC_CHECK_BSF)->isChecked());
    EXPECT_EQ(w.Get(IDC_CHECK_BSF)->text(), "&BSF");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(w.Get(IDC_CHECK_BSF)->isChecked());  // Qt presses it as a click that is seen
    EXPECT_EQ(w.Settings().ReadString(kSectionGeneral, "CheckBsf"), "1");
    // The widget's text carries the "&" that marks the access key, while GetText returns it
    // without: "&BSF" reads as "BSF".
    EXPECT_EQ(w.window->Controls().GetText(IDC_CHECK_BSF), "BSF");
    EXPECT_EQ(w.Get(IDC_BUTTON_CONVERT)->text(), "Co&nvert");
    EXPECT_EQ(w.Get(IDC_BUTTON_ADD)->text(), "&+");
}

// The window opens at the size it had when it last closed; larger than the form, the list and its group grow,
// and every other control keeps its size and its distance from the right edge.
// The first start is larger than the form, in its proportions, so that the names of a 2000-row list show whole:
// what the list draws for a 30-character name on a 4-digit row is that row's whole label.
TEST(MainDialog, TheFirstStartShowsWholeNamesOfA2000RowList)
{
    Window w;
    const QSize form = w.window->minimumSize();
    const QSize first = w.window->size();
    EXPECT_GT(first.width(), form.width());
    // Width and height are whole pixels, so the two proportions can differ a little by rounding;
    // 0.01 allows for that.
    EXPECT_NEAR(double(first.height()) / first.width(), double(form.height()) / form.width(), 0.01);
    std::vector<std::string> names;
    // The number is padded to four digits, so each name has the same length: "p0001" is 5
    // characters, "_frontispiece_pla" 17 and ".sep.jpg" 8, together 30.
    for (int page = 1; page <= 2000; ++page)
        names.push_back(QString("p%1_frontispiece_pla.sep.jpg").arg(page, 4, 10, QChar('0')).toStdString());
    ASSERT_EQ(names.back().size(), 30u);
    w.OpenImages(names);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.List().GetRowCount(), 2000);
    // The scroll bar takes width away from the column. The measurement below means something only
    // while it is showing, as it is for a list this long.
    ASSERT_TRUE(w.List().verticalScrollBar()->isVisible());
    const int cell = w.List().columnWidth(0) - 2 * FileListDelegate::kTextMargin;
    // These rows carry the numbers 1, 10, 1000 and 2000, so short and long numbers are both tried.
    // A name cut to fit the cell would differ from the row's label.
    for (int row : {0, 9, 999, 1999}) {
        QFont bold = w.List().font();
        bold.setWeight(QFont::Bold);  // the wider look, of a row with parameters of its own
        EXPECT_EQ(w.List().Delegate().NameText(row, cell, bold).toStdString(), w.List().Label(row)) << row;
    }
    EXPECT_EQ(w.List().Label(1999), "2000.  p2000_frontispiece_pla.sep.jpg");
}

// A screen reader hears what "+", "-" and "C" do, and a tooltip says it; a row's tooltip is its file's whole path.
TEST(MainDialog, SmallButtonsAndRowsHaveTooltips)
{
    Window w;
    const std::pair<int, const char*> buttons[]
        = {{IDC_BUTTON_ADD, "Add files to the list"}, {IDC_BUTTON_REMOVE, "Remove the selected file from the list"},
            {IDC_BUTTON_CLEAR_CURRENT, "Clear the selected file's own parameters: it takes those of all files again"}};
    for (const auto& [id, tip] : buttons) {
        EXPECT_EQ(w.Get(id)->toolTip().toStdString(), tip);
        EXPECT_EQ(w.Get(id)->accessibleName().toStdString(), tip);
        EXPECT_EQ(w.Get(id)->accessibleDescription().toStdString(), tip);
    }
    w.OpenImages({"p0007_with_a_name_too_long_for_its_cell_at_the_forms_size.sep.tif"});
    const QPoint cell = w.CellCentre(0, 0);
    // The tooltip event is sent directly, so the test need not hover and wait. It takes the
    // position twice, in the viewport's coordinates and in those of the screen.
    QHelpEvent help(QEvent::ToolTip, cell, w.List().viewport()->mapToGlobal(cell));
    QApplication::sendEvent(w.List().viewport(), &help);
    EXPECT_EQ(QToolTip::text().toStdString(),
        w.scans.str() + "p0007_with_a_name_too_long_for_its_cell_at_the_forms_size.sep.tif");
}

TEST(MainDialog, AResizedWindowKeepsItsLayoutAndItsSize)
{
    Window w(Window::AtTheFormsSize());
    std::map<QString, QRect> before;
    // Only direct children are measured: their geometry is relative to the window, while widgets
    // deeper inside keep theirs relative to a parent that may itself have moved.
    for (QWidget* child : w.window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        before[child->objectName()] = child->geometry();
    const QSize grown(230, 170);
    w.window->resize(w.window->size() + grown);
    QCoreApplication::processEvents();
    // The list and its group keep their top left corner and take up the whole growth, 230 wider
    // and 170 taller. The others keep their size and move 230 to the right but not down, so their
    // distance from the right edge is unchanged.
    for (const auto& [name, place] : before) {
        const QRect now = w.window->findChild<QWidget*>(name)->geometry();
        if (name == "IDC_LIST_FILES" || name == "IDC_STATIC_INPUT")
            EXPECT_EQ(now, place.adjusted(0, 0, grown.width(), grown.height())) << name.toStdString();
        else
            EXPECT_EQ(now, place.translated(grown.width(), 0)) << name.toStdString();
    }
    const QSize size = w.window->size();
    w.window->close();

    // A second window on the same paths and ports stands for the next start. The first one is
    // already closed, and closing is what stores the size this one reads.
    CMainDialog again(w.paths, CMainDialog::Ports {w.system, w.progress, &w.dialogs, &w.prompts, &w.shell});
    again.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.size(), size);
    EXPECT_EQ(again.findChild<QWidget*>("IDC_BUTTON_HELP")->geometry(),
        before["IDC_BUTTON_HELP"].translated(grown.width(), 0));
}

TEST(MainDialog, OpenFilesFillsTheListFromTheDialog)
{
    Window w;
    // The names come unsorted and with a text file among them: the list sorts the two scans and
    // leaves notes.txt out.
    w.OpenImages({"p002.sep.tif", "p001.sep.tif", "notes.txt"});
    ASSERT_EQ(w.dialogs.imageOpenings.size(), 1u);
    EXPECT_EQ(w.Labels(), (std::vector<std::string> {"1.  p001.sep.tif", "2.  p002.sep.tif"}));
    EXPECT_EQ(w.List().GetNumberText(1), "2");
    EXPECT_EQ(w.List().GetCurrentRow(), 0);
    EXPECT_TRUE(w.Get(IDC_BUTTON_REMOVE)->isEnabled());
    EXPECT_TRUE(w.Get(IDC_BUTTON_CONVERT)->isEnabled());
}

TEST(MainDialog, OpenFolderFillsTheListFromTheBrowsersFolder)
{
    Window w;
    // Only the folder is handed over below, so the handler has to find these files by itself; they
    // are written in the wrong order to show that it sorts them.
    w.Images({"p010.sep.jpg", "p009.sep.jpg"});
    w.dialogs.folder = w.scans.path().string();
    w.Click(IDC_BUTTON_OPEN_FOLDER);
    ASSERT_EQ(w.dialogs.folderOpenings.size(), 1u);
    EXPECT_EQ(w.dialogs.folderOpenings[0].text, "Choose the input folder:");
    EXPECT_EQ(w.Labels(), (std::vector<std::string> {"1.  p009.sep.jpg", "2.  p010.sep.jpg"}));
}

TEST(MainDialog, AddAppendsAndRemoveAsksFirst)
{
    Window w;
    w.OpenImages({"p001.sep.tif"});
    std::vector<std::string> added = w.Images({"p003.sep.tif"});
    w.dialogs.images = PickedFiles {added, added.front()};
    w.Click(IDC_BUTTON_ADD);
    EXPECT_EQ(w.Labels(), (std::vector<std::string> {"1.  p001.sep.tif", "2.  p003.sep.tif"}));
    // The added file becomes the current row, which is why the Remove clicks below act on p003
    // without a click on its row.
    EXPECT_EQ(w.List().GetCurrentRow(), 1);

    // The answers are used up in order, one for each question: the first click is refused and both
    // rows stay, the second is confirmed and the row goes.
    w.prompts.answers = {false, true};
    w.Click(IDC_BUTTON_REMOVE);
    EXPECT_EQ(w.List().GetRowCount(), 2);
    w.Click(IDC_BUTTON_REMOVE);
    EXPECT_EQ(w.prompts.questions.back(), "Remove the file \"p003.sep.tif\" from the list?");
    EXPECT_EQ(w.Labels(), (std::vector<std::string> {"1.  p001.sep.tif"}));
}

// The files of the command line, or of a second start, fill the list as a drop does, but not under a dialog.
TEST(MainDialog, FilesHandedToTheWindowFillTheListOnceNoDialogIsOpen)
{
    Window w;
    w.Images({"p002.sep.tif", "p001.sep.tif"});
    QDialog dialog(w.window.get());
    dialog.setModal(true);
    dialog.show();
    // A folder is handed over here, not the files in it. The call neither fills the list behind
    // the modal dialog nor drops the request.
    w.window->TakeFiles({w.scans.str()});
    EXPECT_EQ(w.List().GetRowCount(), 0) << "a dialog is open";
    dialog.close();
    // The list fills only after the dialog has closed and the event loop has run, so the count is
    // waited for instead of being read at once.
    QTRY_COMPARE(w.List().GetRowCount(), 2);
    EXPECT_EQ(w.Labels(), (std::vector<std::string> {"1.  p001.sep.tif", "2.  p002.sep.tif"}));
}

void Drop(QWidget* target, const std::vector<std::string>& paths)
{
    // Both events keep only a pointer to the data, so it has to live until the drop has been
    // handled.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    data.setUrls(urls);
    QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    // A drop follows only an accepted enter event, as in a real drag. For a target that refuses,
    // nothing more is sent.
    if (!enter.isAccepted())
        return;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
}

TEST(MainDialog, FilesDroppedOnTheListReplaceIt)
{
    Window w;
    Drop(w.List().viewport(), w.Images({"p005.sep.tif", "p004.sep.tif"}));
    EXPECT_EQ(w.Labels(), (std::vector<std::string> {"1.  p004.sep.tif", "2.  p005.sep.tif"}));
}

TEST(MainDialog, FilesDroppedElsewhereInTheWindowAreRefused)
{
    Window w;
    std::vector<std::string> images = w.Images({"p005.sep.tif"});
    // The window itself, a button and a text field are tried in turn, since each could accept a
    // drag by itself. The list must stay empty after all three.
    Drop(w.window.get(), images);
    Drop(w.Get(IDC_BUTTON_CONVERT), images);
    Drop(w.Get<QLineEdit>(IDC_EDIT_INPUT_DJVU), images);
    EXPECT_EQ(w.List().GetRowCount(), 0);
}

void EditCell(Window& w, int row, int column, const char* typed)
{
    // The single click selects the row and the double click then opens the cell's editor, which
    // appears as a line edit below the list in the widget tree. A failed ASSERT leaves only this
    // helper, so the calling test still runs on to its own checks.
    QTest::mouseClick(w.List().viewport(), Qt::LeftButton, {}, w.CellCentre(row, column));
    QTest::mouseDClick(w.List().viewport(), Qt::LeftButton, {}, w.CellCentre(row, column));
    auto* editor = w.List().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
}

TEST(MainDialog, DigitsTypedIntoACellEndTheEditAsTheCoreSays)
{
    struct Case {
        int column;
        const char* typed;
        const char* numberText;  // of row 2 afterwards
    };
    // In the number column "007" is taken as typed, zeros included. In the name column "42" passes
    // as a number too, so no message appears, but the name and the number 2 stay as they were.
    // Each case gets a new window, so no edit carries over.
    for (Case c : {Case {1, "007", "007"}, Case {0, "42", "2"}}) {
        SCOPED_TRACE(c.typed);
        Window w;
        w.OpenImages({"p001.sep.tif", "p002.sep.tif"});
        EditCell(w, 1, c.column, c.typed);
        QTRY_COMPARE(w.List().GetCurrentRow(), -1);  // an accepted edit deselects its row
        EXPECT_EQ(w.List().GetNumberText(1), c.numberText);
        EXPECT_EQ(w.List().Label(1), "2.  p002.sep.tif");  // the name never takes the text
        EXPECT_TRUE(w.prompts.messages.empty());
    }
}

TEST(MainDialog, ATextThatIsNotANumberShowsTheMessageInAModalBox)
{
    struct Case {
        int column;
        const char* typed;
    };
    // "12a" begins with digits and is still refused. The second case types the row's own label
    // back into the name column: unchanged text is not a number either. Both leave the row as it
    // was.
    for (Case c : {Case {1, "12a"}, Case {0, "1.  p001.sep.tif"}}) {
        SCOPED_TRACE(c.typed);
        Window w(true);
        w.OpenImages({"p001.sep.tif"});
        MessageBoxAnswerer answerer;
        EditCell(w, 0, c.column, c.typed);
        QTRY_COMPARE(answerer.texts.size(), 1u);
        EXPECT_EQ(answerer.texts[0], "The value is not numeric.");
        EXPECT_EQ(w.List().GetNumberText(0), "1");
        EXPECT_EQ(w.List().Label(0), "1.  p001.sep.tif");
    }
}

TEST(MainDialog, ParameterControlsStoreTheirValues)
{
    Window w;
    w.OpenImages({"p001.sep.tif", "p002.sep.tif"});
    w.ClickCheckBox(IDC_CHECK_BSF);
    EXPECT_EQ(w.Settings().ReadInt(kSectionGeneral, "CheckBsf"), 1);
    EXPECT_TRUE(w.Get<QComboBox>(IDC_COMBO_BSF)->isEnabled());
    auto* combo = w.Get<QComboBox>(IDC_COMBO_BSF);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);  // the keyboard confirms a selection at once
    // The setting holds the index of the item, not its text: index 1 belongs to the item "3", as
    // the items begin at 2.
    EXPECT_EQ(w.Settings().ReadInt(kSectionGeneral, "ComboBsf"), combo->currentIndex());
    EXPECT_GT(combo->currentIndex(), 0);

    w.ClickCheckBox(IDC_CHECK_BG);
    EXPECT_EQ(w.Settings().ReadInt(kSectionGeneral, "CheckBg"), 1);
    auto* slider = w.Get<QSlider>(IDC_SLIDER_BG);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    // The step of the slider is not fixed here. What counts is that the setting, the label and the
    // label's accessible name all show the value the slider has reached.
    EXPECT_GT(slider->value(), 0);
    EXPECT_EQ(w.Settings().ReadString(kSectionGeneral, "SliderBg"), std::to_string(slider->value()));
    EXPECT_EQ(w.window->Controls().GetText(IDC_STATIC_BG_VALUE), std::to_string(slider->value()));
    EXPECT_EQ(w.window->Controls().Widget(IDC_STATIC_BG_VALUE)->accessibleName().toStdString(),
        std::to_string(slider->value()));  // a screen reader reads the value
}

TEST(MainDialog, CurrentFileMarksTheRowBoldAndClearTakesTheMarkAway)
{
    Window w;
    w.OpenImages({"p001.sep.tif", "p002.sep.tif"});
    // Opening files selects the first row, so this click gives row 0 parameters of its own, and
    // the bold look follows from that.
    w.Click(IDC_RADIO_CURRENT);
    EXPECT_TRUE(RowLookOf(w.window->State(), 0).bold);
    QTest::mouseClick(w.List().viewport(), Qt::LeftButton, {}, w.CellCentre(1, 0));
    EXPECT_TRUE(w.Get(IDC_RADIO_ALL)->isChecked());  // the selection followed: row 2 has no own parameters
    QTest::mouseClick(w.List().viewport(), Qt::LeftButton, {}, w.CellCentre(0, 0));
    EXPECT_TRUE(w.Get(IDC_RADIO_CURRENT)->isChecked());
    w.Click(IDC_BUTTON_CLEAR_CURRENT);
    EXPECT_FALSE(RowLookOf(w.window->State(), 0).bold);
    EXPECT_TRUE(w.Get(IDC_RADIO_ALL)->isChecked());
    // A click on the radio button that is already checked must leave it checked.
    w.Click(IDC_RADIO_ALL);
    EXPECT_TRUE(w.Get(IDC_RADIO_ALL)->isChecked());
}

TEST(MainDialog, SourceAndDestFillTheTargetAndOutputFields)
{
    Window w;
    w.OpenImages({"p001.sep.tif"});
    std::string target = w.scans.Write("alpha.djvu", "AT&T");
    w.dialogs.djvuFile = target;
    // These two settings have to be written before the click, because Dest is worked out during
    // it. With the suffix "out", alpha.djvu becomes alpha.out.djvu in the folder of the source.
    w.Settings().WriteInt(kSectionGeneral, "CheckOutputDesktop", 0);
    w.Settings().WriteString(kSectionGeneral, "EditOutSuffix", "out");
    w.Click(IDC_BUTTON_INPUT_DJVU);
    EXPECT_EQ(w.Get<QLineEdit>(IDC_EDIT_INPUT_DJVU)->text().toStdString(), target);
    EXPECT_EQ(w.Get<QLineEdit>(IDC_EDIT_OUTPUT_DJVU)->text().toStdString(), w.scans.str() + "alpha.out.djvu");
    EXPECT_TRUE(w.Get(IDC_BUTTON_OUTPUT_DJVU)->isEnabled());

    TempFolder elsewhere;
    // Choosing an output folder replaces only the folder part of Dest; the file name
    // alpha.out.djvu is kept.
    w.dialogs.folder = elsewhere.path().string();
    w.Click(IDC_BUTTON_OUTPUT_DJVU);
    ASSERT_EQ(w.dialogs.folderOpenings.size(), 1u);
    EXPECT_EQ(w.dialogs.folderOpenings[0].text, "Choose the output folder:");
    EXPECT_EQ(w.Get<QLineEdit>(IDC_EDIT_OUTPUT_DJVU)->text().toStdString(), elsewhere.str() + "alpha.out.djvu");
}

TEST(MainDialog, ATypedSourceFillsDestAndBothSurviveARestart)
{
    Window w;
    w.Settings().WriteInt(kSectionGeneral, "CheckOutputDesktop", 0);
    w.Settings().WriteString(kSectionGeneral, "EditOutSuffix", "out");
    w.OpenImages({"p001.sep.tif"});
    // No file of this name is written: a typed source need not exist for Dest to be filled.
    const QString book = QString::fromStdString(w.scans.str()) + "typed.djvu";
    w.Type(IDC_EDIT_INPUT_DJVU, book);
    QTest::keyClick(w.Get<QLineEdit>(IDC_EDIT_INPUT_DJVU), Qt::Key_Return);
    EXPECT_EQ(w.Text(IDC_EDIT_OUTPUT_DJVU), QString::fromStdString(w.scans.str()) + "typed.out.djvu");
    EXPECT_TRUE(w.Get<QLineEdit>(IDC_EDIT_OUTPUT_DJVU)->isEnabled());

    // Dest typed and the window closed while its field still has the focus.
    w.Type(IDC_EDIT_OUTPUT_DJVU, "/elsewhere/typed.djvu");
    // Neither Enter nor Tab has ended the edit of Dest, so closing the window has to store the
    // typed text itself.
    w.Restart();
    EXPECT_EQ(w.Text(IDC_EDIT_INPUT_DJVU), book);
    EXPECT_EQ(w.Text(IDC_EDIT_OUTPUT_DJVU), "/elsewhere/typed.djvu");

    // Leaving the Source field by Tab fills Dest as Enter does.
    w.OpenImages({"p002.sep.tif"});
    w.Type(IDC_EDIT_INPUT_DJVU, "/books/second.djvu");
    QTest::keyClick(w.Get<QLineEdit>(IDC_EDIT_INPUT_DJVU), Qt::Key_Tab);
    // The Dest typed before the restart is replaced by the one derived from the new source. The
    // suffix still applies, since the settings belong to the program folder both windows share.
    EXPECT_EQ(w.Text(IDC_EDIT_OUTPUT_DJVU), "/books/second.out.djvu");
}

TEST(MainDialog, HelpWithoutABrowserSaysWhereThePageIsInAModalBox)
{
    Window w(true);
    const std::string page = w.program.Write("help/eng.htm", "<html>");
    // The page exists but the shell reports that it could not be opened. The page is still handed
    // to the shell once, and only then does the box name its path, on a line of its own at the
    // end.
    w.shell.helpResult = false;
    MessageBoxAnswerer answerer;
    w.Click(IDC_BUTTON_HELP);
    ASSERT_EQ(w.shell.openedHelpPages, std::vector<std::string> {page});
    QTRY_COMPARE(answerer.texts.size(), 1u);
    EXPECT_NE(answerer.texts[0].find("No web browser is set up"), std::string::npos);
    EXPECT_TRUE(answerer.texts[0].ends_with(":\n" + page)) << answerer.texts[0];
}

TEST(MainDialog, EnterAndEscDoNotCloseTheWindowButCtrlQDoes)
{
    Window w;
    auto* edit = w.Get<QLineEdit>(IDC_EDIT_INPUT_DJVU);
    // The field is disabled while the list is empty and would not take the focus, so it is enabled
    // by hand. A key it does not use goes on to its parent, which is how Enter and Esc reach the
    // window from here.
    edit->setEnabled(true);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    EXPECT_TRUE(w.window->isVisible());
    QTest::keyClick(w.window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w.window->isVisible());
}

TEST(MainDialog, EnterOnAFocusedButtonPressesIt)
{
    Window w;
    auto* open = w.Get(IDC_BUTTON_OPEN_FILES);
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Return);
    // Exactly one opening is expected: a key handled by both the button and the window would count
    // twice.
    EXPECT_EQ(w.dialogs.imageOpenings.size(), 1u);
}

}  // namespace
}  // namespace quillory
