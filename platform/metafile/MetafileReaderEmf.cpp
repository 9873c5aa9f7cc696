// The enhanced-metafile (EMF) player: every record is read through a bounds-checked
// reader; a record too short for its fields is skipped, a record that runs past the
// end of the data stops the playback with an error.
#include "platform/metafile/MetafileReaderBytes.h"
#include "platform/metafile/MetafileReaderDc.h"
#include "platform/metafile/MetafileReaderDib.h"
#include "platform/metafile/MetafileReaderPlayers.h"

#include <QByteArray>
#include <QPainter>

#include <cmath>

namespace Metafile::detail {

using namespace gdi;

namespace {

// Plays an enhanced metafile through a GDI state machine that paints with a QPainter. PlayEmf
// validates the header, builds the transform from recorded device pixels to the target rectangle,
// and hands the remaining bytes to EmfPlayer. Its run loop cuts the data into records and play
// decodes each one, either changing the current DcState directly or calling GdiPlayback to draw.
// Order matters throughout: pens, brushes and fonts are stored under handles that later records
// select, and mapping, clip and path state carry over from one record to the next.
constexpr quint32 kEmfSignature = 0x464D4520;  // " EMF"
constexpr size_t kHeaderMinSize = 88;
// Fallback resolution of 96 dots per inch, about 3.78 pixels per millimetre, used when the
// header's device and millimetre sizes give no usable ratio.
constexpr double kScreenPixelsPerMm = 96 / 25.4;

// The values are the record numbers stored in the file, so most follow from position and an entry
// must not be inserted or reordered. Explicit values mark the gaps: 68 is followed by 70, 97 by
// 114, and 116 by 118. The 16-bit poly records repeat the order of the 32-bit ones, which play
// relies on to convert between them.
enum EmfRecord : quint32 {
    EMR_HEADER = 1, EMR_POLYBEZIER, EMR_POLYGON, EMR_POLYLINE, EMR_POLYBEZIERTO,
    EMR_POLYLINETO, EMR_POLYPOLYLINE, EMR_POLYPOLYGON, EMR_SETWINDOWEXTEX, EMR_SETWINDOWORGEX,
    EMR_SETVIEWPORTEXTEX, EMR_SETVIEWPORTORGEX, EMR_SETBRUSHORGEX, EMR_EOF, EMR_SETPIXELV,
    EMR_SETMAPPERFLAGS, EMR_SETMAPMODE, EMR_SETBKMODE, EMR_SETPOLYFILLMODE, EMR_SETROP2,
    EMR_SETSTRETCHBLTMODE, EMR_SETTEXTALIGN, EMR_SETCOLORADJUSTMENT, EMR_SETTEXTCOLOR,
    EMR_SETBKCOLOR, EMR_OFFSETCLIPRGN, EMR_MOVETOEX, EMR_SETMETARGN, EMR_EXCLUDECLIPRECT,
    EMR_INTERSECTCLIPRECT, EMR_SCALEVIEWPORTEXTEX, EMR_SCALEWINDOWEXTEX, EMR_SAVEDC,
    EMR_RESTOREDC, EMR_SETWORLDTRANSFORM, EMR_MODIFYWORLDTRANSFORM, EMR_SELECTOBJECT,
    EMR_CREATEPEN, EMR_CREATEBRUSHINDIRECT, EMR_DELETEOBJECT, EMR_ANGLEARC, EMR_ELLIPSE,
    EMR_RECTANGLE, EMR_ROUNDRECT, EMR_ARC, EMR_CHORD, EMR_PIE, EMR_SELECTPALETTE,
    EMR_CREATEPALETTE, EMR_SETPALETTEENTRIES, EMR_RESIZEPALETTE, EMR_REALIZEPALETTE,
    EMR_EXTFLOODFILL, EMR_LINETO, EMR_ARCTO, EMR_POLYDRAW, EMR_SETARCDIRECTION,
    EMR_SETMITERLIMIT, EMR_BEGINPATH, EMR_ENDPATH, EMR_CLOSEFIGURE, EMR_FILLPATH,
    EMR_STROKEANDFILLPATH, EMR_STROKEPATH, EMR_FLATTENPATH, EMR_WIDENPATH, EMR_SELECTCLIPPATH,
    EMR_ABORTPATH,
    EMR_GDICOMMENT = 70, EMR_FILLRGN, EMR_FRAMERGN, EMR_INVERTRGN, EMR_PAINTRGN,
    EMR_EXTSELECTCLIPRGN, EMR_BITBLT, EMR_STRETCHBLT, EMR_MASKBLT, EMR_PLGBLT,
    EMR_SETDIBITSTODEVICE, EMR_STRETCHDIBITS, EMR_EXTCREATEFONTINDIRECTW, EMR_EXTTEXTOUTA,
    EMR_EXTTEXTOUTW, EMR_POLYBEZIER16, EMR_POLYGON16, EMR_POLYLINE16, EMR_POLYBEZIERTO16,
    EMR_POLYLINETO16, EMR_POLYPOLYLINE16, EMR_POLYPOLYGON16, EMR_POLYDRAW16,
    EMR_CREATEMONOBRUSH, EMR_CREATEDIBPATTERNBRUSHPT, EMR_EXTCREATEPEN, EMR_POLYTEXTOUTA,
    EMR_POLYTEXTOUTW,
    EMR_ALPHABLEND = 114, EMR_SETLAYOUT, EMR_TRANSPARENTBLT, EMR_GRADIENTFILL = 118,
};

// Order of multiplication for EMR_MODIFYWORLDTRANSFORM; EMR_SETWORLDTRANSFORM has no mode field
// and is played as MWT_SET.
enum WorldMode { MWT_IDENTITY = 1, MWT_LEFTMULTIPLY, MWT_RIGHTMULTIPLY, MWT_SET };

// ETO_GLYPH_INDEX means the string holds glyph numbers instead of characters; ETO_PDY means each
// spacing entry is an x, y pair.
constexpr unsigned ETO_GLYPH_INDEX = 0x10, ETO_PDY = 0x2000;

// Reads four 32-bit edges, not a position and a size. The edges go through double, so the width of
// a very wide box cannot overflow an int. Nothing is normalized: edges stored in reverse give a
// negative width or height. Callers test r.ok() afterwards, before they use the result.
QRectF rectL(const ByteReader& r, size_t at)
{
    const double left = r.i32(at), top = r.i32(at + 4), right = r.i32(at + 8),
                 bottom = r.i32(at + 12);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPointF pointL(const ByteReader& r, size_t at) { return QPointF(r.i32(at), r.i32(at + 4)); }

// Appends count points starting at byte `at`, as 16-bit or 32-bit pairs. Returns false before
// reserving anything when the record cannot hold them, so a huge count in a tiny record costs no
// memory.
bool readPoints(const ByteReader& r, size_t at, quint32 count, bool shortPoints, QPolygonF* out)
{
    const size_t each = shortPoints ? 4 : 8;
    // The start is tested first because the subtraction is unsigned and would wrap for a start
    // beyond the end. Dividing the space left avoids multiplying an unchecked count: with 12 bytes
    // left, 3 short points or 1 long point are accepted.
    if (!r.has(at, 0) || count > (r.size() - at) / each)
        return false;
    out->reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        const size_t p = at + i * each;
        if (shortPoints)
            out->append(QPointF(r.i16(p), r.i16(p + 2)));
        else
            out->append(QPointF(r.i32(p), r.i32(p + 4)));
    }
    return true;
}

// Rectangles of a region record (RGNDATA: a 32-byte header, then the rectangles);
// false when the data does not fit the record.
bool regionRects(const ByteReader& r, size_t at, quint32 bytes, std::vector<QRect>* rects)
{
    if (!r.has(at, bytes) || bytes < 32)
        return false;
    // The header states its own size, and the rectangles begin after that many bytes rather than
    // after a fixed 32.
    const quint32 headerSize = r.u32(at);
    const quint32 count = r.u32(at + 8);
    // headerSize is checked against bytes before the subtraction, which would otherwise wrap. With
    // bytes = 64 and a 32-byte header, at most 2 rectangles of 16 bytes pass.
    if (headerSize < 32 || headerSize > bytes || count > (bytes - headerSize) / 16)
        return false;
    rects->reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const size_t p = at + headerSize + i * 16;
        const int left = r.i32(p), top = r.i32(p + 4), right = r.i32(p + 8), bottom = r.i32(p + 12);
        // Empty or reversed rectangles are dropped without failing the record. The stored right
        // and bottom edges are exclusive while QRect's corners are inclusive, hence the minus one:
        // edges 0 and 10 become 0 and 9, a width of 10.
        if (right > left && bottom > top)
            rects->emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    return true;
}

// Converting to QRectF goes by width and height, so the exclusive edges cut down in regionRects
// come back at their full extent. An empty list gives an empty path.
QPainterPath rectsToPath(const std::vector<QRect>& rects)
{
    QPainterPath path;
    for (const QRect& rect : rects)
        path.addRect(QRectF(rect));
    // Rectangles that meet are merged into one outline, so the clip path carries no inner edges.
    return path.simplified();
}

// Builds a predefined GDI object from its index, without the handle bit that selectObject strips.
// The object is a fresh value and takes no slot in the object table. An index with no case here
// returns the object as it was constructed.
GdiObject stockObject(quint32 index)
{
    GdiObject o;
    auto brush = [&o](int gray) {
        o.kind = GdiObject::Brush;
        o.brush.style = BS_SOLID;
        o.brush.color = QColor(gray, gray, gray);
    };
    auto pen = [&o](QColor color, unsigned style) {
        o.kind = GdiObject::Pen;
        o.pen.style = style;
        o.pen.color = color;
    };
    switch (index) {
    case 0: brush(255); break;
    case 1: brush(0xC0); break;
    case 2: brush(0x80); break;
    case 3: brush(0x40); break;
    case 4: brush(0); break;
    case 5:
        o.kind = GdiObject::Brush;
        o.brush.style = BS_NULL;
        break;
    case 6: pen(Qt::white, PS_SOLID); break;
    case 7: pen(Qt::black, PS_SOLID); break;
    case 8: pen(Qt::black, PS_NULL); break;
    // Every stock font gets the default font settings; the differences between them are not
    // reproduced.
    case 10: case 11: case 12: case 13: case 14: case 16: case 17:
        o.kind = GdiObject::Font;
        break;
    case 18: brush(255); break;  // DC brush
    case 19: pen(Qt::black, PS_SOLID); break;  // DC pen
    default: break;
    }
    return o;
}

// Walks the records and translates each into state changes or drawing calls. It keeps references
// to the playback and to the bytes, so both must outlive it; PlayEmf creates it as a temporary for
// a single run. Its methods take a reader limited to one record, which makes every offset in them
// relative to the start of that record, with the type at 0, the size at 4 and the fields from 8
// on.
class EmfPlayer {
public:
    EmfPlayer(GdiPlayback& g, const QByteArray& data) : g_(g), data_(data) {}
    bool run(size_t offset, QString* error);

private:
    void play(quint32 type, const ByteReader& r);
    void poly(quint32 type, const ByteReader& r, bool shortPoints);
    void polyPoly(quint32 type, const ByteReader& r, bool shortPoints);
    void polyDraw(const ByteReader& r, bool shortPoints);
    void text(const ByteReader& r, size_t emrText, bool wide);
    Dib bitmap(const ByteReader& r, size_t offBmiField);
    void createPen(const ByteReader& r);
    void extCreatePen(const ByteReader& r);
    void createBrush(const ByteReader& r);
    void createPatternBrush(const ByteReader& r, bool mono);
    void createFont(const ByteReader& r);
    void selectObject(quint32 handle);
    void stretchDibits(const ByteReader& r);
    void setDibitsToDevice(const ByteReader& r);
    void bitBlt(quint32 type, const ByteReader& r);
    void gradientFill(const ByteReader& r);
    void regionRecord(quint32 type, const ByteReader& r);

