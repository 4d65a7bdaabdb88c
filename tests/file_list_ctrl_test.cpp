/*
 * Drives the file list widget offscreen with simulated clicks, keys, paints and drops. Most tests
 * build a List, whose callbacks supply the look of each row and note what the widget asked for,
 * and then compare the widget's rows, column widths and signals. Layout, scroll bars and editors
 * come with Qt's event processing, so several tests run pending events or wait before they check.
 * The signals under test are a selection made by the user, the end of an edit and a drop of files.
 */
#include "ui/CFileListCtrl.h"

#include "support/OffscreenApplication.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <map>
#include <set>

namespace quillory {
namespace {

using testing::OffscreenApplication;

// A list whose rows look as the test says; notes what each paint asked and how wide it fitted.
struct List {
    // Both callbacks hold this, so a List has to stay where it was made. They write to members
    // that are built after the control, which is in order because the control is shown in the
    // body, when those exist.
    List()
        : application(OffscreenApplication())
        , control(
              [this](int row) {
                  ++looksAsked[row];
                  return RowLook {"look " + std::to_string(row), bold.count(row) != 0, {}};
              },
              [this](const std::string& text, int width, const TextMeasure& measure) {
                  // Returns the text unfitted and keeps what the test needs: the width offered for
                  // the name, and the width of a sample text in the font that the measure uses.
                  fitWidth = width;
                  lastMeasure = measure("MMMM");
                  return text;
              })
    {
        control.resize(300, 400);
        control.show();
        control.CreateColumns("Filename", "#");
    }
    // Labels count from 1 and number texts from 0, so row 2 reads "3.  p2.sep.tif" and "2". Rows
    // are added to those present.
    void Fill(int rows)
    {
        for (int i = 0; i < rows; ++i)
            control.AddRow(std::to_string(i + 1) + ".  p" + std::to_string(i) + ".sep.tif", std::to_string(i));
    }
    // In the viewport's coordinates, so the clicks must be sent to the viewport and not to the
    // control.
    QPoint CellCentre(int row, int column) const
    {
        return control.visualRect(control.model()->index(row, column)).center();
    }
    void Paint()
    {
        // Paints still pending happen before the notes are cleared; what is noted afterwards comes
        // from the grab, which renders at once.
        QCoreApplication::processEvents();
        looksAsked.clear();
        control.grab();
    }

