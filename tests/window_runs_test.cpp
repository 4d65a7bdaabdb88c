// Convert and Insert in DjVu started from the real window, offscreen, with the real program folder and
// DjVuLibre's tools, on the sample book of scripts/make-sample-book.sh: the progress dialog's texts, its
// Cancel and OK, the buttons the runs enable, a worker's message over the window and the runs' stops.
#include "ui/CMainDialog.h"
#include "ui/CProgressDialog.h"

#include "app/ControlIds.h"
#include "app/PrepareEnvironment.h"
#include "e2e/DjVuDocuments.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeSystemInfo.h"
#include "fakes/FakeUserPrompts.h"
#include "support/InterfaceScript.h"
#include "support/ListedWarnings.h"
#include "support/OffscreenApplication.h"
#include "support/ProcessRunning.h"
#include "support/ProgramFolderCopy.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/TextLines.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <regex>

namespace quillory {
namespace {

using namespace quillory::testing;
using namespace ids;
using P = CProgressDialog;
namespace fs = std::filesystem;

// The sample book (five pages) and its three subscans p001, p003, p004, made once.
const TempFolder& SampleBook()
{
    static const TempFolder* book = [] {
        auto* folder = new TempFolder;
        ProgramRun made
            = RunProgram({std::string(QUILLORY_SOURCE_DIR) + "scripts/make-sample-book.sh", folder->str() + "sample"});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return folder;
    }();
    return *book;
}

class WindowRunsTest : public ::testing::Test {
protected:
    WindowRunsTest()
    {
        fs::copy(SampleBook().path() / "sample", m_work.path() / "sample", fs::copy_options::recursive);
        m_system.modulePath = m_program / "quillory";
        FakeUserPrompts startPrompts;
        std::optional<AppPaths> paths = PrepareEnvironment(m_system, startPrompts, CurrentSection::Delete);
        EXPECT_TRUE(paths);
        SettingsStore(paths->settingsPath).WriteInt(kSectionGeneral, "CheckOutputDesktop", 0);
        // One encoder at a time, so that a Cancel or a failure meets the files in the order of the list.
        SettingsStore(paths->settingsPath).WriteInt(kSectionGeneral, "Jobs", 1);
        m_window = std::make_unique<CMainDialog>(
            *paths, CMainDialog::Ports {m_system, m_progress, &m_dialogs, nullptr, &m_shell});
        m_window->show();
    }

    std::string Subscans() const { return m_work.str() + "sample/subscans/"; }
    std::string Book() const { return m_work.str() + "sample/book.djvu"; }
    std::string Pic(const std::string& name) const { return m_program / ("tmp/images/" + name + ".sep.djvu"); }

    void Click(int id) { qobject_cast<QAbstractButton*>(m_window->Controls().Widget(id))->click(); }
    bool Enabled(int id) const { return m_window->Controls().IsEnabled(id); }
    std::string ProgressText(int id) const { return m_progress.Controls().GetText(id); }
    bool ProgressEnded() const { return ProgressText(P::IDC_BUTTON_PROGRESS) == "OK"; }
    void PressProgressButton() const
    {
        qobject_cast<QPushButton*>(m_progress.Controls().Widget(P::IDC_BUTTON_PROGRESS))->click();
    }
    static QMessageBox* OpenMessage()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box != nullptr && box->isVisible() ? box : nullptr;
    }

    void OpenSubscans()
    {
        m_dialogs.folder = Subscans();
        Click(IDC_BUTTON_OPEN_FOLDER);
        ASSERT_TRUE(Enabled(IDC_BUTTON_CONVERT));
    }
    void ChooseBook()
    {
        m_dialogs.djvuFile = Book();
        Click(IDC_BUTTON_INPUT_DJVU);
    }

