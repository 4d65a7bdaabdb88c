#include "ui/CMainDialog.h"

#include "app/ControlIds.h"
#include "app/XdgShell.h"
#include "convert/ConversionParameters.h"
#include "convert/ConversionRun.h"
#include "convert/CurrentRun.h"
#include "convert/SizeReport.h"
#include "convert/ViewPics.h"
#include "djvu/Insertion.h"
#include "djvu/TargetSelection.h"
#include "ui/BusyCursor.h"
#include "ui/COptionsDialog.h"
#include "ui/MainForm.h"
#include "window/CloseDuringRun.h"
#include "window/FileListRows.h"
#include "window/FindPagesCommand.h"
#include "window/ListCommands.h"
#include "window/MainWindowInit.h"
#include "window/WindowSize.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QTimer>

namespace quillory {

namespace {

using namespace ids;

constexpr int kPendingRetryMs = 250;

// The rows the first start shows whole: 4-digit rows with names of 30 characters and 4-digit pages.
constexpr int kFirstStartRow = 2000;
constexpr int kFirstStartNameLength = 30;
constexpr const char* kFirstStartPage = "2000";

QIcon ApplicationIcon()
{
    QIcon icon;
    // Each file is registered under its own pixel size, so Qt can pick the closest match for a
    // title bar or a task switcher instead of scaling one image.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillory-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

CMainDialog::CMainDialog(AppPaths paths, Ports ports, QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_system(ports.system)
    , m_matcher(ports.matcher ? ports.matcher : PageMatcher(MatchWithBook))
    , m_ownPrompts(this)
{
    setWindowIcon(ApplicationIcon());
    BuiltForm form = BuildForm(*this, kMainForm, [this](const FormControl&, QWidget* p) { return MakeList(p); });
    m_controls = std::make_unique<QtControls>(*this, IDD_MAIN_DIALOG, std::move(form));
    if (ports.shell == nullptr)
        m_ownShell = std::make_unique<XdgShell>();
    UserPrompts& prompts = ports.prompts != nullptr ? *ports.prompts : m_ownPrompts;
    // The runs' workers reach the controls and rows through these; on the interface thread they act at once.
    m_threadControls = std::make_unique<InterfaceThreadControls>(*m_controls);
    m_threadRows = std::make_unique<InterfaceThreadRows>(*m_list);
    m_state = std::make_unique<MainWindowState>(MainWindowState {std::move(paths), {}, {}, {}, *m_threadControls,
        *m_threadRows, prompts, ports.shell != nullptr ? *ports.shell : *m_ownShell, ports.progress});
    if (ports.dialogs == nullptr)
        m_ownDialogs = std::make_unique<QtFileDialogs>(m_state->language, m_state->kept, prompts, this);
    m_dialogs = ports.dialogs != nullptr ? ports.dialogs : m_ownDialogs.get();

    InitMainWindow(*m_state);
    DescribeSmallButtons();
    OpenAtRememberedSize();
    m_qtTranslations.Follow(m_state->language);
    ConnectCommands();
    ConnectList();
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
    // The close box during a run reaches closeEvent through this (its dialog blocks the window).
    m_blockedClose = std::make_unique<BlockedCloseFilter>(*this, [this] {
        if (m_state->progress.IsShowing())
            close();
    });
}

CMainDialog::~CMainDialog() = default;

void CMainDialog::TakeFiles(const std::vector<std::string>& paths)
{
    m_pendingFiles.insert(m_pendingFiles.end(), paths.begin(), paths.end());
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    TakePendingFiles();
}

void CMainDialog::TakePendingFiles()
{
    if (m_pendingFiles.empty())
        return;
    // The list does not change under a run, a question or the options: taken when they have closed.
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(kPendingRetryMs, this, &CMainDialog::TakePendingFiles);
        return;
    }
    const std::vector<std::string> files = std::move(m_pendingFiles);
    m_pendingFiles.clear();
    FillThenFindPages(
        *m_state, [this, &files] { OnDropFiles(*m_state, files); }, m_matcher);
}

void CMainDialog::OpenAtRememberedSize()
{
    std::optional<WindowSize> remembered = RememberedWindowSize(m_state->settings());
    if (!remembered) {
        OpenAtFirstStartSize();
        return;
    }
    QSize size = QSize(remembered->width, remembered->height).expandedTo(minimumSize());
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableSize()).expandedTo(minimumSize());
    resize(size);
}

// "+", "-" and "C" say what they do, in the language in use: a tooltip, and their name and description to a screen
// reader (which would otherwise read their captions).
void CMainDialog::DescribeSmallButtons()
{
    const std::pair<int, TextKey> tips[] = {{IDC_BUTTON_ADD, texts::STRING_TIP_ADD},
        {IDC_BUTTON_REMOVE, texts::STRING_TIP_REMOVE}, {IDC_BUTTON_CLEAR_CURRENT, texts::STRING_TIP_CLEAR_CURRENT}};
    for (const auto& [id, key] : tips) {
        QWidget* button = m_controls->Widget(id);
        const QString tip = QString::fromStdString(m_state->language.AddedText(key));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setAccessibleDescription(tip);
    }
}

void CMainDialog::OpenAtFirstStartSize()
{
    WindowSize screenSize;
    if (const QScreen* screen = this->screen())
        screenSize = {screen->availableSize().width(), screen->availableSize().height()};
    const WindowSize fitted = FirstStartWindowSize({width(), height()}, m_list->width(),
        m_list->WidthShowingWhole(kFirstStartRow, kFirstStartNameLength, kFirstStartPage), screenSize);
    resize(fitted.width, fitted.height);
}

void CMainDialog::resizeEvent(QResizeEvent* event)
{
    // Qt holds back the resize event of a hidden window until it is shown, so sizes set in the
    // constructor arrive here when m_controls already exists.
    m_controls->FitTo(event->size());
    QWidget::resizeEvent(event);
}

// Closes at once, but during a run only after the question and once the stopped run's dialog has gone; a run's
// worker that is still ending (opening its result) is waited for, under the wait cursor, as it uses the window's
// ports until it ends.
void CMainDialog::closeEvent(QCloseEvent* event)
{
    switch (OnCloseWindow(*m_state)) {
    case WindowClose::no:
        event->ignore();
        return;
    case WindowClose::afterRun:
        m_closeAfterRun = true;
        event->ignore();
        return;
    case WindowClose::now:
        break;
    }
    if (m_state->progress.IsWorkerEnding()) {
        BusyCursor busy;
        m_state->progress.WaitForWorker();
    }
    // A field still being typed in counts as left.
    OnSourceTyped(*m_state, m_system);
    OnDestTyped(*m_state);
    const QSize size = isMaximized() || isFullScreen() ? normalGeometry().size() : this->size();
    RememberWindowSize(m_state->settings(), {size.width(), size.height()});
    QWidget::closeEvent(event);
}

void CMainDialog::CloseIfAskedDuringRun()
{
    if (m_closeAfterRun) {
        m_closeAfterRun = false;
        close();
    }
}

// The pics may have changed meanwhile (a run of quillory-cli on the same program folder).
void CMainDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_state->progress.IsShowing()
        && !m_state->progress.IsWorkerEnding())
        UpdateSizeReport(*m_state);
    QWidget::changeEvent(event);
}

