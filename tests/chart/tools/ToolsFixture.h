// A 2D chart shown by a headless paint control: tests paint it into an image as the
// window would, send mouse and key events and read the window picture.
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/Legend.h"
#include "chart/engine/Walls.h"
#include "chart/engine/PanelHost.h"
#include "chart/io/DuzStore.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeries.h"
#include "chart/support/RenderFixture.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/Form.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace duz::toolstest {

// The chart library's registries with this library's tools (idempotent).
inline void StartToolsLibrary()
{
    charttest::EnsureChartEnvironment();
    static const bool started = [] {
        RegisterDuzEngine();
        RegisterDuzSeriesLibrary();
        return true;
    }();
    (void)started;
    RegisterDuzToolsLibrary();
}

// A value of a number, switch, choice or colour property other than Old (the tests that
// change every setting of an object and check it comes back).
inline std::int64_t OtherOrdinal(const TPropInfo& P, std::int64_t Old)
{
    if (P.Kind == TPropKind::Boolean)
        return !Old;
    if (P.Kind == TPropKind::Enum)
        return (Old + 1) % P.EnumType->Count();
    if (P.Kind == TPropKind::Color)
        return Old == 0x123456 ? 0x654321 : 0x123456;
    return Old + 1;
}

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartToolsLibrary();
        ResetApplication();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
        host = std::make_unique<TDuzPanelHost>(chart.get(), nullptr);
    }
    void TearDown() override
    {
        host.reset();
        chart.reset();
    }

    // A line series with the values at X = 0, 1, 2, …
    TLineSeries* AddLine(std::initializer_list<double> Values)
    {
        auto* s = new TLineSeries(chart.get());
        s->SetParentChart(chart.get());
        s->SetSeriesColor(0x00FF00);
        for (double v : Values)
            s->Add(v);
        return s;
    }

    // The plain device canvas (no antialiasing): drawn pixels keep their exact colours.
    void PlainCanvas() { chart->SetInternalCanvas(new TDuzCanvas3D); }
    // The plain canvas on a white chart and back wall.
    void PlainWhiteChart()
    {
        PlainCanvas();
        chart->SetColor(0xFFFFFF);
        chart->BackWall()->SetColor(0xFFFFFF);
    }

    // Paints the chart as the window does and returns what the window shows.
    QImage Paint()
    {
        QImage image(chart->Width(), chart->Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        chart->Paint(&p);
        return image;
    }

    // The window picture between paints (where XOR drawing goes).
    TColor ScreenPixel(int X, int Y) const
    {
        return gdi::FromPixel(chart->ScreenBitmap()->Image().pixel(X, Y));
    }
    static TColor Pixel(const QImage& Image, int X, int Y) { return gdi::FromPixel(Image.pixel(X, Y)); }

    void Down(int X, int Y, TDuzMouseButton B = dmbLeft, TDuzShiftState S = 0) { chart->MouseDown(B, S, X, Y); }
    void Move(int X, int Y, TDuzShiftState S = 0) { chart->MouseMove(S, X, Y); }
    void Up(int X, int Y, TDuzMouseButton B = dmbLeft) { chart->MouseUp(B, 0, X, Y); }

    // The chart written to a chart file and read back into a new chart of the same size.
    std::unique_ptr<TChart> Reloaded()
    {
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            SaveChartToStream(chart.get(), buffer, true, false);
        }
        auto loaded = std::make_unique<TChart>();
        loaded->SetBounds(chart->Left(), chart->Top(), chart->Width(), chart->Height());
        LoadChartFromBytes(loaded.get(), bytes);
        return loaded;
    }

    template <class T>
    T* AddTool()
    {
        auto* t = new T(chart.get());
        t->SetParentChart(chart.get());
        return t;
    }

    std::unique_ptr<TChart> chart;
    std::unique_ptr<TDuzPanelHost> host;
};

}  // namespace duz::toolstest