    // Convert, read at the end of the run and pressed OK; gives the count line and status at that moment, and
    // keeps the lines of the dialog's list of warnings in m_listed. A message box is answered and kept in m_notes
    // (with its parent and the dialog's status meanwhile);
    // a question of Continue or Stop is answered as m_continue says and kept with its buttons' captions in
    // m_questions.
    std::pair<std::string, std::string> ConvertAndPressOk(std::vector<std::string>* openedBeforeOk = nullptr)
    {
        std::pair<std::string, std::string> shown;
        InterfaceScript user;
        user.When(
            [this] {
                if (QMessageBox* box = OpenMessage()) {
                    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                        m_notes.push_back(box->text().toStdString());
                        m_noteOwners.push_back(box->parentWidget());
                        m_statusAtNotes.push_back(ProgressText(P::IDC_STATIC_STATUS));
                        ok->click();
                        return false;
                    }
                    std::string question = box->text().toStdString();
                    for (QAbstractButton* button : box->buttons())
                        question += " [" + button->text().toStdString() + "]";
                    m_questions.push_back(question);
                    for (QAbstractButton* button : box->buttons()) {
                        if (box->buttonRole(button)
                            == (m_continue ? QMessageBox::AcceptRole : QMessageBox::RejectRole)) {
                            button->click();
                            break;
                        }
                    }
                    return false;
                }
                return ProgressEnded();
            },
            [&] {
                shown = {ProgressText(P::IDC_STATIC_PAGES), ProgressText(P::IDC_STATIC_STATUS)};
                m_listed = ListedWarnings();
                if (openedBeforeOk != nullptr)
                    *openedBeforeOk = m_shell.openedDocuments;
                PressProgressButton();
            });
        Click(IDC_BUTTON_CONVERT);
        EXPECT_TRUE(user.Done());
        m_progress.WaitForWorker();
        return shown;
    }

    // Replaces tool `name` of the program folder by a script that, on a call whose arguments hold `argument`,
    // says so (ToolWaits) and waits until ReleaseTool before it runs the tool.
    void GateTool(const std::string& name, const std::string& argument) const
    {
        const std::string tool = m_program / name;
        fs::rename(tool, tool + ".real");  // a link to DjVuLibre's tool stays one
        std::ofstream(tool) << "#!/bin/sh\ncase \"$*\" in *" << argument << "*) : > '" << m_work.str()
                            << "waiting'; while [ ! -e '" << m_work.str() << "go' ]; do sleep 0.01; done;; esac\nexec '"
                            << tool << ".real' \"$@\"\n";
        fs::permissions(tool, fs::perms::owner_all);
    }
    bool ToolWaits() const { return fs::exists(m_work.str() + "waiting"); }
    // Puts a c44 beside fi_c44, which takes it for DjVuLibre's: it notes the files it is given (fi_c44's raster and
    // the pic it is to write, both temporary) and its pid, says so (ToolWaits) and waits until ReleaseTool (a minute
    // at most) before it runs DjVuLibre's c44.
    void GateEncoder() const
    {
        const std::string tool = m_program / "c44";
        const std::string work = m_work.str();
        std::ofstream(tool) << "#!/bin/sh\nfor a; do case \"$a\" in /dev/fd/*) readlink \"$a\" >> '" << work
                            << "c44-files';; esac; done\necho $$ > '" << work << "c44-pid'\n: > '" << work
                            << "waiting'\ni=0; while [ ! -e '" << work << "go' ] && [ $i -lt 6000 ]; do sleep 0.01; "
                            << "i=$((i+1)); done\nexec /usr/bin/c44 \"$@\"\n";
        fs::permissions(tool, fs::perms::owner_all);
    }
    // A step of `user` that answers the next message box with OK and keeps its text in m_notes.
    void NoteMessages(InterfaceScript& user)
    {
        user.When([] { return OpenMessage() != nullptr; },
            [this] {
                m_notes.push_back(OpenMessage()->text().toStdString());
                OpenMessage()->button(QMessageBox::Ok)->click();
            });
    }
    std::vector<std::string> ListedWarnings() const { return testing::ListedWarnings(m_progress); }
    void ReleaseTool() const { m_work.Write("go"); }

