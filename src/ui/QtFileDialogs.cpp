/*
 * Asks the user for files and folders through modal dialogs and hands the choice back as
 * std::string paths, with nullopt when nothing was chosen. Files come from Qt's own dialogs,
 * folders from FolderBrowser, which calls back into CreateFolder while it is still running. Each
 * dialog starts in the folder that OpeningFolder gives and belongs to the parent widget, or to
 * none once that widget is gone, since the QPointer is then null.
 */
#include "ui/QtFileDialogs.h"

#include "filelist/InputFilter.h"
#include "i18n/Mnemonics.h"
#include "ui/CNewFolderDialog.h"
#include "ui/FolderBrowser.h"
#include "window/FolderBrowserRules.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace quillory {

namespace {

// Caption and patterns separated by '|'; it goes through QtNameFilterOf before Qt sees it.
constexpr const char* kDjVuFilter = "DjVu files (*.djvu;*.djv)|*.djvu;*.djv;|";

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The last folder used, or the user's home folder when there is none (never the root that Qt would take).
std::string OpeningFolder(const std::string& startFolder)
{
    return BrowserOpeningFolder(startFolder, QDir::homePath().toStdString());
}

}  // namespace

QtFileDialogs::QtFileDialogs(
    const LanguageTable& language, const KeptTexts& kept, UserPrompts& prompts, QWidget* parent)
    : m_language(language)
    , m_kept(kept)
    , m_prompts(prompts)
    , m_parent(parent)
{
}

std::optional<PickedFiles> QtFileDialogs::OpenImageFiles(const std::string& filter, const std::string& startFolder)
{
    QStringList picked
        = QFileDialog::getOpenFileNames(m_parent, {}, Q(OpeningFolder(startFolder)), Q(QtNameFilterOf(filter)));
    if (picked.isEmpty())
        return std::nullopt;
    PickedFiles files;
    for (const QString& path : picked)
        files.paths.push_back(path.toStdString());
    // One file gives its own path, several give the folder of the first: /a/1.png alone stays
    // /a/1.png, but together with /a/2.png it becomes /a.
    files.firstEntry
        = picked.size() == 1 ? files.paths.front() : QFileInfo(picked.front()).absolutePath().toStdString();
    return files;
}

std::optional<std::string> QtFileDialogs::OpenDjVuFile(const std::string& startFolder)
{
    QString picked
        = QFileDialog::getOpenFileName(m_parent, {}, Q(OpeningFolder(startFolder)), Q(QtNameFilterOf(kDjVuFilter)));
    if (picked.isEmpty())
        return std::nullopt;
    return picked.toStdString();
}

std::optional<std::string> QtFileDialogs::BrowseForFolder(const std::string& prompt, const std::string& startFolder)
{
    FolderBrowser::Texts texts {m_kept.Get(texts::STRING_OPEN_FOLDER), prompt,
        m_kept.Get(texts::STRING_CREATE_NEW_FOLDER), m_kept.Get(texts::STRING_CANCEL)};
    // The callback runs inside Run below, so capturing this is enough: the browser does not
    // outlive this call.
    FolderBrowser browser(
        texts, [this](FolderBrowser& shown, const std::string& selection) { CreateFolder(shown, selection); },
        m_parent);
    SetMnemonics(browser.Controls(), kBrowserMnemonics, m_language.languageFilePath);
    std::optional<std::string> selection = browser.Run(OpeningFolder(startFolder));
    if (!selection)
        return std::nullopt;
    return ChosenFolderPath(*selection);
}

void QtFileDialogs::CreateFolder(FolderBrowser& browser, const std::string& selection)
{
    CNewFolderDialog ask(m_kept.Get(texts::STRING_NEW_FOLDER_NAME), m_kept.Get(texts::STRING_NEW_FOLDER),
        m_kept.Get(texts::STRING_CANCEL), &browser);
    // Stays empty when the question is cancelled; CreateNewFolder is called all the same and
    // decides the outcome.
    std::optional<std::string> name;
    if (ask.exec() == QDialog::Accepted)
        name = ask.Name();
    NewFolderOutcome outcome = CreateNewFolder(selection, name, m_language);
    if (!outcome.message.empty())
        m_prompts.ShowMessage(outcome.message);
    // A folder to select goes to SelectMade when there was no message, and to Select when one was
    // shown.
    if (!outcome.select.empty() && outcome.message.empty())
        browser.SelectMade(outcome.select);
    else if (!outcome.select.empty())
        browser.Select(outcome.select);
    if (outcome.close)
        browser.reject();
}

}  // namespace quillory
