/*
 * Draws button icons in code and decides which button gets which one. ButtonIconName() turns a
 * form and button name into an icon name, and DrawnIcon() turns an icon name into a QIcon. The
 * latter looks the name up in the table of drawing functions, has render() run the function once
 * per pixmap size, and keeps the result in a cache. The small helpers at the top hold shapes
 * shared by several pictures. Names link the two tables, so an icon name used for a button must
 * also be a key in pictures().
 */
#include "platform/ui/qt/Icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <map>

namespace qtpeers {
namespace {

// Every picture is drawn on a 16 x 16 grid; the painter is scaled to the pixmap's size.
using Draw = std::function<void(QPainter&)>;

// Shared colours, read by the drawing functions when they run. A change here shows in each picture
// that uses the colour.
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 180);
const QColor kGreen(30, 140, 60);
const QColor kRed(200, 40, 40);
const QColor kYellow(240, 200, 60);
const QColor kBrown(150, 95, 45);

// The width is in grid units and grows with the painter's scale: 1.0 is one pixel wide at size 16
// and two at size 32. Round caps and joins let strokes drawn one by one meet without notches.
QPen pen(const QColor& c, double w = 1.0)
{
    QPen p(c, w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// The sheet of paper under several pictures. It leaves the ink pen and white brush set on the
// painter, so callers choose their own before drawing on.
void page(QPainter& p)
{
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    // Edges lie on half units because a stroke is centred on its path: at size 16 a line at 3.5
    // fills exactly the pixel column from 3 to 4, while one at 3 would blur over two.
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
}

// Rows are two units apart: top 4.5 with count 5 gives rows at 4.5, 6.5, 8.5, 10.5 and 12.5, which
// still fit above the page's lower edge at 14.5.
void lines(QPainter& p, double left, double right, double top, int count)
{
    p.setPen(pen(QColor(110, 110, 110)));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

// `inset` is the distance from all four sides, so the cross stays centred on (8, 8). An inset of 4
// runs from 4 to 12 both ways.
void cross(QPainter& p, const QColor& c, double inset)
{
    p.setPen(pen(c, 2.2));
    p.drawLine(QPointF(inset, inset), QPointF(16 - inset, 16 - inset));
    p.drawLine(QPointF(16 - inset, inset), QPointF(inset, 16 - inset));
}

void bars(QPainter& p, const QColor& c)
{
    p.setPen(pen(kInk));
    p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    p.setBrush(c);
    const double heights[] = {4, 8, 11, 7, 3};
    // Bars stand on the axis at y = 14.5, and y grows downwards, so the top is the base minus the
    // height. The third bar starts at x = 7.6 and y = 3.5; the fifth ends at 12.2 + 2.3 = 14.5,
    // level with the axis.
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(3 + 2.3 * i, 14.5 - heights[i], 2.3, heights[i]));
}

// The head is drawn back from x1 by 3 units, so x0 must be the left end; swapping the ends would
// not turn the arrow round.
void arrowRight(QPainter& p, const QColor& c, double x0, double x1, double y)
{
    p.setPen(pen(c, 2));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    p.drawLine(QPointF(x1, y), QPointF(x1 - 3, y - 3));
    p.drawLine(QPointF(x1, y), QPointF(x1 - 3, y + 3));
}

// All parts are fractions of `r`, so the same disk serves as a full picture and as a small badge.
// For the 13-unit square at 1.5 the upper field is 7.8 wide and starts at x = 4.1.
void floppy(QPainter& p, const QRectF& r)
{
    p.setPen(pen(QColor(20, 40, 90)));
    p.setBrush(kBlue);
    p.drawRect(r);
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.4));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(r.left() + r.width() * 0.3, r.bottom() - r.height() * 0.35, r.width() * 0.4,
                      r.height() * 0.35));
}

