// The progress dialog over the real window, with the real message boxes: a Convert that warns of every scan its
// book lacks lists them in the dialog instead of a box each, Cancel stays at hand, and closing during a run asks
// first. The encoder is a script (support/FakeProgramFolder.h) that can be held on one scan.

#include "app/ControlIds.h"
#include "settings/SettingsStore.h"
#include "ui/CMainDialog.h"
#include "ui/CProgressDialog.h"

#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeSystemInfo.h"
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
#include <QPushButton>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace quillory {
namespace {

using namespace ids;
using P = CProgressDialog;
namespace fs = std::filesystem;

constexpr int kBookPages = 20;
constexpr int kScans = 200;

class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest()
    {
        using namespace testing;
        std::vector<std::string> pages;
        for (int page = 1; page <= kBookPages; ++page)
            pages.push_back(Page(1275, 1650));
        const std::string book = m_program.folder.Write("book.djvu", Bundle(pages));
        // Scans of the pages' shape; only their headers are read, for the size.
        const std::string image = "P6\n85 110\n255\n" + std::string(85 * 110 * 3, char(90));
        for (int i = 1; i <= kScans; ++i) {
            const std::string number = std::to_string(1000 + i).substr(1);
            m_program.folder.Write("scans/p" + number + ".sep.ppm", image);
        }
        // The encoder holds on the scan named in "hold" until "go" exists.
        const std::string encoder = m_program.paths.encoderPath;
        std::string script = m_program.folder.Read("fi_c44");
        script.insert(script.find("failure="),
            "if [ -e \"$here/hold\" ] && [ \"$(basename \"$source\")\" = \"$(cat \"$here/hold\")\" ]; then\n"
            "  : > \"$here/held\"; while [ ! -e \"$here/go\" ]; do sleep 0.01; done\nfi\n");
        std::ofstream(encoder, std::ios::trunc) << script;
        const SettingsStore settings(m_program.paths.settingsPath);
        settings.WriteInt(kSectionGeneral, "CheckFitToPage", 1);
        settings.WriteInt(kSectionGeneral, "CheckMaskWithPages", 0);
        settings.WriteInt(kSectionGeneral, "CheckOpenConverted", 0);
        settings.WriteInt(kSectionGeneral, "Jobs", 4);
        settings.WriteString(kSectionGeneral, "DjVuTargetInputFile", book);
        m_window = std::make_unique<CMainDialog>(
            m_program.paths, CMainDialog::Ports {m_system, m_progress, &m_dialogs, nullptr, &m_shell});
        QObject::connect(&m_progress, &CProgressDialog::closeRequested, m_window.get(), &QWidget::close);
        m_window->show();
        m_dialogs.folder = m_program.folder.str() + "scans";
        qobject_cast<QAbstractButton*>(m_window->Controls().Widget(IDC_BUTTON_OPEN_FOLDER))->click();
    }

    void Hold(const std::string& scan) const { m_program.folder.Write("hold", scan); }
    bool Held() const { return fs::exists(m_program.folder.path() / "held"); }
    void Release() const { m_program.folder.Write("go"); }

    void Convert() { qobject_cast<QAbstractButton*>(m_window->Controls().Widget(IDC_BUTTON_CONVERT))->click(); }
    std::string Text(int id) const { return m_progress.Controls().GetText(id); }
    bool Ended() const { return Text(P::IDC_BUTTON_PROGRESS) == "OK"; }
    void Press() const { qobject_cast<QPushButton*>(m_progress.Controls().Widget(P::IDC_BUTTON_PROGRESS))->click(); }
    std::vector<std::string> Listed() const { return testing::ListedWarnings(m_progress); }
    std::size_t PicsMade() const
    {
        std::size_t pics = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_program.paths.picsFolder))
            pics += entry.path().extension() == ".djvu";
        return pics;
    }

    QApplication& m_application = testing::OffscreenApplication();
    testing::FakeProgramFolder m_program;
    testing::FakeSystemInfo m_system;
    testing::FakeFileDialogs m_dialogs;
    testing::FakeShell m_shell;
    mutable CProgressDialog m_progress;
    std::unique_ptr<CMainDialog> m_window;
};

