#include "ui/CProgressDialog.h"

#include "ui/DialogUnits.h"
#include "ui/InterfaceThread.h"
#include "ui/WarningListDelegate.h"
#include "ui/WarningListModel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <array>
#include <system_error>

namespace quillory {

namespace {

using enum ControlKind;
using D = CProgressDialog;

constexpr std::array kControls = {
    // Room for a status of two lines (a stop's result and what it wrote) below the title bar.
    FormControl {D::IDC_STATIC_STATUS, "IDC_STATIC_STATUS", Label, "Processing is in progress...", 7, 6, 171, 18,
        kNoFlags, 0, 283},
    FormControl {
        D::IDC_PROGRESS_BAR, "IDC_PROGRESS_BAR", ProgressBar, "", 7, 27, 283, 12, kNoFlags, D::IDC_STATIC_STATUS},
    FormControl {D::IDC_BUTTON_PROGRESS, "IDC_BUTTON_PROGRESS", PushButton, "Cancel", 118, 55, 61, 16},
    FormControl {D::IDC_STATIC_PAGES, "IDC_STATIC_PAGES", Label, "Processed pages:  ", 7, 42, 171, 8, kNoFlags, 0, 283},
};

constexpr FormTemplate kForm {D::IDD_DIALOG_PROGRESS, "Progress", 297, 78, kControls};

// The list of warnings, in dialog units: its top (below the count line), height, and the gap above the button.
constexpr int kListTop = 53;
constexpr int kListHeight = 100;
constexpr int kListGap = 4;

// The window the dialog is shown over: the active one, else the first visible window of the program.
const QWidget* OwnerWindow(const QWidget& dialog)
{
    if (const QWidget* active = QApplication::activeWindow(); active != nullptr && active != &dialog)
        return active;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &dialog && window->isVisible())
            return window;
    return nullptr;
}

}  // namespace

// The widgets of one showing as the protocol sees them. A call from the worker is queued to the interface
// thread behind the worker's earlier calls; once the showing is over, calls still on their way are dropped.
class ProgressShowing : public ProgressView, public std::enable_shared_from_this<ProgressShowing> {
public:
    explicit ProgressShowing(CProgressDialog& dialog)
        : m_dialog(&dialog)
    {
    }

    // Interface thread: the dialog has closed.
    void End() { m_dialog = nullptr; }

    void SetRange(int total) override
    {
        // Qt draws a bar of range 0 to 0 as busy; a run of no units shows an empty bar instead.
        Update([total](QtControls& controls) {
            controls.SetSliderRange(D::IDC_PROGRESS_BAR, 0, std::max(total, 1));
            controls.SetSliderPosition(D::IDC_PROGRESS_BAR, 0);
        });
    }
    void SetBarPosition(int position) override
    {
        Update([position](QtControls& controls) { controls.SetSliderPosition(D::IDC_PROGRESS_BAR, position); });
    }
    void SetPagesText(const std::string& text) override { SetText(D::IDC_STATIC_PAGES, text); }
    void SetStatusText(const std::string& text) override { SetText(D::IDC_STATIC_STATUS, text); }
    void SetButtonText(const std::string& text) override { SetText(D::IDC_BUTTON_PROGRESS, text); }
    void SetCaption(const std::string& text) override { SetText(D::IDD_DIALOG_PROGRESS, text); }
    void AddWarning(const std::string& line) override
    {
        Update([this, line](QtControls&) { m_dialog->AddWarning(line); });
    }
    void Close() override
    {
        Update([this](QtControls&) { m_dialog->done(QDialog::Accepted); });
    }

    ProgressProtocol protocol {*this};

private:
    void SetText(int id, const std::string& text)
    {
        Update([id, text](QtControls& controls) { controls.SetText(id, text); });
    }

    void Update(std::function<void(QtControls&)> update)
    {
        // A text set places its control as the form does: the status's lines are fitted again after each.
        auto apply = [this, update = std::move(update)] {
            if (m_dialog == nullptr)
                return;
            update(m_dialog->Controls());
            m_dialog->PlaceControls();
        };
        if (IsInterfaceThread())
            apply();
        else
            PostToInterfaceThread([self = shared_from_this(), apply = std::move(apply)] { apply(); });
    }

    CProgressDialog* m_dialog;  // read and written on the interface thread only
};