// Built on the first call and kept for the life of the program, so references into it stay valid.
// Within a picture the order of calls matters, as later shapes cover earlier ones. Pen and brush
// carry over from one call to the next until they are set again.
const std::map<QString, Draw>& pictures()
{
    static const std::map<QString, Draw> table = {
        {QStringLiteral("exit"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(kBrown);
             p.drawRect(QRectF(2.5, 1.5, 7, 13));
             p.setBrush(kYellow);
             p.drawEllipse(QPointF(8, 8.5), 0.8, 0.8);
             // Drawn last so that it lies over the door, starting inside it at x = 7 and pointing
             // out past its edge at 9.5.
             arrowRight(p, kRed, 7, 15, 8);
         }},
        {QStringLiteral("save"), [](QPainter& p) { floppy(p, QRectF(1.5, 1.5, 13, 13)); }},
        {QStringLiteral("open"),
         [](QPainter& p) {
             p.setPen(pen(QColor(140, 100, 20)));
             p.setBrush(kYellow);
             // The back of the folder with its tab comes first; the slanted front is then painted
             // over its lower part.
             QPainterPath back;
             back.moveTo(1.5, 13.5);
             back.lineTo(1.5, 3.5);
             back.lineTo(6, 3.5);
             back.lineTo(7.5, 5);
             back.lineTo(13.5, 5);
             back.lineTo(13.5, 13.5);
             back.closeSubpath();
             p.drawPath(back);
             p.setBrush(QColor(250, 225, 120));
             QPainterPath front;
             front.moveTo(1.5, 13.5);
             front.lineTo(4, 7.5);
             front.lineTo(15.5, 7.5);
             front.lineTo(13.5, 13.5);
             front.closeSubpath();
             p.drawPath(front);
         }},
        {QStringLiteral("new"),
         [](QPainter& p) {
             page(p);
             p.setPen(pen(QColor(200, 150, 0), 1.5));
             // Three strokes cross at (13, 3) and form a star on the page's upper right corner.
             p.drawLine(QPointF(11, 1), QPointF(15, 5));
             p.drawLine(QPointF(15, 1), QPointF(11, 5));
             p.drawLine(QPointF(13, 0.5), QPointF(13, 5.5));
         }},
        {QStringLiteral("text"),
         [](QPainter& p) {
             page(p);
             lines(p, 5.5, 10.5, 4.5, 5);
         }},
        {QStringLiteral("report"),
         [](QPainter& p) {
             page(p);
             lines(p, 5.5, 10.5, 4.5, 3);
             // The badge covers the right end of the third text row at y = 8.5, so it has to come
             // after the rows.
             floppy(p, QRectF(8.5, 8.5, 7, 7));
         }},
        {QStringLiteral("table"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(kPaper);
             p.drawRect(QRectF(1.5, 2.5, 13, 11));
             p.setBrush(QColor(150, 180, 230));
             p.drawRect(QRectF(1.5, 2.5, 13, 3));
             p.setPen(pen(QColor(110, 110, 110)));
             for (double y : {8.5, 11.0})
                 p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
             // Column lines start at the table's top edge and so divide the header too, while the
             // row lines lie only below it.
             for (double x : {5.5, 10.0})
                 p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
         }},
        {QStringLiteral("sheet"),
         [](QPainter& p) {
             p.setPen(pen(QColor(20, 90, 40)));
             p.setBrush(kPaper);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(kGreen);
             p.drawRect(QRectF(1.5, 1.5, 5, 13));
             p.setPen(pen(kPaper, 1.5));
             p.drawLine(QPointF(2.5, 5.5), QPointF(5.5, 10.5));
             p.drawLine(QPointF(5.5, 5.5), QPointF(2.5, 10.5));
             p.setPen(pen(QColor(110, 110, 110)));
             // The grid begins at 6.5, the right edge of the green strip, and the column line at
             // 10.5 halves the space up to 14.5.
             for (double y : {5.5, 9.5})
                 p.drawLine(QPointF(6.5, y), QPointF(14.5, y));
             p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 14.5));
         }},
        {QStringLiteral("word"),
         [](QPainter& p) {
             page(p);
             p.setPen(pen(kBlue, 1.4));
             QPainterPath w;
             w.moveTo(4.5, 5);
             w.lineTo(6, 11);
             w.lineTo(8, 7);
             w.lineTo(10, 11);
             w.lineTo(11.5, 5);
             // drawPath() fills even an open path, so the white brush left by page() is switched
             // off to leave only the stroke.
             p.setBrush(Qt::NoBrush);
             p.drawPath(w);
         }},
        {QStringLiteral("picture"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(QColor(190, 225, 250));
             p.drawRect(QRectF(1.5, 2.5, 13, 11));
             p.setBrush(kYellow);
             // Sun and hill have no outline. The hill ends at y = 13 and keeps clear of the frame
             // line at 13.5.
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
             p.setBrush(kGreen);
             QPainterPath hill;
             hill.moveTo(2, 13);
             hill.lineTo(6, 7);
             hill.lineTo(9, 11);
             hill.lineTo(11, 9);
             hill.lineTo(14, 13);
             hill.closeSubpath();
             p.drawPath(hill);
         }},
        {QStringLiteral("screen"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(QColor(70, 70, 80));
             p.drawRect(QRectF(1.5, 2.5, 13, 9));
             p.setBrush(QColor(120, 180, 240));
             p.drawRect(QRectF(3, 4, 10, 6));
             p.setBrush(QColor(150, 150, 150));
             p.drawRect(QRectF(5.5, 12.5, 5, 2));
         }},
        {QStringLiteral("chart"), [](QPainter& p) { bars(p, kBlue); }},
        {QStringLiteral("curve"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
             p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
             p.setPen(pen(kRed, 1.6));
             p.setBrush(Qt::NoBrush);
             QPainterPath s;
             s.moveTo(2.5, 13.5);
             // The first control point is level with the start and the second level with the end,
             // so the curve leaves and arrives flat, in an S shape.
             s.cubicTo(8, 13.5, 7, 3, 14, 3);
             p.drawPath(s);
         }},
        {QStringLiteral("param"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
             p.setPen(pen(kBlue, 1.6));
             p.setBrush(QColor(150, 190, 240));
             QPainterPath bell;
             bell.moveTo(1.5, 14);
             // The two halves mirror each other about x = 8 (1.5 and 14.5, 5.5 and 10.5). Both
             // control points next to the peak lie at y = 2, which keeps the top smooth. The fill
             // closes the open path along y = 14.
             bell.cubicTo(5.5, 14, 5.5, 2, 8, 2);
             bell.cubicTo(10.5, 2, 10.5, 14, 14.5, 14);
             p.drawPath(bell);
         }},
        {QStringLiteral("assess"),
         [](QPainter& p) {
             p.setPen(pen(QColor(20, 90, 40)));
             p.setBrush(QColor(200, 235, 200));
             QPainterPath shield;
             shield.moveTo(8, 1);
             shield.lineTo(14, 3.5);
             // The right side runs down to the tip and the next curve mirrors it about x = 8 on
             // the way up, so a change to one needs the same change in the other.
             shield.cubicTo(14, 10, 11, 13, 8, 15);
             shield.cubicTo(5, 13, 2, 10, 2, 3.5);
             shield.closeSubpath();
             p.drawPath(shield);
             p.setPen(pen(kGreen, 2));
             p.drawLine(QPointF(5, 8), QPointF(7.5, 10.5));
             p.drawLine(QPointF(7.5, 10.5), QPointF(11.5, 5));
         }},
        {QStringLiteral("cube"),
         [](QPainter& p) {
             p.setPen(pen(QColor(20, 40, 90)));
             p.setBrush(QColor(120, 170, 230));
             // The three faces share their corner points, such as (10, 5), so no gaps show between
             // them. Moving a corner means changing it in each face that has it. The different
             // shades give the depth.
             p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(10, 5), QPointF(10, 14), QPointF(2, 14)}));
             p.setBrush(QColor(170, 205, 245));
             p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(6, 1.5), QPointF(14, 1.5), QPointF(10, 5)}));
             p.setBrush(QColor(80, 130, 200));
             p.drawPolygon(QPolygonF({QPointF(10, 5), QPointF(14, 1.5), QPointF(14, 10.5), QPointF(10, 14)}));
         }},
        {QStringLiteral("axes"),
         [](QPainter& p) {
             p.setPen(pen(kRed, 1.5));
             // All three axes start from the same point, (6, 10).
             p.drawLine(QPointF(6, 10), QPointF(15, 10));
             p.setPen(pen(kGreen, 1.5));
             p.drawLine(QPointF(6, 10), QPointF(6, 1));
             p.setPen(pen(kBlue, 1.5));
             p.drawLine(QPointF(6, 10), QPointF(1, 15));
         }},
        {QStringLiteral("detail"),
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(210, 235, 250));
             p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
             p.setPen(pen(kBrown, 2.5));
             // The handle starts just outside the rim: at 45 degrees the circle of radius 4.5
             // reaches about 9.7.
             p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
         }},
        {QStringLiteral("run"),
         [](QPainter& p) {
             p.setPen(pen(QColor(20, 90, 40)));
             p.setBrush(kGreen);
             p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
         }},
        {QStringLiteral("stop"),
         [](QPainter& p) {
             p.setPen(pen(QColor(120, 20, 20)));
             p.setBrush(kRed);
             p.drawRect(QRectF(3, 3, 10, 10));
         }},
        {QStringLiteral("delete"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(kPaper);
             p.drawRect(QRectF(1.5, 5.5, 13, 5));
             // An inset of 4 centres the cross on the row, whose middle is at y = 8 as well.
             cross(p, kRed, 4);
         }},
        {QStringLiteral("cancel"), [](QPainter& p) { cross(p, kRed, 3); }},
        {QStringLiteral("ok"),
         [](QPainter& p) {
             p.setPen(pen(kGreen, 2.5));
             p.drawLine(QPointF(2.5, 8.5), QPointF(6.5, 12.5));
             p.drawLine(QPointF(6.5, 12.5), QPointF(13.5, 3.5));
         }},
        {QStringLiteral("insert"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(kPaper);
             p.drawRect(QRectF(1.5, 9.5, 13, 5));
             p.setPen(pen(kGreen, 2));
             p.drawLine(QPointF(8, 1), QPointF(8, 9));
             // The arrow's tip at y = 9 stops just above the row's upper edge at 9.5.
             p.drawLine(QPointF(8, 9), QPointF(5, 6));
             p.drawLine(QPointF(8, 9), QPointF(11, 6));
         }},
        {QStringLiteral("calc"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(QColor(200, 200, 205));
             p.drawRect(QRectF(3.5, 1.5, 9, 13));
             p.setBrush(QColor(190, 230, 190));
             p.drawRect(QRectF(5, 3, 6, 3));
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             // Keys are 1.5 wide with a step of 2.2, so three of them span 5 to 10.9, nearly the
             // width of the display above, and end at y = 13.4 inside the case.
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 3; ++c)
                     p.drawRect(QRectF(5 + 2.2 * c, 7.5 + 2.2 * r, 1.5, 1.5));
         }},
        {QStringLiteral("default"),
         [](QPainter& p) {
             p.setPen(pen(kBlue, 1.8));
             p.setBrush(Qt::NoBrush);
             // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock. The
             // arc starts at the top and runs over the left and bottom to the right side, leaving
             // the upper right quarter open for the arrowhead at its start.
             p.drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 270 * 16);
             p.drawLine(QPointF(8, 2.5), QPointF(11, 0.5));
             p.drawLine(QPointF(8, 2.5), QPointF(11, 5));
         }},
        {QStringLiteral("interval"),
         [](QPainter& p) {
             // The bars come first so that the two red limits at x = 5 and x = 11 stay visible
             // over them.
             bars(p, QColor(150, 190, 240));
             p.setPen(pen(kRed, 1.6));
             p.drawLine(QPointF(5, 2), QPointF(5, 15));
             p.drawLine(QPointF(11, 2), QPointF(11, 15));
         }},
        {QStringLiteral("zones"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(kRed);
             // Neighbouring fields share a border, at 5.5 and 9.5; the last is 5 wide instead of 4
             // to fill the frame up to 14.5.
             p.drawRect(QRectF(1.5, 2.5, 4, 11));
             p.setBrush(kYellow);
             p.drawRect(QRectF(5.5, 2.5, 4, 11));
             p.setBrush(kBlue);
             p.drawRect(QRectF(9.5, 2.5, 5, 11));
         }},
        {QStringLiteral("convert"),
         [](QPainter& p) {
             arrowRight(p, kBlue, 2, 14, 5);
             p.setPen(pen(kGreen, 2));
             // arrowRight() can only point right, so the lower arrow is drawn stroke by stroke
             // with the same width and head size.
             p.drawLine(QPointF(14, 11), QPointF(2, 11));
             p.drawLine(QPointF(2, 11), QPointF(5, 8));
             p.drawLine(QPointF(2, 11), QPointF(5, 14));
         }},
        {QStringLiteral("stats"),
         [](QPainter& p) {
             p.setPen(pen(kBlue, 1.8));
             p.setBrush(Qt::NoBrush);
             // A single polyline joins the corners and stays open on the right, between its two
             // ends.
             p.drawPolyline(QPolygonF({QPointF(12.5, 3), QPointF(3.5, 3), QPointF(8.5, 8), QPointF(3.5, 13),
                                       QPointF(12.5, 13)}));
         }},
        {QStringLiteral("space"),
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.6));
             p.drawPolyline(QPolygonF({QPointF(2.5, 8), QPointF(2.5, 12), QPointF(13.5, 12), QPointF(13.5, 8)}));
         }},
        {QStringLiteral("compile"),
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(QColor(160, 160, 170));
             QPolygonF gear;
             // Sixteen points, 22.5 degrees apart, alternate between radius 7 and 5, which makes
             // eight teeth. Point 0 is at (15, 8), point 1 at about (12.6, 9.9). drawPolygon()
             // closes the outline itself.
             for (int i = 0; i < 16; ++i) {
                 const double r = i % 2 == 0 ? 7 : 5;
                 const double a = i * 3.14159265 / 8;
                 gear << QPointF(8 + r * std::cos(a), 8 + r * std::sin(a));
             }
             p.drawPolygon(gear);
             // The hub is painted white, not cut out, so the background does not show through it.
             p.setBrush(kPaper);
             p.drawEllipse(QPointF(8, 8), 2, 2);
         }},
    };
    return table;
}

