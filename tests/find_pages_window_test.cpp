// Find pages over the real window and progress dialog: the "#" cells of the scans found take their pages, the
// others are marked with their reason in the list and in the dialog's warnings, and Cancel stops the search
// with the list as it was. The search is the test's, so that it can wait for Cancel.

#include "app/ControlIds.h"
#include "settings/SettingsStore.h"
#include "ui/CMainDialog.h"
#include "ui/CProgressDialog.h"
#include "window/FileListRows.h"

#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeSystemInfo.h"
#include "support/BoundedWait.h"
#include "support/FakeProgramFolder.h"
#include "support/IffBytes.h"
#include "support/InterfaceScript.h"
#include "support/ListedWarnings.h"
#include "support/MessageBoxAnswerer.h"
#include "support/OffscreenApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace quillory {
namespace {

using namespace ids;
using P = CProgressDialog;

// Builds the window with Search as its matcher. A test sets holding, failure or answers before the
// click, since the search reads them once it runs, and scripts the presses that the progress
// dialog will need.
class FindPagesWindowTest : public ::testing::Test {
protected:
    FindPagesWindowTest()
    {
        using namespace testing;
        // Two pages, so the answers below can name pages 1 and 2.
        const std::string book = m_program.folder.Write("book.djvu", Bundle({Page(1275, 1650), Page(1275, 1650)}));
        // A grey binary PPM: 85 x 110 pixels of three bytes are 28050 bytes after the header. Both
        // sides are a fifteenth of the book page's 1275 x 1650, so the shape is the same.
        const std::string image = "P6\n85 110\n255\n" + std::string(85 * 110 * 3, char(90));
        for (const char* name : {"scan0001.sep.ppm", "scan0002.sep.ppm", "scan0003.sep.ppm"})
            m_program.folder.Write(std::string("scans/") + name, image);
        // Has to come before the window is made, as the book is not given to it in any other way.
        SettingsStore(m_program.paths.settingsPath).WriteString(kSectionGeneral, "DjVuTargetInputFile", book);
        // The lambda passes on just the scans and the cancel check; the window state and the book
        // path are not needed for canned answers.
        m_window = std::make_unique<CMainDialog>(m_program.paths,
            CMainDialog::Ports {m_system, m_progress, &m_dialogs, nullptr, &m_shell,
                [this](const MainWindowState&, const std::string&, const std::vector<std::string>& scans,
                    const SearchCancelled& cancelled) { return Search(scans, cancelled); }});
        m_window->show();
        // The folder is set first because the click asks the fake dialog for it.
        m_dialogs.folder = m_program.folder.str() + "scans";
        Click(IDC_BUTTON_OPEN_FOLDER);
    }

    // The answers, once asked; while `holding`, it waits for Cancel first.
    std::optional<std::vector<ScanMatch>> Search(
        const std::vector<std::string>& scans, const SearchCancelled& cancelled)
    {
        asked = scans;
        // Set after asked is filled, so whoever sees the flag knows that the search has begun and
        // has its scans.
        searching = true;
        // An empty text means no failure. The throw comes before any waiting, so holding has no
        // effect on a failing search.
        if (!failure.empty())
            throw std::runtime_error(failure);
        // The wait has a limit, so a Cancel that never arrives makes the search return its answers
        // and the test fail on the status, not hang.
        const auto end = std::chrono::steady_clock::now() + testing::kLongestWait;
        while (holding && std::chrono::steady_clock::now() < end) {
            if (cancelled())
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answers;
    }

    void Click(int id) const { qobject_cast<QAbstractButton*>(m_window->Controls().Widget(id))->click(); }
    std::string Text(int id) const { return m_progress.Controls().GetText(id); }
    // The button reads "OK" once the run is over. Until then the same button cancels, so what
    // Press does depends on when it is called.
    bool Ended() const { return Text(P::IDC_BUTTON_PROGRESS) == "OK"; }
    void Press() const { qobject_cast<QPushButton*>(m_progress.Controls().Widget(P::IDC_BUTTON_PROGRESS))->click(); }
    std::vector<std::string> Listed() const { return testing::ListedWarnings(m_progress); }
    std::vector<std::string> NumberTexts() const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < m_window->List().GetRowCount(); ++row)
            texts.push_back(m_window->List().GetNumberText(row));
        return texts;
    }

    // The first scan has number 1 and is found on page 2, so its cell visibly changes. The other
    // two keep their cells: 20.0 against 19.0 is too close, and 1.3 lies below the 6.0 named in
    // the reason.
    std::vector<ScanMatch> answers = {{MatchKind::Found, {2, 31.5}, {1, 1.4}},
        {MatchKind::Ambiguous, {1, 20.0}, {2, 19.0}}, {MatchKind::NotFound, {1, 1.3}, {2, 1.1}}};
    std::string failure;  // the search's error, thrown
    // Atomic, as the test's thread and the search's worker both use these flags.
    std::atomic<bool> holding = false;
    std::atomic<bool> searching = false;
    // A plain vector, so read it only after WaitForWorker.
    std::vector<std::string> asked;