    GdiPlayback& g_;
    const QByteArray& data_;
};

// Plays from offset, which the caller sets just past the header record, until the end record or
// the end of the data. When it returns false, the records before the broken one have already been
// played and are not undone.
bool EmfPlayer::run(size_t offset, QString* error)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data_.constData());
    const size_t total = size_t(data_.size());
    while (offset < total) {
        const ByteReader head(bytes + offset, total - offset);
        const quint32 type = head.u32(0);
        const quint32 size = head.u32(4);
        // The size counts the 8 bytes of type and size themselves. A smaller one is refused
        // because a size of 0 would leave offset where it is and the loop would never end.
        // Comparing with total - offset, rather than adding size to offset, avoids overflow.
        if (!head.ok() || size < 8 || size > total - offset) {
            if (error)
                *error = QStringLiteral("record at byte %1 runs past the end of the file").arg(offset);
            return false;
        }
        if (type == EMR_EOF)
            return true;
        // The record gets a reader of its own, so a bad offset inside it cannot reach the bytes of
        // the next record, and a failed read does not affect the records that follow.
        play(type, ByteReader(bytes + offset, size));
        offset += size;
    }
    return true;  // no end record, but every record was whole
}

void EmfPlayer::play(quint32 type, const ByteReader& r)
{
    // The state is fetched anew for each record instead of being kept in the player, since save
    // and restore records can change it between two calls.
    DcState& dc = g_.dc();
    switch (type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
        poly(type, r, false);
        break;
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        // Maps a 16-bit record to its 32-bit twin by the constant distance between the two groups:
        // 85 - 2 = 83, so EMR_POLYGON16 (86) becomes EMR_POLYGON (3). The flag alone then tells
        // poly how wide the points are.
        poly(type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER), r, true);
        break;
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: polyPoly(type, r, false); break;
    case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16:
        // The same distance holds here, 90 - 7 = 83, so 91 becomes EMR_POLYPOLYGON (8).
        polyPoly(type - (EMR_POLYPOLYLINE16 - EMR_POLYPOLYLINE), r, true);
        break;
    case EMR_POLYDRAW: polyDraw(r, false); break;
    case EMR_POLYDRAW16: polyDraw(r, true); break;
    case EMR_SETWINDOWEXTEX: {
        const QSizeF ext(r.i32(8), r.i32(12));
        // A zero extent would collapse the mapping between logical and device units, so the
        // previous extent is kept.
        if (r.ok() && ext.width() != 0 && ext.height() != 0)
            dc.windowExt = ext;
        break;
    }
    case EMR_SETWINDOWORGEX:
        // The pattern used in most cases: the fields are read in the initializer and r.ok() is
        // tested after them. Testing it first would miss the failure of the read itself, and a
        // damaged field would end up in the state.
        if (const QPointF p = pointL(r, 8); r.ok())
            dc.windowOrg = p;
        break;
    case EMR_SETVIEWPORTEXTEX: {
        const QSizeF ext(r.i32(8), r.i32(12));
        if (r.ok() && ext.width() != 0 && ext.height() != 0)
            dc.viewportExt = ext;
        break;
    }
    case EMR_SETVIEWPORTORGEX:
        if (const QPointF p = pointL(r, 8); r.ok())
            dc.viewportOrg = p;
        break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        const double xNum = r.i32(8), xDenom = r.i32(12), yNum = r.i32(16), yDenom = r.i32(20);
        // Zero denominators would divide by zero, and zero numerators would produce the zero
        // extent that the extent records refuse.
        if (!r.ok() || xDenom == 0 || yDenom == 0 || xNum == 0 || yNum == 0)
            break;
        QSizeF& ext = type == EMR_SCALEWINDOWEXTEX ? dc.windowExt : dc.viewportExt;
        // The extents are doubles, so repeated scaling keeps fractions: 100 scaled by 3/2 gives
        // 150, and 25 by 1/2 gives 12.5.
        ext = QSizeF(ext.width() * xNum / xDenom, ext.height() * yNum / yDenom);
        break;
    }
    case EMR_SETPIXELV:
        if (const QPointF p = pointL(r, 8); r.ok())
            g_.setPixel(p, colorRef(r.u32(16)));
        break;
    case EMR_SETMAPMODE:
        // Values outside the known range leave the current mode in place. The mode, fill and
        // raster operation records below treat bad values the same way.
        if (const quint32 mode = r.u32(8); r.ok() && mode >= MM_TEXT && mode <= MM_ANISOTROPIC)
            dc.mapMode = int(mode);
        break;
    case EMR_SETBKMODE:
        if (const quint32 mode = r.u32(8); r.ok() && (mode == TRANSPARENT || mode == OPAQUE))
            dc.bkMode = int(mode);
        break;
    case EMR_SETPOLYFILLMODE:
        if (const quint32 mode = r.u32(8); r.ok() && (mode == ALTERNATE || mode == WINDING))
            dc.fillMode = int(mode);
        break;
    case EMR_SETROP2:
        if (const quint32 rop = r.u32(8); r.ok() && rop >= 1 && rop <= 16)
            dc.rop2 = int(rop);
        break;
    case EMR_SETTEXTALIGN:
        if (const quint32 align = r.u32(8); r.ok())
            dc.textAlign = align;
        break;
    case EMR_SETTEXTCOLOR:
        if (const quint32 c = r.u32(8); r.ok())
            dc.textColor = colorRef(c);
        break;
    case EMR_SETBKCOLOR:
        if (const quint32 c = r.u32(8); r.ok())
            dc.bkColor = colorRef(c);
        break;
    case EMR_OFFSETCLIPRGN:
        if (const QPointF p = pointL(r, 8); r.ok())
            g_.offsetClip(p);
        break;
    case EMR_MOVETOEX:
        if (const QPointF p = pointL(r, 8); r.ok())
            g_.moveTo(p);
        break;
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT:
        if (const QRectF rect = rectL(r, 8); r.ok()) {
            if (type == EMR_EXCLUDECLIPRECT)
                g_.excludeClipRect(rect);
            else
                g_.intersectClipRect(rect);
        }
        break;
    case EMR_SAVEDC: g_.saveDc(); break;
    case EMR_RESTOREDC:
        if (const qint32 which = r.i32(8); r.ok())
            g_.restoreDc(which);
        break;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
        const double m[6] = {r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28)};
        // Only the modify record has a mode field. Reading byte 32 for a set record would make a
        // complete record look too short and lose it.
        const quint32 mode = type == EMR_SETWORLDTRANSFORM ? quint32(MWT_SET) : r.u32(32);
        if (!r.ok())
            break;
        // An infinity or NaN is a valid float bit pattern, so r.ok() does not catch it; once in
        // the world transform it would spread to every later coordinate.
        bool finite = true;
        for (double v : m)
            finite = finite && std::isfinite(v);
        if (!finite)
            break;
        const QTransform x(m[0], m[1], m[2], m[3], m[4], m[5]);
        switch (mode) {
        case MWT_IDENTITY: dc.world = QTransform(); break;
        // In Qt the left factor of a product is applied to a point first. With x scaling by 2 and
        // a current world that moves by 10, the point 5 goes to 10 and then 20 here, but to 15 and
        // then 30 under MWT_RIGHTMULTIPLY.
        case MWT_LEFTMULTIPLY: dc.world = x * dc.world; break;
        case MWT_RIGHTMULTIPLY: dc.world = dc.world * x; break;
        case MWT_SET: dc.world = x; break;
        default: break;
        }
        break;
    }
    case EMR_SELECTOBJECT:
        if (const quint32 handle = r.u32(8); r.ok())
            selectObject(handle);
        break;
    case EMR_CREATEPEN: createPen(r); break;
    case EMR_EXTCREATEPEN: extCreatePen(r); break;
    case EMR_CREATEBRUSHINDIRECT: createBrush(r); break;
    case EMR_CREATEMONOBRUSH: createPatternBrush(r, true); break;
    case EMR_CREATEDIBPATTERNBRUSHPT: createPatternBrush(r, false); break;
    case EMR_EXTCREATEFONTINDIRECTW: createFont(r); break;
    case EMR_CREATEPALETTE:
        // Palette colours are not read. The handle is still filled with an object of the right
        // kind, so later records that select or delete it find an entry.
        if (const quint32 handle = r.u32(8); r.ok() && handle != 0) {
            GdiObject palette;
            palette.kind = GdiObject::Palette;
            g_.setObject(handle, palette);
        }
        break;
    case EMR_DELETEOBJECT:
        // Handles with the top bit set name stock objects, which are not in the table and cannot
        // be deleted.
        if (const quint32 handle = r.u32(8); r.ok() && !(handle & 0x80000000u))
            g_.deleteObject(handle);
        break;
    case EMR_ANGLEARC: {
        const QPointF center = pointL(r, 8);
        const quint32 radius = r.u32(16);
        const float start = r.f32(20), sweep = r.f32(24);
        if (r.ok())
            g_.angleArc(center, radius, start, sweep);
        break;
    }
    case EMR_ELLIPSE:
        if (const QRectF box = rectL(r, 8); r.ok())
            g_.ellipse(box);
        break;
    case EMR_RECTANGLE:
        if (const QRectF box = rectL(r, 8); r.ok())
            g_.rectangle(box);
        break;
    case EMR_ROUNDRECT: {
        const QRectF box = rectL(r, 8);
        const QSizeF corner(r.i32(24), r.i32(28));
        if (r.ok())
            g_.roundRect(box, corner);
        break;
    }
    case EMR_ARC: case EMR_CHORD: case EMR_PIE: case EMR_ARCTO: {
        const QRectF box = rectL(r, 8);
        const QPointF start = pointL(r, 24), end = pointL(r, 32);
        // The box, start and end are all read before this one test. Start and end are points that
        // set the directions of the two radii, not angles.
        if (!r.ok())
            break;
        const auto kind = type == EMR_ARC     ? GdiPlayback::ArcKind::Arc
                          : type == EMR_CHORD ? GdiPlayback::ArcKind::Chord
                          : type == EMR_PIE   ? GdiPlayback::ArcKind::Pie
                                              : GdiPlayback::ArcKind::ArcTo;
        g_.arc(box, start, end, kind);
        break;
    }
    case EMR_LINETO:
        if (const QPointF p = pointL(r, 8); r.ok())
            g_.lineTo(p);
        break;
    case EMR_SETARCDIRECTION:
        if (const quint32 dir = r.u32(8); r.ok() && (dir == AD_COUNTERCLOCKWISE || dir == AD_CLOCKWISE))
            dc.arcDirection = int(dir);
        break;
    case EMR_SETMITERLIMIT:
        if (const quint32 limit = r.u32(8); r.ok() && limit >= 1 && limit <= 1000)
            dc.miterLimit = limit;
        break;
    case EMR_BEGINPATH: g_.beginPath(); break;
    case EMR_ENDPATH: g_.endPath(); break;
    case EMR_CLOSEFIGURE: g_.closeFigure(); break;
    case EMR_FILLPATH: g_.fillPath(); break;
    case EMR_STROKEANDFILLPATH: g_.strokeAndFillPath(); break;
    case EMR_STROKEPATH: g_.strokePath(); break;
    case EMR_FLATTENPATH: g_.flattenPath(); break;
    case EMR_WIDENPATH: g_.widenPath(); break;
    case EMR_ABORTPATH: g_.abortPath(); break;
    case EMR_SELECTCLIPPATH:
        if (const quint32 mode = r.u32(8); r.ok())
            g_.selectClipPath(int(mode));
        break;
    case EMR_FILLRGN: case EMR_FRAMERGN: case EMR_INVERTRGN: case EMR_PAINTRGN:
    case EMR_EXTSELECTCLIPRGN:
        regionRecord(type, r);
        break;
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
        bitBlt(type, r);
        break;
    case EMR_STRETCHDIBITS: stretchDibits(r); break;
    case EMR_SETDIBITSTODEVICE: setDibitsToDevice(r); break;
    case EMR_EXTTEXTOUTA: text(r, 36, false); break;
    case EMR_EXTTEXTOUTW: text(r, 36, true); break;
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW: {
        const quint32 count = r.u32(36);
        // The successful read at 36 proves the record has at least 40 bytes, so the subtraction
        // cannot wrap. Each string's descriptor takes 40 bytes: a 120-byte record has room for 2.
        if (!r.ok() || count > (r.size() - 40) / 40)
            break;
        for (quint32 i = 0; i < count; ++i)
            text(r, 40 + size_t(i) * 40, type == EMR_POLYTEXTOUTW);
        break;
    }
    case EMR_GRADIENTFILL: gradientFill(r); break;
    default: break;  // comments (EMF+ included), palettes, colour management, layout
    }
}

