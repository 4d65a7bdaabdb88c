#pragma once

#include "i18n/KeptTexts.h"
#include "platform/FileDialogs.h"
#include "platform/UserPrompts.h"

#include <QPointer>
#include <QWidget>

namespace quillory {

class FolderBrowser;

// The file dialogs of the main window: Qt's open-file dialog for images and the DjVu target, our folder
// browser for folders. The browser's texts are the kept texts of the language in use when it opens; the
// outcomes of "Create new folder" are the core's, in that language; its messages go to `prompts`.
class QtFileDialogs : public FileDialogs {
public:
    QtFileDialogs(
        const LanguageTable& language, const KeptTexts& kept, UserPrompts& prompts, QWidget* parent = nullptr);

    std::optional<PickedFiles> OpenImageFiles(const std::string& filter, const std::string& startFolder) override;
    std::optional<std::string> OpenDjVuFile(const std::string& startFolder) override;
    std::optional<std::string> BrowseForFolder(const std::string& prompt, const std::string& startFolder) override;

private:
    void CreateFolder(FolderBrowser& browser, const std::string& selection);

    const LanguageTable& m_language;
    const KeptTexts& m_kept;
    UserPrompts& m_prompts;
    QPointer<QWidget> m_parent;
};

}  // namespace quillory
