/*
 * Shows the file rows in a Qt table and turns the user's actions into signals. Rows and captions
 * live in the model; each change that may need a wider "#" column goes through WidenNumberColumn,
 * which remembers the greatest width and has FitColumns share out the visible width. Changes of
 * selection made by the program run inside AsProgram, whose flag keeps rowSelectedByUser silent.
 * Dragged data passes through LocalPaths, so that entering, moving and dropping accept the same
 * items.
 */
#include "ui/CFileListCtrl.h"

#include "filelist/ListRows.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

namespace quillory {

namespace {

// Runs `change` with the program, not the user, as the author of any selection change.
template <class Change> void AsProgram(bool& flag, Change change)
{
    // The earlier value is put back rather than false, so that a nested call does not end the
    // outer one's silence.
    bool was = flag;
    flag = true;
    change();
    flag = was;
}

}  // namespace

CFileListCtrl::CFileListCtrl(FileListDelegate::LookOf lookOf, FileListDelegate::Fit fit, QWidget* parent)
    : QTableView(parent)
    , m_delegate(std::move(lookOf), std::move(fit))
{
    // Must come before the connection to selectionModel() below, since setting a model gives the
    // view a new selection model.
    setModel(&m_model);
    setItemDelegate(&m_delegate);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(DoubleClicked | EditKeyPressed);
    setTabKeyNavigation(false);  // Tab and Shift+Tab go to the next and the previous control
    setShowGrid(false);
    setWordWrap(false);
    setAcceptDrops(true);
    setDragDropMode(DropOnly);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);  // "#" is as narrow as its numbers
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->hide();  // shown with the columns

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_programChangesSelection)
            emit rowSelectedByUser();
    });
    connect(&m_delegate, &FileListDelegate::editEnded, this, &CFileListCtrl::editEnded);
}

void CFileListCtrl::ClearRows()
{
    AsProgram(m_programChangesSelection, [this] { m_model.Clear(); });
    // WidenNumberColumn only ever widens, so the width starts again from 0 here; the empty text
    // then leaves room for the caption.
    m_numberWidth = 0;
    WidenNumberColumn({});
}

void CFileListCtrl::AddRow(const std::string& label, const std::string& numberText)
{
    AsProgram(m_programChangesSelection, [&] { m_model.Append(label, numberText); });
    WidenNumberColumn(numberText);
}

void CFileListCtrl::SelectRow(int row)
{
    AsProgram(m_programChangesSelection, [&] {
        // A row out of range, such as -1, clears the selection.
        if (row < 0 || row >= m_model.Count()) {
            selectionModel()->clearSelection();
            return;
        }
        QModelIndex index = m_model.index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    });
}

