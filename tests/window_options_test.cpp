// The options dialog opened from the real window's Options button, offscreen, with the program folder's own
// language files: its fresh defaults, its rules on the real widgets, the close step and a language change
// that reaches both windows and the list's column captions at once.
#include "ui/CMainDialog.h"
#include "ui/COptionsDialog.h"
#include "ui/CProgressDialog.h"

#include "app/ControlIds.h"
#include "app/PrepareEnvironment.h"
#include "options/OptionsControlIds.h"

#include "fakes/FakeShell.h"
#include "fakes/FakeSystemInfo.h"
#include "fakes/FakeUserPrompts.h"
#include "support/InterfaceScript.h"
#include "support/MessageBoxAnswerer.h"
#include "support/OffscreenApplication.h"
#include "support/ProgramFolderCopy.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace quillory {
namespace {

using namespace quillory::testing;
namespace o = ids::options;

// Gives each test its own copy of the program folder, fakes for the system, prompts and shell, and
// a shown main window built on them. The tests reach the options dialog through WithOptions and
// read the outcome from the window's settings, captions and language.
class WindowOptionsTest : public ::testing::Test {
protected:
    WindowOptionsTest()
    {
        // Set before PrepareEnvironment receives m_system, so that the paths are worked out from
        // this test's copy.
        m_system.modulePath = m_program / "quillory";
        std::optional<AppPaths> paths = PrepareEnvironment(m_system, m_startPrompts, CurrentSection::Delete);
        // An ASSERT cannot stand in a constructor, because it returns from the function, so this
        // is an EXPECT.
        EXPECT_TRUE(paths);
        // The file dialogs are passed as null, since these tests choose no files.
        m_window = std::make_unique<CMainDialog>(
            *paths, CMainDialog::Ports {m_system, m_progress, nullptr, nullptr, &m_shell});
        m_window->show();
    }

