/*
 * Turns QPainter drawing into the bytes of an EMF or WMF file. MetafileDevice gives the painter a
 * WriterEngine, which stores the painter's settings, marks them dirty and creates pens, brushes
 * and fonts only when a drawing call needs them. The engine maps shapes to whole pixels and passes
 * them to a Sink, whose two implementations append records to a body. The header holds totals, so
 * it is built last and put in front when the data is first asked for. That call closes the
 * picture, so all painting must be over by then.
 */
#include "platform/metafile/MetafileWriter.h"
#include "platform/sys/SafeSave.h"

#include "platform/text/CodePage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Metafile {

// Named, not unnamed: WriterEngine, seen from other units, holds a Sink.
namespace writer {

// Little-endian record building.
class Bytes {
public:
    // Keeps the low 16 bits and drops the rest, while i16 below limits the value to the signed
    // range. 40000 stays 40000 here but becomes 32767 there, so colour words and counts go through
    // this one and coordinates through i16.
    void u16(quint32 v)
    {
        const quint16 x = qToLittleEndian(quint16(v));
        d.append(reinterpret_cast<const char*>(&x), 2);
    }
    void i16(int v) { u16(quint16(qint16(std::clamp(v, -32768, 32767)))); }
    void u32(quint32 v)
    {
        const quint32 x = qToLittleEndian(v);
        d.append(reinterpret_cast<const char*>(&x), 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void raw(const QByteArray& b) { d.append(b); }
    // Adds zero bytes until the length is a multiple of the given number. Five bytes padded to 4
    // become eight, and a length that already fits is left alone.
    void pad(int multiple)
    {
        while (d.size() % multiple)
            d.append('\0');
    }
    int size() const { return int(d.size()); }
    QByteArray d;
};

quint32 colorRef(const QColor& c)
{
    // Red is in the lowest byte, the reverse of the usual RGB order. Red 255, green 128, blue 0
    // gives 0x000080FF.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// Emission of the records, one implementation per format.
class Sink {
public:
    // The engine calls begin() once before anything else and finish() once at the end. Coordinates
    // arrive already mapped to pixels. A handle from a create call is valid until deleteObject,
    // after which the number may be given out again.
    virtual ~Sink() = default;
    virtual void begin(int width, int height) = 0;
    virtual QByteArray finish(int width, int height) = 0;
    // Objects: create, select (returns the handle) and delete.
    virtual int createPen(int style, int width, quint32 color) = 0;
    virtual int createBrush(int style, quint32 color, int hatch) = 0;
    virtual int createFont(const QFont& font, int pixelHeight, int escapement) = 0;
    virtual void select(int handle) = 0;
    virtual void selectStock(int stock) = 0;  // NULL_BRUSH 5, NULL_PEN 8
    virtual void deleteObject(int handle) = 0;
    virtual void polyFillMode(int mode) = 0;
    virtual void bkModeTransparent() = 0;
    virtual void textColor(quint32 color) = 0;
    virtual void textAlign(int align) = 0;
    virtual void polygons(const std::vector<std::vector<QPoint>>& polys) = 0;
    virtual void polyline(const std::vector<QPoint>& pts) = 0;
    virtual void text(QPoint at, const QString& s, const std::vector<int>& dx) = 0;
    virtual void image(const QRect& dest, const QImage& img) = 0;
    virtual void resetClip() = 0;
    virtual void clipRect(const QRect& r) = 0;
};

QByteArray dibOf(const QImage& source, int* headerSize)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB888);
    Bytes b;
    const int w = img.width(), h = img.height();
    // Rows of a DIB are padded to four bytes. Five pixels take 15 bytes, so the stride is 16.
    const int stride = (w * 3 + 3) & ~3;
    b.u32(40);
    b.i32(w);
    b.i32(h);
    b.u16(1);
    b.u16(24);
    b.u32(0);
    b.u32(quint32(stride * h));
    // Pixels per metre, which is 96 pixels per inch rounded: 96 / 0.0254 is about 3780.
    b.i32(3780);
    b.i32(3780);
    b.u32(0);
    b.u32(0);
    *headerSize = 40;
    // A positive height in the header means that the bottom row comes first, so the rows are
    // written in reverse. Each pixel is turned from red, green, blue into the blue, green, red
    // order of a 24-bit DIB.
    for (int y = h - 1; y >= 0; --y) {
        const uchar* line = img.constScanLine(y);
        QByteArray row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        b.raw(row);
    }
    return b.d;
}

QRect boundsOf(const std::vector<QPoint>& pts)
{
    // An empty list gives a null rectangle. Otherwise both corners are inclusive, as the bounds
    // fields of EMF records expect.
    if (pts.empty())
        return {};
    int l = pts[0].x(), t = pts[0].y(), r = l, bt = t;
    for (const QPoint& p : pts) {
        l = std::min(l, p.x());
        t = std::min(t, p.y());
        r = std::max(r, p.x());
        bt = std::max(bt, p.y());
    }
    return QRect(QPoint(l, t), QPoint(r, bt));
}

// --- EMF ------------------------------------------------------------------------------------

class EmfSink : public Sink {
public:
    // Nothing is written yet: the EMF header needs the size, record count and handle count, which
    // only finish() knows.
    void begin(int, int) override {}

