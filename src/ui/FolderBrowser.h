#pragma once

#include "ui/QtControls.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace quillory {

// The folder browser: a prompt, the places (the home folder, the file-system root), the folder tree, a path
// field, OK, Cancel and "Create new folder". The selection is the folder last selected in the tree or typed
// (or pasted) into the path field; the field shows the selection, and the tree keeps it in view while it
// reads the folders above it.
class FolderBrowser : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD_FOLDER_BROWSER = 140;
    static constexpr int IDC_TREE_FOLDERS = 14145;
    static constexpr int IDC_STATIC_PROMPT = 14146;
    static constexpr int IDC_LIST_PLACES = 14147;
    static constexpr int IDC_EDIT_PATH = 14148;
    static constexpr int IDC_BUTTON_CREATE_FOLDER = 1000;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    struct Texts {
        std::string title;
        std::string prompt;
        std::string createFolder;
        std::string cancel;
    };
    // What "Create new folder" does (asks for the name, makes the folder); called with the folder to make it in:
    // the selection, or the parent of the folder made just before while that is still selected (NewFolderParent).
    using CreateFolder = std::function<void(FolderBrowser& browser, const std::string& selection)>;

    FolderBrowser(const Texts& texts, CreateFolder createFolder, QWidget* parent = nullptr);
    ~FolderBrowser() override;

    // Opens with `folder` selected; the selection when closed with OK, or nothing.
    std::optional<std::string> Run(const std::string& folder);

    // Selects a folder in the tree (it becomes the selection), shows it and gives the tree the focus.
    void Select(const std::string& folder);
    std::string Selection() const { return m_selection; }
    // Selects a folder that was just made, remembering it so that the next one is made beside it.
    void SelectMade(const std::string& folder);

    QtControls& Controls() { return *m_controls; }
    QTreeView& Tree() { return *m_tree; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeCustom(int id, QWidget* parent);
    void TakeTypedPath();
    // Expands the folders above `index` and scrolls its row to the middle of the tree.
    void KeepInView(const QModelIndex& index);

    // The folder to keep in view until the tree has read the folder that holds it.
    QString m_keepInView;
    QFileSystemModel* m_model;
    QTreeView* m_tree = nullptr;
    QListWidget* m_places = nullptr;
    std::unique_ptr<QtControls> m_controls;
    std::string m_selection;
    std::string m_lastMade;
};

}  // namespace quillory
