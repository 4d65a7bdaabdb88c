#pragma once

#include "platform/FileDialogs.h"
#include "ui/FolderBrowser.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace quillory {

// The file dialogs of the main window: Qt's open-file dialog for images and the DjVu target, our folder
// browser for folders. The browser's texts are asked for each time it opens (they follow the language).
class QtFileDialogs : public FileDialogs {
public:
    using BrowserTexts = std::function<FolderBrowser::Texts(const std::string& prompt)>;

    QtFileDialogs(BrowserTexts texts, FolderBrowser::CreateFolder createFolder, QWidget* parent = nullptr);

    std::optional<PickedFiles> OpenImageFiles(const std::string& filter, const std::string& startFolder) override;
    std::optional<std::string> OpenDjVuFile(const std::string& startFolder) override;
    std::optional<std::string> BrowseForFolder(const std::string& prompt, const std::string& startFolder) override;

private:
    BrowserTexts m_texts;
    FolderBrowser::CreateFolder m_createFolder;
    QPointer<QWidget> m_parent;
};

}  // namespace quillory
