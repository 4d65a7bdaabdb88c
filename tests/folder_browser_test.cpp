/*
 * Opens the real folder browser and new-folder dialog offscreen and plays the user in them. Each
 * test queues its steps first and then makes the blocking call that shows the browser; a timer
 * runs the steps from within the dialogs' own event loops, in the order they were queued. Most of
 * the tests go through QtFileDialogs with fake message prompts, held together by one struct, and
 * compare the returned path, the messages and the folders on disk.
 */
#include "i18n/KeptTexts.h"
#include "ui/CNewFolderDialog.h"
#include "ui/FolderBrowser.h"
#include "ui/QtFileDialogs.h"

#include "fakes/FakeUserPrompts.h"
#include "support/OffscreenApplication.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <deque>
#include <filesystem>
#include <functional>

namespace quillory {
namespace {

using testing::FakeUserPrompts;
using testing::OffscreenApplication;
using testing::TempFolder;

// Plays the user in the modal dialogs that open, one step after the other: a step runs once a dialog of its
// kind is the active modal one and, when the step says so, is ready for it. A user whose steps have not all run
// after thirty seconds closes every dialog, so that the test ends (and fails). The browser's model reads folders on
// a thread of its own, which a loaded machine can hold back for seconds.
class User {
public:
    // Queues a step for one kind of dialog. The default condition accepts the dialog as soon as it
    // is up.
    template <class Dialog>
    void In(
        std::function<void(Dialog&)> step, std::function<bool(Dialog&)> ready = [](Dialog&) { return true; })
    {
        // The two functions are copied, as they run long after this call returns. Whatever they
        // capture by reference has to live until the browser has closed.
        m_steps.push_back([step, ready](QWidget* modal) {
            auto* dialog = qobject_cast<Dialog*>(modal);
            // A dialog of another kind, or one not ready, leaves the step in the queue for the
            // next tick. So the steps cannot overtake one another.
            if (dialog == nullptr || !ready(*dialog))
                return false;
            step(*dialog);
            return true;
        });
    }
    void Start()
    {
        // The thirty seconds count anew from each start.
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (m_steps.empty() || modal == nullptr || !modal->isVisible())
                return;
            // Closes one dialog at a tick, so a nested one goes first and its parent follows. The
            // steps left in the queue then make Done() false.
            if (m_clock.elapsed() > 30000)
                modal->close();
            else if (m_steps.front()(modal))
                m_steps.pop_front();
        });
        m_timer.start(10);
    }
    bool Done() const { return m_steps.empty(); }

private:
    // Each entry tells whether it has run; it is taken off the queue only after it returned true.
    std::deque<std::function<bool(QWidget*)>> m_steps;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

// Finds the button by its object name. An id that is neither OK nor Cancel means the create
// button. Both dialogs are served here, so the OK and Cancel ids of CNewFolderDialog have to equal
// those of FolderBrowser.
void Press(QDialog& dialog, int id)
{
    auto* button = dialog.findChild<QAbstractButton*>(id == FolderBrowser::IDOK ? "IDOK"
            : id == FolderBrowser::IDCANCEL                                     ? "IDCANCEL"
                                                                                : "IDC_BUTTON_CREATE_FOLDER");
    // Returns from this helper only; the step that called it goes on.
    ASSERT_NE(button, nullptr);
    // Queued: the click may open a nested modal dialog, which the next step answers from the event loop.
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

// The application comes first among the members because the timer and the dialogs need it. The
// language, kept texts and prompts come before the dialogs object that is constructed with them.
struct Browsing {
    Browsing()
        : application(OffscreenApplication())
        , dialogs(language, kept, prompts)
    {
    }
    std::optional<std::string> Browse(const std::string& start)
    {
        // The timer must be going before the next call, which blocks until the browser closes. Its
        // ticks arrive in that dialog's event loop.
        user.Start();
        std::optional<std::string> chosen = dialogs.BrowseForFolder("Choose the input folder:", start);
        // Fails when a step never found its dialog or never became ready, even if the returned
        // path happens to be right.
        EXPECT_TRUE(user.Done());
        return chosen;
    }
    // Queue this right after the step that presses the create button, since that press opens the
    // name dialog.
    void NameTheNewFolder(const std::string& name)
    {
        // The name is captured by value, as the argument is gone by the time the step runs.
        user.In<CNewFolderDialog>([name](CNewFolderDialog& ask) {
            ask.findChild<QLineEdit*>("IDC_EDIT_NEW_FOLDER")->setText(QString::fromStdString(name));
            Press(ask, CNewFolderDialog::IDOK);
        });
    }

    QApplication& application;
    LanguageTable language;
    KeptTexts kept;
    FakeUserPrompts prompts;
    QtFileDialogs dialogs;
    User user;
    TempFolder folder;
};

TEST(FolderBrowser, OpensWithTheStartFolderSelectedAndGivesItBackOnOk)
{
    Browsing b;
    // This form has no final separator. The browser is started with one added, and is expected to
    // select and return the path without it.
    std::string start = b.folder.path().string();
    b.user.In<FolderBrowser>([&](FolderBrowser& browser) {
        EXPECT_EQ(browser.Selection(), start);
        EXPECT_EQ(browser.windowTitle(), "Open Folder");
        EXPECT_EQ(browser.findChild<QLabel*>("IDC_STATIC_PROMPT")->text(), "Choose the input folder:");
        // The ampersand marks the keyboard mnemonic and is part of the button's text.
        EXPECT_EQ(browser.findChild<QAbstractButton*>("IDC_BUTTON_CREATE_FOLDER")->text(), "&Create new folder");
        Press(browser, FolderBrowser::IDOK);
    });
    EXPECT_EQ(b.Browse(start + "/"), start);
}

// HOME for the test's lifetime.
class HomeFolder {
public:
    // The old value is copied into a string before HOME changes, since the pointer getenv gives
    // may not survive setenv.
    explicit HomeFolder(const std::string& home)
        : m_old(std::getenv("HOME") != nullptr ? std::getenv("HOME") : "")
    {
        setenv("HOME", home.c_str(), 1);
    }
    ~HomeFolder() { setenv("HOME", m_old.c_str(), 1); }

private:
    std::string m_old;
};

TEST(FolderBrowser, WithoutAStartFolderOrWithOneThatIsGoneTheHomeFolderIsSelected)
{
    Browsing b;
    TempFolder home;
    // Lives for the rest of the test, so both rounds below see the temporary home.
    const HomeFolder homeFolder(home.path().string());
    // One round with no start folder and one with a path that does not exist.
    for (const std::string& start : {std::string(), b.folder.str() + "gone"}) {
        b.user.In<FolderBrowser>([&](FolderBrowser& browser) {
            EXPECT_EQ(browser.Selection(), home.path().string()) << start;
            Press(browser, FolderBrowser::IDOK);
        });
        EXPECT_EQ(b.Browse(start), home.path().string());
    }
}

// Uses FolderBrowser directly. Through BrowseForFolder a missing start folder is replaced by home,
// so this state would not come up.
TEST(FolderBrowser, AStartFolderThatIsGoneSelectsNothingAndOffersNothing)
{
    Browsing b;
    // Starting before the step is queued does no harm: the timer cannot fire until Run enters its
    // event loop.
    b.user.Start();
    b.user.In<FolderBrowser>([](FolderBrowser& browser) {
        EXPECT_EQ(browser.Selection(), "");
        EXPECT_FALSE(browser.findChild<QAbstractButton*>("IDOK")->isEnabled());
        EXPECT_FALSE(browser.findChild<QAbstractButton*>("IDC_BUTTON_CREATE_FOLDER")->isEnabled());
        // Selecting an existing folder is enough to enable both buttons, without reopening the
        // browser.
        browser.Select("/");
        EXPECT_TRUE(browser.findChild<QAbstractButton*>("IDOK")->isEnabled());
        EXPECT_TRUE(browser.findChild<QAbstractButton*>("IDC_BUTTON_CREATE_FOLDER")->isEnabled());
        Press(browser, FolderBrowser::IDCANCEL);
    });
    // Built after Browsing, which has already created the application that a widget needs.
    FolderBrowser browser({"Open Folder", "Choose:", "Create new folder", "Cancel"}, {});
    EXPECT_EQ(browser.Run(b.folder.str() + "gone"), std::nullopt);
    EXPECT_TRUE(b.user.Done());
}

// The path field shows the selection and takes a typed or pasted one, with Enter (which accepts it) or at OK.
TEST(FolderBrowser, APathTypedIntoItsFieldIsTheSelection)
{
    Browsing b;
    const std::string start = b.folder.path().string();
    const std::string deep = b.folder.str() + "a/b/c";
    std::filesystem::create_directories(deep);
    // Tries a bad path first and then a good one in the same browser, so the refusal must leave it
    // usable.
    b.user.In<FolderBrowser>([&](FolderBrowser& browser) {
        auto* path = browser.findChild<QLineEdit*>("IDC_EDIT_PATH");
        EXPECT_EQ(path->text().toStdString(), start);
        path->setText(QString::fromStdString(b.folder.str() + "gone"));
        QTest::keyClick(path, Qt::Key_Return);  // not a folder: the selection stays, and so does the browser
        EXPECT_EQ(browser.Selection(), start);
        EXPECT_TRUE(browser.isVisible());
        // No Enter this time: the text is only set, and OK has to pick it up from the field.
        path->setText(QString::fromStdString(deep));
        Press(browser, FolderBrowser::IDOK);
    });
    EXPECT_EQ(b.Browse(start), deep);

    b.user.In<FolderBrowser>([&](FolderBrowser& browser) {
        auto* path = browser.findChild<QLineEdit*>("IDC_EDIT_PATH");
        path->setText(QString::fromStdString(b.folder.str() + "a"));
        QTest::keyClick(path, Qt::Key_Return);
        // Enter has moved the tree to the typed folder as well, so the field and the tree agree.
        // The browser object still exists here, since Run has not returned yet.
        EXPECT_EQ(browser.Tree().currentIndex().data().toString(), "a");
    });
    EXPECT_EQ(b.Browse(start), b.folder.str() + "a");
}

TEST(FolderBrowser, EnterInThePathFieldAcceptsTheSelectionShown)
{
    Browsing b;
    const std::string start = b.folder.path().string();
    // Key_Enter is the keypad key, while the test above sends Key_Return. The field is left
    // unedited, so what is accepted is the start folder it shows.
    b.user.In<FolderBrowser>(
        [](FolderBrowser& browser) { QTest::keyClick(browser.findChild<QLineEdit*>("IDC_EDIT_PATH"), Qt::Key_Enter); });
    EXPECT_EQ(b.Browse(start), start);
}

TEST(FolderBrowser, NewFoldersMadeOneAfterTheOtherAreMadeSideBySide)
{
    Browsing b;
    const std::string start = b.folder.path().string();
    // Queues four steps: create, name "first", create, name "second".
    for (const char* name : {"first", "second"}) {
        b.user.In<FolderBrowser>(
            [](FolderBrowser& browser) { Press(browser, FolderBrowser::IDC_BUTTON_CREATE_FOLDER); },
            [name, start](FolderBrowser& browser) {
                // The second press waits until the first new folder is selected. That selection is
                // what puts the rule to the test, as "second" must land beside "first" and not
                // inside it.
                return name == std::string("first") || browser.Selection() == start + "/first";
            });
        b.NameTheNewFolder(name);
    }
    // OK waits for the selection to reach "second"; pressed sooner, it could return the folder
    // selected before.
    b.user.In<FolderBrowser>([](FolderBrowser& browser) { Press(browser, FolderBrowser::IDOK); },
        [&](FolderBrowser& browser) { return browser.Selection() == start + "/second"; });
    EXPECT_EQ(b.Browse(start), start + "/second");
    EXPECT_TRUE(std::filesystem::is_directory(start + "/first"));
    EXPECT_TRUE(std::filesystem::is_directory(start + "/second"));
    EXPECT_TRUE(b.prompts.messages.empty());
}

TEST(FolderBrowser, CancelGivesNothing)
{
    Browsing b;
    b.user.In<FolderBrowser>([](FolderBrowser& browser) { Press(browser, FolderBrowser::IDCANCEL); });
    // The start folder is selected when Cancel is pressed, yet no path comes back.
    EXPECT_EQ(b.Browse(b.folder.path().string()), std::nullopt);
}

TEST(FolderBrowser, ANewFolderIsMadeAndSelectedAndTheBrowserStaysOpen)
{
    Browsing b;
    std::string made = b.folder.str() + "scans";
    // This press opens the name dialog, which the next step answers while the browser waits
    // beneath it.
    b.user.In<FolderBrowser>([](FolderBrowser& browser) { Press(browser, FolderBrowser::IDC_BUTTON_CREATE_FOLDER); });
    b.user.In<CNewFolderDialog>([](CNewFolderDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), "New folder");
        EXPECT_EQ(ask.findChild<QLabel*>("IDC_STATIC_NEW_FOLDER")->text(), "Enter the new folder name:");
        EXPECT_EQ(ask.findChild<QAbstractButton*>("IDCANCEL")->text(), "Cancel");
        ask.findChild<QLineEdit*>("IDC_EDIT_NEW_FOLDER")->setText("scans");
        Press(ask, CNewFolderDialog::IDOK);
    });
    // Waits for the new folder to become the selection, which also shows that the browser is still
    // open after the name dialog.
    b.user.In<FolderBrowser>([](FolderBrowser& browser) { Press(browser, FolderBrowser::IDOK); },
        [&](FolderBrowser& browser) { return browser.Selection() == made; });
    EXPECT_EQ(b.Browse(b.folder.path().string()), made);
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_TRUE(b.prompts.messages.empty());
}

