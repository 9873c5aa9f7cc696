// A 400×400 2D chart without legend for the circled series of this library: adds a
// series, draws the chart into a bitmap, reads its pixels and, when ORMETA_SCREENSHOTS names a
// folder, keeps the picture there for a person to look at.
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/support/RenderFixture.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace duz::charttest {

class PolarChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 400, 400);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
    }

    template <class T>
    T* Add()
    {
        auto* s = new T(chart.get());
        s->SetParentChart(chart.get());
        return s;
    }

    std::unique_ptr<TBitmap> Draw(const char* ShotName = nullptr)
    {
        std::unique_ptr<TBitmap> b(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
        const QString dir = qEnvironmentVariable("ORMETA_SCREENSHOTS");
        if (ShotName && !dir.isEmpty() && b)
            b->Image().save(QDir(dir).filePath(QString::fromLatin1(ShotName) + QStringLiteral(".png")));
        return b;
    }

    static TColor Pixel(TBitmap& B, int X, int Y) { return gdi::FromPixel(B.Image().pixel(X, Y)); }

    // Whether any pixel of the square of half side R around (X, Y) has the colour, each
    // channel within Tolerance (smoothed lines blend into their background).
    static bool ColourNear(TBitmap& B, int X, int Y, int R, TColor Colour, int Tolerance = 0)
    {
        auto close = [&](TColor C) {
            for (int shift : {0, 8, 16})
                if (std::abs(int((C >> shift) & 0xFF) - int((Colour >> shift) & 0xFF)) > Tolerance)
                    return false;
            return true;
        };
        for (int y = Y - R; y <= Y + R; ++y)
            for (int x = X - R; x <= X + R; ++x)
                if (x >= 0 && y >= 0 && x < B.Image().width() && y < B.Image().height() && close(Pixel(B, x, y)))
                    return true;
        return false;
    }

    std::unique_ptr<TChart> chart;
};

}  // namespace duz::charttest