    // Declared before the dialogs because Qt widgets need an application object to exist first.
    QApplication& m_application = testing::OffscreenApplication();
    testing::FakeProgramFolder m_program;
    testing::FakeSystemInfo m_system;
    testing::FakeFileDialogs m_dialogs;
    testing::FakeShell m_shell;
    // Mutable so that the const helpers above can work on the dialog.
    mutable CProgressDialog m_progress;
    // Last, so it is destroyed first, while the progress dialog and the fakes it refers to are
    // still there. The constructor fills it once the book and settings are written.
    std::unique_ptr<CMainDialog> m_window;
};

TEST_F(FindPagesWindowTest, FillsTheFoundRowsAndMarksTheOthersWithTheirReasons)
{
    testing::MessageBoxAnswerer boxes;
    // The starting numbers, without which the unchanged cells below would prove nothing.
    ASSERT_EQ(NumberTexts(), (std::vector<std::string> {"1", "2", "3"}));
    ASSERT_TRUE(m_window->Controls().Widget(IDC_BUTTON_FIND_PAGES)->isEnabled());
    std::vector<std::string> listed;
    std::string status;
    testing::InterfaceScript user;
    // The warnings and status are copied before the press, while the dialog still shows them.
    user.When([this] { return Ended(); },
        [&] {
            listed = Listed();
            status = Text(P::IDC_STATIC_STATUS);
            Press();
        });
    Click(IDC_BUTTON_FIND_PAGES);
    m_progress.WaitForWorker();

    EXPECT_TRUE(user.Done());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(asked.size(), 3u);
    // Two rows now read "2": the first took page 2, and the second kept its own number, as an
    // ambiguous scan does not give way to a found one.
    EXPECT_EQ(NumberTexts(), (std::vector<std::string> {"2", "2", "3"}));
    const std::string ambiguous = "ambiguous: pages 1 and 2 both fit (confidence 20.0 and 19.0)";
    const std::string notFound = "not found: the best page, 1, fits with confidence 1.3, below 6.0";
    EXPECT_EQ(listed, (std::vector<std::string> {"scan0002.sep.ppm: " + ambiguous, "scan0003.sep.ppm: " + notFound}));
    EXPECT_EQ(status, "Pages found: 1 of 3.\nWarnings: 2 (listed below).");
    EXPECT_EQ(RowLookOf(m_window->State(), 0).note, "");
    EXPECT_EQ(RowLookOf(m_window->State(), 1).note, ambiguous);
    EXPECT_EQ(RowLookOf(m_window->State(), 2).note, notFound);
    // The marked row's tooltip: its path, then the reason.
    CFileListCtrl& list = m_window->List();
    // Index (1, 0) is the ambiguous scan's row, taken at the middle of its cell so that the hit
    // test finds it.
    const QPoint cell = list.visualRect(list.model()->index(1, 0)).center();
    QHelpEvent help(QEvent::ToolTip, cell, list.viewport()->mapToGlobal(cell));
    // Sent to the viewport, where an item view receives its tooltip events; no mouse or hover
    // delay is needed.
    QApplication::sendEvent(list.viewport(), &help);
    EXPECT_EQ(QToolTip::text().toStdString(), m_program.folder.str() + "scans/scan0002.sep.ppm\n" + ambiguous);
}

TEST_F(FindPagesWindowTest, CancelStopsTheSearchAndLeavesTheListAsItWas)
{
    testing::MessageBoxAnswerer boxes;
    // Set before the click, or the search could answer before Cancel is pressed.
    holding = true;
    std::string status;
    testing::InterfaceScript user;
    // The first press waits until the search is running, so that it cancels the search itself. The
    // second step closes the dialog after the run has ended.
    user.When([this] { return searching.load(); }, [this] { Press(); });
    user.When([this] { return Ended(); },
        [&] {
            status = Text(P::IDC_STATIC_STATUS);
            Press();
        });
    Click(IDC_BUTTON_FIND_PAGES);
    m_progress.WaitForWorker();

    EXPECT_TRUE(user.Done());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(status, "Finding the pages was stopped; the list is as it was.");
    EXPECT_EQ(NumberTexts(), (std::vector<std::string> {"1", "2", "3"}));
    // The canned answers would have marked rows 1 and 2, so empty notes show that none were
    // applied.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(RowLookOf(m_window->State(), row).note, "");
}

// A book that cannot be read ends the run with the reason; the list stays as it was.
TEST_F(FindPagesWindowTest, ABookThatCannotBeReadFailsTheRunAndLeavesTheList)
{
    testing::MessageBoxAnswerer boxes;
    failure = "The file \"book.djvu\" is not a DjVu document.";
    std::string status;
    testing::InterfaceScript user;
    user.When([this] { return Ended(); },
        [&] {
            status = Text(P::IDC_STATIC_STATUS);
            Press();
        });
    Click(IDC_BUTTON_FIND_PAGES);
    m_progress.WaitForWorker();

    EXPECT_TRUE(user.Done());
    // The exception's text follows the general message on a line of its own.
    EXPECT_EQ(status, "Finding the pages failed.\n" + failure);
    EXPECT_EQ(NumberTexts(), (std::vector<std::string> {"1", "2", "3"}));
    // Row 1 is one that a completed search would have marked.
    EXPECT_EQ(RowLookOf(m_window->State(), 1).note, "");
}

}  // namespace
}  // namespace quillory
