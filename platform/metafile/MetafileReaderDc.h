// The drawing state shared by the EMF and WMF players: the device context of the
// program that recorded the metafile (objects, colours, modes, mapping, clipping,
// the current position and the path bracket), replayed onto a QPainter.
#pragma once

#include "platform/metafile/MetafileReaderDib.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <map>
#include <optional>
#include <set>
#include <vector>

class QPainter;
class QRegion;

namespace Metafile::detail {

// Numbers of the published record formats that the players and the state share.
namespace gdi {
enum MapMode { MM_TEXT = 1, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS,
               MM_ISOTROPIC, MM_ANISOTROPIC };
enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };
enum FillMode { ALTERNATE = 1, WINDING = 2 };
enum Rop2 { R2_BLACK = 1, R2_NOTCOPYPEN = 4, R2_NOT = 6, R2_XORPEN = 7, R2_MASKPEN = 9,
            R2_NOTXORPEN = 10, R2_NOP = 11, R2_COPYPEN = 13, R2_MERGEPEN = 15, R2_WHITE = 16 };
enum PenStyle { PS_SOLID = 0, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL,
                PS_INSIDEFRAME, PS_USERSTYLE, PS_ALTERNATE };
constexpr unsigned PS_STYLE_MASK = 0x0F, PS_ENDCAP_MASK = 0x0F00, PS_JOIN_MASK = 0xF000,
                   PS_GEOMETRIC = 0x10000;
constexpr unsigned PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200, PS_JOIN_BEVEL = 0x1000,
                   PS_JOIN_MITER = 0x2000;
enum BrushStyle { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5,
                  BS_DIBPATTERNPT = 6 };
enum TextAlign : unsigned { TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8,
                            TA_BASELINE = 24, TA_HORZ_MASK = 6, TA_VERT_MASK = 24 };
enum TextOptions : unsigned { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
enum ArcDirection { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };
enum RegionMode { RGN_AND = 1, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY };
}  // namespace gdi

struct LogPen {
    unsigned style = gdi::PS_SOLID;
    double width = 0;       // logical units
    bool cosmetic = true;   // one device pixel wide whatever the mapping
    QColor color = Qt::black;
    std::vector<double> userDashes;  // logical units, PS_USERSTYLE
};

struct LogBrush {
    unsigned style = gdi::BS_SOLID;
    QColor color = Qt::white;
    unsigned hatch = 0;
    QImage pattern;     // BS_PATTERN / BS_DIBPATTERN
    bool mono = false;  // a 1-bit pattern painted in the text and background colours
};

struct LogFont {
    double height = 0;  // logical; < 0 character height, > 0 cell height, 0 default
    double width = 0;
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int charset = 1;
    QString face;
};

struct GdiObject {
    enum Kind { Empty, Pen, Brush, Font, Palette, Region, Other } kind = Empty;
    LogPen pen;
    LogBrush brush;
    LogFont font;
    std::vector<QRect> rects;  // a region, in logical units
};

struct DcState {
    LogPen pen;
    LogBrush brush;
    LogFont font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    int bkMode = gdi::OPAQUE;
    int fillMode = gdi::ALTERNATE;
    int rop2 = gdi::R2_COPYPEN;
    unsigned textAlign = 0;
    int mapMode = gdi::MM_TEXT;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
    QTransform world;
    QPointF position;                  // current position, logical
    std::optional<QPainterPath> clip;  // device units; none = whole picture
    int arcDirection = gdi::AD_COUNTERCLOCKWISE;
    double miterLimit = 10;
};

// Text in the 8-bit code page of a font's character set.
QString DecodeText(const QByteArray& bytes, int charset);

// Helpers shared by the parts of the player.
bool HasRasterOps(QPainter& painter);
double LinearScale(const QTransform& t);
QPainterPath RectPath(const QRectF& r);

class GdiPlayback {
public:
    // `deviceToOutput` maps the recording device's pixels onto the painter;
    // `pixelsPerMm` is the recording device's resolution (fixed mapping modes).
    GdiPlayback(QPainter& painter, const QTransform& deviceToOutput, QSizeF pixelsPerMm);

    DcState& dc() { return dc_; }
    const DcState& dc() const { return dc_; }
    // The WMF player keeps the window-to-viewport mapping and ignores map modes.
    void setFixedMapping(bool fixed) { fixedMapping_ = fixed; }
    bool fixedMapping() const { return fixedMapping_; }
    // Bitmap pixels this playback may still decode (DecodeDib takes from it).
    qint64& dibBudget() { return dibBudget_; }

    QTransform pageTransform() const;
    QTransform logicalToDevice() const { return dc_.world * pageTransform(); }
    QTransform logicalToOutput() const { return logicalToDevice() * deviceToOutput_; }

    // Object table. Indexes are checked; a bad index is ignored.
    void setObjectTableSize(size_t size);
    GdiObject* object(size_t index);
    void setObject(size_t index, GdiObject object);
    size_t addObjectAtFirstFree(GdiObject object);  // WMF; returns the index used
    void deleteObject(size_t index);
    void selectObject(const GdiObject& object);

    void saveDc();
    void restoreDc(int which);  // < 0 relative, > 0 absolute

    // Clipping (rectangles in logical units, regions in device units).
    void intersectClipRect(const QRectF& logical);
    void excludeClipRect(const QRectF& logical);
    void offsetClip(const QPointF& logicalOffset);
    void selectClipRegion(const QPainterPath* device, int mode);

    // Paths.
    void beginPath();
    void endPath();
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void flattenPath();
    void widenPath();
    void selectClipPath(int mode);

