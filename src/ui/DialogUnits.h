#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace quillory {

// The dialog base units of a font, in pixels, as Windows reckons them: the horizontal unit is the average
// width of the Latin letters, the vertical one the font's height. A dialog unit is cx/4 by cy/8 pixels.
struct DialogBaseUnits {
    int cx;
    int cy;
};

DialogBaseUnits BaseUnitsOf(const QFont& font);

int HorizontalPixels(int dialogUnits, const DialogBaseUnits& base);
int VerticalPixels(int dialogUnits, const DialogBaseUnits& base);
QRect PixelRect(int x, int y, int w, int h, const DialogBaseUnits& base);
QSize PixelSize(int w, int h, const DialogBaseUnits& base);

}  // namespace quillory
