// The Windows-metafile (WMF) player. The logical window the records set is mapped
// onto the target; the records' own viewport and mapping mode are not used, since
// the player, not the recording program, decides where the picture goes.
#include "platform/metafile/MetafileReaderBytes.h"
#include "platform/metafile/MetafileReaderDc.h"
#include "platform/metafile/MetafileReaderDib.h"
#include "platform/metafile/MetafileReaderPlayers.h"

#include <QByteArray>
#include <QPainter>
#include <QPicture>

#include <cmath>

namespace Metafile::detail {

using namespace gdi;

namespace {

// A file whose first 32-bit value equals this key has a 22-byte block in front of the ordinary
// 18-byte header. ReadWmfHeader then looks for that header at byte 22, otherwise at byte 0.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableSize = 22;
constexpr size_t kHeaderSize = 18;

// The high byte of a record number gives its count of 16-bit parameter words, and dibRecord relies
// on that. META_DIBBITBLT is 0x0940, so nine words follow the three-word record head when no
// bitmap is attached.
enum WmfRecord : quint16 {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_INVERTREGION = 0x012A,
    META_PAINTREGION = 0x012B,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_OFFSETWINDOWORG = 0x020F,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_OFFSETCLIPRGN = 0x0220,
    META_FILLREGION = 0x0228,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_FRAMEREGION = 0x0429,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

// The four coordinates most records store bottom, right, top, left.
QRectF rectBRTL(const ByteReader& r, size_t at)
{
    // The far corner comes first in the record. The corners are used as they stand, so a record
    // with left greater than right gives a rectangle of negative width. Callers must look at
    // r.ok() before using the result.
    const double bottom = r.i16(at), right = r.i16(at + 2), top = r.i16(at + 4),
                 left = r.i16(at + 6);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Points stored y first.
QPointF pointYX(const ByteReader& r, size_t at) { return QPointF(r.i16(at + 2), r.i16(at)); }

// Reads count points stored x first, unlike pointYX, from byte at onwards. Nothing is appended to
// out unless the whole array fits in the record.
bool readPoints(const ByteReader& r, size_t at, size_t count, QPolygonF* out)
{
    // The count is compared with the bytes left divided by four, so a huge count cannot overflow a
    // multiplication. With 10 bytes left, two points pass and three are refused. The has() call
    // first makes sure that the subtraction cannot wrap.
    if (!r.has(at, 0) || count > (r.size() - at) / 4)
        return false;
    out->reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        out->append(QPointF(r.i16(at + i * 4), r.i16(at + i * 4 + 2)));
    return true;
}

// The rectangles of a region object (a header, then scans of left-right pairs).
std::vector<QRect> regionScans(const ByteReader& r)
{
    std::vector<QRect> rects;
    // The scan count is signed in the record. A zero, negative or unreadable count gives an empty
    // list, and the caller still stores the region.
    const int scans = r.i16(16);
    if (!r.ok() || scans <= 0)
        return rects;
    size_t at = 28;
    for (int s = 0; s < scans; ++s) {
        const quint16 count = r.u16(at);
        const int top = r.i16(at + 2), bottom = r.i16(at + 4);
        // The count is of coordinates, not pairs, so it must be even. Two bytes more than the
        // coordinates are required because each scan ends with a further word. A bad scan ends the
        // loop, and the rectangles gathered so far are kept.
        if (!r.ok() || count % 2 || !r.has(at + 6, size_t(count) * 2 + 2))
            break;
        for (quint16 i = 0; i < count; i += 2) {
            const int left = r.i16(at + 6 + size_t(i) * 2), right = r.i16(at + 8 + size_t(i) * 2);
            // Right and bottom are exclusive in the record but inclusive in a QRect built from two
            // points, hence the minus one. Left 10 and right 20 give columns 10 to 19. Empty spans
            // are dropped.
            if (right > left && bottom > top)
                rects.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
        }
        // Steps over the three leading words, the coordinates and the closing word. A scan with a
        // count of 4 takes 6 + 8 + 2 = 16 bytes.
        at += 6 + size_t(count) * 2 + 2;
    }
    return rects;
}

// Walks the records in file order and turns each one into calls on the GdiPlayback, which holds
// the device context and the object table. Both the playback and the data are held by reference,
// so they must outlive the player.
class WmfPlayer {
public:
    WmfPlayer(GdiPlayback& g, const QByteArray& data) : g_(g), data_(data) {}
    bool run(size_t offset, QString* error);

private:
    void play(quint16 function, const ByteReader& r);
    void text(const ByteReader& r);
    void extText(const ByteReader& r);
    // Creation records carry no index: later records refer to an object by the slot it fell into.
    // Every creation record must therefore add exactly one object, even when it is damaged or its
    // kind is not drawn, or all later indices would shift.
    void addObject(GdiObject object) { g_.addObjectAtFirstFree(std::move(object)); }
    void createPen(const ByteReader& r);
    void createBrush(const ByteReader& r);
    void createFont(const ByteReader& r);
    void createDibBrush(const ByteReader& r);
    void selectObject(quint16 index);
    void regionRecord(quint16 function, const ByteReader& r);
    void dibRecord(quint16 function, const ByteReader& r);
    QPainterPath regionInDevice(const GdiObject& region) const;

    GdiPlayback& g_;
    const QByteArray& data_;
};

// Returns false only when a record's stated size is impossible; whatever was drawn before that
// stays drawn. A file that ends exactly after a record, without META_EOF, counts as complete.
bool WmfPlayer::run(size_t offset, QString* error)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data_.constData());
    const size_t total = size_t(data_.size());
    while (offset < total) {
        const ByteReader head(bytes + offset, total - offset);
        // Sizes are stored in 16-bit words. Doubling in 64 bits keeps a size such as 0x80000000
        // from wrapping to zero and passing as small.
        const quint64 size = quint64(head.u32(0)) * 2;
        const quint16 function = head.u16(4);
        // Six bytes is the record head itself, so the lower limit also guarantees that offset
        // moves forward and the loop ends. The test comes before the one for META_EOF, so the end
        // record needs a valid size too.
        if (!head.ok() || size < 6 || size > total - offset) {
            if (error)
                *error = QStringLiteral("record at byte %1 runs past the end of the file").arg(offset);
            return false;
        }
        if (function == META_EOF)
            return true;
        // The reader handed on covers this record alone, so a handler that reads too far fails its
        // ok() check instead of picking up bytes of the next record.
        play(function, ByteReader(bytes + offset, size_t(size)));
        offset += size_t(size);
    }
    return true;
}

// Parameters start at byte 6, after the size and the record number. Handlers read first and test
// r.ok() before they act, so a record that is too short changes no state. Creation records are the
// exception, as they must fill a slot.
void WmfPlayer::play(quint16 function, const ByteReader& r)
{
    // Fetched anew for each record, so no reference is kept from one record to the next across a
    // save or restore.
    DcState& dc = g_.dc();
    switch (function) {
    case META_SAVEDC: g_.saveDc(); break;
    case META_RESTOREDC:
        // The number is signed: in GDI a negative value counts back from the latest save, so -1
        // means the most recent one.
        if (const qint16 which = r.i16(6); r.ok())
            g_.restoreDc(which);
        break;
    case META_SETBKMODE:
        if (const quint16 mode = r.u16(6); r.ok() && (mode == TRANSPARENT || mode == OPAQUE))
            dc.bkMode = mode;
        break;
    case META_SETROP2:
        // The sixteen binary raster operations are numbered from 1. Any other value leaves the
        // current one in force.
        if (const quint16 rop = r.u16(6); r.ok() && rop >= 1 && rop <= 16)
            dc.rop2 = rop;
        break;
    case META_SETPOLYFILLMODE:
        if (const quint16 mode = r.u16(6); r.ok() && (mode == ALTERNATE || mode == WINDING))
            dc.fillMode = mode;
        break;
    case META_SETTEXTALIGN:
        if (const quint16 align = r.u16(6); r.ok())
            dc.textAlign = align;
        break;
    case META_SETBKCOLOR:
        if (const quint32 c = r.u32(6); r.ok())
            dc.bkColor = colorRef(c);
        break;
    case META_SETTEXTCOLOR:
        if (const quint32 c = r.u32(6); r.ok())
            dc.textColor = colorRef(c);
        break;
    case META_SETWINDOWORG:
        if (const QPointF p = pointYX(r, 6); r.ok())
            dc.windowOrg = p;
        break;
    case META_SETWINDOWEXT: {
        const QPointF e = pointYX(r, 6);
        // A zero extent is ignored and the former window stays, since a window without width or
        // height cannot be scaled onto the target. Negative extents are kept, as they mirror the
        // axis.
        if (r.ok() && e.x() != 0 && e.y() != 0)
            dc.windowExt = QSizeF(e.x(), e.y());
        break;
    }
    case META_OFFSETWINDOWORG:
        if (const QPointF d = pointYX(r, 6); r.ok())
            dc.windowOrg += d;
        break;
    case META_SCALEWINDOWEXT: {
        // The vertical pair comes first, and each denominator comes before its numerator. A width
        // of 1000 with xNum 1 and xDenom 2 becomes 500. Zero numerators are refused like zero
        // denominators, because they would leave an empty window.
        const double yDenom = r.i16(6), yNum = r.i16(8), xDenom = r.i16(10), xNum = r.i16(12);
        if (r.ok() && xDenom != 0 && yDenom != 0 && xNum != 0 && yNum != 0)
            dc.windowExt = QSizeF(dc.windowExt.width() * xNum / xDenom,
                                  dc.windowExt.height() * yNum / yDenom);
        break;
    }
    case META_MOVETO:
        if (const QPointF p = pointYX(r, 6); r.ok())
            g_.moveTo(p);
        break;
    case META_LINETO:
        if (const QPointF p = pointYX(r, 6); r.ok())
            g_.lineTo(p);
        break;
    case META_RECTANGLE:
        if (const QRectF box = rectBRTL(r, 6); r.ok())
            g_.rectangle(box);
        break;
    case META_ELLIPSE:
        if (const QRectF box = rectBRTL(r, 6); r.ok())
            g_.ellipse(box);
        break;
    case META_ROUNDRECT: {
        // The corner ellipse is stored height first, at bytes 6 and 8, and the box follows at byte
        // 10.
        const QSizeF corner(r.i16(8), r.i16(6));
        const QRectF box = rectBRTL(r, 10);
        if (r.ok())
            g_.roundRect(box, corner);
        break;
    }
    case META_ARC: case META_PIE: case META_CHORD: {
        // The end point precedes the start point in the record, and the box comes last. Arc, pie
        // and chord share this layout and differ only in how the playback closes the curve.
        const QPointF end = pointYX(r, 6), start = pointYX(r, 10);
        const QRectF box = rectBRTL(r, 14);
        if (!r.ok())
            break;
        g_.arc(box, start, end,
               function == META_ARC   ? GdiPlayback::ArcKind::Arc
               : function == META_PIE ? GdiPlayback::ArcKind::Pie
                                      : GdiPlayback::ArcKind::Chord);
        break;
    }
    case META_POLYGON:
    case META_POLYLINE: {
        // The count is signed here, so a negative one must be turned away before the cast to
        // size_t would make it enormous.
        const qint16 count = r.i16(6);
        QPolygonF points;
        if (!r.ok() || count < 0 || !readPoints(r, 8, size_t(count), &points))
            break;
        if (function == META_POLYGON)
            g_.polygon(points);
        else
            g_.polyline(points);
        break;
    }
    case META_POLYPOLYGON: {
        const quint16 polys = r.u16(6);
        if (!r.ok() || !r.has(8, size_t(polys) * 2))
            break;
        // All the counts come first, then the points of all polygons in one run. With two polygons
        // of 3 and 4 points, the counts are at bytes 8 and 10, the points start at byte 12, and
        // total is 7.
        size_t total = 0;
        for (quint16 i = 0; i < polys; ++i)
            total += r.u16(8 + size_t(i) * 2);
        QPolygonF points;
        if (!readPoints(r, 8 + size_t(polys) * 2, total, &points))
            break;
        // Cuts the common run of points into the single polygons. In the example of 3 and 4 points
        // they take points 0 to 2 and 3 to 6. The counts add up to the number read, so mid() stays
        // inside the run.
        std::vector<QPolygonF> parts;
        qsizetype next = 0;
        for (quint16 i = 0; i < polys; ++i) {
            const quint16 count = r.u16(8 + size_t(i) * 2);
            parts.push_back(points.mid(next, count));
            next += count;
        }
        g_.polyPolygon(parts);
        break;
    }
    case META_SETPIXEL: {
        const QColor color = colorRef(r.u32(6));
        const QPointF p = pointYX(r, 10);
        if (r.ok())
            g_.setPixel(p, color);
        break;
    }
    case META_TEXTOUT: text(r); break;
    case META_EXTTEXTOUT: extText(r); break;
    case META_CREATEPENINDIRECT: createPen(r); break;
    case META_CREATEBRUSHINDIRECT: createBrush(r); break;
    case META_CREATEFONTINDIRECT: createFont(r); break;
    case META_DIBCREATEPATTERNBRUSH: createDibBrush(r); break;
    case META_CREATEPATTERNBRUSH: {
        // An old device-dependent pattern: shown as a grey brush.
        GdiObject brush;
        brush.kind = GdiObject::Brush;
        brush.brush.color = Qt::gray;
        addObject(brush);
        break;
    }
    case META_CREATEPALETTE: {
        GdiObject palette;
        // Palettes have no effect on the drawing, but the object still takes its slot in the
        // table.
        palette.kind = GdiObject::Palette;
        addObject(palette);
        break;
    }
    case META_CREATEREGION: {
        GdiObject region;
        region.kind = GdiObject::Region;
        region.rects = regionScans(r);
        addObject(region);
        break;
    }
    case META_SELECTOBJECT:
        if (const quint16 index = r.u16(6); r.ok())
            selectObject(index);
        break;
    case META_DELETEOBJECT:
        if (const quint16 index = r.u16(6); r.ok())
            g_.deleteObject(index);
        break;
    case META_INTERSECTCLIPRECT:
    case META_EXCLUDECLIPRECT:
        if (const QRectF rect = rectBRTL(r, 6); r.ok()) {
            if (function == META_INTERSECTCLIPRECT)
                g_.intersectClipRect(rect);
            else
                g_.excludeClipRect(rect);
        }
        break;
    case META_OFFSETCLIPRGN:
        if (const QPointF d = pointYX(r, 6); r.ok())
            g_.offsetClip(d);
        break;
    case META_SELECTCLIPREGION: case META_FILLREGION: case META_FRAMEREGION:
    case META_PAINTREGION: case META_INVERTREGION:
        regionRecord(function, r);
        break;
    case META_PATBLT: {
        const quint32 rop = r.u32(6);
        // The size precedes the position, and the vertical value comes first in both pairs.
        const double height = r.i16(10), width = r.i16(12), y = r.i16(14), x = r.i16(16);
        if (r.ok())
            g_.patBlt(QRectF(x, y, width, height), rop);
        break;
    }
    case META_DIBBITBLT: case META_DIBSTRETCHBLT: case META_STRETCHDIB: case META_SETDIBTODEV:
        dibRecord(function, r);
        break;
    default: break;  // mapping mode and viewport (see above), palettes, escapes
    }
}

void WmfPlayer::text(const ByteReader& r)
{
    const qint16 length = r.i16(6);
    if (!r.ok() || length <= 0)
        return;
    // The string is padded to an even length, and the reference point follows the padding. A
    // string of 5 bytes takes 6, so the point is read at byte 14.
    const size_t padded = (size_t(length) + 1) & ~size_t(1);
    const QPointF reference = pointYX(r, 8 + padded);
    if (!r.ok() || !r.has(8, size_t(length)))
        return;
    const QByteArray raw(reinterpret_cast<const char*>(r.data() + 8), length);
    g_.textOut(reference, DecodeText(raw, g_.dc().font.charset), 0, nullptr, {});
}

void WmfPlayer::extText(const ByteReader& r)
{
    const QPointF reference = pointYX(r, 6);
    const qint16 length = r.i16(10);
    const quint16 options = r.u16(12);
    if (!r.ok() || length < 0)
        return;
    size_t at = 14;
    QRectF rect;
    // The rectangle is in the record only when one of these two options is set. It moves the
    // string from byte 14 to byte 22, so a wrong test here would misread everything after it.
    // Unlike other boxes, it is stored left, top, right, bottom.
    const bool hasRect = options & (ETO_OPAQUE | ETO_CLIPPED);
    if (hasRect) {
        const double left = r.i16(14), top = r.i16(16), right = r.i16(18), bottom = r.i16(20);
        rect = QRectF(QPointF(left, top), QPointF(right, bottom));
        at += 8;
    }
    if (!r.ok() || !r.has(at, size_t(length)))
        return;
    const QByteArray raw(reinterpret_cast<const char*>(r.data() + at), length);
    at += (size_t(length) + 1) & ~size_t(1);
    std::vector<double> dx;
    // The spacing array is optional. When it does not fit in the record the text is still drawn,
    // with an empty list. There is one entry per byte of the string.
    if (length > 0 && r.has(at, size_t(length) * 2)) {
        for (qint16 i = 0; i < length; ++i)
            dx.push_back(r.i16(at + size_t(i) * 2));
    }
    QString text = DecodeText(raw, g_.dc().font.charset);
    while (text.endsWith(QChar(0)))
        text.chop(1);
    // Removing closing zeros, or decoding several bytes into one character, can leave fewer
    // characters than spacings. The surplus entries at the end are cut off.
    if (dx.size() > size_t(text.size()))
        dx.resize(size_t(text.size()));
    g_.textOut(reference, text, options, hasRect ? &rect : nullptr, dx);
}

void WmfPlayer::createPen(const ByteReader& r)
{
    GdiObject object;
    object.kind = GdiObject::Pen;
    object.pen.style = r.u16(6);
    // Only the horizontal part of the stored width is used; bytes 10 and 11 are passed over, so
    // the colour is at byte 12. A width of zero makes the pen cosmetic.
    object.pen.width = std::abs(r.i16(8));
    object.pen.color = colorRef(r.u32(12));
    object.pen.cosmetic = object.pen.width == 0;
    if (!r.ok())
        object.pen = LogPen{};  // the slot is still taken
    addObject(object);
}

void WmfPlayer::createBrush(const ByteReader& r)
{
    GdiObject object;
    object.kind = GdiObject::Brush;
    object.brush.style = r.u16(6);
    object.brush.color = colorRef(r.u32(8));
    object.brush.hatch = r.u16(12);
    if (!r.ok())
        object.brush = LogBrush{};
    // Hollow and hatched brushes keep their style, and every other style is drawn solid in the
    // stored colour. This runs after the check for a short record, so a default brush passes
    // through it as well.
    if (object.brush.style != BS_NULL && object.brush.style != BS_HATCHED)
        object.brush.style = BS_SOLID;
    addObject(object);
}

void WmfPlayer::createFont(const ByteReader& r)
{
    GdiObject object;
    object.kind = GdiObject::Font;
    LogFont& font = object.font;
    font.height = r.i16(6);
    font.width = std::abs(r.i16(8));
    font.escapement = r.i16(10);
    font.weight = r.i16(14);
    font.italic = r.u8(16) != 0;
    font.underline = r.u8(17) != 0;
    font.strikeOut = r.u8(18) != 0;
    font.charset = r.u8(19);
    QByteArray face;
    // The face name takes at most 32 bytes and may end at a zero or with the record. Testing has()
    // before each read keeps a short name from failing r.ok(), which would discard the whole font.
    for (size_t i = 0; i < 32 && r.has(24 + i, 1); ++i) {
        const char c = char(r.u8(24 + i));
        if (c == 0)
            break;
        face.append(c);
    }
    font.face = DecodeText(face, font.charset);
    if (!r.ok())
        object.font = LogFont{};
    addObject(object);
}

void WmfPlayer::createDibBrush(const ByteReader& r)
{
    GdiObject object;
    object.kind = GdiObject::Brush;
    const quint16 style = r.u16(6);
    Dib dib;
    // The bitmap follows the style and a usage word, so it begins at byte 10. Style BS_PATTERN is
    // not decoded. That case, a short record and a bitmap that fails to decode all end as a grey
    // brush, so the slot is filled.
    if (r.ok() && style != BS_PATTERN && r.size() > 10)
        dib = DecodePackedDib(r.data() + 10, r.size() - 10, g_.dibBudget());
    if (dib.image.isNull()) {
        object.brush.color = Qt::gray;
    } else {
        object.brush.style = BS_DIBPATTERNPT;
        object.brush.pattern = OpaqueImage(dib.image);
    }
    addObject(object);
}

void WmfPlayer::selectObject(quint16 index)
{
    const GdiObject* object = g_.object(index);
    if (!object)
        return;
    // Selecting a region replaces the clip instead of changing a drawing tool, so it takes the
    // same path as META_SELECTCLIPREGION.
    if (object->kind == GdiObject::Region) {
        const QPainterPath path = regionInDevice(*object);
        g_.selectClipRegion(&path, RGN_COPY);
        return;
    }
    g_.selectObject(*object);
}

QPainterPath WmfPlayer::regionInDevice(const GdiObject& region) const
{
    QPainterPath path;
    for (const QRect& rect : region.rects)
        path.addRect(QRectF(rect));
    // Overlapping rectangles are merged before mapping. The current window is applied at this
    // moment, so a window record that comes later does not alter the path already handed over.
    return g_.logicalToDevice().map(path.simplified());
}

void WmfPlayer::regionRecord(quint16 function, const ByteReader& r)
{
    const quint16 index = r.u16(6);
    if (!r.ok())
        return;
    const GdiObject* region = g_.object(index);
    // Clip selection is handled before the general check because a missing object has a meaning
    // here: it passes a null path. An index that names another kind of object leaves the clip
    // alone.
    if (function == META_SELECTCLIPREGION) {
        if (!region) {
            g_.selectClipRegion(nullptr, RGN_COPY);
        } else if (region->kind == GdiObject::Region) {
            const QPainterPath path = regionInDevice(*region);
            g_.selectClipRegion(&path, RGN_COPY);
        }
        return;
    }
    if (!region || region->kind != GdiObject::Region)
        return;
    switch (function) {
    case META_FILLREGION:
    case META_FRAMEREGION: {
        const GdiObject* brush = g_.object(r.u16(8));
        if (!brush || brush->kind != GdiObject::Brush)
            return;
        if (function == META_FILLREGION) {
            g_.fillRects(region->rects, brush->brush);
        } else {
            // The frame thickness is stored height first, while QSizeF takes the width first.
            const QSizeF stroke(r.i16(12), r.i16(10));
            if (r.ok())
                g_.frameRects(region->rects, brush->brush, stroke);
        }
        break;
    }
    case META_PAINTREGION: g_.fillRects(region->rects, g_.dc().brush); break;
    case META_INVERTREGION: g_.invertRects(region->rects); break;
    default: break;
    }
}

void WmfPlayer::dibRecord(quint16 function, const ByteReader& r)
{
    const quint32 rop = r.u32(6);
    // The DIB records without a bitmap are pattern operations.
    const bool noBitmap = r.size() == (size_t(function >> 8) + 3) * 2;
    QRectF dest, source;
    size_t dibAt = 0;
    bool flipSource = false;
    switch (function) {
    case META_DIBBITBLT:
        if (noBitmap) {
            // Without a bitmap a reserved word stands before the destination, which is why these
            // offsets are not those of the other branch. dibAt stays 0 and sends the record to
            // patBlt below.
            dest = QRectF(r.i16(22), r.i16(20), r.i16(18), r.i16(16));
        } else {
            source = QRectF(r.i16(12), r.i16(10), r.i16(16), r.i16(14));
            dest = QRectF(r.i16(20), r.i16(18), source.width(), source.height());
            dibAt = 22;
        }
        break;
    case META_DIBSTRETCHBLT:
        if (noBitmap) {
            dest = QRectF(r.i16(26), r.i16(24), r.i16(22), r.i16(20));
        } else {
            source = QRectF(r.i16(16), r.i16(14), r.i16(12), r.i16(10));
            dest = QRectF(r.i16(24), r.i16(22), r.i16(20), r.i16(18));
            dibAt = 26;
        }
        break;
    case META_STRETCHDIB:
        source = QRectF(r.i16(18), r.i16(16), r.i16(14), r.i16(12));
        dest = QRectF(r.i16(26), r.i16(24), r.i16(22), r.i16(20));
        dibAt = 28;
        flipSource = true;
        break;
    case META_SETDIBTODEV:
        source = QRectF(r.i16(14), r.i16(12), r.i16(18), r.i16(16));
        dest = QRectF(r.i16(22), r.i16(20), source.width(), source.height());
        dibAt = 24;
        flipSource = true;
        break;
    default: return;
    }
    if (!r.ok())
        return;
    if (dibAt == 0) {
        g_.patBlt(dest, rop);
        return;
    }
    if (r.size() <= dibAt)
        return;
    const Dib dib = DecodePackedDib(r.data() + dibAt, r.size() - dibAt, g_.dibBudget());
    if (dib.image.isNull())
        return;
    // For these two records the source is measured from the bottom of a bottom-up bitmap, while
    // the decoded image counts from the top. In an image 100 rows high, a source at y 10 with
    // height 30 starts at row 60.
    if (flipSource && dib.bottomUp)
        source.moveTop(dib.image.height() - source.y() - source.height());
    if (dib.image.size() == source.size().toSize() && !flipSource)
        source = QRectF();
    // META_SETDIBTODEV has no raster operation; its bytes 6 to 9 hold other fields. It is played
    // as a plain source copy.
    g_.blit(dest, dib.image, source, function == META_SETDIBTODEV ? 0x00CC0020 : rop);
}

// The first window origin and extent set by the records, for files without a box.
void scanWindow(const QByteArray& data, WmfHeader* header)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const size_t total = size_t(data.size());
    size_t offset = header->recordsOffset;
    // Stops once both values are known. A damaged record also ends the search without an error,
    // since run() reports it during playing.
    while (offset < total && (!header->windowOrg || !header->windowExt)) {
        const ByteReader r(bytes + offset, total - offset);
        const quint64 size = quint64(r.u32(0)) * 2;
        const quint16 function = r.u16(4);
        if (!r.ok() || size < 6 || size > total - offset || function == META_EOF)
            return;
        // This reader reaches to the end of the file, not of the record, so the size must be
        // tested here. A record needs 10 bytes to hold both coordinates.
        if (function == META_SETWINDOWORG && !header->windowOrg && size >= 10)
            header->windowOrg = pointYX(r, 6);
        if (function == META_SETWINDOWEXT && !header->windowExt && size >= 10) {
            const QPointF e = pointYX(r, 6);
            if (e.x() != 0 && e.y() != 0)
                header->windowExt = QSizeF(e.x(), e.y());
        }
        offset += size_t(size);
    }
}

bool playMapped(const QByteArray& data, const WmfHeader& header, QPainter& painter,
                const QRectF& logical, const QRectF& target, QString* error)
{
    GdiPlayback playback(painter, QTransform(), QSizeF(96 / 25.4, 96 / 25.4));
    playback.setFixedMapping(true);
    playback.setObjectTableSize(header.objects);
    DcState& dc = playback.dc();
    // The viewport is the target and the window is the logical frame. Window records change only
    // the window later on, so the picture still goes to the target.
    dc.windowOrg = logical.topLeft();
    dc.windowExt = logical.size();
    dc.viewportOrg = target.topLeft();
    dc.viewportExt = target.size();
    return WmfPlayer(playback, data).run(header.recordsOffset, error);
}

}  // namespace

