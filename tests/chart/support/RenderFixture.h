// Test support for everything that draws charts: the drawing layer started once with
// the bundled DejaVu Sans as every chart font (so text metrics are the same on every
// machine), and a device canvas that renders into an image whose pixels a test reads.
//
// Header-only so that every chart test folder can include it:
//     #include "chart/support/RenderFixture.h"
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "support/TestSupport.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>

#include <memory>

namespace duz {


namespace charttest {

constexpr const char* kTestFontFamily = "DejaVu Sans";

// Starts the drawing layer once and makes the bundled font the default chart font;
// the usual face names stand for it too.
inline void EnsureChartEnvironment()
{
    static const bool done = [] {
        QFontDatabase::addApplicationFont(testsupport::dataPath(QStringLiteral("fonts/DejaVuSans.ttf")));
        const QString family = QString::fromLatin1(kTestFontFamily);
        for (const char* face : {"Arial", "Tahoma", "Verdana", "MS Sans Serif", "Courier New", "COURIER NEW"})
            QFont::insertSubstitution(QString::fromLatin1(face), family);
        DuzCanvasStartup();
        DuzMsg_DefaultFontName = family;
        DuzDefaultFont();
        return true;
    }();
    (void)done;
}

// A device canvas drawing into a buffer of the given size. 2D unless options are
// given; with options the projection is set up for the whole picture and MaxDepth.
class RenderFixture {
public:
    RenderFixture(int Width, int Height, TView3DOptions* Options = nullptr, int MaxDepth = 0)
        : canvas_(std::make_unique<TDuzCanvas3D>()), rect_{0, 0, Width, Height}
    {
        EnsureChartEnvironment();
        const bool is3D = Options != nullptr;
        canvas_->InitWindow(nullptr, Options, clWhite, is3D, rect_);
        canvas_->ResetState();
        canvas_->Projection(MaxDepth, rect_, rect_);
        Clear(clWhite);
    }

    TDuzCanvas3D& Canvas() { return *canvas_; }
    TDuzCanvas3D* operator->() { return canvas_.get(); }
    TRect Rect() const { return rect_; }

    // Fills the whole picture with a colour (pen, brush and gradient untouched).
    void Clear(TColor Color)
    {
        Image().fill(gdi::ToPixel(Color));
    }

    QImage& Image() { return canvas_->Bitmap()->Image(); }

    TColor Pixel(int X, int Y)
    {
        const QImage& image = Image();
        if (X < 0 || Y < 0 || X >= image.width() || Y >= image.height())
            return clNone;
        return gdi::FromPixel(image.pixel(X, Y));
    }

    // How many pixels of the picture have exactly this colour.
    int Count(TColor Color)
    {
        const QImage& image = Image();
        const unsigned want = gdi::ToPixel(Color) & 0xFFFFFFu;
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const unsigned*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                n += (line[x] & 0xFFFFFFu) == want;
        }
        return n;
    }

private:
    std::unique_ptr<TDuzCanvas3D> canvas_;
    TRect rect_;
};

}  // namespace charttest

}  // namespace duz
