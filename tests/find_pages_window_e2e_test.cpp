// Find pages in the window with the real search: a book made by bench/make-matching-book.sh (page 9 a
// text-free plate) and scans of pages 4 and 9 named in scan order; the text page's "#" becomes 4, the plate's
// row keeps its number and is marked, and the search leaves no work folder behind.

#include "app/ControlIds.h"
#include "app/PrepareEnvironment.h"
#include "e2e/DjVuDocuments.h"
#include "settings/SettingsStore.h"
#include "ui/CMainDialog.h"
#include "ui/CProgressDialog.h"
#include "window/FileListRows.h"

#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeSystemInfo.h"
#include "fakes/FakeUserPrompts.h"
#include "support/InterfaceScript.h"
#include "support/MessageBoxAnswerer.h"
#include "support/OffscreenApplication.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include <filesystem>
#include <memory>

namespace quillory {
namespace {

using namespace ids;
using P = CProgressDialog;
namespace fs = std::filesystem;
using namespace testing;

// The window, the progress dialog and the search are the real ones; the file dialogs, shell and
// system information are fakes. The script's step presses OK once the run has ended.
TEST(FindPagesWindowE2e, TheRealSearchFillsTheTextPageAndMarksThePlate)
{
    QApplication& application = OffscreenApplication();
    (void)application;
    const TempFolder work;
    const std::string script = std::string(QUILLORY_SOURCE_DIR) + "bench/make-matching-book.sh";
    Tool("bash", {script, "book", work.str(), "12"});
    fs::create_directories(work.path() / "scans");
    Tool("bash", {script, "scan", work.str(), "4", "31", work.str() + "scans/scan0001.sep.jpg"});
    Tool("bash", {script, "scan", work.str(), "9", "66", work.str() + "scans/scan0002.sep.jpg"});

    ProgramFolderCopy program;
    FakeSystemInfo system;
    system.modulePath = program / "quillory";
    FakeUserPrompts startPrompts;
    const std::optional<AppPaths> paths = PrepareEnvironment(system, startPrompts, CurrentSection::Delete);
    // Stops here on failure, as paths is dereferenced from now on.
    ASSERT_TRUE(paths);
    // Stored before the window is built, since nothing later in the test gives the window its
    // book.
    SettingsStore(paths->settingsPath).WriteString(kSectionGeneral, "DjVuTargetInputFile", work.str() + "book.djvu");
    FakeFileDialogs dialogs;
    FakeShell shell;
    CProgressDialog progress;
    // No matcher is given among the ports, which leaves the window with its own search. The fakes
    // and the progress dialog are declared earlier and so outlive the window that uses them.
    CMainDialog window(*paths, CMainDialog::Ports {system, progress, &dialogs, nullptr, &shell});
    window.show();
    // The fake dialog's answer must be in place before the click that asks for it.
    dialogs.folder = work.str() + "scans";
    qobject_cast<QAbstractButton*>(window.Controls().Widget(IDC_BUTTON_OPEN_FOLDER))->click();
    // The checks below read rows 0 and 1, so the test cannot go on without both.
    ASSERT_EQ(window.List().GetRowCount(), 2);

    MessageBoxAnswerer boxes;
    std::string status;
    InterfaceScript user;
    // Registered before the click that starts the run. The status is read before the press, while
    // the dialog still shows it.
    user.When([&] { return progress.Controls().GetText(P::IDC_BUTTON_PROGRESS) == "OK"; },
        [&] {
            status = progress.Controls().GetText(P::IDC_STATIC_STATUS);
            qobject_cast<QPushButton*>(progress.Controls().Widget(P::IDC_BUTTON_PROGRESS))->click();
        });
    qobject_cast<QAbstractButton*>(window.Controls().Widget(IDC_BUTTON_FIND_PAGES))->click();
    // The list and the work folder are looked at only after the worker has finished.
    progress.WaitForWorker();

    EXPECT_TRUE(user.Done());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(status, "Pages found: 1 of 2.\nWarnings: 1 (listed below).");
    EXPECT_EQ(window.List().GetNumberText(0), "4");
    EXPECT_EQ(window.List().GetNumberText(1), "2");
    EXPECT_EQ(RowLookOf(window.State(), 0).note, "");
    // Position 0 means that the note starts with these words; the rest depends on the confidence
    // the real search measures.
    EXPECT_EQ(RowLookOf(window.State(), 1).note.rfind("not found", 0), 0u) << RowLookOf(window.State(), 1).note;
    // Any entry whose name starts with "match." would be a folder left over from the search.
    for (const fs::directory_entry& entry : fs::directory_iterator(paths->workFolder))
        EXPECT_NE(entry.path().filename().string().rfind("match.", 0), 0u) << entry.path();
}

}  // namespace
}  // namespace quillory
