/*
 * Lets the user pick a folder from a tree, a short list of places or a typed path. The start
 * folder, a clicked place, a typed path and a newly made folder all go through Select, which sets
 * the tree's current index; the handler of that change then records the selection, fills the path
 * field and enables the buttons, just as it does for a click in the tree. Because the file-system
 * model loads folders in the background, the wanted path is also remembered and selected again as
 * rows arrive, until the user acts in the tree.
 */
#include "ui/FolderBrowser.h"

#include "window/FolderBrowserRules.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <array>

namespace quillory {

namespace {

using enum ControlKind;
using B = FolderBrowser;

// Positions and sizes are in dialog units, and the table's order is the tab order. The create
// button may widen from 80 to 130 units for a longer caption; it then ends at 137, short of the OK
// button at 149.
constexpr std::array kControls = {
    FormControl {B::IDC_STATIC_PROMPT, "IDC_STATIC_PROMPT", Label, "", 7, 6, 246, 10},
    FormControl {B::IDC_LIST_PLACES, "IDC_LIST_PLACES", Custom, "", 7, 20, 62, 160, kNoFlags, B::IDC_STATIC_PROMPT},
    FormControl {B::IDC_TREE_FOLDERS, "IDC_TREE_FOLDERS", Custom, "", 73, 20, 180, 160, kNoFlags, B::IDC_STATIC_PROMPT},
    FormControl {B::IDC_EDIT_PATH, "IDC_EDIT_PATH", Edit, "", 7, 185, 246, 12, kNoFlags, B::IDC_STATIC_PROMPT},
    FormControl {B::IDC_BUTTON_CREATE_FOLDER, "IDC_BUTTON_CREATE_FOLDER", PushButton, "Create new folder", 7, 203, 80,
        15, kNoFlags, 0, 130},
    FormControl {B::IDOK, "IDOK", PushButton, "OK", 149, 203, 50, 15, kDefaultButton},
    FormControl {B::IDCANCEL, "IDCANCEL", PushButton, "Cancel", 203, 203, 50, 15},
};

constexpr FormTemplate kForm {B::IDD_FOLDER_BROWSER, "Open Folder", 260, 224, kControls};

// Brings a path to one spelling so that paths can be compared as strings: "/a/b/" and "/a/./b"
// both become "/a/b".
QString Local(const std::string& path)
{
    return QDir::cleanPath(QString::fromStdString(path));
}

}  // namespace

FolderBrowser::FolderBrowser(const Texts& texts, CreateFolder createFolder, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags)
    , m_model(new QFileSystemModel(this))
{
    // Folders and drives only, without the "." and ".." entries; files never appear in the tree.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    // The model has to exist by now, because building the form calls MakeCustom, which attaches
    // the tree to it. The event filters are installed only after m_controls is set, since
    // eventFilter reads it.
    BuiltForm form
        = BuildForm(*this, kForm, [this](const FormControl& control, QWidget* p) { return MakeCustom(control.id, p); });
    m_controls = std::make_unique<QtControls>(*this, IDD_FOLDER_BROWSER, std::move(form));
    m_controls->SetText(IDD_FOLDER_BROWSER, texts.title);
    m_controls->SetText(IDC_STATIC_PROMPT, texts.prompt);
    m_controls->SetText(IDC_BUTTON_CREATE_FOLDER, texts.createFolder);
    m_controls->SetText(IDCANCEL, texts.cancel);
    // Until a folder is selected (a start folder that is gone selects none) there is nothing to choose or to
    // make a folder in.
    m_controls->Enable(IDOK, false);
    m_controls->Enable(IDC_BUTTON_CREATE_FOLDER, false);

    auto button = [this](int id) { return qobject_cast<QPushButton*>(m_controls->Widget(id)); };
    m_controls->Widget(IDC_EDIT_PATH)->installEventFilter(this);
    // The model reads and sorts the folders on a thread of its own: each time rows come or move, the selection
    // is brought back into view, and made again where the model's update took it away (a folder just made, which
    // the model's own reading may not know yet), until the user scrolls, clicks or types in the tree.
    auto keep = [this] {
        // The zero timer puts the work off until the model has finished the change it is
        // signalling. The path is tested again inside, as the user may have clicked or scrolled in
        // between, and it is looked up again because an index does not outlive the model's
        // changes.
        if (!m_keepInView.isEmpty())
            QTimer::singleShot(0, this, [this] {
                const QModelIndex kept = m_model->index(m_keepInView);
                if (m_keepInView.isEmpty() || !kept.isValid())
                    return;
                if (m_tree->currentIndex() != kept)
                    m_tree->setCurrentIndex(kept);
                KeepInView(kept);
            });
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, keep);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, keep);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, keep);
    for (QObject* tree : {static_cast<QObject*>(m_tree), static_cast<QObject*>(m_tree->viewport())})
        tree->installEventFilter(this);
    connect(button(IDOK), &QPushButton::clicked, this, [this] {
        // Takes over a path typed without Enter before the dialog closes, so that Run returns the
        // typed folder.
        TakeTypedPath();
        accept();
    });
    connect(button(IDCANCEL), &QPushButton::clicked, this, &QDialog::reject);
    connect(
        button(IDC_BUTTON_CREATE_FOLDER), &QPushButton::clicked, this, [this, createFolder = std::move(createFolder)] {
            // Reads the selection at the click, not when the dialog is built. The browser itself
            // is passed along so that the callback can report the new folder through SelectMade.
            createFolder(*this, NewFolderParent(m_selection, m_lastMade));
        });
}