    QByteArray finish(int width, int height) override
    {
        Bytes eof;
        eof.u32(14);
        eof.u32(20);
        eof.u32(0);
        eof.u32(16);
        eof.u32(20);
        // The end record goes straight into the body without add(), so it is counted by hand. The
        // total in the header adds one more for the header itself: three drawing records give 5.
        ++records_;
        body_.raw(eof.d);

        Bytes h;
        const int headerSize = 108;
        // The frame is in hundredths of a millimetre, so 96 pixels make 2540. Frame and bounds are
        // inclusive, hence the minus one on each side.
        const int frameW = int(std::lround(width * 2540.0 / 96.0));
        const int frameH = int(std::lround(height * 2540.0 / 96.0));
        h.u32(1);
        h.u32(headerSize);
        h.i32(0), h.i32(0), h.i32(std::max(0, width - 1)), h.i32(std::max(0, height - 1));
        h.i32(0), h.i32(0), h.i32(std::max(0, frameW - 1)), h.i32(std::max(0, frameH - 1));
        h.u32(0x464D4520);
        h.u32(0x10000);
        h.u32(quint32(headerSize + body_.size()));
        h.u32(quint32(records_ + 1));
        // Handle 0 is reserved in an EMF and ours start at 1, so the table needs one entry more
        // than the highest handle used.
        h.u16(quint16(maxHandle_ + 1));
        h.u16(0);
        h.u32(0);
        h.u32(0);
        h.u32(0);
        // A 96 pixels-per-inch reference device, so logical units are pixels.
        h.i32(1920), h.i32(1080);
        // 1920 pixels over 508 mm is 96 per inch. The height of 285.75 mm has to be rounded here,
        // and the micrometre fields at the end of the header give it exactly.
        h.i32(508), h.i32(286);
        h.u32(0), h.u32(0), h.u32(0);
        h.i32(508000), h.i32(285750);
        return h.d + body_.d;
    }

    int createPen(int style, int width, quint32 color) override
    {
        const int handle = newHandle();
        Bytes r;
        r.u32(38), r.u32(28), r.u32(quint32(handle));
        r.u32(quint32(style)), r.i32(width), r.i32(0), r.u32(color);
        add(r);
        return handle;
    }
    int createBrush(int style, quint32 color, int hatch) override
    {
        const int handle = newHandle();
        Bytes r;
        r.u32(39), r.u32(24), r.u32(quint32(handle));
        r.u32(quint32(style)), r.u32(color), r.u32(quint32(hatch));
        add(r);
        return handle;
    }
    int createFont(const QFont& font, int pixelHeight, int escapement) override
    {
        const int handle = newHandle();
        Bytes r;
        // The record holds its 8-byte head, the handle and a 92-byte LOGFONTW: five 32-bit values,
        // eight single bytes and 32 UTF-16 units of face name.
        r.u32(82), r.u32(8 + 4 + 92), r.u32(quint32(handle));
        r.i32(-pixelHeight), r.i32(0), r.i32(escapement), r.i32(escapement);
        r.i32(font.bold() ? 700 : 400);
        r.d.append(char(font.italic())), r.d.append(char(font.underline())), r.d.append(char(font.strikeOut()));
        r.d.append(char(1)), r.d.append(char(0)), r.d.append(char(0)), r.d.append(char(0)), r.d.append(char(0));
        // At most 31 units are kept, so the 32-unit field always ends in a zero.
        QString face = font.family().left(31);
        for (int i = 0; i < 32; ++i)
            r.u16(i < face.size() ? face[i].unicode() : 0);
        add(r);
        return handle;
    }
    void select(int handle) override { simple(37, {quint32(handle)}); }
    // The top bit marks a stock object instead of a table handle, so the null brush, 5, is written
    // as 0x80000005.
    void selectStock(int stock) override { simple(37, {0x80000000u | quint32(stock)}); }
    void deleteObject(int handle) override
    {
        simple(40, {quint32(handle)});
        // The number is free as soon as the delete record is written. The engine deletes an object
        // only after selecting its successor, so the successor has a different number.
        free_.push_back(handle);
    }
    void polyFillMode(int mode) override { simple(19, {quint32(mode)}); }
    void bkModeTransparent() override { simple(18, {1}); }
    void textColor(quint32 color) override { simple(24, {color}); }
    void textAlign(int align) override { simple(22, {quint32(align)}); }