// One rule of the button table. Names are compared exactly, including case, and `icon` is a key of
// pictures(). An entry with a form takes precedence over one without, wherever it stands in the
// table.
struct ButtonEntry {
    const char* form;  // nullptr: any window
    const char* button;
    const char* icon;
};

// Which button shows which picture.
constexpr ButtonEntry kButtons[] = {
    // Closing a window.
    {nullptr, "ExitBtn", "exit"},
    {nullptr, "ExitForm8", "exit"},
    {nullptr, "ExitForm19", "exit"},
    {nullptr, "ExitProgram", "exit"},
    {nullptr, "BBZavri", "exit"},
    {nullptr, "BKonec", "exit"},
    {nullptr, "Konec", "exit"},
    {nullptr, "Cancel", "cancel"},
    // Files, hand-overs and pictures.
    {nullptr, "UlozHist", "save"},
    {nullptr, "UlozVysl", "report"},
    {nullptr, "OtevriWord", "word"},
    {nullptr, "KontTisk", "sheet"},
    {nullptr, "UlozGraf", "picture"},
    {nullptr, "SpeedButton1", "screen"},
    {nullptr, "SpeedButton2", "screen"},
    {nullptr, "VypisHist", "text"},
    {nullptr, "TabVys", "table"},
    {nullptr, "Popis", "table"},
    {nullptr, "BTabChar", "table"},
    {nullptr, "OtevriKomb", "open"},
    {nullptr, "OtevriSum", "open"},
    {nullptr, "OpenData", "open"},
    {nullptr, "OtevHistKomb", "text"},
    {nullptr, "OtevHistSuma", "text"},
    {nullptr, "OtevHistGrupy", "text"},
    {nullptr, "SaveKomb", "save"},
    {nullptr, "SaveSuma", "save"},
    {nullptr, "SaveOptim", "save"},
    {nullptr, "BNovy", "new"},
    {nullptr, "DelRow", "delete"},
    {nullptr, "Vlozit", "insert"},
    // Charts and windows of results.
    {nullptr, "GrafHistKomb", "chart"},
    {nullptr, "GrafHistSuma", "chart"},
    {nullptr, "GrafHistOptAn", "chart"},
    {nullptr, "GrafHistGrupy", "chart"},
    {nullptr, "GrafHistInt", "chart"},
    {nullptr, "GrafModelu", "chart"},
    {nullptr, "GrafGrupy", "chart"},
    {nullptr, "Graf", "chart"},
    {nullptr, "KrivkaTrvani", "curve"},
    {nullptr, "Posudek", "assess"},
    {nullptr, "Graf3D", "cube"},
    {nullptr, "BVykresliGraf", "cube"},
    {nullptr, "Detail", "detail"},
    {nullptr, "ButPorucha", "detail"},
    {nullptr, "BuParam", "param"},
    {nullptr, "BChar", "stats"},
    // Calculations.
    {nullptr, "VypocetKomb", "calc"},
    {nullptr, "VypocetSuma", "calc"},
    {nullptr, "VypocetParaRoz", "calc"},
    {nullptr, "Vypocet", "run"},
    {nullptr, "RunOpt", "run"},
    {nullptr, "RunFunSpo", "run"},
    {nullptr, "RunModelu", "run"},
    {nullptr, "BPrerus", "stop"},
    {nullptr, "OptimDef", "default"},
    {nullptr, "Defaul", "default"},
    {nullptr, "IntervOptim", "interval"},
    {nullptr, "ZonovOptim", "zones"},
    {nullptr, "ZavriKonec", "ok"},
    {nullptr, "BTrasnel", "convert"},
    {nullptr, "BDelphi7", "compile"},
    {nullptr, "ButonDelphi", "compile"},
    {nullptr, "OpenVysledky", "open"},
    {nullptr, "SaveVysledky", "save"},
    // Buttons whose names say nothing by themselves.
    {"Form1", "BitBtn7", "space"},
    {"Form1", "BitBtn22", "space"},
    {"Form4", "BitBtn4", "exit"},
    {"Form11", "ExitProgram", "run"},  // the estimate table's button goes on with the RUN
    {"Form5", "BitBtn1", "save"},
    {"Form18", "BitBtn2", "axes"},
    {"Form26", "BitBtn1", "exit"},
    {"Form28", "BitBtn2", "exit"},
    {"Form29", "BitBtn1", "run"},
};

