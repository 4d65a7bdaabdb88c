#pragma once

#include "window/FileListRows.h"

#include <QStyledItemDelegate>

#include <functional>
#include <string>

namespace quillory {

// Draws the rows of the file list and edits their cells. Each paint asks for the row's look: the name cell's
// text and whether the row is bold; the text is fitted to the cell by `fit` with the font it is drawn in.
class FileListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using LookOf = std::function<RowLook(int row)>;
    using Fit = std::function<std::string(const std::string& text, int width, const TextMeasure& measure)>;

    FileListDelegate(LookOf lookOf, Fit fit, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row's tooltip is its file's whole path.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    // The name cell's text as drawn in a cell of `width` pixels with `font` (bold for a bold row).
    QString NameText(int row, int width, QFont font) const;

    // Horizontal room between a cell's edge and its text.
    static constexpr int kTextMargin = 3;

signals:
    // An edit ended with OK (Enter or a click elsewhere); Esc ends none. Queued: the editor is gone by then.
    void editEnded(int row, int column, const QString& text) const;

private:
    LookOf m_lookOf;
    Fit m_fit;
};

}  // namespace quillory
