// Internals of the device context shared by its source files (not for other code).
#pragma once

#include "platform/gdi/GdiDC.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

namespace gdi {

struct DC::State {
    LogPen pen;
    LogBrush brush;
    LogFont font;
    TColor dcBrushColor = 0xFFFFFF;
    TColor dcPenColor = 0;
    int bkMode = OPAQUE;
    TColor bkColor = 0xFFFFFF;
    TColor textColor = 0;
    unsigned textAlign = 0;
    int rop2 = R2_COPYPEN;
    int polyFill = ALTERNATE;
    int charExtra = 0;
    int arcDir = AD_COUNTERCLOCKWISE;
    int graphicsMode = GM_COMPATIBLE;
    Point viewportOrg;
    Point windowOrg;
    bool hasClip = false;
    QRegion clip;
    Point pos;
};

struct DC::Impl {
    State s;
    std::vector<State> saved;
    std::unique_ptr<QPainter> painter;
    // The clip the kept painter holds (see setupKeptPainter).
    bool painterClipSet = false;
    bool painterHasClip = false;
    QRegion painterClip;
    // Enders of the painters other layers keep open on the device, one per owner.
    std::vector<std::pair<const void*, std::function<void()>>> otherPainters;
    void endOtherPainters(const void* except = nullptr)
    {
        for (const auto& [owner, end] : otherPainters)
            if (owner != except || !except)
                end();
    }
    bool pathOpen = false;   // between BeginPath and EndPath
    bool pathReady = false;  // after EndPath, until the path is used
    QPainterPath path;

    int dx() const { return s.viewportOrg.X - s.windowOrg.X; }
    int dy() const { return s.viewportOrg.Y - s.windowOrg.Y; }
};

namespace detail {

constexpr double kPi = 3.14159265358979323846;

Qt::FillRule fillRule(int mode);
QColor qcolor(TColor c);
QPen makePen(const LogPen& lp, TColor color);
QBrush makeBrush(const LogBrush& lb, TColor dcColor);
// One pixel of the destination (D) mixed with the pen or brush colour (P), 0xAARRGGBB.
unsigned mixRop2(int rop, unsigned P, unsigned D);
// Runs a drawing body on a painter set up with the DC's clip, origin and background,
// mixing the result into the device when the mix mode is not "copy".
void paintOn(DC& dc, DC::Impl& d, QPaintDevice* device, QImage* image,
             const std::function<void(QPainter&)>& body);

}  // namespace detail

#define GDI_PAINT(body) ::gdi::detail::paintOn(*this, *d, device_, Image(), body)

}  // namespace gdi