// Handles the single-list records, whose count is at 24 and whose points start at 28. The type
// must already be the 32-bit one; a 16-bit number would match no case and draw nothing. The
// bounding box at 8 is not used.
void EmfPlayer::poly(quint32 type, const ByteReader& r, bool shortPoints)
{
    QPolygonF points;
    if (!readPoints(r, 28, r.u32(24), shortPoints, &points) || !r.ok())
        return;
    switch (type) {
    case EMR_POLYBEZIER: g_.polyBezier(points); break;
    case EMR_POLYGON: g_.polygon(points); break;
    case EMR_POLYLINE: g_.polyline(points); break;
    case EMR_POLYBEZIERTO: g_.polyBezierTo(points); break;
    case EMR_POLYLINETO: g_.polylineTo(points); break;
    default: break;
    }
}

// Splits one run of points into several shapes. The layout is the number of shapes at 24, the
// total number of points at 28, one count per shape from 32, then all the points. With 2 shapes, 7
// points and counts 3 and 4, the points start at 40 and the parts take points 0-2 and 3-6. Nothing
// is drawn until every count has been checked, so a bad count drops the whole record.
void EmfPlayer::polyPoly(quint32 type, const ByteReader& r, bool shortPoints)
{
    const quint32 polys = r.u32(24), total = r.u32(28);
    if (!r.ok() || polys > (r.size() - 32) / 4)
        return;
    const size_t pointsAt = 32 + size_t(polys) * 4;
    QPolygonF points;
    if (!readPoints(r, pointsAt, total, shortPoints, &points))
        return;
    std::vector<QPolygonF> parts;
    qsizetype next = 0;
    for (quint32 i = 0; i < polys; ++i) {
        const quint32 count = r.u32(32 + size_t(i) * 4);
        // Compares with the points still unused rather than with a running sum, which could
        // overflow. next never exceeds points.size(), so the difference is never negative.
        if (count > quint32(points.size() - next))
            return;  // the counts claim more points than the record holds
        parts.push_back(points.mid(next, qsizetype(count)));
        next += qsizetype(count);
    }
    if (type == EMR_POLYPOLYGON)
        g_.polyPolygon(parts);
    else
        g_.polyPolyline(parts);
}