    QApplication& m_application = OffscreenApplication();
    ProgramFolderCopy m_program;
    TempFolder m_work;
    FakeSystemInfo m_system;
    FakeFileDialogs m_dialogs;
    FakeShell m_shell;
    mutable CProgressDialog m_progress;
    std::unique_ptr<CMainDialog> m_window;
    std::vector<std::string> m_notes;
    std::vector<QWidget*> m_noteOwners;  // the parent of each of m_notes
    std::vector<std::string> m_statusAtNotes;  // the progress dialog's status while each was up
    std::vector<std::string> m_listed;
    std::vector<std::string> m_questions;
    bool m_continue = true;
};

TEST_F(WindowRunsTest, AConvertThenAnInsertFromTheWindow)
{
    OpenSubscans();
    ChooseBook();
    EXPECT_FALSE(Enabled(IDC_BUTTON_VIEW));
    EXPECT_FALSE(Enabled(IDC_BUTTON_INSERT_DJVU));

    std::vector<std::string> openedBeforeOk;
    auto [pages, status] = ConvertAndPressOk(&openedBeforeOk);
    EXPECT_EQ(pages, "Processed pages:  3  of  3");
    EXPECT_EQ(status, "Conversion successfully ended.\nWarnings: 1 (listed below).");
    // The sample book's page 4 is a picture without mask; pages 1 and 3 have one. It is listed, no box comes.
    EXPECT_TRUE(m_notes.empty());
    EXPECT_EQ(m_listed,
        std::vector<std::string> {
            "p004.sep.jpg, page 4: \"p004.sep.jpg\" is encoded without a mask: page 4 of the book has none."});
    EXPECT_EQ(m_progress.windowTitle().toStdString(), "Progress");
    EXPECT_FALSE(m_progress.isVisible());
    EXPECT_TRUE(openedBeforeOk.empty()) << "the pics open only after OK";
    EXPECT_EQ(m_shell.openedDocuments, std::vector<std::string> {m_program / "tmp/images/view.djvu"});
    for (const char* pic : {"p001", "p003", "p004"})
        EXPECT_TRUE(fs::is_regular_file(Pic(pic))) << pic;
    EXPECT_TRUE(Enabled(IDC_BUTTON_VIEW));
    EXPECT_TRUE(Enabled(IDC_BUTTON_INSERT_DJVU));
    EXPECT_TRUE(Enabled(IDC_STATIC_SIZE));
    EXPECT_NE(m_window->Controls().GetText(IDC_STATIC_SIZE).find("KB"), std::string::npos);

    const std::string output = m_window->Controls().GetText(IDC_EDIT_OUTPUT_DJVU);
    EXPECT_EQ(output, m_work.str() + "sample/book.out.djvu");
    std::pair<std::string, std::string> shown;
    std::string caption;
    InterfaceScript user;
    user.When([this] { return ProgressEnded(); },
        [&] {
            shown = {ProgressText(P::IDC_STATIC_PAGES), ProgressText(P::IDC_STATIC_STATUS)};
            caption = m_progress.windowTitle().toStdString();
            PressProgressButton();
        });
    const std::string bookBytes = FileBytes(Book());
    Click(IDC_BUTTON_INSERT_DJVU);
    m_progress.WaitForWorker();
    EXPECT_EQ(caption, "Insertion");
    EXPECT_EQ(shown.first, "Processed pages:  3  of  3");
    EXPECT_EQ(shown.second, "Insertion successfully finished.");
    EXPECT_EQ(FileBytes(Book()), bookBytes);
    EXPECT_EQ(ComponentsOf(output).size(), ComponentsOf(Book()).size());
    EXPECT_EQ(m_shell.openedDocuments.back(), output);
}