    // Drawing in logical units.
    void moveTo(const QPointF& p);
    void lineTo(const QPointF& p);
    void polyline(const QPolygonF& points);
    void polylineTo(const QPolygonF& points);
    void polyBezier(const QPolygonF& points);    // first point + 3 per segment
    void polyBezierTo(const QPolygonF& points);  // 3 per segment
    void polyDraw(const QPolygonF& points, const std::vector<quint8>& types);
    void polygon(const QPolygonF& points);
    void polyPolygon(const std::vector<QPolygonF>& polygons);
    void polyPolyline(const std::vector<QPolygonF>& polylines);
    void rectangle(const QRectF& box);
    void roundRect(const QRectF& box, const QSizeF& corner);
    void ellipse(const QRectF& box);
    enum class ArcKind { Arc, ArcTo, Chord, Pie };
    void arc(const QRectF& box, const QPointF& start, const QPointF& end, ArcKind kind);
    void angleArc(const QPointF& center, double radius, double startDeg, double sweepDeg);
    void setPixel(const QPointF& p, const QColor& color);
    void textOut(const QPointF& reference, const QString& text, unsigned options,
                 const QRectF* rect, const std::vector<double>& dx);
    void fillRects(const std::vector<QRect>& logicalRects, const LogBrush& brush);
    void frameRects(const std::vector<QRect>& logicalRects, const LogBrush& brush, QSizeF size);
    void invertRects(const std::vector<QRect>& logicalRects);

    // Raster operations; `rop` is the ternary raster operation code.
    void blit(const QRectF& destLogical, const QImage& source, const QRectF& sourceRect,
              quint32 rop);
    void alphaBlend(const QRectF& destLogical, const QImage& source, const QRectF& sourceRect,
                    int constantAlpha, bool sourceAlpha);
    void transparentBlit(const QRectF& destLogical, const QImage& source,
                         const QRectF& sourceRect, QColor transparent);
    void patBlt(const QRectF& destLogical, quint32 rop);
    struct GradientVertex {
        QPointF point;
        QColor color;
    };
    void gradientRect(const GradientVertex& a, const GradientVertex& b, bool vertical);
    void gradientTriangle(const GradientVertex& a, const GradientVertex& b,
                          const GradientVertex& c);

private:
    // Saves the painter and sets the clip of the device context; restores on exit.
    class Scope {
    public:
        explicit Scope(GdiPlayback& g);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        QPainter& painter_;
    };

    // Takes from the shape budget what a drawing over `output` (painter coordinates)
    // costs, at most its area on the device; false when what is left does not cover it,
    // which spends the budget: once a shape is refused, none after it is drawn.
    bool spendInk(const QRectF& output, double lineCost = -1);
    // Takes from the budget of path work what stroking or filling `path` costs: its
    // elements, and more for each of its figures and for a dashed line, whatever pixels it
    // covers. False (and every later shape refused) when what is left does not cover it.
    bool spendPathWork(const QPainterPath& path, bool dashed);
    bool shapesSpent() const { return shapeInk_ < 0; }
    // `text` with the letters `font` lacks made spaces once the playback has made all
    // the searches of the installed fonts it may (see fallbackSearches_).
    QString withinFallbackSearches(const QFont& font, const QString& text);
    void draw(const QPainterPath& logical, bool fill, bool stroke);
    void fillOutput(const QPainterPath& output, const LogBrush& brush);
    void strokeWith(const QPainterPath& path, const QTransform& toOutput,
                    double logicalToPathScale);
    void addToRecording(const QPainterPath& logical, bool continueFigure);
    void combineClip(const QPainterPath& device, int mode);
    QPainterPath rectsPath(const std::vector<QRect>& rects) const;
    QPainterPath arcOutline(const QRectF& box, const QPointF& start, const QPointF& end,
                            ArcKind kind, QPointF* arcStart, QPointF* arcEnd) const;
    double deviceToOutputScale() const;

    QPainter& painter_;
    QTransform deviceToOutput_;
    QSizeF pixelsPerMm_;
    bool fixedMapping_ = false;
    qint64 dibBudget_ = kDibPixelsPerPlayback;
    // Glyph area (output pixels) the text records may still fill: 64M pixels, four
    // times the largest output.
    double textInk_ = 64.0 * 1024 * 1024;
    // Letters a record's font lacks are looked for in every installed font, once for each
    // font (face, size, style) and script, tens of milliseconds when none has them; a
    // few bytes can ask it for another size each time. A playback makes so many such
    // searches; beyond them such letters are left out (spaces).
    int fallbackSearches_ = 4;
    std::set<std::pair<QString, int>> fallbackSearched_;
    // Output pixels the shapes, fills and copies may still cover: the same, since each
    // record of a few bytes can cover the whole output and a picture of many such would
    // take seconds to play. The record that would pass it and all after it are left out
    // (it is then below 0).
    double shapeInk_ = 64.0 * 1024 * 1024;
    // Path elements the shapes may still be made of: the toolkit strokes some 400,000 a
    // second (a tenth of that dashed), and a million points in a few pixels cost seconds
    // and hundreds of megabytes while their pixels hardly counted.
    double pathWork_ = 200000;
    DcState dc_;
    std::vector<DcState> saved_;
    std::map<size_t, GdiObject> objects_;  // by index; only the objects made
    std::optional<QPainterPath> recording_;  // device units, while a path bracket is open
    QPainterPath path_;                      // device units, the last closed bracket
};

}  // namespace Metafile::detail