int CFileListCtrl::GetCurrentRow() const
{
    // Reads the selection and not the current index, which can stay on a row after the selection
    // is cleared.
    QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

std::string CFileListCtrl::GetNumberText(int row) const
{
    return row >= 0 && row < m_model.Count() ? m_model.NumberText(row) : std::string();
}

void CFileListCtrl::RedrawRow(int row)
{
    // Both cells are joined into one area, so that the row is redrawn whole; a row out of range is
    // ignored.
    if (row >= 0 && row < m_model.Count())
        viewport()->update(visualRect(m_model.index(row, 0)) | visualRect(m_model.index(row, 1)));
}

void CFileListCtrl::RedrawAll()
{
    viewport()->update();
}

void CFileListCtrl::SetColumnCaption(int column, const std::string& text)
{
    m_model.SetCaption(column, text);
    // Only the caption of "#" counts towards the remembered width; a shorter one does not narrow
    // the column.
    if (column == 1)
        WidenNumberColumn({});
}

void CFileListCtrl::CreateColumns(const std::string& caption0, const std::string& caption1)
{
    m_model.SetCaptions(caption0, caption1);
    horizontalHeader()->show();
    m_hasColumns = true;
    // The first call may find the width already reached by rows added earlier and return without
    // fitting, so FitColumns is called on its own as well.
    WidenNumberColumn({});
    FitColumns();
}

int CFileListCtrl::NumberWidth(const std::string& text) const
{
    return fontMetrics().horizontalAdvance(QString::fromStdString(text)) + 2 * FileListDelegate::kTextMargin + 2;
}

int CFileListCtrl::WidthShowingWhole(int rowNumber, int nameLength, const std::string& numberText) const
{
    // Bold is measured because it is the wider case a row can have.
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics metrics(bold);
    int widest = 0;
    // Each character of the name is counted as the widest one, which gives an upper bound: 20
    // characters with a widest of 9 pixels take 180, whatever the letters.
    for (QChar c : QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789_-."))
        widest = std::max(widest, metrics.horizontalAdvance(c));
    // `rowNumber` counts from 1 and RowLabel is given the index from 0; the empty name leaves just
    // the label's own part to measure.
    const int name = metrics.horizontalAdvance(QString::fromStdString(RowLabel(rowNumber - 1, "")))
        + nameLength * widest + 2 * FileListDelegate::kTextMargin;
    const int number = std::max(NumberWidth(numberText), CaptionWidth());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return name + number + scrollBar + 2 * frameWidth();
}

int CFileListCtrl::CaptionWidth() const
{
    const QString caption = m_model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    return horizontalHeader()->fontMetrics().horizontalAdvance(caption)
        + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 2;
}

void CFileListCtrl::WidenNumberColumn(const std::string& text)
{
    // With a column of 40 pixels, a text that needs 32 changes nothing and one that needs 48
    // widens it to 48.
    const int width = std::max(NumberWidth(text), CaptionWidth());
    if (width <= m_numberWidth)
        return;
    m_numberWidth = width;
    FitColumns();
}

void CFileListCtrl::FitColumns()
{
    // Before CreateColumns there is nothing to fit; the width stays in m_numberWidth until then.
    if (!m_hasColumns)
        return;
    // The viewport follows the control's size only once laid out; the frame is fixed from the start.
    int visible = contentsRect().width();
    // contentsRect() still includes the strip that a visible scroll bar covers, so its width is
    // taken off.
    if (verticalScrollBar()->isVisible())
        visible -= verticalScrollBar()->width();
    ColumnWidths widths = ListColumnWidths(visible, m_numberWidth);
    setColumnWidth(0, widths.name);
    setColumnWidth(1, widths.number);
}

bool CFileListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        FitColumns();  // the control's size changed, or a vertical scroll bar came or went
    return QTableView::viewportEvent(event);
}

void CFileListCtrl::SetNumberText(int row, const std::string& text)
{
    m_model.SetNumberText(row, text);
    WidenNumberColumn(text);
}

bool CFileListCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // SelectRow makes the cell in column 0 current, so the key would otherwise open the name. A
    // double click is not redirected and edits the cell it hits.
    if (trigger == EditKeyPressed && index.isValid() && index.column() == 0)
        return QTableView::edit(index.siblingAtColumn(1), trigger, event);
    return QTableView::edit(index, trigger, event);
}

QModelIndex CFileListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    switch (action) {
    case MoveHome:
    case MoveEnd:
        // Without Control, Qt's table moves Home and End along the row instead of between rows.
        return QTableView::moveCursor(action, modifiers | Qt::ControlModifier);  // the first or last row
    case MoveLeft:
    case MoveRight:
        return current;
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void CFileListCtrl::Deselect(int row)
{
    if (row < 0 || row >= m_model.Count())
        return;
    AsProgram(m_programChangesSelection, [&] {
        // Only this row is taken out, so a selection elsewhere stays as it is.
        selectionModel()->select(m_model.index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        // The current index is separate from the selection and would keep the row as the
        // keyboard's place; NoUpdate clears it without touching the selection.
        if (selectionModel()->currentIndex().row() == row)
            selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    });
}

std::vector<std::string> CFileListCtrl::LocalPaths(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    // From the path's percent-encoded form: toLocalFile would turn a byte that is not UTF-8 into U+FFFD.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    return paths;
}

void CFileListCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    // One local file is enough to accept the drag; items that are not local are left out of the
    // paths.
    if (LocalPaths(event->mimeData()).empty())
        return event->ignore();
    event->acceptProposedAction();
}

void CFileListCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    if (LocalPaths(event->mimeData()).empty())
        return event->ignore();
    event->acceptProposedAction();
}

void CFileListCtrl::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths = LocalPaths(event->mimeData());
    if (paths.empty())
        return event->ignore();
    // Accepted before the signal, so that the event is settled whatever the connected slots do.
    event->acceptProposedAction();
    emit filesDropped(paths);
}

}  // namespace quillory
