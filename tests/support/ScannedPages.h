#pragma once

#include "align/Similarity.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace quillory::testing {

// ImageMagick's AffineProjection from the page to the scan of `scanToPage`, whose pixel centres lie at half
// coordinates.
inline std::string Projection(const align::Similarity& scanToPage)
{
    const align::Similarity back = scanToPage.Inverse();
    const align::Point origin = back.Apply({0, 0});
    const align::Point x = back.Apply({1, 0});
    const align::Point y = back.Apply({0, 1});
    const double sx = x.x - origin.x, rx = x.y - origin.y, ry = y.x - origin.x, sy = y.y - origin.y;
    char text[256];
    std::snprintf(text, sizeof text, "%.9f,%.9f,%.9f,%.9f,%.6f,%.6f", sx, rx, ry, sy, origin.x + 0.5 - 0.5 * (sx + ry),
        origin.y + 0.5 - 0.5 * (rx + sy));
    return text;
}

// Pages of A5 at 200 dpi in a folder: text in DejaVu fonts beside a photo-like plasma (page 0 with its text
// below the picture, page 1 above), each with its mask as cjb2 encodes it; and their scans under known
// transforms, as a scanner gives them.
class ScannedPages {
public:
    static constexpr int kWidth = 1166;
    static constexpr int kHeight = 1654;

    explicit ScannedPages(const TempFolder& folder)
        : m_folder(folder)
    {
    }

    std::string File(const std::string& name) const { return m_folder.str() + name; }
    std::string Mask(int page) const { return File("mask" + std::to_string(page) + ".pbm"); }
    std::string Clean(int page) const { return File("clean" + std::to_string(page) + ".png"); }

    // Makes page `page` (0 or 1): textN.png, maskN.pbm (through cjb2 and ddjvu) and cleanN.png.
    void MakePage(int page) const
    {
        const std::string n = std::to_string(page);
        const std::string fonts = "/usr/share/fonts/truetype/dejavu/";
        std::vector<std::string> text {"/usr/bin/convert", "-size", Size(), "xc:none", "-fill", "black", "-font",
            fonts + "DejaVuSerif.ttf", "-pointsize", "22"};
        for (int line = 0; line < 22; ++line) {
            std::string words;
            for (int word = 0; word < 9; ++word)
                words += std::string(1, char('a' + (page * 7 + line * 3 + word * 5) % 26)) + "ordinal"
                    + std::to_string(line * word + page) + " ";
            text.insert(text.end(),
                {"-annotate", "+120+" + std::to_string(page == 0 ? 760 + line * 34 : 120 + line * 34), words});
        }
        text.insert(text.end(),
            {"-font", fonts + "DejaVuSans-Bold.ttf", "-pointsize", "56", "-annotate",
                "+150+" + std::to_string(page == 0 ? 400 : 1300), "Plate " + n + " of the book",
                File("text" + n + ".png")});
        MustRun(text);
        MustRun({"/usr/bin/convert", File("text" + n + ".png"), "-background", "white", "-flatten", "-threshold", "50%",
            File("text" + n + ".pbm")});
        MustRun({"/usr/bin/cjb2", File("text" + n + ".pbm"), File("mask" + n + ".djvu")});
        MustRun({"/usr/bin/ddjvu", "-format=pbm", File("mask" + n + ".djvu"), Mask(page)});
        MustRun({"/usr/bin/convert", "-size", Size(), "xc:white", "(", "-size", "900x500", "-seed",
            std::to_string(page + 3), "plasma:tan-sienna", ")", "-geometry",
            "+130+" + std::to_string(page == 0 ? 200 : 1100), "-composite", File("text" + n + ".png"), "-composite",
            Clean(page)});
    }

    // Makes page `page` (2 or more): page 0's text, and so its mask, in pale yellow over a dark picture, as
    // white or yellow text over a photo is printed: cleanN.png.
    void MakeLightPage(int page) const
    {
        MustRun({"/usr/bin/convert", "-size", Size(), "xc:white", "(", "-size", "1010x1250", "-seed", "7",
            "plasma:black-navy", ")", "-geometry", "+80+330", "-composite", "(", File("text0.png"), "-fill", "#fff0a0",
            "-colorize", "100", ")", "-composite", Clean(page)});
    }

