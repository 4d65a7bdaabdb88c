#pragma once

namespace quillory::align {

struct Point {
    double x = 0;
    double y = 0;
};

// A turn, a uniform scale and a shift: page = scale * turned(scan) + shift, where a point turns about the
// origin by `turnDegrees` (clockwise on the page, whose y axis points down). Pixel centres lie on whole
// coordinates.
struct Similarity {
    double scale = 1;
    double turnDegrees = 0;
    double shiftX = 0;
    double shiftY = 0;

    Point Apply(Point scan) const;
    Similarity Inverse() const;
};

// Where `transform` puts the centre of a scan of width x height, less the centre of a page of pageWidth x
// pageHeight: the shift a reader understands, independent of the turn's origin.
Point CentreShift(const Similarity& transform, int width, int height, int pageWidth, int pageHeight);

// The RMS distance, in page pixels, between where `found` and `truth` put the four corners of the page's
// image in the scan (the page of pageWidth x pageHeight mapped back by `truth`).
double CornerError(const Similarity& found, const Similarity& truth, int pageWidth, int pageHeight);

}  // namespace quillory::align