CProgressDialog::CProgressDialog(QWidget* parent)
    // A close box (it asks the window to close during a run) and no maximise box.
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , m_controls(std::make_unique<QtControls>(*this, IDD_DIALOG_PROGRESS, BuildForm(*this, kForm)))
{
    setModal(true);
    qobject_cast<QProgressBar*>(m_controls->Widget(IDC_PROGRESS_BAR))->setTextVisible(false);
    // A result of several lines (a stop and where its pages went) pushes what lies below the status down.
    auto* status = qobject_cast<QLabel*>(m_controls->Widget(IDC_STATIC_STATUS));
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_statusPlace = QRect(status->pos(), QSize(m_controls->Widget(IDC_PROGRESS_BAR)->width(), status->height()));
    m_formSize = size();
    for (int id : {IDC_PROGRESS_BAR, IDC_STATIC_PAGES, IDC_BUTTON_PROGRESS})
        m_belowStatus.emplace_back(id, m_controls->Widget(id)->pos());
    m_warnings = new WarningListModel(this);
    auto* list = new QListView(this);
    list->setObjectName("IDC_LIST_WARNINGS");
    list->setModel(m_warnings);
    m_warningSizes = new WarningListDelegate(list);
    list->setItemDelegate(m_warningSizes);
    list->setWordWrap(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setAlternatingRowColors(true);  // where one scan's lines end
    list->hide();
    // The list follows the new lines until the user scrolls away from its end, and again once back there.
    QScrollBar* bar = list->verticalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, this,
        [this, bar](int) { m_followWarnings = bar->sliderPosition() >= bar->maximum(); });
    m_warningList = list;
    // The button comes first in the tab order: Enter and Space keep pressing it while lines come in.
    setTabOrder(m_controls->Widget(IDC_BUTTON_PROGRESS), list);
    connect(qobject_cast<QPushButton*>(m_controls->Widget(IDC_BUTTON_PROGRESS)), &QPushButton::clicked, this, [this] {
        if (m_showing)
            m_showing->protocol.OnButton();
    });
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, &CProgressDialog::closeRequested);
}

bool CProgressDialog::IsRunning() const
{
    return m_showing && m_showing->protocol.IsRunning();
}

void CProgressDialog::StopAndDismiss()
{
    if (m_showing)
        m_showing->protocol.StopAndDismiss();
}

void CProgressDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_showing)
        return;
    if (m_showing->protocol.IsRunning())
        emit closeRequested();
    else
        m_showing->protocol.OnButton();  // the result is shown: the close box is OK
}

void CProgressDialog::AddWarning(const std::string& line)
{
    auto* list = qobject_cast<QListView*>(m_warningList);
    m_warnings->Append(line);
    if (list->isHidden()) {
        list->show();
        PlaceControls();
    }
    if (m_followWarnings)
        list->scrollToBottom();
}

void CProgressDialog::PlaceControls()
{
    // The status spans the bar's width, whatever width its longest line would take.
    auto* status = qobject_cast<QLabel*>(m_controls->Widget(IDC_STATIC_STATUS));
    const QRect text = status->fontMetrics().boundingRect(
        QRect(0, 0, m_statusPlace.width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, status->text());
    const int grown = std::max(text.height(), m_statusPlace.height()) - m_statusPlace.height();
    status->setGeometry(m_statusPlace.adjusted(0, 0, 0, grown));
    const DialogBaseUnits units = BaseUnitsOf(font());
    const int listRoom = m_warningList->isHidden() ? 0 : VerticalPixels(kListHeight + kListGap, units);
    for (const auto& [id, place] : m_belowStatus)
        m_controls->Widget(id)->move(place.x(), place.y() + grown + (id == IDC_BUTTON_PROGRESS ? listRoom : 0));
    m_warningList->setGeometry(m_statusPlace.x(), VerticalPixels(kListTop, units) + grown, m_statusPlace.width(),
        VerticalPixels(kListHeight, units));
    setFixedSize(m_formSize.width(), m_formSize.height() + grown + listRoom);
}

CProgressDialog::~CProgressDialog()
{
    WaitForWorker();
}

void CProgressDialog::WaitForWorker()
{
    if (!m_worker.joinable())
        return;
    while (!m_workerEnded->load())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    m_worker.join();
}

void CProgressDialog::Run(const ProgressSetup& setup, std::function<void(ProgressWorkerSide&)> work)
{
    WaitForWorker();
    m_warnings->Clear();
    m_warningSizes->Forget();
    m_warningList->hide();
    m_followWarnings = true;
    PlaceControls();
    auto showing = std::make_shared<ProgressShowing>(*this);  // queued updates hold it too
    showing->protocol.Prepare(setup);
    m_showing = showing;
    m_workerEnded = std::make_shared<std::atomic<bool>>(false);
    std::string noWorker;
    try {
        m_worker = std::thread([showing, work = std::move(work), ended = m_workerEnded] {
            showing->protocol.WaitForInitialisation();
            RunWorkerBody(showing->protocol, showing->protocol, work);  // an error is the run's message
            ended->store(true);
            PostToInterfaceThread([] {});  // wakes WaitForWorker
        });
    } catch (const std::system_error& error) {
        noWorker = error.what();
        m_workerEnded->store(true);
    }
    showing->protocol.OnInitDialog();
    if (!noWorker.empty())
        showing->protocol.FailRun(noWorker);  // the run fails before its work, and OK closes the dialog
    if (const QWidget* owner = OwnerWindow(*this)) {
        // Its transient parent keeps it above the window under every window manager, boxes coming and going.
        winId();
        if (QWindow* ownerWindow = owner->windowHandle())
            windowHandle()->setTransientParent(ownerWindow);
        move(owner->frameGeometry().center() - rect().center());
    }
    m_controls->Widget(IDC_BUTTON_PROGRESS)->setFocus();
    exec();
    showing->End();
    m_showing.reset();
}

}  // namespace quillory