// Reads points followed by one type byte per point, which says how that point is used. With 5
// short points the types start at 28 + 20 = 48. A record lacking some of the type bytes is dropped
// whole, so both lists passed on have the same length.
void EmfPlayer::polyDraw(const ByteReader& r, bool shortPoints)
{
    const quint32 count = r.u32(24);
    QPolygonF points;
    if (!readPoints(r, 28, count, shortPoints, &points))
        return;
    const size_t typesAt = 28 + size_t(count) * (shortPoints ? 4 : 8);
    if (!r.has(typesAt, count))
        return;
    std::vector<quint8> types(r.data() + typesAt, r.data() + typesAt + count);
    g_.polyDraw(points, types);
}

// Draws one string described by the 40-byte structure at `at`: reference point, character count,
// string offset, options, rectangle, spacing offset. An unreadable string or spacing array does
// not stop the call; that part is simply left empty.
void EmfPlayer::text(const ByteReader& r, size_t at, bool wide)
{
    const QPointF reference = pointL(r, at);
    const quint32 chars = r.u32(at + 8);
    const quint32 offString = r.u32(at + 12);
    const quint32 options = r.u32(at + 16);
    const QRectF rect = rectL(r, at + 20);
    const quint32 offDx = r.u32(at + 36);
    if (!r.ok())
        return;
    QString text;
    const size_t bytes = size_t(chars) * (wide ? 2 : 1);
    // Glyph indexes cannot be shown without the recording font; the box still is.
    if (!(options & ETO_GLYPH_INDEX) && chars > 0 && r.has(offString, bytes)) {
        if (wide) {
            text.reserve(qsizetype(chars));
            for (quint32 i = 0; i < chars; ++i)
                text.append(QChar(r.u16(offString + size_t(i) * 2)));
        } else {
            const QByteArray raw(reinterpret_cast<const char*>(r.data() + offString),
                                 qsizetype(chars));
            // Single-byte strings are decoded by the charset of the font selected now, so the font
            // record must have been played before the text.
            text = DecodeText(raw, g_.dc().font.charset);
        }
    }
    std::vector<double> dx;
    // With ETO_PDY the entries are x, y pairs of 8 bytes, and only the x advance is taken from
    // each.
    const size_t dxStep = (options & ETO_PDY) ? 8 : 4;
    // The count is checked by division before chars * dxStep is computed. An offset of 0 means no
    // spacing was stored, since that position holds the record's type.
    if (offDx != 0 && chars > 0 && size_t(chars) <= r.size() / dxStep && r.has(offDx, chars * dxStep)) {
        dx.reserve(chars);
        for (quint32 i = 0; i < chars; ++i)
            dx.push_back(r.i32(offDx + size_t(i) * dxStep));
    }
    // Trailing nulls are padding, not text, and their advances go with them: 5 characters ending
    // in 2 nulls leave 3 characters and 3 advances. Nulls inside the string stay.
    while (text.endsWith(QChar(0))) {
        text.chop(1);
        if (dx.size() > size_t(text.size()))
            dx.resize(size_t(text.size()));
    }
    g_.textOut(reference, text, options, &rect, dx);
}

