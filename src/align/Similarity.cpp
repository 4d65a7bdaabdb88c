/*
 * Maps points between a scan and its page by a turn, a uniform scale and a shift. Apply is the
 * base of the rest: Inverse uses it to find its own shift, and the two measures at the end use it
 * to compare positions in page pixels.
 */
#include "align/Similarity.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace quillory::align {

namespace {

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

}  // namespace

Point Similarity::Apply(Point scan) const
{
    const double c = scale * std::cos(Radians(turnDegrees));
    const double s = scale * std::sin(Radians(turnDegrees));
    return {c * scan.x - s * scan.y + shiftX, s * scan.x + c * scan.y + shiftY};
}

Similarity Similarity::Inverse() const
{
    // The scale must not be zero. The shift starts at 0, so that Apply below only turns and
    // scales. With scale 2, no turn and shift (10, 4), origin is (5, 2) and the inverse shift (-5,
    // -2).
    Similarity inverse {1 / scale, -turnDegrees, 0, 0};
    const Point origin = inverse.Apply({shiftX, shiftY});
    inverse.shiftX = -origin.x;
    inverse.shiftY = -origin.y;
    return inverse;
}

Point CentreShift(const Similarity& transform, int width, int height, int pageWidth, int pageHeight)
{
    const Point centre = transform.Apply({(width - 1) / 2.0, (height - 1) / 2.0});
    return {centre.x - (pageWidth - 1) / 2.0, centre.y - (pageHeight - 1) / 2.0};
}

double CornerError(const Similarity& found, const Similarity& truth, int pageWidth, int pageHeight)
{
    const Similarity back = truth.Inverse();
    const double right = pageWidth - 1;
    const double bottom = pageHeight - 1;
    double sum = 0;
    // If found differs from truth by a shift of (3, 4) alone, each corner adds 25 and the result
    // is 5.
    for (const Point corner : {Point {0, 0}, Point {right, 0}, Point {0, bottom}, Point {right, bottom}}) {
        const Point there = found.Apply(back.Apply(corner));
        sum += (there.x - corner.x) * (there.x - corner.x) + (there.y - corner.y) * (there.y - corner.y);
    }
    return std::sqrt(sum / 4);
}

}  // namespace quillory::align
