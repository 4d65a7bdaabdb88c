#pragma once

#include "ui/FormGroupBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace quillory::testing {

// Each group box of `window` draws its frame's top line through its title, and every other control whose
// place lies inside the box starts below that line.
inline void ExpectControlsInsideTheFrames(QWidget& window)
{
    int boxes = 0;
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* box = dynamic_cast<FormGroupBox*>(child);
        if (box == nullptr)
            continue;
        ++boxes;
        SCOPED_TRACE(box->objectName().toStdString());
        const int line = box->y() + box->FrameTop();
        EXPECT_GT(box->FrameTop(), 0);
        for (QWidget* other : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (dynamic_cast<FormGroupBox*>(other) == nullptr && box->geometry().contains(other->geometry().center())) {
                EXPECT_GT(other->y(), line) << other->objectName().toStdString();
            }
        }
        // The line is drawn where FrameTop says, right of the title: above it, nothing is drawn.
        const QImage image = box->grab().toImage();
        const int x = box->width() - 8;
        const QRgb above = image.pixel(x, 0);
        EXPECT_NE(image.pixel(x, box->FrameTop()), above);
        EXPECT_NE(image.pixel(x, box->FrameTop()), image.pixel(x, box->FrameTop() + 4));
        EXPECT_EQ(image.pixel(x, box->FrameTop() - 2), above);
    }
    EXPECT_GT(boxes, 0);
}

}  // namespace quillory::testing
