/*
 * Turns dialog units into pixels for a given font, so that a form keeps its proportions when the
 * font changes: BaseUnitsOf measures the font, and the other functions scale by its result.
 */
#include "ui/DialogUnits.h"

#include <QFontMetrics>

namespace quillory {

namespace {

// Rounded like MulDiv.
int Scale(int units, int base, int divisor)
{
    int product = units * base;
    // Halves round away from zero: 7 units at base 6 give 42, and (42 + 2) / 4 = 11 for 10.5.
    return (product >= 0 ? product + divisor / 2 : product - divisor / 2) / divisor;
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    QFontMetrics metrics(font);
    int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the width per letter pair, rounding: 331 pixels give 331 / 26 = 12, then (12 + 1) / 2
    // = 6.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

int HorizontalPixels(int dialogUnits, const DialogBaseUnits& base)
{
    return Scale(dialogUnits, base.cx, 4);
}

int VerticalPixels(int dialogUnits, const DialogBaseUnits& base)
{
    return Scale(dialogUnits, base.cy, 8);
}

QRect PixelRect(int x, int y, int w, int h, const DialogBaseUnits& base)
{
    return {HorizontalPixels(x, base), VerticalPixels(y, base), HorizontalPixels(w, base), VerticalPixels(h, base)};
}

QSize PixelSize(int w, int h, const DialogBaseUnits& base)
{
    return {HorizontalPixels(w, base), VerticalPixels(h, base)};
}

}  // namespace quillory