// Runs one drawing function on a transparent square pixmap of `size` pixels. The scale is set
// before drawing, so the function works in grid units whatever the size.
QPixmap render(const Draw& draw, int size)
{
    QPixmap pm(size, size);
    // A new pixmap has undefined contents, and the pictures leave parts of the grid unpainted, so
    // it must be cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by 16.0 keeps the fraction: size 24 needs a scale of 1.5, which whole-number
    // division would cut to 1.
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return pm;
}

}  // namespace

// Returns a null icon for an unknown name. Pixmaps need a running GUI application, so call this
// only after the application object exists, and from the GUI thread, as the cache has no lock.
QIcon DrawnIcon(const QString& name)
{
    static QHash<QString, QIcon> cache;
    if (const auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    const auto& table = pictures();
    const auto found = table.find(name);
    // Unknown names are not cached, so a further request for one searches the table again.
    if (found == table.end())
        return {};
    QIcon icon;
    // Each size is drawn afresh from the vector shapes, which keeps strokes sharper than enlarging
    // the 16-pixel picture. QIcon then picks the pixmap that suits the size asked for.
    for (int size : {16, 24, 32})
        icon.addPixmap(render(found->second, size));
    cache.insert(name, icon);
    return icon;
}

// Names come out in the map's sorted order, from "assess" to "zones", not in the order they are
// written in the table. Nothing is drawn here.
QStringList DrawnIconNames()
{
    QStringList names;
    for (const auto& [name, draw] : pictures())
        names << name;
    return names;
}

// Searches twice: first the entries for this form, then those for any window. "ExitProgram" on
// "Form11" gives "run", and on other forms "exit". In a single pass the general entry, which
// stands earlier, would win on Form11 too. A name like "BitBtn1" has entries for certain forms
// only, so elsewhere the result is empty.
QString ButtonIconName(const QString& formName, const QString& buttonName)
{
    for (const ButtonEntry& e : kButtons)
        if (e.form && formName == QLatin1String(e.form) && buttonName == QLatin1String(e.button))
            return QString::fromLatin1(e.icon);
    for (const ButtonEntry& e : kButtons)
        if (!e.form && buttonName == QLatin1String(e.button))
            return QString::fromLatin1(e.icon);
    return {};
}

}  // namespace qtpeers