bool ReadWmfHeader(const QByteArray& data, WmfHeader* header, QString* error)
{
    auto fail = [error](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        return false;
    };
    const ByteReader r(reinterpret_cast<const uchar*>(data.constData()), size_t(data.size()));
    size_t at = 0;
    if (r.u32(0) == kPlaceableKey) {
        header->placeable = true;
        const int left = r.i16(6), top = r.i16(8), right = r.i16(10), bottom = r.i16(12);
        // The stored corners may be swapped; normalized() gives the box a positive size, which
        // WmfLogicalFrame asks for.
        header->box = QRect(left, top, right - left, bottom - top).normalized();
        header->inch = r.u16(14);
        if (!r.ok())
            return fail("the metafile header is damaged");
        at = kPlaceableSize;
    }
    const quint16 type = r.u16(at), headerWords = r.u16(at + 2), version = r.u16(at + 4);
    header->objects = r.u16(at + 10);
    // The header states its own length as 9 words, which is 18 bytes. Type, length and version are
    // all checked, because an ordinary file has no key by which to know it.
    if (!r.ok() || (type != 1 && type != 2) || headerWords != kHeaderSize / 2 ||
        (version != 0x0100 && version != 0x0300))
        return fail(header->placeable ? "the metafile header is damaged" : "not a Windows metafile");
    header->recordsOffset = at + kHeaderSize;
    scanWindow(data, header);
    return true;
}

