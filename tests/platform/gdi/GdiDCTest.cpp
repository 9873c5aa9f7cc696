// The device context's drawing rules: pixel extents of lines and shapes, mix modes,
// clipping, text alignment and paths.
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

struct Canvas {
    QImage image{40, 30, QImage::Format_RGB32};
    DC dc{&image};
    Canvas() { image.fill(0xFFFFFFFF); }
    TColor at(int x, int y)
    {
        dc.Flush();
        return FromPixel(image.pixel(x, y));
    }
    int count(TColor c)
    {
        dc.Flush();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += FromPixel(image.pixel(x, y)) == c;
        return n;
    }
};

constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kWhite = RGBColor(255, 255, 255);

}  // namespace

TEST(GdiLines, LineLeavesItsLastPixelOut)
{
    struct Case {
        Point from, to;
        int pixels;
    } cases[] = {
        {{2, 5}, {12, 5}, 10},   // horizontal
        {{5, 2}, {5, 12}, 10},   // vertical
        {{12, 5}, {2, 5}, 10},   // drawn backwards
        {{2, 2}, {12, 12}, 10},  // diagonal
        {{3, 3}, {3, 3}, 0},     // zero length draws nothing
    };
    for (const auto& c : cases) {
        Canvas cv;
        cv.dc.SelectPen({PS_SOLID, 1, kRed});
        cv.dc.MoveTo(c.from.X, c.from.Y);
        cv.dc.LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(cv.count(kRed), c.pixels) << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y;
        if (c.pixels > 0) {
            EXPECT_EQ(cv.at(c.from.X, c.from.Y), kRed);
            EXPECT_EQ(cv.at(c.to.X, c.to.Y), kWhite);
        }
    }
}

TEST(GdiShapes, RectangleCoversLeftToRightMinusOne)
{
    Canvas cv;
    cv.dc.SelectPen({PS_SOLID, 1, kRed});
    cv.dc.SelectBrush({BS_SOLID, kBlue});
    cv.dc.Rectangle(5, 5, 15, 10);
    EXPECT_EQ(cv.at(5, 5), kRed);
    EXPECT_EQ(cv.at(14, 9), kRed);
    EXPECT_EQ(cv.at(15, 9), kWhite);
    EXPECT_EQ(cv.at(14, 10), kWhite);
    EXPECT_EQ(cv.at(10, 7), kBlue);
    EXPECT_EQ(cv.count(kRed) + cv.count(kBlue), 10 * 5);
}

TEST(GdiShapes, RectangleWithoutPenFillsOnePixelLess)
{
    Canvas cv;
    cv.dc.SelectPen({PS_NULL, 1, kRed});
    cv.dc.SelectBrush({BS_SOLID, kBlue});
    cv.dc.Rectangle(5, 5, 15, 10);
    EXPECT_EQ(cv.count(kBlue), 9 * 4);
    EXPECT_EQ(cv.at(13, 8), kBlue);
    EXPECT_EQ(cv.at(14, 8), kWhite);
}

TEST(GdiShapes, FillRectAndPatBltCoverTheWholeRectangle)
{
    Canvas cv;
    cv.dc.FillRect({2, 2, 6, 5}, {BS_SOLID, kBlue});
    EXPECT_EQ(cv.count(kBlue), 12);
    cv.dc.SelectBrush({BS_SOLID, kRed});
    cv.dc.PatBlt(10, 10, 3, 2, PATCOPY);
    EXPECT_EQ(cv.count(kRed), 6);
}