    void polygons(const std::vector<std::vector<QPoint>>& polys) override
    {
        std::vector<QPoint> all;
        for (const auto& p : polys)
            all.insert(all.end(), p.begin(), p.end());
        if (all.empty())
            return;
        Bytes r;
        r.u32(91);
        // One triangle needs 8 + 16 + 8 + 4 + 12 = 48 bytes. All point counts come before the
        // points, which are 16-bit values and are limited to that range.
        r.u32(quint32(8 + 16 + 8 + 4 * polys.size() + 4 * all.size()));
        bounds(r, boundsOf(all));
        r.u32(quint32(polys.size()));
        r.u32(quint32(all.size()));
        for (const auto& p : polys)
            r.u32(quint32(p.size()));
        for (const QPoint& p : all)
            r.i16(p.x()), r.i16(p.y());
        add(r);
    }
    void polyline(const std::vector<QPoint>& pts) override
    {
        if (pts.size() < 2)
            return;
        Bytes r;
        r.u32(87);
        r.u32(quint32(8 + 16 + 4 + 4 * pts.size()));
        bounds(r, boundsOf(pts));
        r.u32(quint32(pts.size()));
        for (const QPoint& p : pts)
            r.i16(p.x()), r.i16(p.y());
        add(r);
    }
    void text(QPoint at, const QString& s, const std::vector<int>& dx) override
    {
        const int n = int(s.size());
        Bytes str;
        for (QChar c : s)
            str.u16(c.unicode());
        str.pad(4);
        // The fixed part of the record is 76 bytes and the string follows it. The spacing array
        // must start on a multiple of four: three characters take 6 bytes, padded to 8, so offDx
        // is 84 and the record is 96 bytes long.
        const int offString = 76;
        const int offDx = offString + str.size();
        Bytes r;
        r.u32(84);
        r.u32(quint32(offDx + 4 * n));
        r.i32(0), r.i32(0), r.i32(-1), r.i32(-1);  // bounds not computed
        r.u32(1);                                 // GM_COMPATIBLE
        r.u32(0), r.u32(0);                       // scales (unused in compatible mode)
        r.i32(at.x()), r.i32(at.y());
        r.u32(quint32(n));
        r.u32(quint32(offString));
        r.u32(0);
        r.i32(0), r.i32(0), r.i32(-1), r.i32(-1);
        r.u32(quint32(offDx));
        r.raw(str.d);
        // The record promises one spacing for each of its n UTF-16 units, so dx must be as long as
        // s. The engine builds it that way.
        for (int v : dx)
            r.i32(v);
        add(r);
    }
    void image(const QRect& dest, const QImage& img) override
    {
        int headerSize = 0;
        const QByteArray dib = dibOf(img, &headerSize);
        const int bitsSize = int(dib.size()) - headerSize;
        Bytes r;
        r.u32(81);
        r.u32(quint32(80 + dib.size()));
        // The bounds are inclusive, while the destination further down is a position with a full
        // width and height.
        bounds(r, dest);
        r.i32(dest.x()), r.i32(dest.y());
        r.i32(0), r.i32(0), r.i32(img.width()), r.i32(img.height());
        // The bitmap header starts at byte 80, right after the fixed fields, and the pixels follow
        // its 40 bytes at byte 120. There is no colour table in between.
        r.u32(80), r.u32(quint32(headerSize));
        r.u32(quint32(80 + headerSize)), r.u32(quint32(bitsSize));
        r.u32(0);
        r.u32(0x00CC0020);
        r.i32(dest.width()), r.i32(dest.height());
        r.raw(dib);
        add(r);
    }
    void resetClip() override
    {
        // EMR_EXTSELECTCLIPRGN with no region data and RGN_COPY: no clipping.
        simple(75, {0, 5});
    }
    void clipRect(const QRect& r) override
    {
        // QRect's right and bottom are the last pixel inside, and the record wants the first one
        // outside. A rectangle at 10 with width 20 has right 29 and is written as 30. The record
        // narrows the current clip, so resetClip() must come first.
        simple(30, {quint32(r.left()), quint32(r.top()), quint32(r.right() + 1), quint32(r.bottom() + 1)});
    }

private:
    int newHandle()
    {
        // The handle freed last is reused first, which keeps the table small while pens and
        // brushes are replaced over and over. Only when none is free does the number grow.
        if (!free_.empty()) {
            const int h = free_.back();
            free_.pop_back();
            return h;
        }
        maxHandle_ = std::max(maxHandle_, ++lastHandle_);
        return lastHandle_;
    }
    void bounds(Bytes& r, const QRect& b)
    {
        r.i32(b.left()), r.i32(b.top()), r.i32(b.right()), r.i32(b.bottom());
    }
    void simple(quint32 type, std::initializer_list<quint32> params)
    {
        Bytes r;
        r.u32(type);
        r.u32(quint32(8 + 4 * params.size()));
        for (quint32 p : params)
            r.u32(p);
        add(r);
    }
    void add(Bytes& r)
    {
        r.pad(4);
        // The record size must match what was written.
        const quint32 size = qToLittleEndian(quint32(r.size()));
        // Overwrites bytes 4 to 7, so the size the caller wrote there is only a placeholder. Each
        // record must therefore begin with its type and a size field.
        memcpy(r.d.data() + 4, &size, 4);
        body_.raw(r.d);
        ++records_;
    }