TEST(FolderBrowser, AnExistingNameIsReportedAndThatFolderSelected)
{
    Browsing b;
    std::filesystem::create_directories(b.folder.path() / "old");
    std::string existing = b.folder.str() + "old";
    b.user.In<FolderBrowser>([](FolderBrowser& browser) { Press(browser, FolderBrowser::IDC_BUTTON_CREATE_FOLDER); });
    b.NameTheNewFolder("old");
    // The step runs only once the existing folder is selected, so its running is the check of the
    // selection. Cancel then gives no path, although a folder is selected.
    b.user.In<FolderBrowser>([](FolderBrowser& browser) { Press(browser, FolderBrowser::IDCANCEL); },
        [&](FolderBrowser& browser) { return browser.Selection() == existing; });
    EXPECT_EQ(b.Browse(b.folder.path().string()), std::nullopt);
    EXPECT_EQ(b.prompts.messages, std::vector<std::string> {"The folder is existent: " + existing});
}

TEST(FolderBrowser, AFolderThatCannotBeMadeIsReportedAndTheBrowserCloses)
{
    Browsing b;
    // The parent "no" does not exist, which is what makes the creation fail.
    std::string missing = b.folder.str() + "no/such";
    b.user.In<FolderBrowser>([&](FolderBrowser& browser) {
        browser.Select(b.folder.path().string());
        Press(browser, FolderBrowser::IDC_BUTTON_CREATE_FOLDER);
    });
    b.NameTheNewFolder("no/such");
    // No step closes the browser after the name is given, so this call returns because the browser
    // closes itself.
    EXPECT_EQ(b.Browse(b.folder.path().string()), std::nullopt);
    ASSERT_EQ(b.prompts.messages.size(), 1u);
    // Position 0 means that the message starts with these words; what follows them is left open.
    EXPECT_EQ(b.prompts.messages[0].rfind("Can't create folder ", 0), 0u) << b.prompts.messages[0];
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(FolderBrowser, CancellingTheNameChangesNothing)
{
    Browsing b;
    std::string start = b.folder.path().string();
    b.user.In<FolderBrowser>([](FolderBrowser& browser) { Press(browser, FolderBrowser::IDC_BUTTON_CREATE_FOLDER); });
    b.user.In<CNewFolderDialog>([](CNewFolderDialog& ask) {
        // A name is typed before Cancel, to show that the text is dropped and not used.
        ask.findChild<QLineEdit*>("IDC_EDIT_NEW_FOLDER")->setText("never");
        Press(ask, CNewFolderDialog::IDCANCEL);
    });
    b.user.In<FolderBrowser>([&](FolderBrowser& browser) {
        // The browser is active again with its old selection, and OK still returns it.
        EXPECT_EQ(browser.Selection(), start);
        Press(browser, FolderBrowser::IDOK);
    });
    EXPECT_EQ(b.Browse(start), start);
    EXPECT_FALSE(std::filesystem::exists(b.folder.path() / "never"));
    EXPECT_TRUE(b.prompts.messages.empty());
}

}  // namespace
}  // namespace quillory
