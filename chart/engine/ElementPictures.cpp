/*
 * Paints the 16 x 16 pictures of chart classes from small drawing recipes, kept in one table under
 * the class name. DuzClassPicture climbs from a class through its Parent links, runs the first
 * recipe it meets on a transparent image, and falls back to a plain line chart when the chain
 * ends. The other two public functions build on it, one filling a bitmap and the other drawing
 * through a temporary bitmap. Only the recipe table is kept between calls; the picture itself is
 * painted anew each time.
 */
#include "chart/engine/ElementPictures.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzObject.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace duz {

namespace {

using Recipe = std::function<void(QPainter&)>;

const QColor kRed(0xE0, 0x30, 0x30), kBlue(0x30, 0x50, 0xD0), kGreen(0x20, 0xA0, 0x40), kYellow(0xF0, 0xC0, 0x20),
    kFrame(0x40, 0x40, 0x40);

// The L of the axes lies on column 1 and row 14. The charts drawn over it take row 14 as their
// base line, so moving it means moving their coordinates too.
void axes(QPainter& p)
{
    p.setPen(kFrame);
    p.drawLine(1, 1, 1, 14);
    p.drawLine(1, 14, 14, 14);
}

// Vertical bars stand on the base line: a height of 7 with width 3 gives QRect(3, 7, 3, 7), rows 7
// to 13, just above the axis on row 14. With width 3 and gap 1 the bars start at columns 3, 7 and
// 11. Horizontal bars use the height as their length from column 2.
void bars(QPainter& p, const std::vector<int>& heights, int width, int gap, bool horizontal)
{
    axes(p);
    int at = 3;
    const QColor colours[] = {kRed, kBlue, kGreen, kYellow};
    for (std::size_t i = 0; i < heights.size(); ++i, at += width + gap) {
        const QRect r = horizontal ? QRect(2, at - 1, heights[i], width) : QRect(at, 14 - heights[i], width, heights[i]);
        p.fillRect(r, colours[i % 4]);
        p.setPen(kFrame);
        // A one-pixel outline reaches one pixel past its rectangle on the right and bottom, so the
        // rectangle is shrunk by one to keep the frame inside the fill.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void polyline(QPainter& p, const QColor& c, std::initializer_list<QPoint> pts, bool fill)
{
    QPolygon poly(pts);
    if (fill) {
        QPolygon area = poly;
        // Closes the shape down to the base line under the last and first points, for example (14,
        // 3) to (14, 14) to (2, 14). A filled line therefore needs at least one point.
        area << QPoint(poly.last().x(), 14) << QPoint(poly.first().x(), 14);
        p.setPen(Qt::NoPen);
        p.setBrush(c.lighter(130));
        p.drawPolygon(area);
    }
    p.setPen(QPen(c, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(poly);
}

const std::map<QString, Recipe>& recipes()
{
    // Built on the first call and shared afterwards. Lookup is by exact name, so a key must equal
    // what ClassName() returns; an entry for a base class also serves its descendants that have
    // none of their own.
    static const std::map<QString, Recipe> table = {
        {QStringLiteral("TLineSeries"),
         [](QPainter& p) {
             axes(p);
             polyline(p, kRed, {{2, 11}, {5, 6}, {8, 9}, {11, 3}, {14, 6}}, false);
         }},
        {QStringLiteral("TFastLineSeries"),
         [](QPainter& p) {
             axes(p);
             polyline(p, kBlue, {{2, 12}, {4, 8}, {6, 10}, {8, 5}, {10, 7}, {12, 2}, {14, 4}}, false);
         }},
        {QStringLiteral("TAreaSeries"),
         [](QPainter& p) {
             axes(p);
             polyline(p, kGreen, {{2, 9}, {6, 4}, {10, 7}, {14, 3}}, true);
         }},
        {QStringLiteral("TPointSeries"),
         [](QPainter& p) {
             axes(p);
             p.setPen(kFrame);
             p.setBrush(kRed);
             for (const QPoint& c : {QPoint(4, 10), QPoint(7, 5), QPoint(10, 8), QPoint(12, 3)})
                 p.drawRect(c.x() - 1, c.y() - 1, 2, 2);
         }},
        {QStringLiteral("TCustomBarSeries"), [](QPainter& p) { bars(p, {7, 11, 5}, 3, 1, false); }},
        {QStringLiteral("THorizBarSeries"), [](QPainter& p) { bars(p, {7, 11, 5}, 3, 1, true); }},
        {QStringLiteral("THistogramSeries"), [](QPainter& p) { bars(p, {4, 8, 11, 7, 3}, 2, 0, false); }},
        {QStringLiteral("TPieSeries"),
         [](QPainter& p) {
             p.setPen(kFrame);
             const QRect r(1, 1, 13, 13);
             p.setBrush(kRed);
             // Qt counts pie angles in sixteenths of a degree, counterclockwise from three
             // o'clock. The slices of 120, 150 and 90 degrees add up to the full 360.
             p.drawPie(r, 0, 120 * 16);
             p.setBrush(kBlue);
             p.drawPie(r, 120 * 16, 150 * 16);
             p.setBrush(kGreen);
             p.drawPie(r, 270 * 16, 90 * 16);
         }},
        {QStringLiteral("TCandleSeries"),
         [](QPainter& p) {
             axes(p);
             int x = 3;
             // The values are pixel rows, which grow downward, so the low of a candle has the
             // larger number.
             for (auto [lo, hi, open, close] : {std::tuple{10, 3, 8, 5}, std::tuple{12, 5, 6, 10}, std::tuple{9, 2, 4, 7}}) {
                 p.setPen(kFrame);
                 p.drawLine(x + 1, hi, x + 1, lo);
                 // Open 8 and close 5 fill rows 5 to 8, hence the + 1. An open row below the close
                 // row on screen is a rise and turns green.
                 p.fillRect(QRect(x, std::min(open, close), 3, std::abs(open - close) + 1), open > close ? kGreen : kRed);
                 x += 4;
             }
         }},
        {QStringLiteral("TCustom3DPaletteSeries"),
         [](QPainter& p) {
             // Each row of cells shifts one pixel right of the one above, which slants the grid.
             // The last cell starts at column 1 + 9 + 3 = 13 and ends at 15, the edge of the
             // image.
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 4; ++x)
                     p.fillRect(QRect(1 + x * 3 + y, 3 + y * 3, 3, 3),
                                QColor::fromHsv((x * 40 + y * 25) % 240, 200, 230));
             p.setPen(kFrame);
             p.drawRect(1, 3, 15 - 1, 12 - 1);
         }},
        {QStringLiteral("TCustomPolarSeries"),
         [](QPainter& p) {
             p.setPen(kFrame);
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(1, 1, 13, 13);
             p.drawEllipse(4, 4, 7, 7);
             p.drawLine(8, 1, 8, 14);
             p.drawLine(1, 8, 14, 8);
             p.setPen(QPen(kRed, 1));
             p.drawPolygon(QPolygon({QPoint(8, 3), QPoint(13, 8), QPoint(8, 11), QPoint(4, 8)}));
         }},
        {QStringLiteral("TRadarSeries"),
         [](QPainter& p) {
             const QPolygon web({QPoint(8, 1), QPoint(14, 6), QPoint(12, 14), QPoint(4, 14), QPoint(2, 6)});
             p.setPen(kFrame);
             p.setBrush(Qt::NoBrush);
             p.drawPolygon(web);
             for (const QPoint& c : web)
                 p.drawLine(QPoint(8, 8), c);
             p.setPen(kRed);
             p.setBrush(kRed.lighter(150));
             p.drawPolygon(QPolygon({QPoint(8, 3), QPoint(12, 7), QPoint(10, 12), QPoint(6, 11), QPoint(4, 7)}));
         }},
        {QStringLiteral("TGaugeSeries"),
         [](QPainter& p) {
             p.setPen(QPen(kFrame, 2));
             p.drawArc(QRect(1, 2, 14, 14), 0, 180 * 16);
             p.setPen(QPen(kRed, 2));
             p.drawLine(8, 9, 12, 4);
             p.setPen(kFrame);
             p.setBrush(kFrame);
             p.drawEllipse(7, 8, 2, 2);
         }},
        {QStringLiteral("TCustomGauge"),
         [](QPainter& p) {
             p.setPen(kFrame);
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(1, 1, 13, 13);
             for (int a = 0; a < 360; a += 45) {
                 // The sine is subtracted because y grows downward: 90 degrees gives the point
                 // (7.5, 2.5) at the top of the dial.
                 const double r = a * 3.14159265358979 / 180;
                 p.drawPoint(QPointF(7.5 + 5 * std::cos(r), 7.5 - 5 * std::sin(r)));
             }
             p.setPen(QPen(kRed, 2));
             p.drawLine(8, 8, 4, 4);
         }},
        {QStringLiteral("TCustomOrgSeries"),
         [](QPainter& p) {
             p.setPen(kFrame);
             p.drawLine(8, 5, 8, 8);
             p.drawLine(3, 8, 13, 8);
             p.drawLine(3, 8, 3, 10);
             p.drawLine(13, 8, 13, 10);
             p.setBrush(kYellow);
             p.drawRect(5, 1, 6, 4);
             p.setBrush(kBlue.lighter(160));
             p.drawRect(0, 10, 6, 4);
             p.drawRect(10, 10, 5, 4);
         }},
        {QStringLiteral("TDuzFunction"),
         [](QPainter& p) {
             axes(p);
             polyline(p, kBlue, {{2, 12}, {5, 10}, {8, 9}, {11, 6}, {14, 4}}, false);
             p.setPen(kRed);
             p.drawText(QRect(3, 0, 12, 9), Qt::AlignCenter, QStringLiteral("f"));
         }},
        {QStringLiteral("TDuzCustomTool"),
         [](QPainter& p) {
             p.setPen(QPen(kFrame, 2));
             p.drawLine(3, 13, 10, 6);
             p.setPen(kFrame);
             p.setBrush(kYellow);
             p.drawEllipse(8, 1, 6, 6);
         }},
    };
    return table;
}

void genericChart(QPainter& p)
{
    axes(p);
    polyline(p, kBlue, {{2, 12}, {6, 7}, {10, 9}, {14, 3}}, false);
}

}  // namespace

QImage DuzClassPicture(const TClassInfo& Class)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before a recipe paints over
    // part of it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Starting at the class itself lets its own recipe win over those of its ancestors.
    for (const TClassInfo* c = &Class; c; c = c->Parent) {
        const auto it = recipes().find(c->ClassName());
        if (it != recipes().end()) {
            it->second(p);
            return image;
        }
    }
    genericChart(p);
    return image;
}

void DuzGetBitmapEditor(const TObject* Element, TBitmap* Bitmap)
{
    // With either pointer null the bitmap keeps what it had.
    if (!Element || !Bitmap)
        return;
    Bitmap->SetImage(DuzClassPicture(Element->ClassInfo()));
    Bitmap->SetTransparent(true);
}

void DuzDrawBitmapEditor(TCanvas* Canvas, const TObject* Element, int X, int Y)
{
    if (!Element || !Canvas)
        return;
    TBitmap picture;
    DuzGetBitmapEditor(Element, &picture);
    Canvas->Draw(X, Y, &picture);
}

}  // namespace duz