QRectF WmfLogicalFrame(const QByteArray& data, const WmfHeader& header)
{
    if (header.placeable && header.box.width() > 0 && header.box.height() > 0)
        return QRectF(header.box);
    if (header.windowExt) {
        const QPointF org = header.windowOrg.value_or(QPointF());
        return QRectF(org, *header.windowExt);
    }
    // Neither: play onto a recording to find the extent of what is drawn.
    QPicture picture;
    {
        // The recording starts with a window and target of one unit each, so coordinates begin at
        // a scale of one to one. The inner block ends the painter before the picture's bounds are
        // read. Errors are ignored here, as the real playing reports them.
        QPainter painter(&picture);
        playMapped(data, header, painter, QRectF(0, 0, 1, 1), QRectF(0, 0, 1, 1), nullptr);
    }
    return QRectF(picture.boundingRect());
}

bool PlayWmf(const QByteArray& data, QPainter& painter, const QRectF& target, QString* error)
{
    WmfHeader header;
    if (!ReadWmfHeader(data, &header, error))
        return false;
    const QRectF logical = WmfLogicalFrame(data, header);
    // A recording in which nothing was drawn has no extent. Zero is refused because the window
    // could not be scaled, while a negative extent is allowed through as a mirrored one.
    if (logical.width() == 0 || logical.height() == 0) {
        if (error)
            *error = QStringLiteral("the metafile has no size");
        return false;
    }
    return playMapped(data, header, painter, logical, target, error);
}

}  // namespace Metafile::detail
