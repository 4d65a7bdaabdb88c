#include "ui/QtFileDialogs.h"

#include "filelist/InputFilter.h"

#include <QFileDialog>
#include <QFileInfo>

namespace quillory {

namespace {

constexpr const char* kDjVuFilter = "DjVu files (*.djvu;*.djv)|*.djvu;*.djv;|";

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

QtFileDialogs::QtFileDialogs(BrowserTexts texts, FolderBrowser::CreateFolder createFolder, QWidget* parent)
    : m_texts(std::move(texts))
    , m_createFolder(std::move(createFolder))
    , m_parent(parent)
{
}

std::optional<PickedFiles> QtFileDialogs::OpenImageFiles(const std::string& filter, const std::string& startFolder)
{
    QStringList picked = QFileDialog::getOpenFileNames(m_parent, {}, Q(startFolder), Q(QtNameFilterOf(filter)));
    if (picked.isEmpty())
        return std::nullopt;
    PickedFiles files;
    for (const QString& path : picked)
        files.paths.push_back(path.toStdString());
    files.firstEntry
        = picked.size() == 1 ? files.paths.front() : QFileInfo(picked.front()).absolutePath().toStdString();
    return files;
}

std::optional<std::string> QtFileDialogs::OpenDjVuFile(const std::string& startFolder)
{
    QString picked = QFileDialog::getOpenFileName(m_parent, {}, Q(startFolder), Q(QtNameFilterOf(kDjVuFilter)));
    if (picked.isEmpty())
        return std::nullopt;
    return picked.toStdString();
}

std::optional<std::string> QtFileDialogs::BrowseForFolder(const std::string& prompt, const std::string& startFolder)
{
    FolderBrowser browser(m_texts(prompt), m_createFolder, m_parent);
    return browser.Run(startFolder);
}

}  // namespace quillory