    // The similarity of `scale` and `turnDegrees` that puts a scan's centre (`shiftX`, `shiftY`) off the
    // page's, for a scan at `scanPerPage` of the page's resolution.
    static align::Similarity Transform(
        double scanPerPage, double scale, double turnDegrees, double shiftX, double shiftY)
    {
        align::Similarity truth {scale, turnDegrees, 0, 0};
        const align::Point centre = truth.Apply({(kWidth * scanPerPage - 1) / 2, (kHeight * scanPerPage - 1) / 2});
        truth.shiftX = (kWidth - 1) / 2.0 + shiftX - centre.x;
        truth.shiftY = (kHeight - 1) / 2.0 + shiftY - centre.y;
        return truth;
    }

    // Writes the file `name`: the scan of `page` under `scanToPage` at `scanPerPage` of the page's
    // resolution, blurred, noisy and saved as JPEG of quality 85.
    void Scan(int page, const align::Similarity& scanToPage, double scanPerPage, const std::string& name) const
    {
        const std::string size = std::to_string(std::lround(kWidth * scanPerPage)) + "x"
            + std::to_string(std::lround(kHeight * scanPerPage));
        MustRun({"/usr/bin/convert", Clean(page), "-virtual-pixel", "white", "-define",
            "distort:viewport=" + size + "+0+0", "-distort", "AffineProjection", Projection(scanToPage), "+repage",
            "-blur", "0x0.8", "-seed", "5", "-attenuate", "0.5", "+noise", "Gaussian", "-quality", "85", File(name)});
    }

    // Writes the file `name` as Scan does, for a scan in which the page's corners (top left, top right, bottom
    // left, bottom right; pixel centres on whole coordinates) lie at `corners`: a perspective.
    void ScanInPerspective(
        int page, const std::vector<align::Point>& corners, double scanPerPage, const std::string& name) const
    {
        const std::string size = std::to_string(std::lround(kWidth * scanPerPage)) + "x"
            + std::to_string(std::lround(kHeight * scanPerPage));
        const align::Point pageCorners[] = {{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}};
        std::string pairs;
        for (std::size_t i = 0; i < 4; ++i) {
            char text[128];
            std::snprintf(text, sizeof text, "%.4f,%.4f %.4f,%.4f ", pageCorners[i].x + 0.5, pageCorners[i].y + 0.5,
                corners[i].x + 0.5, corners[i].y + 0.5);
            pairs += text;
        }
        MustRun({"/usr/bin/convert", Clean(page), "-virtual-pixel", "white", "-define",
            "distort:viewport=" + size + "+0+0", "-distort", "Perspective", pairs, "+repage", "-blur", "0x0.8", "-seed",
            "5", "-attenuate", "0.5", "+noise", "Gaussian", "-quality", "85", File(name)});
    }

    // Writes the file `name` as Scan does, for the page's part `crop` (ImageMagick's WxH+X+Y, or the whole page
    // when empty) resized to `width` × `height` without keeping its aspect.
    void ScanResized(int page, const std::string& crop, int width, int height, const std::string& name) const
    {
        std::vector<std::string> command {"/usr/bin/convert", Clean(page)};
        if (!crop.empty())
            command.insert(command.end(), {"-crop", crop, "+repage"});
        command.insert(command.end(),
            {"-resize", std::to_string(width) + "x" + std::to_string(height) + "!", "-blur", "0x0.8", "-seed", "5",
                "-attenuate", "0.5", "+noise", "Gaussian", "-quality", "85", File(name)});
        MustRun(command);
    }

private:
    static std::string Size() { return std::to_string(kWidth) + "x" + std::to_string(kHeight); }

    static void MustRun(const std::vector<std::string>& command)
    {
        const ProgramRun run = RunProgram(command);
        ASSERT_EQ(run.exitCode, 0) << command[0] << ": " << run.err;
    }

    const TempFolder& m_folder;
};

}  // namespace quillory::testing