    // Declared before the control, since members are initialised in this order and a widget needs
    // the application to exist.
    QApplication& application;
    CFileListCtrl control;
    std::map<int, int> looksAsked;
    std::set<int> bold;
    int fitWidth = 0;
    int lastMeasure = 0;
};

TEST(FileListCtrl, RowsAsThePortWritesThem)
{
    List list;
    list.Fill(3);
    EXPECT_EQ(list.control.GetRowCount(), 3);
    EXPECT_EQ(list.control.GetNumberText(2), "2");
    EXPECT_EQ(list.control.Label(0), "1.  p0.sep.tif");
    // Row 3 is past the end and reads as an empty text.
    EXPECT_EQ(list.control.GetNumberText(3), "");
    EXPECT_EQ(list.control.GetCurrentRow(), -1);
    // The number is kept as text, so its leading zeros stay.
    list.control.SetNumberText(1, "007");
    EXPECT_EQ(list.control.GetNumberText(1), "007");
    list.control.ClearRows();
    EXPECT_EQ(list.control.GetRowCount(), 0);
    list.control.SelectRow(-1);  // an empty list: nothing happens
    EXPECT_EQ(list.control.GetCurrentRow(), -1);
}

// "#" ends at the edge of what is visible: with columns made before the control is shown (as the window makes
// them), when a vertical scroll bar comes with many rows and goes again, and when the control grows; it is as
// wide as its widest number needs.
TEST(FileListCtrl, TheNumberColumnShowsTheWidestNumberAndTheNameTakesTheRest)
{
    List list;
    // The number column must hold the widest text with a margin on both sides, yet stay under a
    // quarter of the view, and the two columns must fill the viewport exactly. With no rows the
    // header "#" is the widest text.
    auto expectFitted = [&list](const char* when, const QString& widest = QStringLiteral("#")) {
        QCoreApplication::processEvents();
        const int visible = list.control.viewport()->width();
        EXPECT_GE(list.control.columnWidth(1),
            list.control.fontMetrics().horizontalAdvance(widest) + 2 * FileListDelegate::kTextMargin)
            << when;
        EXPECT_LT(list.control.columnWidth(1), visible / 4) << when;
        EXPECT_EQ(list.control.columnWidth(0) + list.control.columnWidth(1), visible) << when;
    };
    expectFitted("shown");
    const int unscrolledWidth = list.control.viewport()->width();
    list.Fill(100);
    // The view lays its rows out, and then shows the scroll bar, on events of its own.
    for (int i = 0; i < 10 && !list.control.verticalScrollBar()->isVisible(); ++i)
        QCoreApplication::processEvents();
    // Without a narrower viewport the next check would not prove that the columns follow the
    // scroll bar.
    ASSERT_LT(list.control.viewport()->width(), unscrolledWidth) << "a vertical scroll bar";
    expectFitted("with a scroll bar", "99");
    // Setting a cell's text, with no row added, must widen the column too.
    list.control.SetNumberText(3, "19850");
    expectFitted("with a typed number", "19850");
    list.control.resize(500, 600);
    expectFitted("grown", "19850");
    list.control.ClearRows();
    expectFitted("without it again");

    // List shows its control first and then makes the columns; this one gets its size and columns
    // while still hidden.
    CFileListCtrl unshown(
        [](int) { return RowLook {}; }, [](const std::string& text, int, const TextMeasure&) { return text; });
    unshown.resize(300, 400);
    unshown.CreateColumns("Filename", "#");
    unshown.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(unshown.columnWidth(0) + unshown.columnWidth(1), unshown.viewport()->width());

    list.control.SetColumnCaption(0, "Имя файла");
    EXPECT_EQ(list.control.model()->headerData(0, Qt::Horizontal), "Имя файла");
    EXPECT_EQ(list.control.model()->headerData(1, Qt::Horizontal), "#");
}

// Selecting, deselecting and refilling from code change the current row without a signal, hence
// the count of 0 before the click. The click and the key then add one each.
TEST(FileListCtrl, OnlyTheUsersSelectionIsReported)
{
    List list;
    list.Fill(3);
    QSignalSpy reported(&list.control, &CFileListCtrl::rowSelectedByUser);
    list.control.SelectRow(1);
    EXPECT_EQ(list.control.GetCurrentRow(), 1);
    list.control.Deselect(1);
    EXPECT_EQ(list.control.GetCurrentRow(), -1);
    list.control.ClearRows();
    list.Fill(3);
    list.control.SelectRow(0);
    EXPECT_EQ(reported.count(), 0);
    QTest::mouseClick(list.control.viewport(), Qt::LeftButton, {}, list.CellCentre(2, 0));
    EXPECT_EQ(list.control.GetCurrentRow(), 2);
    EXPECT_EQ(reported.count(), 1);
    QTest::keyClick(&list.control, Qt::Key_Up);
    EXPECT_EQ(list.control.GetCurrentRow(), 1);
    EXPECT_EQ(reported.count(), 2);
}

// The keys of a list move between rows, whichever cell was clicked; Left and Right stay in the row.
TEST(FileListCtrl, HomeEndPageKeysAndArrowsMoveBetweenRows)
{
    List list;
    list.Fill(200);
    QTest::mouseClick(list.control.viewport(), Qt::LeftButton, {}, list.CellCentre(2, 1));
    ASSERT_EQ(list.control.GetCurrentRow(), 2);
    // Negative rows are codes for results that depend on the view's height or on the step before:
    // -2 is the same row, -3 the row above, and -4 a page up from 199, so above 198.
    struct Step {
        Qt::Key key;
        int row;  // -1: further down than before
    };
    int before = 2;
    for (const Step& step : {Step {Qt::Key_End, 199}, Step {Qt::Key_Home, 0}, Step {Qt::Key_Down, 1},
             Step {Qt::Key_PageDown, -1}, Step {Qt::Key_Right, -2}, Step {Qt::Key_Left, -2}, Step {Qt::Key_Up, -3},
             Step {Qt::Key_End, 199}, Step {Qt::Key_PageUp, -4}}) {
        QTest::keyClick(&list.control, step.key);
        const int row = list.control.GetCurrentRow();
        if (step.row >= 0)
            EXPECT_EQ(row, step.row) << step.key;
        else if (step.row == -1)
            EXPECT_GT(row, before + 1) << "Page Down";
        else if (step.row == -2)
            EXPECT_EQ(row, before) << step.key;
        else if (step.row == -3)
            EXPECT_EQ(row, before - 1) << "Up";
        else
            EXPECT_LT(row, 198) << "Page Up";
        before = row;
    }
    // F2 edits the current cell. The first click was in the "#" column, and neither the moves
    // between rows nor Right and Left have left it, so the editor shows the row's number.
    QTest::keyClick(&list.control, Qt::Key_F2);
    QTRY_VERIFY(list.control.findChild<QLineEdit*>() != nullptr);
    auto* editor = list.control.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), list.control.GetNumberText(list.control.GetCurrentRow())) << "the # cell";
}