    Bytes body_;
    int records_ = 0;
    int lastHandle_ = 0;
    int maxHandle_ = 0;
    std::vector<int> free_;
};

// --- WMF ------------------------------------------------------------------------------------

class WmfSink : public Sink {
public:
    void begin(int width, int height) override
    {
        rec(0x020B, {0, 0});                  // window origin (y, x)
        rec(0x020C, {height, width});         // window extent (y, x)
        // The save comes after the window records, so each later restore keeps the mapping of the
        // picture.
        rec(0x001E, {});                      // SaveDC: the unclipped state to return to
    }

    QByteArray finish(int width, int height) override
    {
        rec(0x0000, {});
        Bytes h;
        h.u16(1);
        h.u16(9);
        h.u16(0x0300);
        // The file size is in 16-bit words and covers this 18-byte header and the body, but not
        // the 22-byte placeable block in front. The end record has to be in the body by now, as it
        // counts too.
        h.u32(quint32((18 + body_.size()) / 2));
        h.u16(quint16(std::max<std::size_t>(slots_.size(), 1)));
        h.u32(maxRecord_);
        h.u16(0);

        Bytes p;
        p.u32(0x9AC6CDD7);
        p.u16(0);
        // The box equals the window set in begin(), and 96 units per inch makes one logical unit
        // one pixel. Sides above 32767 are cut to that value.
        p.i16(0), p.i16(0), p.i16(width), p.i16(height);
        p.u16(96);
        p.u32(0);
        quint16 sum = 0;
        // The checksum is the exclusive-or of the ten words before it, which is why it is computed
        // after the other 20 bytes are in place.
        for (int i = 0; i < 10; ++i)
            sum ^= quint16(quint8(p.d[2 * i]) | (quint8(p.d[2 * i + 1]) << 8));
        p.u16(sum);
        return p.d + h.d + body_.d;
    }