// Reads the four fields at `at` (header offset and size, bits offset and size) and decodes the
// bitmap. The offsets count from the start of the record. A header size of 0 is how a record says
// it has no bitmap; that, and any block outside the record, gives a null image. All bitmaps draw
// on the playback's one pixel budget, so an early large one can cause a later one to be refused.
Dib EmfPlayer::bitmap(const ByteReader& r, size_t at)
{
    const quint32 offBmi = r.u32(at), cbBmi = r.u32(at + 4), offBits = r.u32(at + 8),
                  cbBits = r.u32(at + 12);
    if (!r.ok() || cbBmi == 0 || !r.has(offBmi, cbBmi) || !r.has(offBits, cbBits))
        return {};
    return DecodeDib(r.data() + offBmi, cbBmi, r.data() + offBits, cbBits, g_.dibBudget());
}

// The pen width is stored as a point; its x at 16 is the width and the y at 20 is skipped.
void EmfPlayer::createPen(const ByteReader& r)
{
    const quint32 handle = r.u32(8);
    LogPen pen;
    pen.style = r.u32(12);
    const qint32 width = r.i32(16);
    pen.color = colorRef(r.u32(24));
    // Handle 0 is refused here and in the other create records: in an EMF it stands for the
    // metafile itself, not for a slot.
    if (!r.ok() || handle == 0)
        return;
    pen.width = std::abs(width);
    // A plain pen wider than one unit is drawn like a geometric one.
    pen.cosmetic = pen.width <= 1;
    GdiObject object;
    object.kind = GdiObject::Pen;
    object.pen = pen;
    g_.setObject(handle, object);
}