// With the alignment on, the sample's subscans (gradients without text) match no page: one question after the run
// lists them all. "Leave them out" ends the run stopped with the other pic made; "Encode these scans unaligned"
// makes every pic as without the alignment in the same run.
TEST_F(WindowRunsTest, TheScansThatDoNotMatchTheirPagesAreAskedAboutOnce)
{
    SettingsStore(m_program / "settings.ini").WriteInt(kSectionGeneral, "CheckAlignScans", 1);
    OpenSubscans();
    ChooseBook();
    m_continue = false;
    auto [stoppedPages, stopped] = ConvertAndPressOk();
    EXPECT_EQ(stoppedPages, "Processed pages:  3  of  3");
    EXPECT_EQ(stopped, "Conversion stopped.\nPics made: 1 of 3.\nWarnings: 1 (listed below).");
    ASSERT_EQ(m_questions.size(), 1u);
    const std::regex question(
        "These scans do not match their pages \\(a match needs a confidence of 6.0 or more\\):\n"
        "\"p001.sep.jpg\": page 1, confidence [0-5]\\.[0-9]\n"
        "\"p003.sep.jpg\": page 3, confidence [0-5]\\.[0-9]\n"
        "\nEach may be a scan of another page \\(check its page number\\), or a scan too unlike its "
        "page to match.\n\nEncode these scans unaligned: their pics are made from the scans as they "
        "are. Leave them out: they get no pics. \\[Encode these scans unaligned\\] \\[Leave them out\\]");
    EXPECT_TRUE(std::regex_match(m_questions[0], question)) << m_questions[0];
    EXPECT_FALSE(fs::exists(Pic("p001")));
    EXPECT_FALSE(fs::exists(Pic("p003")));
    EXPECT_TRUE(fs::is_regular_file(Pic("p004")));
    EXPECT_TRUE(Enabled(IDC_BUTTON_VIEW));
    EXPECT_TRUE(m_notes.empty());
    EXPECT_EQ(m_listed,
        std::vector<std::string> {"p004.sep.jpg, page 4: \"p004.sep.jpg\" is not aligned: page 4 of the book has no "
                                  "mask to align it to. \"p004.sep.jpg\" is encoded without a mask: page 4 of the book "
                                  "has none."});

    m_questions.clear();
    m_notes.clear();
    m_listed.clear();
    m_continue = true;
    auto [pages, status] = ConvertAndPressOk();
    EXPECT_EQ(status, "Conversion successfully ended.\nWarnings: 1 (listed below).");
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_TRUE(std::regex_match(m_questions[0], question)) << m_questions[0];
    for (const char* name : {"p001", "p003", "p004"})
        EXPECT_TRUE(fs::is_regular_file(Pic(name))) << name;
    EXPECT_FALSE(fs::exists(m_program / "tmp/images/aligned.txt"));
    EXPECT_TRUE(m_notes.empty());
    ASSERT_EQ(m_listed.size(), 1u);
    EXPECT_EQ(m_listed[0].find("p004.sep.jpg, page 4: \"p004.sep.jpg\" is not aligned: page 4 of the book has no "
                               "mask to align it to."),
        0u)
        << m_listed[0];
}