    int createPen(int style, int width, quint32 color) override
    {
        Bytes b;
        b.u16(quint32(style)), b.i16(width), b.i16(0), b.u32(color);
        return create(0x02FA, b);
    }
    int createBrush(int style, quint32 color, int hatch) override
    {
        Bytes b;
        b.u16(quint32(style)), b.u32(color), b.u16(quint32(hatch));
        return create(0x02FC, b);
    }
    int createFont(const QFont& font, int pixelHeight, int escapement) override
    {
        Bytes b;
        b.i16(-pixelHeight), b.i16(0), b.i16(escapement), b.i16(escapement), b.i16(font.bold() ? 700 : 400);
        b.d.append(char(font.italic())), b.d.append(char(font.underline())), b.d.append(char(font.strikeOut()));
        b.d.append(char(238));  // the Central European code page the texts are written in
        b.d.append(char(0)), b.d.append(char(0)), b.d.append(char(0)), b.d.append(char(0));
        QByteArray face = font.family().left(31).toLatin1();
        // The field is a fixed 32 bytes filled up with zeros. With at most 31 characters kept, the
        // name is always terminated.
        face.resize(32, '\0');
        b.raw(face);
        return create(0x02FB, b);
    }
    void select(int handle) override { rec(0x012D, {handle}); }
    void selectStock(int stock) override
    {
        // A WMF has no stock objects: a null brush or pen is created once and kept.
        int& slot = stock == 5 ? nullBrush_ : nullPen_;
        // -1 means not created yet. The handles stay out of the engine's own bookkeeping, so
        // nothing deletes them and their slots remain taken.
        if (slot < 0)
            slot = stock == 5 ? createBrush(1, 0, 0) : createPen(5, 0, 0);
        select(slot);
    }
    void deleteObject(int handle) override
    {
        rec(0x01F0, {handle});
        slots_[std::size_t(handle)] = false;
    }
    void polyFillMode(int mode) override { rec(0x0106, {mode}); }
    void bkModeTransparent() override { rec(0x0102, {1}); }
    void textColor(quint32 color) override
    {
        // A colour reference is four bytes as they stand: its words are no signed numbers.
        Bytes b;
        b.u32(color);
        raw(0x0209, b);
    }
    void textAlign(int align) override { rec(0x012E, {align}); }

    void polygons(const std::vector<std::vector<QPoint>>& polys) override
    {
        // A single outline uses the plain polygon record, and more than one goes into a
        // poly-polygon, so that holes follow the fill mode across all outlines.
        if (polys.size() == 1) {
            points(0x0324, polys[0]);
            return;
        }
        Bytes b;
        b.u16(quint32(polys.size()));
        for (const auto& p : polys)
            b.u16(quint32(p.size()));
        for (const auto& p : polys)
            for (const QPoint& q : p)
                b.i16(q.x()), b.i16(q.y());
        raw(0x0538, b);
    }
    void polyline(const std::vector<QPoint>& pts) override
    {
        if (pts.size() >= 2)
            points(0x0325, pts);
    }
    void text(QPoint at, const QString& s, const std::vector<int>& dx) override
    {
        const QByteArray bytes = CodePage::FromUnicode(s);
        Bytes b;
        // The byte count is that of the unpadded string; a reader rounds it up to an even length
        // to find the spacings. No rectangle is written, since the options are 0.
        b.i16(at.y()), b.i16(at.x()), b.u16(quint32(bytes.size())), b.u16(0);
        b.raw(bytes);
        b.pad(2);
        // The format wants one spacing per byte, not per character. Should the encoded string be
        // longer than dx, the remaining entries are 0.
        for (int i = 0; i < int(bytes.size()); ++i)
            b.i16(i < int(dx.size()) ? dx[std::size_t(i)] : 0);
        raw(0x0A32, b);
    }
    void image(const QRect& dest, const QImage& img) override
    {
        int headerSize = 0;
        const QByteArray dib = dibOf(img, &headerSize);
        Bytes b;
        b.u32(0x00CC0020);
        b.u16(0);
        // The source and the destination are both written height, width, y, x. With the record
        // head these fields end at byte 28, where the bitmap starts.
        b.i16(img.height()), b.i16(img.width()), b.i16(0), b.i16(0);
        b.i16(dest.height()), b.i16(dest.width()), b.i16(dest.y()), b.i16(dest.x());
        b.raw(dib);
        raw(0x0F43, b);
    }
    void resetClip() override
    {
        // Back to the saved unclipped state, which is saved again for the next time.
        // Restoring also reselects the objects of that state, so the selection is
        // renewed by the engine after every clip change.
        rec(0x0127, {-1});
        rec(0x001E, {});
    }
    // The order is bottom, right, top, left, with the far edges moved one pixel outwards to become
    // exclusive.
    void clipRect(const QRect& r) override { rec(0x0416, {r.bottom() + 1, r.right() + 1, r.top(), r.left()}); }

private:
    int create(quint16 function, const Bytes& params)
    {
        // A WMF creation record does not name its slot: a player puts the object into the lowest
        // free one. This search must follow the same rule, or later select and delete records
        // would hit the wrong objects.
        int index = 0;
        while (index < int(slots_.size()) && slots_[std::size_t(index)])
            ++index;
        if (index == int(slots_.size()))
            slots_.push_back(true);
        else
            slots_[std::size_t(index)] = true;
        raw(function, params);
        return index;
    }
    void points(quint16 function, const std::vector<QPoint>& pts)
    {
        Bytes b;
        b.u16(quint32(pts.size()));
        for (const QPoint& p : pts)
            b.i16(p.x()), b.i16(p.y());
        raw(function, b);
    }
    void rec(quint16 function, std::initializer_list<int> params)
    {
        Bytes b;
        for (int p : params)
            b.i16(p);
        raw(function, b);
    }
    void raw(quint16 function, const Bytes& params)
    {
        Bytes r;
        // The record head is three words, and the parameters are rounded up to whole words. Five
        // parameter bytes make 3 + 3 = 6 words, and the pad below supplies the missing byte.
        const quint32 words = quint32(3 + (params.size() + 1) / 2);
        r.u32(words);
        r.u16(function);
        r.raw(params.d);
        r.pad(2);
        maxRecord_ = std::max(maxRecord_, words);
        body_.raw(r.d);
    }

