#include "chart/series/Frames.h"

#include "chart/canvas/Bitmap.h"
#include "chart/engine/Chart.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RenderFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

namespace duz {
namespace {

TEST(Frames, WidthsAndRationalisedBands)
{
    TFramedBorder frame;
    EXPECT_FLOAT_EQ(frame.CalcWidth({0, 0, 200, 100}), 10);
    frame.SetWidth(25);
    EXPECT_FLOAT_EQ(frame.CalcWidth({0, 0, 40, 400}), 10);

    TCircularFrame circular;
    const struct {
        std::array<double, 3> In;
        std::array<double, 3> Out;
    } Cases[] = {
        {{25, 60, 15}, {25, 60, 15}},
        {{50, 50, 50}, {100.0 / 3, 100.0 / 3, 100.0 / 3}},
        {{10, 10, 30}, {20, 20, 60}},
    };
    for (const auto& c : Cases) {
        circular.FrameElementWidths = c.In;
        circular.RationaliseValues();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(circular.FrameElementWidths[k], c.Out[k], 1e-9);
    }

    TCircularFrame copy;
    circular.SetTotalAngle(270);
    circular.SetRotationAngle(30);
    circular.SetCircled(true);
    copy.Assign(&circular);
    EXPECT_EQ(copy.TotalAngle(), 270);
    EXPECT_EQ(copy.RotationAngle(), 30);
    EXPECT_TRUE(copy.Circled());
}

// A frame stored with the name of its series is read (the name skipped); frames are
// written without it.
TEST(Frames, StoredSeriesNameIsSkipped)
{
    TFramedBorder frame;
    frame.SetWidth(30);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        w.WritePropName(QStringLiteral("ParentSeries"));
        w.WriteIdent(QStringLiteral("Series1"));
        w.WritePropName(QStringLiteral("Width"));
        w.WriteInteger(30);
        w.WriteListEnd();
    }
    TFramedBorder read;
    charttest::ReadInto(&read, bytes);
    EXPECT_EQ(read.Width(), 30);
    EXPECT_FALSE(charttest::PropertiesOf(&frame).contains("ParentSeries"));
}

// What a frame keeps through a chart file: band sizes and colours, the shape flags, the
// circular frame's angles.
TEST(Frames, SettingsGoThroughTheFile)
{
    TCircularFrame frame;
    frame.InnerBrush()->SetSize(40);
    frame.OuterBrush()->SetColor(clBlue);
    frame.MiddleBrush()->SetBackColor(clLime);
    frame.SetCircled(false);
    frame.SetVisible(false);
    frame.SetWidth(7);
    frame.SetTotalAngle(270);
    frame.SetRotationAngle(30);
    TCircularFrame read;
    charttest::ReadInto(&read, charttest::PropertiesOf(&frame));
    EXPECT_FLOAT_EQ(read.InnerBrush()->Size(), 40);
    EXPECT_FLOAT_EQ(read.MiddleBrush()->Size(), 10) << "an unchanged size keeps its own default";
    EXPECT_EQ(read.OuterBrush()->Color(), clBlue);
    EXPECT_EQ(read.MiddleBrush()->BackColor(), clLime);
    EXPECT_FALSE(read.Circled());
    EXPECT_FALSE(read.Visible());
    EXPECT_EQ(read.Width(), 7);
    EXPECT_EQ(read.TotalAngle(), 270);
    EXPECT_EQ(read.RotationAngle(), 30);
}

// The settings a frame stores, in the order a chart file holds them; the bands have no
// outline, so there is no pen among them.
TEST(Frames, PublishedSettingsInTheirOrder)
{
    QStringList names;
    for (const TPropInfo& p : TFramedBorder::StaticClassInfo().Properties())
        if (p.Name != u"Pen")  // read from older files, never written (below)
            names << p.Name;
    EXPECT_EQ(names, (QStringList{"Brush", "Circled", "Emboss", "InnerBrush", "MiddleBrush", "OuterBrush", "Shadow",
                                  "Visible", "Width"}));

    TFramedBorder frame;
    frame.SetVisible(false);
    EXPECT_TRUE(charttest::PropertiesOf(&frame).contains("Visible")) << "hidden is written";
    TFramedBorder read;
    charttest::ReadInto(&read, charttest::PropertiesOf(&frame));
    EXPECT_FALSE(read.Visible());
    EXPECT_FALSE(charttest::PropertiesOf(&read).contains("Pen"));

    // A frame written with a pen (as files of earlier versions hold) is still read.
    TDuzCustomShapeBrushPen older;
    older.Pen()->SetColor(clRed);
    older.Pen()->SetWidth(3);
    TFramedBorder fromOlder;
    EXPECT_NO_THROW(charttest::ReadInto(&fromOlder, charttest::PropertiesOf(&older)));
    EXPECT_FALSE(charttest::PropertiesOf(&fromOlder).contains("Pen"));
}

TEST(Frames, BandsFillInwardsFromTheRectangle)
{
    charttest::EnsureChartEnvironment();
    TChart chart;
    chart.SetBounds(0, 0, 300, 200);
    chart.SetView3D(false);
    chart.Legend()->SetVisible(false);
    TFramedBorder frame;
    frame.SetParent(&chart);
    frame.OuterBrush()->SetColor(clRed);
    frame.MiddleBrush()->SetColor(TColor(0x00FF00));
    frame.InnerBrush()->SetColor(clBlue);
    frame.Brush()->SetStyle(bsClear);
    const TRect R{20, 20, 220, 120};  // frame width 10
    chart.OnAfterDraw = [&](TObject*) { frame.Draw(R); };
    std::unique_ptr<TBitmap> bmp(chart.DuzCreateBitmap(0xFFFFFF, chart.GetRectangle()));
    auto pixel = [&](int X, int Y) { return gdi::FromPixel(bmp->Image().pixel(X, Y)); };
    // Outer band (20 %) shrinks R by 2 before it is filled; the middle band (10 % of the
    // new width 9.6) by 1 more; the inner band (70 %) by 7 more; a clear inside stays.
    EXPECT_NE(pixel(21, 70), clRed);
    EXPECT_EQ(pixel(22, 70), clRed);
    EXPECT_EQ(pixel(25, 70), TColor(0x00FF00));
    EXPECT_EQ(pixel(29, 70), TColor(0x00FF00));
    EXPECT_EQ(pixel(31, 70), clBlue);
    EXPECT_EQ(pixel(100, 70), clBlue);
}

// A patterned band takes its own colour behind the pattern as well: no back colour shows.
TEST(Frames, PatternBandsFillWithTheirOwnColour)
{
    charttest::EnsureChartEnvironment();
    TChart chart;
    chart.SetBounds(0, 0, 300, 200);
    chart.SetView3D(false);
    chart.Legend()->SetVisible(false);
    TFramedBorder frame;
    frame.SetParent(&chart);
    frame.SetWidth(40);  // 40 px on a 100 px side: bands wide enough to hold the pattern
    frame.OuterBrush()->SetColor(clRed);
    frame.OuterBrush()->SetBackColor(TColor(0x00FF00));
    frame.OuterBrush()->SetStyle(bsCross);
    frame.MiddleBrush()->SetStyle(bsClear);
    frame.InnerBrush()->SetStyle(bsClear);
    frame.Brush()->SetStyle(bsClear);
    chart.OnAfterDraw = [&](TObject*) { frame.Draw({20, 20, 220, 120}); };
    std::unique_ptr<TBitmap> bmp(chart.DuzCreateBitmap(0xFFFFFF, chart.GetRectangle()));
    // The outer band (20 % of 40) starts 8 px in and fills the rest of the rectangle.
    int red = 0;
    for (int x = 30; x < 60; ++x)
        for (int y = 30; y < 60; ++y)
            red += gdi::FromPixel(bmp->Image().pixel(x, y)) == clRed;
    EXPECT_EQ(red, 30 * 30);
}

// Drawing a circular frame leaves its band widths scaled to a sum of 100.
TEST(Frames, CircularFrameDrawingRationalisesItsWidths)
{
    charttest::EnsureChartEnvironment();
    TChart chart;
    chart.SetBounds(0, 0, 300, 200);
    chart.SetView3D(false);
    chart.Legend()->SetVisible(false);
    TCircularFrame frame;
    frame.SetParent(&chart);
    frame.FrameElementWidths = {50, 50, 50};
    chart.OnAfterDraw = [&](TObject*) { frame.Draw({20, 20, 220, 120}); };
    std::unique_ptr<TBitmap> bmp(chart.DuzCreateBitmap(0xFFFFFF, chart.GetRectangle()));
    for (double v : frame.FrameElementWidths)
        EXPECT_NEAR(v, 100.0 / 3, 1e-9);
}

}  // namespace
}  // namespace duz