QWidget* CMainDialog::MakeList(QWidget* parent)
{
    // The first callback looks up m_state when it is called, not now: the state does not exist yet
    // while the form is being built. The parent widget owns the list, and m_list only points to
    // it.
    m_list = new CFileListCtrl([this](int row) { return RowLookOf(*m_state, row); },
        [](const std::string& text, int width, const TextMeasure& measure) { return FitText(text, width, measure); },
        parent);
    return m_list;
}

// The widget class is taken from the signal itself: &QAbstractButton::clicked gives
// QAbstractButton. The id must name a widget of that class, or the cast yields null and nothing is
// connected. Handlers take no arguments; Qt drops those the signal carries.
template <class Signal, class Handler> void CMainDialog::OnClick(int id, Signal signal, Handler handler)
{
    using Widget = typename QtPrivate::FunctionPointer<Signal>::Object;
    connect(qobject_cast<Widget*>(m_controls->Widget(id)), signal, this, handler);
}

// Every button, check box, radio button, combo box and slider of the form is connected here, and only here.
// Convert, Current, Insert in DjVu and Find pages wait in the progress dialog while their worker runs; View runs on
// the interface thread under the wait cursor.
void CMainDialog::ConnectCommands()
{
    MainWindowState& state = *m_state;
    auto clicked = &QAbstractButton::clicked;
    OnClick(IDC_BUTTON_OPEN_FILES, clicked, [this, &state] {
        FillThenFindPages(
            state, [this, &state] { OnOpenFiles(state, *m_dialogs); }, m_matcher);
    });
    OnClick(IDC_BUTTON_OPEN_FOLDER, clicked, [this, &state] {
        FillThenFindPages(
            state, [this, &state] { OnOpenFolder(state, *m_dialogs); }, m_matcher);
    });
    OnClick(IDC_BUTTON_ADD, clicked, [this, &state] {
        FillThenFindPages(
            state, [this, &state] { OnAddFiles(state, *m_dialogs); }, m_matcher);
    });
    OnClick(IDC_BUTTON_REMOVE, clicked, [&state] { OnRemoveFile(state); });
    OnClick(IDC_BUTTON_FIND_PAGES, clicked, [this, &state] {
        OnFindPages(state, m_matcher);
        CloseIfAskedDuringRun();
    });
    OnClick(IDC_CHECK_BSF, clicked, [&state] { OnBsfCheck(state); });
    OnClick(IDC_COMBO_BSF, &QComboBox::activated, [&state] { OnBsfSelect(state); });
    OnClick(IDC_CHECK_BG, clicked, [&state] { OnQualityCheck(state); });
    OnClick(IDC_SLIDER_BG, &QAbstractSlider::valueChanged, [&state] { OnQualitySlider(state); });
    OnClick(IDC_RADIO_ALL, clicked, [&state] { OnApplyToAll(state); });
    OnClick(IDC_RADIO_CURRENT, clicked, [&state] { OnApplyToCurrent(state); });
    OnClick(IDC_BUTTON_CLEAR_CURRENT, clicked, [&state] { OnClearPerFile(state); });
    OnClick(IDC_BUTTON_INPUT_DJVU, clicked, [this, &state] { OnSource(state, *m_dialogs, m_system); });
    OnClick(IDC_BUTTON_OUTPUT_DJVU, clicked, [this, &state] { OnDest(state, *m_dialogs); });
    OnClick(IDC_EDIT_INPUT_DJVU, &QLineEdit::editingFinished, [this, &state] { OnSourceTyped(state, m_system); });
    OnClick(IDC_EDIT_OUTPUT_DJVU, &QLineEdit::editingFinished, [&state] { OnDestTyped(state); });
    OnClick(IDC_BUTTON_HELP, clicked, [&state] { OnHelp(state); });
    OnClick(IDC_BUTTON_CONVERT, clicked, [this, &state] {
        OnConvert(state);
        CloseIfAskedDuringRun();
    });
    OnClick(IDC_BUTTON_CURRENT, clicked, [this, &state] {
        OnConvertCurrent(state);
        CloseIfAskedDuringRun();
    });
    OnClick(IDC_BUTTON_VIEW, clicked, [&state] {
        BusyCursor busy;
        ViewPics(state);
    });
    OnClick(IDC_BUTTON_INSERT_DJVU, clicked, [this, &state] {
        OnInsert(state);
        CloseIfAskedDuringRun();
    });
    OnClick(IDC_BUTTON_OPTIONS, clicked, [this, &state] {
        COptionsDialog(state, this).exec();
        m_qtTranslations.Follow(state.language);
        DescribeSmallButtons();
    });
}

void CMainDialog::ConnectList()
{
    MainWindowState& state = *m_state;
    connect(m_list, &CFileListCtrl::rowSelectedByUser, this, [&state] { FollowSelection(state); });
    connect(m_list, &CFileListCtrl::filesDropped, this, [this, &state](const std::vector<std::string>& items) {
        FillThenFindPages(
            state, [&state, &items] { OnDropFiles(state, items); }, m_matcher);
    });
    connect(m_list, &CFileListCtrl::editEnded, this,
        [&state](int row, int column, const QString& text) { OnEndCellEdit(state, row, column, text.toStdString()); });
}

}  // namespace quillory