// The scans past page 20 each get a line naming the scan and its page, in list order; no box comes up.
TEST_F(ProgressWindowTest, AConvertOfTwoHundredScansAgainstATwentyPageBookListsTheHundredAndEightyInTheDialog)
{
    testing::MessageBoxAnswerer boxes;
    std::string status;
    std::vector<std::string> listed;
    bool listShown = false;
    testing::InterfaceScript user;
    user.When([this] { return Ended(); },
        [&] {
            status = Text(P::IDC_STATIC_STATUS);
            listed = Listed();
            listShown = m_progress.WarningList().isVisible();
            Press();
        });
    Convert();
    m_progress.WaitForWorker();

    EXPECT_TRUE(user.Done());
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    EXPECT_EQ(status, "Conversion successfully ended.\nWarnings: 180 (listed below).");
    EXPECT_TRUE(listShown);
    ASSERT_EQ(listed.size(), std::size_t(kScans - kBookPages));
    for (int i = kBookPages + 1; i <= kScans; ++i) {
        const std::string name = "p" + std::to_string(1000 + i).substr(1) + ".sep.ppm";
        EXPECT_EQ(listed[std::size_t(i - kBookPages - 1)].find(
                      name + ", page " + std::to_string(i) + ": The page number " + std::to_string(i) + " of \""),
            0u)
            << listed[std::size_t(i - kBookPages - 1)];
    }
    EXPECT_EQ(PicsMade(), std::size_t(kScans));
    EXPECT_EQ(m_progress.windowHandle()->transientParent(), m_window->windowHandle());
}

// Amid the warnings the button is still Cancel and works: the run stops after the scans in work, and says how
// many pics it made of how many.
TEST_F(ProgressWindowTest, CancelAmidTheWarningsStopsTheRunAndItsCountsSayWhatWasMade)
{
    testing::MessageBoxAnswerer boxes;
    Hold("p060.sep.ppm");
    std::size_t listedAtCancel = 0;
    std::string status;
    std::size_t listedAtEnd = 0;
    testing::InterfaceScript user;
    user.When([this] { return Held() && Listed().size() >= 39; },  // p021 ... p059
        [&] {
            listedAtCancel = Listed().size();
            EXPECT_EQ(Text(P::IDC_BUTTON_PROGRESS), "Cancel");
            Press();
            Release();
        });
    user.When([this] { return Ended(); },
        [&] {
            status = Text(P::IDC_STATIC_STATUS);
            listedAtEnd = Listed().size();
            Press();
        });
    Convert();
    m_progress.WaitForWorker();

    EXPECT_TRUE(user.Done());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(listedAtCancel, 39u);
    const std::size_t made = PicsMade();
    EXPECT_GE(made, 60u);
    EXPECT_LT(made, 70u);  // the scans in work when Cancel came, no further one
    EXPECT_EQ(listedAtEnd, made - kBookPages);
    EXPECT_EQ(status,
        "Conversion stopped.\nPics made: " + std::to_string(made)
            + " of 200.\nWarnings: " + std::to_string(made - kBookPages) + " (listed below).");
    EXPECT_EQ(m_program.EncoderCalls().size(), made);
}

// Closing the window during a run asks; Continue goes on with the run, Stop ends it as Cancel does, and the window
// closes once its dialog has gone. The dialog's own close box asks the same.
TEST_F(ProgressWindowTest, ClosingDuringARunAsksAndBothAnswersWork)
{
    testing::MessageBoxAnswerer boxes;
    Hold("p030.sep.ppm");
    bool runningAfterContinue = false;
    testing::InterfaceScript user;
    user.When([this] { return Held(); },
        [&] {
            boxes.accept = true;  // Continue
            EXPECT_FALSE(m_window->close());
        });
    user.When([&] { return boxes.texts.size() == 1; },
        [&] {
            runningAfterContinue = m_progress.isVisible() && m_progress.IsRunning() && m_window->isVisible();
            boxes.accept = false;  // Stop
            EXPECT_FALSE(m_progress.close());
        });
    user.When([&] { return boxes.texts.size() == 2; }, [&] { Release(); });
    Convert();
    m_progress.WaitForWorker();

    EXPECT_TRUE(user.Done());
    ASSERT_EQ(boxes.texts.size(), 2u);
    for (const std::string& text : boxes.texts)
        EXPECT_EQ(text,
            "Stop the run and close?\n\nStop: the run ends as Cancel ends it, then Quillory closes. "
            "Continue: the run goes on.");
    EXPECT_EQ(boxes.parents.at(0), &m_progress);  // above the dialog
    EXPECT_TRUE(runningAfterContinue);
    EXPECT_FALSE(m_progress.isVisible());  // no OK was pressed
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_LT(PicsMade(), 40u);
}

}  // namespace
}  // namespace quillory