FolderBrowser::~FolderBrowser() = default;

// Called by BuildForm for each Custom control of the table: the tree's id makes the tree, the
// other one the list of places.
QWidget* FolderBrowser::MakeCustom(int id, QWidget* parent)
{
    if (id == IDC_TREE_FOLDERS) {
        m_tree = new QTreeView(parent);
        m_tree->setModel(m_model);
        m_tree->setHeaderHidden(true);
        // Column 0 is the name; the model's further columns, such as size and date, are hidden.
        for (int column = 1; column < m_model->columnCount(); ++column)
            m_tree->hideColumn(column);
        m_tree->setRootIndex(m_model->index(QString()));
        // Connected after setModel, which gives the view a new selection model. An index without a
        // path, as when the current row vanishes, leaves the last selection standing.
        connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
            QString path = m_model->filePath(index);
            if (path.isEmpty())
                return;
            m_selection = path.toStdString();
            m_controls->SetText(IDC_EDIT_PATH, m_selection);
            m_controls->Enable(IDOK, true);
            m_controls->Enable(IDC_BUTTON_CREATE_FOLDER, true);
        });
        return m_tree;
    }
    m_places = new QListWidget(parent);
    QFileIconProvider icons;
    for (const QString& place : {QDir::homePath(), QDir::rootPath()}) {
        auto* item = new QListWidgetItem(icons.icon(QFileInfo(place)), QDir::toNativeSeparators(place), m_places);
        // The item's text has native separators for display, so the path that Select gets is kept
        // apart from it.
        item->setData(Qt::UserRole, place);
        item->setToolTip(place);
    }
    connect(m_places, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { Select(item->data(Qt::UserRole).toString().toStdString()); });
    return m_places;
}

// A folder the model cannot find changes nothing: selection, path field and focus stay as they
// were.
void FolderBrowser::Select(const std::string& folder)
{
    QModelIndex index = m_model->index(Local(folder));
    if (!index.isValid())
        return;
    m_tree->setCurrentIndex(index);
    // Kept as the model spells it, so that the later lookup finds the same folder. It is set
    // before the expand below, which can make the model load more rows.
    m_keepInView = m_model->filePath(index);
    KeepInView(index);
    m_tree->expand(index);
    m_tree->setFocus();
}

void FolderBrowser::SelectMade(const std::string& folder)
{
    Select(folder);
    // After "/a/New" is made in "/a", this is what lets the next folder go into "/a" too instead
    // of into "/a/New".
    m_lastMade = folder;
}

void FolderBrowser::KeepInView(const QModelIndex& index)
{
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_tree->expand(parent);
    m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// Enter in the path field goes to the typed folder and accepts it, as OK does; a path that is no folder is not
// accepted. The user's hand in the tree ends the keeping of the selection in view.
bool FolderBrowser::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((watched == m_tree || watched == m_tree->viewport())
        && (type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::KeyPress))
        m_keepInView.clear();
    if (watched == m_controls->Widget(IDC_EDIT_PATH) && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A folder that is found gets selected, which rewrites the field with the model's
            // path; the text read next therefore matches the selection. Text that names no folder
            // still differs, and the dialog stays open. An empty field accepts the current
            // selection.
            TakeTypedPath();
            const std::string typed = m_controls->GetText(IDC_EDIT_PATH);
            if (!m_selection.empty() && (typed.empty() || Local(typed) == Local(m_selection)))
                accept();
            // Swallows Enter in either case, so that it does not go on to press the default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Does nothing for an empty field, for another spelling of the current selection or for a path
// that is not an existing folder.
void FolderBrowser::TakeTypedPath()
{
    const std::string typed = m_controls->GetText(IDC_EDIT_PATH);
    if (!typed.empty() && Local(typed) != Local(m_selection) && QFileInfo(Local(typed)).isDir())
        Select(typed);
}

std::optional<std::string> FolderBrowser::Run(const std::string& folder)
{
    // Selected before exec so that the dialog opens with the folder in its path field; the timer
    // below fires once exec runs the event loop.
    Select(folder);
    // Once shown and laid out, the tree shows the selection.
    QTimer::singleShot(0, this, [this] { KeepInView(m_tree->currentIndex()); });
    if (exec() != Accepted || m_selection.empty())
        return std::nullopt;
    return m_selection;
}

}  // namespace quillory