TEST_F(WindowRunsTest, CancelLetsTheFileInProgressFinishAndStopsTheConvert)
{
    GateTool("fi_c44", "p003");  // Cancel comes while the encoder works on the second file
    OpenSubscans();
    ChooseBook();
    std::string pagesAtCancel;
    bool buttonIgnoredWhileStopping = false;
    InterfaceScript user;
    user.When([this] { return ToolWaits(); },
        [&] {
            pagesAtCancel = ProgressText(P::IDC_STATIC_PAGES);
            PressProgressButton();
            PressProgressButton();  // ignored until the run has ended
            buttonIgnoredWhileStopping = m_progress.isVisible();
            ReleaseTool();
        });
    auto [pages, status] = ConvertAndPressOk();
    EXPECT_TRUE(buttonIgnoredWhileStopping);
    EXPECT_EQ(pagesAtCancel, "Processed pages:  1  of  3");
    EXPECT_EQ(pages, "Processed pages:  2  of  3");
    EXPECT_EQ(status, "Conversion stopped.\nPics made: 2 of 3.");
    EXPECT_TRUE(fs::is_regular_file(Pic("p001")));
    EXPECT_TRUE(fs::is_regular_file(Pic("p003")));
    EXPECT_FALSE(fs::exists(Pic("p004")));
    EXPECT_TRUE(m_shell.openedDocuments.empty());
    // The pics made can be viewed; a partial set is never inserted.
    EXPECT_TRUE(Enabled(IDC_BUTTON_VIEW));
    EXPECT_FALSE(Enabled(IDC_BUTTON_INSERT_DJVU));
    Click(IDC_BUTTON_VIEW);
    ASSERT_EQ(m_shell.openedDocuments.size(), 1u);
    EXPECT_EQ(ComponentsOf(m_shell.openedDocuments[0]).size(), 2u);
}

TEST_F(WindowRunsTest, CancelLetsThePageInProgressFinishAndStopsTheInsertion)
{
    OpenSubscans();
    ChooseBook();
    ConvertAndPressOk();
    const std::size_t opened = m_shell.openedDocuments.size();
    GateTool("djvumake", "p0003");  // Cancel comes while the second page is rebuilt
    std::pair<std::string, std::string> shown;
    int bar = 0;
    InterfaceScript user;
    user.When([this] { return ToolWaits(); },
        [this] {
            PressProgressButton();
            ReleaseTool();
        });
    user.When([this] { return ProgressEnded(); },
        [&] {
            shown = {ProgressText(P::IDC_STATIC_PAGES), ProgressText(P::IDC_STATIC_STATUS)};
            bar = m_progress.Controls().GetSliderPosition(P::IDC_PROGRESS_BAR);
            PressProgressButton();
        });
    Click(IDC_BUTTON_INSERT_DJVU);
    m_progress.WaitForWorker();
    EXPECT_TRUE(user.Done());
    const std::string output = m_window->Controls().GetText(IDC_EDIT_OUTPUT_DJVU);
    EXPECT_EQ(shown.first, "Processed pages:  2  of  3");
    EXPECT_EQ(shown.second, "Insertion stopped.\n2 of the 3 pics are in \"" + output + "\".");
    EXPECT_EQ(bar, 2);  // the pages done
    EXPECT_EQ(ComponentsOf(output).size(), ComponentsOf(Book()).size()) << "the pages done so far are joined";
    EXPECT_EQ(m_shell.openedDocuments.size(), opened) << "a stopped insertion opens nothing";
}

// Insert over an existing output asks first: Cancel leaves it and runs nothing, Replace writes the new one; with
// the option off, it is replaced without a question.
TEST_F(WindowRunsTest, AnExistingOutputIsReplacedOnlyAfterTheQuestionUnlessItsOptionIsOff)
{
    OpenSubscans();
    ChooseBook();
    ConvertAndPressOk();
    const std::string output = m_window->Controls().GetText(IDC_EDIT_OUTPUT_DJVU);
    // Insert in DjVu, the question answered Replace or Cancel (none: not expected); gives the question asked.
    const auto insert = [&](std::optional<bool> replace) {
        std::string asked;
        bool answered = !replace;
        InterfaceScript user;
        if (replace)
            user.When([] { return OpenMessage() != nullptr; },
                [&] {
                    QMessageBox* box = OpenMessage();
                    asked = box->text().toStdString();
                    for (QAbstractButton* button : box->buttons())
                        asked += " [" + button->text().toStdString() + "]";
                    for (QAbstractButton* button : box->buttons())
                        if (box->buttonRole(button) == (*replace ? QMessageBox::AcceptRole : QMessageBox::RejectRole)) {
                            button->click();
                            break;
                        }
                    answered = true;
                });
        if (!replace || *replace)
            user.When([&] { return answered && m_progress.isVisible() && ProgressEnded(); },
                [this] { PressProgressButton(); });
        Click(IDC_BUTTON_INSERT_DJVU);
        m_progress.WaitForWorker();
        EXPECT_TRUE(user.Done());
        return asked;
    };

    EXPECT_EQ(insert(std::nullopt), "") << "a new output is not asked about";
    m_work.Write("sample/book.out.djvu", "older output");
    EXPECT_EQ(insert(false),
        "Replace \"" + output
            + "\"?\n\nThis output file exists already. Replace: the insertion writes the new output "
              "in its place. Cancel: nothing is written. (The option \"Ask before replacing an output\" in Options "
              "turns "
              "this question off.) [Replace] [Cancel]");
    EXPECT_EQ(FileBytes(output), "older output");
    EXPECT_FALSE(m_progress.isVisible());

    EXPECT_NE(insert(true), "");
    EXPECT_EQ(ComponentsOf(output).size(), ComponentsOf(Book()).size());

    m_work.Write("sample/book.out.djvu", "older output");
    SettingsStore(m_program / "settings.ini").WriteInt(kSectionGeneral, "CheckAskReplace", 0);
    EXPECT_EQ(insert(std::nullopt), "");
    EXPECT_EQ(ComponentsOf(output).size(), ComponentsOf(Book()).size());
}

