#include "ui/FormGroupBox.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

namespace quillory {

namespace {

// The title's place: where the style puts it, moved in from the left edge so that the frame's corner shows.
QRect TitleRect(const QGroupBox& box, const QStyleOptionGroupBox& option)
{
    const QRect title = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    return title.translated(std::max(0, box.fontMetrics().averageCharWidth() - title.left()), 0);
}

// How far below the top of its rectangle the style draws a group box's frame (some styles leave room for a
// title above it there): the first drawn row of the frame's middle column.
int DrawnFrameOffset(const QGroupBox& box, QStyleOptionFrame frame)
{
    QImage probe(box.size(), QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    frame.rect = probe.rect();
    {
        QPainter painter(&probe);
        box.style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, &box);
    }
    const int x = probe.width() / 2;
    for (int y = 0; y < probe.height(); ++y)
        if (qAlpha(probe.pixel(x, y)) != 0)
            return y;
    return 0;
}

}  // namespace

int FormGroupBox::FrameTop() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return title().isEmpty() ? 0 : TitleRect(*this, option).center().y();
}

void FormGroupBox::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect title = TitleRect(*this, option);

    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(option);
    frame.features = option.features;
    frame.lineWidth = option.lineWidth;
    frame.midLineWidth = option.midLineWidth;
    frame.rect = rect().adjusted(0, FrameTop() - DrawnFrameOffset(*this, frame), 0, 0);
    painter.save();
    if (!this->title().isEmpty())  // the line stops short of the title on either side
        painter.setClipRegion(QRegion(rect()).subtracted(title.adjusted(-2, 0, 2, 0)));
    painter.drawPrimitive(QStyle::PE_FrameGroupBox, frame);
    painter.restore();
    if (!this->title().isEmpty())
        painter.drawItemText(title, Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
            this->title(), QPalette::WindowText);
}

}  // namespace quillory