// The limit of 100 stands well above what fits in 400 pixels and far below the 10000 rows. Note
// that count on a map tells whether the row was asked at all, not how often.
TEST(FileListCtrl, EveryPaintAsksTheLookOfTheVisibleRowsOnly)
{
    List list;
    list.Fill(10000);
    list.Paint();
    EXPECT_FALSE(list.looksAsked.empty());
    EXPECT_LT(list.looksAsked.size(), 100u);
    EXPECT_EQ(list.looksAsked.count(0), 1u);
    EXPECT_EQ(list.looksAsked.count(9999), 0u);
    list.Paint();
    EXPECT_EQ(list.looksAsked.count(0), 1u);  // asked again: nothing is kept between paints
    list.control.scrollToBottom();
    list.Paint();
    EXPECT_EQ(list.looksAsked.count(9999), 1u);
    EXPECT_EQ(list.looksAsked.count(0), 0u);
}

// The name may use its column less the margin on both sides. Once row 0 is bold the same "MMMM"
// must measure wider; a measure that kept the normal font would let bold names run out of their
// cell.
TEST(FileListCtrl, TheNameIsFittedToItsCellInTheFontItIsDrawnIn)
{
    List list;
    list.Fill(1);
    list.Paint();
    int normal = list.lastMeasure;
    EXPECT_EQ(list.fitWidth, list.control.columnWidth(0) - 2 * FileListDelegate::kTextMargin);
    list.bold.insert(0);
    list.Paint();
    EXPECT_GT(list.lastMeasure, normal);
}

TEST(FileListCtrl, AnEditEndedWithEnterReportsTheTypedTextOfItsCell)
{
    struct Case {
        int column;
        const char* typed;
    };
    // A new List for each case, so that the signal count starts from 0. "12a" and a text typed
    // over the name are reported as well: the widget does not judge what was typed.
    for (Case c : {Case {1, "007"}, Case {1, "12a"}, Case {0, "42"}}) {
        List list;
        list.Fill(3);
        QSignalSpy ended(&list.control, &CFileListCtrl::editEnded);
        QTest::mouseClick(list.control.viewport(), Qt::LeftButton, {}, list.CellCentre(1, c.column));
        QTest::mouseDClick(list.control.viewport(), Qt::LeftButton, {}, list.CellCentre(1, c.column));
        auto* editor = list.control.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), c.column == 0 ? "2.  p1.sep.tif" : "1");
        QRect cell = list.control.visualRect(list.control.model()->index(1, c.column));
        // The editor starts one pixel left of its cell and is at least as wide, so it covers the
        // cell's text.
        EXPECT_EQ(editor->geometry().left(), cell.left() - 1);
        EXPECT_GE(editor->width(), cell.width());
        editor->selectAll();
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(ended.count(), 1);
        // The signal carries the row, the column and the text, in this order.
        EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
        EXPECT_EQ(ended.at(0).at(1).toInt(), c.column);
        EXPECT_EQ(ended.at(0).at(2).toString(), c.typed);
        EXPECT_EQ(list.control.GetNumberText(1), "1");  // what follows is the owner's to decide
    }
}

TEST(FileListCtrl, AnEditEndedWithEscReportsNothing)
{
    List list;
    list.Fill(2);
    QSignalSpy ended(&list.control, &CFileListCtrl::editEnded);
    QTest::mouseClick(list.control.viewport(), Qt::LeftButton, {}, list.CellCentre(0, 1));
    QTest::mouseDClick(list.control.viewport(), Qt::LeftButton, {}, list.CellCentre(0, 1));
    auto* editor = list.control.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "9");
    QTest::keyClick(editor, Qt::Key_Escape);
    // Lets a report that was queued arrive, so that the count of 0 means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.count(), 0);
}

// Sends the enter event before the drop, as a real drag does. sendEvent returns after the event is
// handled, so the data and the events can live on the stack.
void Drop(QWidget* target, const QList<QUrl>& urls, QPoint at = {5, 5})
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
}

// The web address is left out and the folder is kept. Names arrive as their raw bytes: %FF%FE
// becomes two bytes that are not valid UTF-8, and a percent sign in a name survives. A drop with
// no local file gives no signal, so the count stays at 1.
TEST(FileListCtrl, DroppedFilesAreReportedInTheirOrder)
{
    List list;
    QSignalSpy dropped(&list.control, &CFileListCtrl::filesDropped);
    Drop(list.control.viewport(),
        {QUrl::fromLocalFile("/scans/b.sep.tif"), QUrl("https://example.org/a.tif"),
            QUrl::fromLocalFile("/scans/a folder"), QUrl::fromLocalFile("/scans/Зелёный 100%.tif"),
            QUrl("file:///scans/p6%FF%FE.sep.tif")});  // a file manager's URL of a name that is not UTF-8
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).value<std::vector<std::string>>(),
        (std::vector<std::string> {
            "/scans/b.sep.tif", "/scans/a folder", "/scans/Зелёный 100%.tif", "/scans/p6\xff\xfe.sep.tif"}));
    Drop(list.control.viewport(), {QUrl("https://example.org/a.tif")});
    EXPECT_EQ(dropped.count(), 1);
}

}  // namespace
}  // namespace quillory