void EmfPlayer::extCreatePen(const ByteReader& r)
{
    const quint32 handle = r.u32(8);
    LogPen pen;
    pen.style = r.u32(28);
    const quint32 width = r.u32(32);
    const quint32 brushStyle = r.u32(36);
    pen.color = colorRef(r.u32(40));
    const quint32 entries = r.u32(48);
    if (!r.ok() || handle == 0)
        return;
    // Caps the width at 1048576 units, since the field can hold any 32-bit value.
    pen.width = std::min<quint32>(width, 1u << 20);
    pen.cosmetic = !(pen.style & PS_GEOMETRIC);
    // A pen with a null brush draws nothing, which is expressed as PS_NULL. Only the style bits
    // are replaced; cap, join and type bits remain.
    if (brushStyle == BS_NULL)
        pen.style = (pen.style & ~PS_STYLE_MASK) | PS_NULL;
    // The limit of 16 entries, which is also GDI's own, is tested before the multiplication, so
    // entries * 4 cannot overflow. If the array is too long or does not fit, the pen is still
    // created, with no dashes.
    if ((pen.style & PS_STYLE_MASK) == PS_USERSTYLE && entries <= 16 && r.has(52, entries * 4))
        for (quint32 i = 0; i < entries; ++i)
            pen.userDashes.push_back(r.u32(52 + size_t(i) * 4));
    GdiObject object;
    object.kind = GdiObject::Pen;
    object.pen = pen;
    g_.setObject(handle, object);
}

void EmfPlayer::createBrush(const ByteReader& r)
{
    const quint32 handle = r.u32(8);
    LogBrush brush;
    brush.style = r.u32(12);
    brush.color = colorRef(r.u32(16));
    brush.hatch = r.u32(20);
    if (!r.ok() || handle == 0)
        return;
    // This record carries no bitmap, so a pattern style could not be drawn from it; everything
    // except null and hatched brushes becomes solid in the stored colour.
    if (brush.style != BS_NULL && brush.style != BS_HATCHED)
        brush.style = BS_SOLID;
    GdiObject object;
    object.kind = GdiObject::Brush;
    object.brush = brush;
    g_.setObject(handle, object);
}

// Creates a brush from a bitmap whose four fields start at 16. The object is stored even when the
// bitmap cannot be read, because a missing handle would leave the previous brush selected and fill
// later shapes with it.
void EmfPlayer::createPatternBrush(const ByteReader& r, bool mono)
{
    const quint32 handle = r.u32(8);
    if (!r.ok() || handle == 0)
        return;
    GdiObject object;
    object.kind = GdiObject::Brush;
    const Dib dib = bitmap(r, 16);
    if (dib.image.isNull()) {
        object.brush.style = BS_SOLID;
        object.brush.color = Qt::gray;
    } else {
        object.brush.style = BS_DIBPATTERNPT;
        // A mono pattern is reduced to one bit per pixel; others lose their alpha, which the
        // decoder keeps for 32-bit pixels and which a fill must not blend with.
        object.brush.pattern = mono ? dib.image.convertToFormat(QImage::Format_Mono)
                                    : OpaqueImage(dib.image);
        object.brush.mono = mono;
    }
    g_.setObject(handle, object);
}

void EmfPlayer::createFont(const ByteReader& r)
{
    const quint32 handle = r.u32(8);
    LogFont font;
    // The sign is kept because it carries meaning in GDI: negative is the height of the
    // characters, positive the height of the whole cell.
    font.height = r.i32(12);
    font.width = std::abs(r.i32(16));
    font.escapement = r.i32(20);
    font.weight = r.i32(28);
    font.italic = r.u8(32) != 0;
    font.underline = r.u8(33) != 0;
    font.strikeOut = r.u8(34) != 0;
    font.charset = r.u8(35);
    if (!r.ok() || handle == 0)
        return;
    // The face name has at most 32 UTF-16 units and may have no terminator. Space is tested before
    // each read, so a record that ends within the name still gives a font with the part that was
    // there.
    for (size_t i = 0; i < 32 && r.has(40 + i * 2, 2); ++i) {
        const quint16 c = r.u16(40 + i * 2);
        if (c == 0)
            break;
        font.face.append(QChar(c));
    }
    GdiObject object;
    object.kind = GdiObject::Font;
    object.font = font;
    g_.setObject(handle, object);
}

// The top bit separates stock objects from table entries: 0x80000005 is stock index 5, the null
// brush. A handle with no object in the table leaves the current selection unchanged.
void EmfPlayer::selectObject(quint32 handle)
{
    if (handle & 0x80000000u) {
        g_.selectObject(stockObject(handle & 0x7FFFFFFFu));
        return;
    }
    if (const GdiObject* object = g_.object(handle))
        g_.selectObject(*object);
}