    Bytes body_;
    // Starts at 3 words, the length of a record without parameters and so the smallest possible.
    quint32 maxRecord_ = 3;
    std::vector<bool> slots_;
    int nullBrush_ = -1;
    int nullPen_ = -1;
};

}  // namespace writer

using namespace writer;

// --- the paint engine -----------------------------------------------------------------------

class WriterEngine : public QPaintEngine {
public:
    // The sink is opened here and not in begin(), so several painters used one after another on
    // the same device add to one picture.
    WriterEngine(int width, int height, bool enhanced)
        : QPaintEngine(QPaintEngine::AllFeatures), width_(width), height_(height)
    {
        if (enhanced)
            sink_ = std::make_unique<EmfSink>();
        else
            sink_ = std::make_unique<WmfSink>();
        sink_->begin(width, height);
        sink_->bkModeTransparent();
        sink_->textAlign(24);  // baseline: text items are placed on it
    }

    bool begin(QPaintDevice*) override
    {
        // A painter begins from the default pen, brush, transform and no clip, and sends no
        // change for a setting equal to them: the last painter's settings must not carry over.
        pen_ = QPen();
        brush_ = QBrush();
        transform_ = QTransform();
        if (clipOn_)
            sink_->resetClip();
        clipOn_ = false;
        clip_ = QRect();
        penDirty_ = brushDirty_ = fontDirty_ = true;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const auto flags = state.state();
        if (flags & DirtyPen) {
            pen_ = state.pen();
            penDirty_ = true;
        }
        if (flags & DirtyBrush) {
            brush_ = state.brush();
            brushDirty_ = true;
        }
        if (flags & DirtyFont) {
            font_ = state.font();
            fontDirty_ = true;
        }
        if (flags & DirtyTransform) {
            // The text height and angle are part of the font object itself, so a changed transform
            // calls for a new font even when the QFont is the same.
            transform_ = state.transform();
            fontDirty_ = true;
        }
        if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            if (flags & DirtyClipEnabled)
                clipOn_ = state.isClipEnabled();
            if (flags & DirtyClipRegion) {
                clip_ = state.clipRegion().boundingRect();
                clipOn_ = state.clipOperation() != Qt::NoClip;
            } else if (flags & DirtyClipPath) {
                clip_ = state.clipPath().boundingRect().toAlignedRect();
                clipOn_ = state.clipOperation() != Qt::NoClip;
            }
            // Clip records can only narrow the clip, so the old one is dropped before the new one
            // is written. The clip is kept unmapped, and the transform must be updated above
            // before it is applied here.
            sink_->resetClip();
            if (clipOn_)
                sink_->clipRect(transform_.mapRect(clip_));
            // Restoring a saved state may have reselected older objects.
            penDirty_ = brushDirty_ = fontDirty_ = true;
            reselect_ = true;
        }
    }