// A "#" changed after Convert (with the book, so the pics are made for their pages) makes Insert wait until
// Current has made that row's pic again for its new page.
TEST_F(WindowRunsTest, AChangedPageMakesInsertWaitForCurrentOfItsRow)
{
    OpenSubscans();
    ChooseBook();
    ConvertAndPressOk();
    ASSERT_TRUE(Enabled(IDC_BUTTON_INSERT_DJVU));

    CFileListCtrl& list = m_window->List();
    QApplication::processEvents();
    const QPoint cell = list.visualRect(list.model()->index(0, 1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    for (int wait = 0; wait < 500 && list.GetNumberText(0) != "2"; ++wait)
        QTest::qWait(10);
    ASSERT_EQ(list.GetNumberText(0), "2");
    EXPECT_FALSE(Enabled(IDC_BUTTON_INSERT_DJVU));
    EXPECT_TRUE(Enabled(IDC_BUTTON_VIEW));

    InterfaceScript user;  // the notes of Current, if any, are answered
    user.When([] { return OpenMessage() != nullptr; }, [] { OpenMessage()->button(QMessageBox::Ok)->click(); });
    list.SelectRow(0);
    Click(IDC_BUTTON_CURRENT);
    EXPECT_TRUE(Enabled(IDC_BUTTON_INSERT_DJVU));
    EXPECT_NE(FileBytes(m_program / "tmp/images/pages.txt").find("p001.sep.djvu\t2\tbook"), std::string::npos);
}

// Current with a book chosen opens its page as Insert in DjVu will make it: one page with the book page's mask
// and the new pic, masked with it, as its background; the book stays as it was.
TEST_F(WindowRunsTest, CurrentWithABookOpensThePageAsItWillBe)
{
    OpenSubscans();
    ChooseBook();
    const std::string bookBytes = FileBytes(Book());
    m_window->List().SelectRow(0);
    Click(IDC_BUTTON_CURRENT);
    const std::string page = m_program / "tmp/current.djvu";
    ASSERT_EQ(m_shell.openedDocuments, std::vector<std::string> {page});
    EXPECT_EQ(ComponentsOf(page).back().page, 1);
    const std::string dump = Tool("djvudump", {page});
    EXPECT_NE(dump.find("Sjbz"), std::string::npos) << dump;
    EXPECT_NE(dump.find("1 pages"), std::string::npos) << dump;
    Pixmap background = Rendered(page, 1, {"-mode=background"});
    EXPECT_EQ(background.width, 1275);
    EXPECT_EQ(background.height, 1650);
    EXPECT_NE(FileBytes(m_program / "tmp/images/masks.txt").find("p001.sep.djvu\t1\t"), std::string::npos);
    EXPECT_EQ(FileBytes(Book()), bookBytes);
}

// Current encodes in the progress dialog's worker: while the encoder works, the window's event loop turns (the
// script's steps run) and the dialog shows the one unit with Cancel; when the encoder has ended the dialog closes
// by itself and the pic opens in the viewer.
TEST_F(WindowRunsTest, CurrentEncodesUnderTheProgressDialogWhileTheEventLoopTurns)
{
    GateEncoder();
    OpenSubscans();
    m_window->List().SelectRow(0);
    std::vector<std::string> shownWhileEncoding;
    InterfaceScript user;
    user.When([this] { return ToolWaits(); },
        [&] {
            shownWhileEncoding = {m_progress.isVisible() ? "visible" : "hidden", m_progress.windowTitle().toStdString(),
                ProgressText(P::IDC_STATIC_PAGES), ProgressText(P::IDC_STATIC_STATUS),
                ProgressText(P::IDC_BUTTON_PROGRESS)};
            ReleaseTool();
        });

    Click(IDC_BUTTON_CURRENT);
    m_progress.WaitForWorker();

    EXPECT_TRUE(user.Done());
    EXPECT_EQ(shownWhileEncoding,
        (std::vector<std::string> {
            "visible", "Progress", "Processed pages:  0  of  1", "Processing is in progress...", "Cancel"}));
    EXPECT_FALSE(m_progress.isVisible());
    EXPECT_EQ(m_shell.openedDocuments, std::vector<std::string> {Pic("p001")});
    EXPECT_TRUE(fs::is_regular_file(Pic("p001")));
    EXPECT_TRUE(Enabled(IDC_BUTTON_VIEW));
    EXPECT_NE(m_window->Controls().GetText(IDC_STATIC_SIZE).find("KB"), std::string::npos);
}

// Cancel during Current ends the encoder at once: its temporary raster and pic are gone, the pic of the last run
// stays as it was, nothing is opened and no message comes; the dialog closes with the stop.
TEST_F(WindowRunsTest, CancelDuringCurrentEndsTheEncoderAndLeavesNothingBehind)
{
    GateEncoder();
    OpenSubscans();
    fs::create_directories(m_program / "tmp/images");
    std::ofstream(Pic("p001")) << "pic of the last run";
    m_window->List().SelectRow(0);
    std::vector<std::string> encoderFiles;
    InterfaceScript user;
    user.When([this] { return ToolWaits(); },
        [&] {
            encoderFiles = Lines(FileBytes(m_work.str() + "c44-files"));
            PressProgressButton();
        });
    NoteMessages(user);

    Click(IDC_BUTTON_CURRENT);
    m_progress.WaitForWorker();

    ASSERT_EQ(encoderFiles.size(), 2u) << "the raster and the pic";
    for (const std::string& file : encoderFiles)
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(FileBytes(Pic("p001")) == "pic of the last run") << "the pic was made";
    EXPECT_EQ(std::distance(fs::directory_iterator(m_program / "tmp/images"), fs::directory_iterator()), 1);
    const std::string gate = Lines(FileBytes(m_work.str() + "c44-pid")).at(0);
    for (int wait = 0; wait < 6000 && ProcessRunning(gate); ++wait)
        QTest::qWait(10);
    EXPECT_FALSE(ProcessRunning(gate)) << "the encoder's own tool";
    EXPECT_FALSE(m_progress.isVisible());
    EXPECT_TRUE(m_notes.empty()) << m_notes.front();
    EXPECT_TRUE(m_shell.openedDocuments.empty());
    EXPECT_FALSE(fs::exists(m_work.str() + "go"));
}

// Cancel while Current makes the page of its pic (no stop reaches those tools) waits for the page, then stops the
// run: the pic made stays, and nothing is opened.
TEST_F(WindowRunsTest, CancelWhileCurrentMakesThePageOpensNothing)
{
    GateTool("djvumake", "");
    OpenSubscans();
    ChooseBook();
    m_window->List().SelectRow(0);
    bool upWhileThePageIsMade = false;
    InterfaceScript user;
    user.When([this] { return ToolWaits(); },
        [&] {
            PressProgressButton();
            upWhileThePageIsMade = m_progress.isVisible();
            ReleaseTool();
        });
    NoteMessages(user);

    Click(IDC_BUTTON_CURRENT);
    m_progress.WaitForWorker();

    EXPECT_TRUE(upWhileThePageIsMade);
    EXPECT_FALSE(m_progress.isVisible());
    EXPECT_TRUE(m_shell.openedDocuments.empty());
    EXPECT_TRUE(m_notes.empty()) << m_notes.front();
    EXPECT_TRUE(fs::is_regular_file(Pic("p001")));
}

TEST_F(WindowRunsTest, AFailingEncoderShowsItsMessageOverTheProgressDialogAndTheRunFails)
{
    m_work.Write("sample/subscans/p002.sep.tif", "not a picture");
    OpenSubscans();
    auto [pages, status] = ConvertAndPressOk();
    ASSERT_EQ(m_notes.size(), 1u);
    EXPECT_NE(m_notes[0].find("p002.sep.tif"), std::string::npos) << m_notes[0];
    EXPECT_EQ(m_noteOwners[0], &m_progress);  // above the dialog, which is above the window
    EXPECT_EQ(m_progress.windowHandle()->transientParent(), m_window->windowHandle());
    EXPECT_EQ(m_statusAtNotes[0], "Processing is in progress...");  // the worker waits for the answer
    EXPECT_EQ(pages, "Processed pages:  2  of  4");
    EXPECT_EQ(status, "Conversion failed.\nPics made: 1 of 4.\nWarnings: 1 (listed below).");
    EXPECT_EQ(m_listed,
        std::vector<std::string> {"The pics are encoded without the pages' masks: no book is chosen (Source)."});
    EXPECT_FALSE(fs::exists(Pic("p003")));
    EXPECT_TRUE(Enabled(IDC_BUTTON_VIEW));  // p001's pic
    EXPECT_FALSE(Enabled(IDC_BUTTON_INSERT_DJVU));
}

TEST_F(WindowRunsTest, APageOutOfRangeStopsTheInsertionWithItsMessage)
{
    fs::copy_file(Subscans() + "p003.sep.jpg", Subscans() + "p009.sep.jpg");
    OpenSubscans();
    ChooseBook();
    ConvertAndPressOk();
    ASSERT_TRUE(Enabled(IDC_BUTTON_INSERT_DJVU));

    std::string message;
    std::pair<std::string, std::string> shown;
    InterfaceScript user;
    user.When([] { return OpenMessage() != nullptr; },
        [&] {
            message = OpenMessage()->text().toStdString();
            OpenMessage()->button(QMessageBox::Ok)->click();
        });
    user.When([this] { return ProgressEnded(); },
        [&] {
            shown = {ProgressText(P::IDC_STATIC_PAGES), ProgressText(P::IDC_STATIC_STATUS)};
            PressProgressButton();
        });
    Click(IDC_BUTTON_INSERT_DJVU);
    m_progress.WaitForWorker();
    EXPECT_EQ(message,
        "The number of the illustration \"p009.sep.jpg\" is \"9\" which is not within the pages range (1-5) "
        "of the pasted-on DjVu-file.\n\nProcessing aborted.\n"
        "The document has 5 pages: type a number from 1 to 5 into the \"#\" cell of the row.");
    EXPECT_EQ(shown.first, "Processed pages:  3  of  4");
    EXPECT_EQ(shown.second,
        "Insertion stopped.\n3 of the 4 pics are in \"" + m_window->Controls().GetText(IDC_EDIT_OUTPUT_DJVU) + "\".");
}

}  // namespace
}  // namespace quillory
