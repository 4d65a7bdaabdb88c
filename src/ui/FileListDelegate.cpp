/*
 * Paints the file list's cells, shows their tooltips and runs their in-place editor, asking the
 * look callback afresh each time instead of keeping row state. Name cells draw the callback's text
 * after it has passed through the fit callback; the other column draws the model's display text.
 * An edit is not written to the model here: the typed text leaves through editEnded, and whoever
 * receives that signal has to apply it.
 */
#include "ui/FileListDelegate.h"

#include "djvu/ComponentNames.h"
#include "ui/MessageText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

namespace quillory {

namespace {

// Red 160, green and blue 0. The alpha byte can stay 0 because a QColor built from a QRgb is
// opaque.
constexpr QRgb kMarkedRowColour = 0xA00000;

}  // namespace

FileListDelegate::FileListDelegate(LookOf lookOf, Fit fit, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_lookOf(std::move(lookOf))
    , m_fit(std::move(fit))
{
}

// The save and restore pair keeps this cell's pen and font from leaking into the next one. With a
// margin of 3, a cell 120 pixels wide leaves 114 for its text.
void FileListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    bool selected = (option.state & QStyle::State_Selected) != 0;
    QPalette::ColorGroup group = (option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->fillRect(option.rect, option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
    const RowLook look = m_lookOf(index.row());
    // A row whose page Find pages did not find: italic, and dark red unless selected.
    const bool marked = !look.note.empty();
    painter->setPen(selected ? option.palette.color(group, QPalette::HighlightedText)
            : marked         ? QColor(kMarkedRowColour)
                             : option.palette.color(group, QPalette::Text));

    QFont font = option.font;
    font.setItalic(marked);
    QString text;
    QRect area = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    if (index.column() == 0) {
        if (look.bold)
            font.setWeight(QFont::Bold);
        // The font goes in with its italic and weight already set, so the text is measured as it
        // will be drawn.
        text = NameText(index.row(), area.width(), font);
    } else
        text = index.data(Qt::DisplayRole).toString();
    painter->setFont(font);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

// Sets bold itself, so a caller may pass the plain font and still get the text that paint draws.
QString FileListDelegate::NameText(int row, int width, QFont font) const
{
    const RowLook look = m_lookOf(row);
    if (look.bold)
        font.setWeight(QFont::Bold);
    QFontMetrics metrics(font);
    auto measure
        = [&metrics](const std::string& part) { return metrics.horizontalAdvance(QString::fromStdString(part)); };
    return QString::fromStdString(m_fit(EscapedText(look.text), width, measure));
}

bool FileListDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // A row without a path hides any tooltip still open. Otherwise the note, if there is one, goes
    // on a line below the path, and the tip lasts only while the mouse stays in the cell's
    // rectangle.
    const RowLook look = m_lookOf(index.row());
    if (look.path.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(),
            MessageText(look.note.empty() ? look.path : look.path + "\n" + look.note), view->viewport(), option.rect);
    return true;
}

QWidget* FileListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

void FileListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void FileListDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    QString text = static_cast<QLineEdit*>(editor)->text();
    int row = index.row();
    int column = index.column();
    // The lambda holds copies of row, column and text, since the editor and the index may be gone
    // when the event loop runs it. The const_cast is needed because invokeMethod takes a non-const
    // object.
    QMetaObject::invokeMethod(
        const_cast<FileListDelegate*>(this), [this, row, column, text] { emit editEnded(row, column, text); },
        Qt::QueuedConnection);
}

void FileListDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // From one pixel left of the cell, at least as wide and high as the cell.
    editor->setGeometry(option.rect.adjusted(-1, 0, 0, 0));
}

}  // namespace quillory