    void drawPath(const QPainterPath& path) override
    {
        // Mapping comes before flattening, so curves are broken into segments at the scale they
        // are drawn in.
        const QPainterPath mapped = transform_.map(path);
        std::vector<std::vector<QPoint>> polys;
        for (const QPolygonF& poly : mapped.toSubpathPolygons())
            polys.push_back(toPoints(poly));
        const bool fill = brush_.style() != Qt::NoBrush;
        if (fill) {
            applyBrush();
            // The fill is drawn without an outline and the strokes follow as polylines. A polygon
            // drawn with the pen would also close open subpaths with a line that the path does not
            // have.
            applyPen(false);
            sink_->polyFillMode(path.fillRule() == Qt::WindingFill ? 2 : 1);
            sink_->polygons(polys);
        }
        if (pen_.style() != Qt::NoPen) {
            applyPen(true);
            for (auto& p : polys)
                sink_->polyline(p);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF poly;
        for (int i = 0; i < count; ++i)
            poly << transform_.map(points[i]);
        std::vector<QPoint> pts = toPoints(poly);
        if (mode == PolylineMode) {
            applyPen(true);
            sink_->polyline(pts);
            return;
        }
        applyBrush();
        applyPen(true);
        // Only the winding mode maps to 2; the odd-even and convex modes use 1, alternate filling.
        sink_->polyFillMode(mode == WindingMode ? 2 : 1);
        sink_->polygons({pts});
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        // Only the used part of the image is stored, so the record can take its whole bitmap as
        // the source. Fractional edges are widened to whole pixels.
        const QImage part = image.copy(sr.toAlignedRect());
        sink_->image(transform_.mapRect(r).toAlignedRect(), part);
    }

    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        const QString text = textItem.text();
        if (text.isEmpty())
            return;
        const QFont font = textItem.font();
        // The item's font may differ from the one last reported by updateState, and the record
        // needs the font that the text is drawn in.
        if (fontDirty_ || font != font_) {
            font_ = font;
            fontDirty_ = true;
        }
        applyFont();
        // Text takes the pen's colour. It is written for every item because the pen's own record
        // does not affect text.
        sink_->textColor(colorRef(pen_.color()));
        const QFontMetricsF metrics(font_);
        std::vector<int> dx;
        double carried = 0;
        for (QChar c : text) {
            // The rounding error of each character is carried to the next, so a long text does not
            // drift. Advances of 6.4 become 6, 7, 6, 7, 6, which add up to 32, exactly five times
            // 6.4.
            const double advance = metrics.horizontalAdvance(c) * scale() + carried;
            const int rounded = int(std::lround(advance));
            carried = advance - rounded;
            dx.push_back(rounded);
        }
        sink_->text(transform_.map(p).toPoint(), text, dx);
    }

    QByteArray finish()
    {
        // The sink's finish() appends an end record each time, so it may run only once. Later
        // calls return the kept bytes, without anything painted in the meantime.
        if (!finished_) {
            data_ = sink_->finish(width_, height_);
            finished_ = true;
        }
        return data_;
    }

private:
    // One factor for lengths under any transform: the square root of the area scale. Scaling by 2
    // and 8 gives 4, and a pure rotation gives 1.
    double scale() const { return std::sqrt(std::abs(transform_.determinant())); }

    std::vector<QPoint> toPoints(const QPolygonF& poly) const
    {
        std::vector<QPoint> pts;
        pts.reserve(std::size_t(poly.size()));
        for (const QPointF& p : poly)
            pts.push_back(p.toPoint());
        return pts;
    }