// Draws a bitmap scaled from its source rectangle to a destination of its own size. The
// destination size lies at 72, after the bitmap fields and the raster operation, so all fixed
// fields are read and tested before any decoding uses up budget.
void EmfPlayer::stretchDibits(const ByteReader& r)
{
    const double xDest = r.i32(24), yDest = r.i32(28);
    const double xSrc = r.i32(32), ySrc = r.i32(36), cxSrc = r.i32(40), cySrc = r.i32(44);
    const quint32 rop = r.u32(68);
    const double cxDest = r.i32(72), cyDest = r.i32(76);
    if (!r.ok())
        return;
    const Dib dib = bitmap(r, 48);
    // The source rectangle of a bottom-up bitmap is counted from its lower edge.
    const double top = dib.bottomUp ? dib.image.height() - ySrc - cySrc : ySrc;
    g_.blit(QRectF(xDest, yDest, cxDest, cyDest), dib.image, QRectF(xSrc, top, cxSrc, cySrc), rop);
}

// Like stretchDibits but without scaling: the record has no destination size and no raster
// operation, so the source size is used for both rectangles and the operation is fixed.
void EmfPlayer::setDibitsToDevice(const ByteReader& r)
{
    const double xDest = r.i32(24), yDest = r.i32(28);
    const double xSrc = r.i32(32), ySrc = r.i32(36), cxSrc = r.i32(40), cySrc = r.i32(44);
    if (!r.ok())
        return;
    const Dib dib = bitmap(r, 48);
    const double top = dib.bottomUp ? dib.image.height() - ySrc - cySrc : ySrc;
    g_.blit(QRectF(xDest, yDest, cxSrc, cySrc), dib.image, QRectF(xSrc, top, cxSrc, cySrc),
            0x00CC0020);
}

// Serves four record types that share a layout up to byte 100. The field at 40 changes meaning
// with the type: a raster operation, blend settings or a transparent colour. A record without a
// bitmap still reaches the drawing call with a null image, as operations that only use the brush
// need no source.
void EmfPlayer::bitBlt(quint32 type, const ByteReader& r)
{
    const QRectF dest(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
    const quint32 rop = r.u32(40);
    const double xSrc = r.i32(44), ySrc = r.i32(48);
    if (!r.ok())
        return;
    double cxSrc = dest.width(), cySrc = dest.height();
    // A plain EMR_BITBLT does not scale and ends before these fields, so its source takes the
    // destination's size. Reading them for every type would reject valid records.
    if (type != EMR_BITBLT) {
        cxSrc = r.i32(100);
        cySrc = r.i32(104);
        if (!r.ok())
            return;
    }
    const Dib dib = bitmap(r, 84);
    // A bitmap that holds just the source area is taken whole.
    const QRectF source = dib.image.size() == QSize(int(cxSrc), int(cySrc))
                              ? QRectF()
                              : QRectF(xSrc, ySrc, cxSrc, cySrc);
    switch (type) {
    case EMR_ALPHABLEND: {
        // The blend settings are packed in one value, with the constant alpha in the third byte
        // and the source alpha flag in the lowest bit of the fourth: 0x01800000 gives an alpha of
        // 128 with per-pixel alpha on.
        const int constantAlpha = quint8(rop >> 16);
        const bool sourceAlpha = (rop >> 24) & 1;
        g_.alphaBlend(dest, dib.image, source, constantAlpha, sourceAlpha);
        break;
    }
    case EMR_TRANSPARENTBLT: g_.transparentBlit(dest, dib.image, source, colorRef(rop)); break;
    default: g_.blit(dest, dib.image, source, rop); break;
    }
}

// Reads a list of 16-byte vertices from 36, then a list of shapes that refer to them by index:
// three indexes each in mode 2, two in the other modes. Both counts are checked by division
// against the space left before they are used.
void EmfPlayer::gradientFill(const ByteReader& r)
{
    const quint32 vertices = r.u32(24), shapes = r.u32(28), mode = r.u32(32);
    if (!r.ok() || vertices > (r.size() - 36) / 16)
        return;
    std::vector<GdiPlayback::GradientVertex> v;
    v.reserve(vertices);
    for (quint32 i = 0; i < vertices; ++i) {
        const size_t p = 36 + size_t(i) * 16;
        v.push_back({QPointF(r.i32(p), r.i32(p + 4)),
                     QColor(r.u16(p + 8) >> 8, r.u16(p + 10) >> 8, r.u16(p + 12) >> 8)});
    }
    const size_t shapesAt = 36 + size_t(vertices) * 16;
    const size_t shapeSize = mode == 2 ? 12 : 8;
    if (shapes > (r.size() - shapesAt) / shapeSize)
        return;
    for (quint32 i = 0; i < shapes; ++i) {
        const size_t p = shapesAt + size_t(i) * shapeSize;
        const quint32 a = r.u32(p), b = r.u32(p + 4);
        if (mode == 2) {
            const quint32 c = r.u32(p + 8);
            // Indexes come from the file and must be checked before v is accessed. A bad one drops
            // only its own shape, and the rest are still drawn.
            if (a < vertices && b < vertices && c < vertices)
                g_.gradientTriangle(v[a], v[b], v[c]);
        } else if (a < vertices && b < vertices) {
            g_.gradientRect(v[a], v[b], mode == 1);
        }
    }
}

// Handles records that carry a list of rectangles. The clip record has no bounding box, so its
// byte count is at 8; in the others it is at 24. The start of the region data varies with the
// fields before it: 16, 28, 32 or 40.
void EmfPlayer::regionRecord(quint32 type, const ByteReader& r)
{
    std::vector<QRect> rects;
    if (type == EMR_EXTSELECTCLIPRGN) {
        const quint32 bytes = r.u32(8), mode = r.u32(12);
        if (!r.ok())
            return;
        // No region data at all is passed on as a null pointer. That differs from region data with
        // zero rectangles, which reaches the call below as an empty path.
        if (bytes == 0) {
            g_.selectClipRegion(nullptr, int(mode));
            return;
        }
        if (!regionRects(r, 16, bytes, &rects))
            return;
        // Clip regions are in device pixels.
        const QPainterPath path = rectsToPath(rects);
        g_.selectClipRegion(&path, int(mode));
        return;
    }
    const quint32 bytes = r.u32(24);
    if (!r.ok())
        return;
    switch (type) {
    case EMR_FILLRGN: {
        const GdiObject* brush = g_.object(r.u32(28));
        // The handle may name nothing, or a pen or font, so both presence and kind are checked
        // before the brush is used. The brush is taken straight from the table and the current
        // selection stays as it is.
        if (brush && brush->kind == GdiObject::Brush && regionRects(r, 32, bytes, &rects))
            g_.fillRects(rects, brush->brush);
        break;
    }
    case EMR_FRAMERGN: {
        const GdiObject* brush = g_.object(r.u32(28));
        const QSizeF stroke(r.i32(32), r.i32(36));
        if (brush && brush->kind == GdiObject::Brush && r.ok() && regionRects(r, 40, bytes, &rects))
            g_.frameRects(rects, brush->brush, stroke);
        break;
    }
    case EMR_INVERTRGN:
        if (regionRects(r, 28, bytes, &rects))
            g_.invertRects(rects);
        break;
    case EMR_PAINTRGN:
        if (regionRects(r, 28, bytes, &rects))
            g_.fillRects(rects, g_.dc().brush);
        break;
    default: break;
    }
}

}  // namespace