    // Reads the settings the window holds, not the file on disk. The last test relies on this: its
    // file cannot be written, yet the value is there.
    std::string General(const char* key) const { return m_window->State().settings().ReadString(kSectionGeneral, key); }
    std::string MainCaption(int id) const { return m_window->Controls().GetText(id); }
    std::string ColumnCaption(int column) const
    {
        return m_window->List().model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
    // Gives null when no modal widget is open and also when the active one is of another class,
    // such as a message box over the options.
    static COptionsDialog* OpenOptions() { return qobject_cast<COptionsDialog*>(QApplication::activeModalWidget()); }
    template <class Kind> static Kind* In(COptionsDialog& dialog, int id)
    {
        // The cast gives null for a widget of another class, and the callers use the result at
        // once, so Kind must fit the control of that id.
        return qobject_cast<Kind*>(dialog.Controls().Widget(id));
    }

    // Presses Options; `user` acts in the open dialog; returns when the dialog has closed.
    void WithOptions(const std::function<void(COptionsDialog&)>& user)
    {
        // The script has to be set up before the click, because click() returns only after the
        // dialog has closed. For the same reason `user` must close the dialog before it ends.
        InterfaceScript script;
        script.When(
            [] { return OpenOptions() != nullptr && OpenOptions()->isVisible(); }, [&] { user(*OpenOptions()); });
        qobject_cast<QAbstractButton*>(m_window->Controls().Widget(ids::IDC_BUTTON_OPTIONS))->click();
        // Fails when the dialog never appeared and `user` therefore never ran.
        EXPECT_TRUE(script.Done());
    }

    // Members are made in the order of declaration, and Qt needs its application before the first
    // widget, here m_progress.
    QApplication& m_application = OffscreenApplication();
    ProgramFolderCopy m_program;
    FakeSystemInfo m_system;  // an English user: the first start chooses the built-in texts
    FakeUserPrompts m_startPrompts;
    FakeShell m_shell;
    CProgressDialog m_progress;
    // Declared last and so destroyed first, while the progress dialog and the shell given to it
    // still exist.
    std::unique_ptr<CMainDialog> m_window;
};

TEST_F(WindowOptionsTest, FreshDefaultsThenTheRulesOnTheRealWidgets)
{
    WithOptions([&](COptionsDialog& dialog) {
        Controls& c = dialog.Controls();
        for (int id : {o::IDC_CHECK_OPEN_CONVERTED, o::IDC_CHECK_OPEN_INSERTED, o::IDC_CHECK_OUTPUT_DESKTOP,
                 o::IDC_CHECK_RECOGNIZE_ST_FILENAMES, o::IDC_NONE2})
            EXPECT_TRUE(c.IsChecked(id)) << id;
        for (int id : {o::IDC_CHECK_CUSTOM_FILENAME, o::IDC_CHECK_DPI})
            EXPECT_FALSE(c.IsChecked(id)) << id;
        EXPECT_EQ(c.GetText(o::IDC_EDIT_OUT_SUFFIX), "out");
        EXPECT_EQ(c.GetText(o::IDC_EDIT_FILE_ADDON2), "b");
        // Both groups start disabled because their check boxes, custom file names and DPI, are
        // off.
        for (int id : {o::IDC_STATIC_BACKGROUND, o::IDC_EDIT_FILE_ADDON2, o::IDC_PREFIX2, o::IDC_COMBO_DPI})
            EXPECT_FALSE(c.IsEnabled(id)) << id;
        EXPECT_EQ(In<QComboBox>(dialog, o::IDC_COMBO_DPI)->currentText().toStdString(), "100");
        EXPECT_EQ(In<QComboBox>(dialog, o::IDC_COMBO_LANGUAGE)->currentText().toStdString(), "English");

        In<QAbstractButton>(dialog, o::IDC_CHECK_CUSTOM_FILENAME)->click();
        EXPECT_TRUE(c.IsEnabled(o::IDC_PREFIX2));
        // The addon field needs two steps: the check box enables the choice, but IDC_NONE2 is
        // still the one chosen, so the field waits until IDC_PREFIX2 is clicked.
        EXPECT_FALSE(c.IsEnabled(o::IDC_EDIT_FILE_ADDON2));
        In<QAbstractButton>(dialog, o::IDC_PREFIX2)->click();
        EXPECT_TRUE(c.IsEnabled(o::IDC_EDIT_FILE_ADDON2));
        // Read while the dialog is still open: a click reaches the settings at once, not at the
        // close.
        EXPECT_EQ(General("m_addon2"), "1");

        In<QAbstractButton>(dialog, o::IDC_CHECK_DPI)->click();
        EXPECT_EQ(General("CheckDpi"), "1");
        // The one click stores the combo box's state too: ComboDpi is 0 and Dpi is "100", the text
        // it showed above.
        EXPECT_EQ(General("ComboDpi"), "0");
        EXPECT_EQ(General("Dpi"), "100");
        EXPECT_TRUE(c.IsEnabled(o::IDC_COMBO_DPI));

        // Must exist before the first refused close, whose message box would otherwise wait for an
        // answer.
        MessageBoxAnswerer answerer;
        // "1b" is refused although a letter follows the digit, and "" has a message of its own.
        // Both leave the dialog open, and the texts are gathered in this order.
        for (const char* addon : {"1b", ""}) {
            In<QLineEdit>(dialog, o::IDC_EDIT_FILE_ADDON2)->setText(addon);
            dialog.close();
            EXPECT_TRUE(dialog.isVisible()) << addon;
        }
        EXPECT_EQ(answerer.texts,
            (std::vector<std::string> {"The background filename addon is a digit - not a string.",
                "The background filename addon field is empty."}));
        In<QLineEdit>(dialog, o::IDC_EDIT_FILE_ADDON2)->setText("bg");
        // Escape leaves the dialog as close() does once the addon is valid, and "bg" is then found
        // in the settings.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(General("EditFileAddon2"), "bg");
}

TEST_F(WindowOptionsTest, RussianAndBackChangeBothWindowsAndTheColumnCaptionsAtOnce)
{
    ASSERT_EQ(MainCaption(ids::IDC_BUTTON_CONVERT), "Convert");
    ASSERT_EQ(ColumnCaption(0), "Filename");
    WithOptions([&](COptionsDialog& dialog) {
        QComboBox* languages = In<QComboBox>(dialog, o::IDC_COMBO_LANGUAGE);
        const int russian = languages->findText("Русский");
        // findText gives -1 for a missing entry, and 0 is English, the entry chosen again below,
        // so Russian must come after it.
        ASSERT_GT(russian, 0);
        languages->setCurrentIndex(russian);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it itself.
        emit languages->activated(russian);  // the user's choice in the open list
        EXPECT_EQ(General("Language"), "russian");
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Настройки");
        // The caption as the language gives it, its access key underlined (Alt+м).
        EXPECT_EQ(
            In<QAbstractButton>(dialog, o::IDC_CHECK_CUSTOM_FILENAME)->text().toStdString(), "Свои и&мена файлов");
        EXPECT_EQ(MainCaption(ids::IDC_BUTTON_CONVERT), "Кодировать");
        EXPECT_EQ(MainCaption(ids::IDC_BUTTON_OPTIONS), "Настройки");
        EXPECT_EQ(ColumnCaption(0), "Имя файла");
        // Looks up a text directly, apart from the captions already set on widgets.
        EXPECT_EQ(m_window->State().language.LocalizedText(texts::STRING_CANCEL), "Отмена");

        languages->setCurrentIndex(0);
        emit languages->activated(0);
        // English, the built-in language, is stored as an empty name rather than as "english".
        EXPECT_EQ(General("Language"), "");
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Options");
        EXPECT_EQ(MainCaption(ids::IDC_BUTTON_CONVERT), "Convert");
        EXPECT_EQ(ColumnCaption(0), "Filename");
        EXPECT_EQ(ColumnCaption(1), "#");
        dialog.close();
    });
    EXPECT_FALSE(OpenOptions());
}

// Qt's own texts follow the language: a message box's buttons after a change in the options, after the window
// has gone (English again), and at the start of a window whose settings name the language.
TEST_F(WindowOptionsTest, QtsOwnButtonsSpeakTheLanguageInUse)
{
    auto cancelText = [] {
        // A new box is built on each call and never shown; its Cancel caption comes from Qt, not
        // from the program's own controls.
        QMessageBox box(QMessageBox::NoIcon, "", "", QMessageBox::Ok | QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text().toStdString();
    };
    ASSERT_EQ(cancelText(), "Cancel");
    // Makes one full visit to the options: opens the dialog, picks the language by its shown name
    // and closes it.
    auto choose = [&](const char* language) {
        WithOptions([&](COptionsDialog& dialog) {
            QComboBox* languages = In<QComboBox>(dialog, o::IDC_COMBO_LANGUAGE);
            const int index = languages->findText(language);
            ASSERT_GE(index, 0) << language;
            languages->setCurrentIndex(index);
            emit languages->activated(index);
            dialog.close();
        });
    };
    choose("Русский");
    EXPECT_EQ(cancelText(), "Отмена");
    choose("English");
    EXPECT_EQ(cancelText(), "Cancel");

    choose("Русский");
    // Russian stays in the settings while the window goes, so the next window has to find it
    // there.
    m_window.reset();
    EXPECT_EQ(cancelText(), "Cancel") << "the window's translations went with it";
    std::optional<AppPaths> paths = PrepareEnvironment(m_system, m_startPrompts, CurrentSection::Delete);
    ASSERT_TRUE(paths);
    m_window
        = std::make_unique<CMainDialog>(*paths, CMainDialog::Ports {m_system, m_progress, nullptr, nullptr, &m_shell});
    // The new window has not been shown and no options were opened: building it is enough to apply
    // the stored language.
    EXPECT_EQ(MainCaption(ids::IDC_BUTTON_CONVERT), "Кодировать");
    EXPECT_EQ(cancelText(), "Отмена");
}

// An installed program whose settings folder cannot be written: the start warns with the folder, and the
// window works on the defaults held in memory; the options dialog shows them and can be left.
TEST_F(WindowOptionsTest, ASettingsFolderThatCannotBeWrittenWarnsAtStartAndTheOptionsKeepTheDefaults)
{
    m_window.reset();
    TempFolder home;
    // An empty file of this name marks the copy as installed, which moves the settings from the
    // program folder to the folders set below.
    std::ofstream(m_program / "installed").flush();
    m_system.configFolder = home.str() + ".config";
    m_system.cacheFolder = home.str() + ".cache";
    const std::string folder = m_system.configFolder + "/quillory";
    std::filesystem::create_directories(folder);
    // The folder can still be entered and listed, but no file can be created in it. It has to be
    // made first, as the step above does.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Fresh prompts, so that the list compared below holds the messages of this start alone.
    FakeUserPrompts startPrompts;

    std::optional<AppPaths> paths = PrepareEnvironment(m_system, startPrompts, CurrentSection::Delete);

    ASSERT_TRUE(paths);
    EXPECT_EQ(startPrompts.messages,
        std::vector<std::string> {"Quillory cannot write its settings in " + folder
            + " and uses the defaults until it ends. XDG_CONFIG_HOME and XDG_CACHE_HOME move its folders."});
    m_window
        = std::make_unique<CMainDialog>(*paths, CMainDialog::Ports {m_system, m_progress, nullptr, nullptr, &m_shell});
    m_window->show();
    // Would answer and record a message box raised by the options; the empty list expected below
    // shows that the warning is not repeated there.
    MessageBoxAnswerer answerer;
    WithOptions([&](COptionsDialog& dialog) {
        EXPECT_EQ(dialog.Controls().GetText(o::IDC_EDIT_OUT_SUFFIX), "out");
        EXPECT_EQ(dialog.Controls().GetText(o::IDC_EDIT_FILE_ADDON2), "b");
        In<QAbstractButton>(dialog, o::IDC_CHECK_DPI)->click();
        dialog.close();
    });
    EXPECT_FALSE(OpenOptions());
    EXPECT_EQ(answerer.texts, std::vector<std::string> {});
    EXPECT_EQ(General("CheckDpi"), "1");  // held in memory
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // Empty means that neither the start nor the changed DPI option left a file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace quillory