    void applyPen(bool visible)
    {
        const bool none = !visible || pen_.style() == Qt::NoPen;
        // Besides a changed pen, a switch between visible and invisible needs a new selection,
        // because drawPath fills without a pen and then strokes with it.
        if (!penDirty_ && !reselect_ && none == penNone_)
            return;
        penNone_ = none;
        if (none) {
            sink_->selectStock(8);
        } else {
            // Indexed by Qt's pen style: none, solid, dash, dot, dash-dot, dash-dot-dot. A custom
            // dash pattern, the last entry, is drawn solid.
            static const int styles[] = {5, 0, 1, 2, 3, 4, 0};
            const int style = styles[std::min<int>(pen_.style(), 6)];
            const int width = std::max(1, int(std::lround(pen_.widthF() * scale())));
            const int handle = sink_->createPen(style, pen_.isCosmetic() && pen_.widthF() <= 1 ? 1 : width,
                                                colorRef(pen_.color()));
            // The new pen is selected before the old one is deleted, because GDI does not delete
            // an object that is still selected. The old handle may have waited through a spell of
            // the null pen.
            sink_->select(handle);
            if (penHandle_ >= 0)
                sink_->deleteObject(penHandle_);
            penHandle_ = handle;
        }
        penDirty_ = false;
        reselectDone();
    }

    void applyBrush()
    {
        if (!brushDirty_ && !reselect_)
            return;
        if (brush_.style() == Qt::NoBrush) {
            sink_->selectStock(5);
        } else {
            // A metafile brush here has one solid colour, so a gradient is represented by the
            // colour of its first stop.
            QColor c = brush_.color();
            if (brush_.gradient() && !brush_.gradient()->stops().isEmpty())
                c = brush_.gradient()->stops().first().second;
            const int handle = sink_->createBrush(0, colorRef(c), 0);
            sink_->select(handle);
            if (brushHandle_ >= 0)
                sink_->deleteObject(brushHandle_);
            brushHandle_ = handle;
        }
        brushDirty_ = false;
        reselectDone();
    }

    void applyFont()
    {
        if (!fontDirty_ && !reselect_)
            return;
        // The height is kept at 1 or more, as a height of zero asks GDI for its default size.
        const int pixelHeight = std::max(1, int(std::lround(QFontMetricsF(font_).height() * scale())));
        const double angle = std::atan2(transform_.m12(), transform_.m11()) * 180.0 / M_PI;
        // GDI counts tenths of a degree counter-clockwise, while a positive Qt rotation runs
        // clockwise on the screen, hence the sign. A rotation by 90 degrees gives -900.
        const int escapement = int(std::lround(-angle * 10));
        const int handle = sink_->createFont(font_, pixelHeight, escapement);
        sink_->select(handle);
        if (fontHandle_ >= 0)
            sink_->deleteObject(fontHandle_);
        fontHandle_ = handle;
        fontDirty_ = false;
        reselectDone();
    }

    void reselectDone()
    {
        // After a clip change pen, brush and font may all be out of date in the file, so the flag
        // stays until each of them has been applied again.
        if (!penDirty_ && !brushDirty_ && !fontDirty_)
            reselect_ = false;
    }

    int width_, height_;
    std::unique_ptr<Sink> sink_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
    QRect clip_;
    bool clipOn_ = false;
    bool penDirty_ = true, brushDirty_ = true, fontDirty_ = true, reselect_ = false;
    bool penNone_ = false;
    int penHandle_ = -1, brushHandle_ = -1, fontHandle_ = -1;
    bool finished_ = false;
    QByteArray data_;
};

// Sizes below 1 are raised to 1. The engine takes the corrected members and not the arguments, so
// width_ and height_ have to be declared before engine_ in the class.
MetafileDevice::MetafileDevice(int width, int height, bool enhanced)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      enhanced_(enhanced),
      engine_(std::make_unique<WriterEngine>(width_, height_, enhanced))
{
}

// Defined here because destroying the engine needs the complete WriterEngine type.
MetafileDevice::~MetafileDevice() = default;

QPaintEngine* MetafileDevice::paintEngine() const
{
    return engine_.get();
}

int MetafileDevice::devType() const
{
    return QInternal::CustomRaster;
}

int MetafileDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        // Keeps the physical size in step with the 96 dots per inch below: 1920 pixels give 508
        // mm. Both sinks write their sizes on the same basis.
        return int(std::lround(width_ * 25.4 / 96));
    case PdmHeightMM:
        return int(std::lround(height_ * 25.4 / 96));
    case PdmNumColors:
        return 0x7FFFFFFF;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

QByteArray MetafileDevice::data() const
{
    // The first call closes the picture although the method is const. Since save() goes through
    // here as well, it writes the same bytes.
    return engine_->finish();
}

bool MetafileDevice::save(const QString& path, QString* error) const
{
    return SafeSave::WriteBytes(path, data(), error);
}

}  // namespace Metafile