// Gives the picture's area in pixels of the recording device. The frame is in hundredths of a
// millimetre: a width of 10000 is 100 mm, which at 3.78 pixels per millimetre is 378 pixels.
// Returns an empty rectangle when neither the frame nor the bounds have an area.
QRectF EmfHeader::frameInDevicePixels() const
{
    const double left = frame.left() / 100.0 * pixelsPerMm.width();
    const double top = frame.top() / 100.0 * pixelsPerMm.height();
    // Subtracts the edges as doubles. QRect::width() would add one for inclusive corners, which
    // these edges are not, and could overflow for extreme values.
    const double width = (double(frame.right()) - frame.left()) / 100.0 * pixelsPerMm.width();
    const double height = (double(frame.bottom()) - frame.top()) / 100.0 * pixelsPerMm.height();
    if (width > 0 && height > 0)
        return QRectF(left, top, width, height);
    // No usable frame: the bounds of what was drawn.
    const double bw = double(bounds.right()) - bounds.left() + 1;
    const double bh = double(bounds.bottom()) - bounds.top() + 1;
    if (bw > 0 && bh > 0)
        return QRectF(bounds.left(), bounds.top(), bw, bh);
    return {};
}

// Checks the first record and fills header from it. error may be null. When it fails for lack of a
// size, header has already been written, so its contents are only meaningful after a true result.
bool ReadEmfHeader(const QByteArray& data, EmfHeader* header, QString* error)
{
    auto fail = [error](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        return false;
    };
    const ByteReader r(reinterpret_cast<const uchar*>(data.constData()), size_t(data.size()));
    if (r.u32(0) != EMR_HEADER || r.u32(40) != kEmfSignature || !r.ok())
        return fail("not an enhanced metafile");
    const quint32 size = r.u32(4);
    // The minimum covers every field read below, the last of which ends at byte 88. The header may
    // be longer, and its stated size is where the first drawing record begins.
    if (size < kHeaderMinSize || size > size_t(data.size()))
        return fail("the metafile header is damaged");
    header->headerSize = size;
    header->bounds = QRect(QPoint(r.i32(8), r.i32(12)), QPoint(r.i32(16), r.i32(20)));
    header->frame = QRect(QPoint(r.i32(24), r.i32(28)), QPoint(r.i32(32), r.i32(36)));
    header->handles = r.u16(56);
    const double deviceX = r.i32(72), deviceY = r.i32(76), mmX = r.i32(80), mmY = r.i32(84);
    // Resolution is device pixels over device millimetres, 1920 / 508 being about 3.78. Zero or
    // negative sizes fall back to the screen value, and each axis is decided by itself.
    double ppmX = deviceX > 0 && mmX > 0 ? deviceX / mmX : kScreenPixelsPerMm;
    double ppmY = deviceY > 0 && mmY > 0 ? deviceY / mmY : kScreenPixelsPerMm;
    // A reference device of absurd resolution is taken to be a screen.
    if (ppmX < 0.1 || ppmX > 1000)
        ppmX = kScreenPixelsPerMm;
    if (ppmY < 0.1 || ppmY > 1000)
        ppmY = kScreenPixelsPerMm;
    header->pixelsPerMm = QSizeF(ppmX, ppmY);
    // Must come after pixelsPerMm is set, since the frame is converted with it. PlayEmf divides by
    // this width and height and relies on their being positive here.
    if (header->frameInDevicePixels().isEmpty())
        return fail("the metafile has no size");
    return true;
}

// Draws the metafile so that its frame fills target exactly; the axes are scaled separately, so
// proportions change if the two shapes differ. Returns false with error set for a bad header or a
// broken record.
bool PlayEmf(const QByteArray& data, QPainter& painter, const QRectF& target, QString* error)
{
    EmfHeader header;
    if (!ReadEmfHeader(data, &header, error))
        return false;
    const QRectF frame = header.frameInDevicePixels();
    QTransform deviceToOutput;
    // Each QTransform call acts before the ones already made, so these read in reverse: move the
    // frame's corner to the origin, scale, then move to the target. For a 200 x 100 frame at (10,
    // 10) and a 400 x 200 target at (0, 0), the point (60, 35) becomes (50, 25) and then (100,
    // 50).
    deviceToOutput.translate(target.x(), target.y());
    deviceToOutput.scale(target.width() / frame.width(), target.height() / frame.height());
    deviceToOutput.translate(-frame.x(), -frame.y());
    GdiPlayback playback(painter, deviceToOutput, header.pixelsPerMm);
    // The table is sized from the header before any record runs, because the create records store
    // their objects in it by handle.
    playback.setObjectTableSize(header.handles);
    return EmfPlayer(playback, data).run(header.headerSize, error);
}

}  // namespace Metafile::detail
