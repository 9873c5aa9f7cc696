// A graphics object that keeps its painter open between operations draws exactly what
// one that opens a painter for each operation draws, also when its state changes in
// between and when a device context paints on the same image.
#include "platform/gdi/GdiDC.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>

namespace gdi_plus_kept_test {
using namespace gdiplus;

namespace {
constexpr ARGB kRed = MakeARGB(255, 220, 20, 20);
constexpr ARGB kBlue = MakeARGB(160, 20, 40, 230);
constexpr ARGB kGreen = MakeARGB(255, 20, 180, 40);

// Draws a fixed sequence on an image through a graphics object and a device context.
QImage drawSequence(bool keep)
{
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(Qt::white);
    gdi::DC dc(&img);
    Graphics g(&img, [&dc] { dc.EndPainting(); });
    if (keep) {
        g.KeepPainter(true);
        dc.SetOtherPainter(g.PainterEnder());
    }
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.FillEllipse(SolidBrush(kRed), {5.3f, 4.1f, 50, 40});
    // The device context paints in between: its rectangle lies over the ellipse.
    gdi::LogBrush green;
    green.Color = 0x00FF00;
    dc.SelectBrush(green);
    dc.Rectangle(30, 20, 70, 50);
    g.FillRectangle(SolidBrush(kBlue), {40.5f, 30.5f, 30, 30});
    // Clip, replaced, intersected and reset between operations.
    g.SetClip(Rect{0, 0, 60, 90});
    g.FillEllipse(SolidBrush(kGreen), {45, 10, 40, 40});
    g.SetClip(Rect{50, 0, 70, 45}, CombineModeIntersect);
    g.DrawLine(Pen(kRed, 3), 0, 0, 119, 89);
    g.ResetClip();
    // Transform and smoothing changes.
    g.TranslateTransform(60, 50);
    g.RotateTransform(20);
    g.SetSmoothingMode(SmoothingModeHighSpeed);
    const PointF tri[] = {{0, 0}, {40, 5}, {10, 30}};
    g.FillPolygon(SolidBrush(kBlue), tri, 3);
    g.ResetTransform();
    // An image at half opacity, then a clear of a clipped strip that must not leak into
    // the next operation's composition mode.
    QImage stamp(10, 10, QImage::Format_ARGB32);
    stamp.fill(qRgba(0, 0, 0, 255));
    ImageAttributes half;
    half.SetAlphaScale(0.5f);
    g.DrawImage(stamp, {100, 5, 10, 10}, {0, 0, 10, 10}, &half);
    g.SetClip(Rect{0, 80, 120, 10});
    g.Clear(MakeARGB(255, 250, 250, 0));
    g.ResetClip();
    g.FillRectangle(SolidBrush(MakeARGB(128, 0, 0, 0)), {0, 75, 120, 10});
    // Pixels read through the device context see everything drawn so far.
    dc.Flush();
    return img;
}
}  // namespace

TEST(KeptPainter, DrawsWhatAPainterPerOperationDraws)
{
    const QImage perOperation = drawSequence(false);
    const QImage kept = drawSequence(true);
    EXPECT_TRUE(perOperation == kept);
    // The sequence reached the picture (a pixel of each of a few steps).
    EXPECT_EQ(kept.pixel(35, 25), qRgb(0, 255, 0) | 0xFF000000u);  // the device context's rectangle
    EXPECT_EQ(qRed(kept.pixel(5, 85)), 250);                      // the clear, under the half-black fill
}

TEST(KeptPainter, EndsWhenTheDeviceContextFlushesOrPaints)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    gdi::DC dc(&img);
    Graphics g(&img, [&dc] { dc.EndPainting(); });
    g.KeepPainter(true);
    dc.SetOtherPainter(g.PainterEnder());
    g.FillRectangle(SolidBrush(kRed), {0, 0, 10, 10});
    EXPECT_TRUE(img.paintingActive());
    dc.Flush();
    EXPECT_FALSE(img.paintingActive());
    g.FillRectangle(SolidBrush(kRed), {0, 0, 10, 10});
    dc.MoveTo(0, 15);
    dc.LineTo(19, 15);  // the context's own painter could not begin beside another
    dc.Flush();
    EXPECT_EQ(img.pixel(5, 15), 0xFF000000u);
    g.KeepPainter(false);
    g.FillRectangle(SolidBrush(kRed), {0, 0, 10, 10});
    EXPECT_FALSE(img.paintingActive());
}

TEST(KeptPainter, TheEnderOutlivesTheGraphics)
{
    QImage img(10, 10, QImage::Format_RGB32);
    std::function<void()> ender;
    {
        Graphics g(&img);
        g.KeepPainter(true);
        ender = g.PainterEnder();
        g.FillRectangle(SolidBrush(kRed), {0, 0, 5, 5});
    }
    EXPECT_FALSE(img.paintingActive());
    ender();  // nothing left to end, nothing touched
    EXPECT_EQ(img.pixel(2, 2), qRgb(220, 20, 20) | 0xFF000000u);
}

}  // namespace gdi_plus_kept_test
