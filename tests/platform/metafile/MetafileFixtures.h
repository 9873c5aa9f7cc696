// Metafiles written byte by byte from the published record layouts, for tests of
// the readers. Header-only so that other test folders can use it too.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace metafixtures {

// A growing buffer that stores numbers with the low byte first, as metafiles need on any host. The
// append methods build on u8 and u16; the patch methods overwrite bytes already written, for
// totals known only at the end.
class Bytes {
public:
    void u8(quint8 v) { data_.append(char(v)); }
    void u16(quint16 v)
    {
        u8(quint8(v));
        u8(quint8(v >> 8));
    }
    void i16(qint16 v) { u16(quint16(v)); }
    void u32(quint32 v)
    {
        // The low half goes first, so 0x00CC0020 is stored as 20 00 CC 00.
        u16(quint16(v));
        u16(quint16(v >> 16));
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void f32(float v)
    {
        // Copies the bits instead of converting the value: 1.0f is 0x3F800000 and is stored as 00
        // 00 80 3F.
        quint32 bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void raw(const QByteArray& bytes) { data_.append(bytes); }
    void patch32(qsizetype at, quint32 v)
    {
        // Replaces four bytes and does not lengthen the buffer, so at + 4 must not exceed size().
        for (int i = 0; i < 4; ++i)
            data_[at + i] = char((v >> (8 * i)) & 0xFF);
    }
    void patch16(qsizetype at, quint16 v)
    {
        data_[at] = char(v & 0xFF);
        data_[at + 1] = char(v >> 8);
    }
    qsizetype size() const { return data_.size(); }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

// COLORREF: 0x00BBGGRR.
inline quint32 colorRef(QColor c) { return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16); }

// A bottom-up 24-bit DIB (header + bits), pixels given top row first.
inline QByteArray dib24(int width, const std::vector<std::vector<QColor>>& rowsTopFirst)
{
    // Each row should hold exactly width colours. The header is written from width, not from the
    // rows.
    const int height = int(rowsTopFirst.size());
    Bytes b;
    b.u32(40);
    b.i32(width);
    // A positive height marks the rows as stored from the bottom up, which the loop below follows.
    b.i32(height);
    b.u16(1);
    b.u16(24);
    b.u32(0);  // BI_RGB
    // Rows are rounded up to a multiple of 4 bytes. For width 3 this is (72 + 31) / 32 = 3 words
    // or 12 bytes: 9 of pixels and 3 of padding.
    const int stride = ((width * 24 + 31) / 32) * 4;
    b.u32(quint32(stride * height));
    b.i32(3780);
    b.i32(3780);
    b.u32(0);
    b.u32(0);
    for (int row = height - 1; row >= 0; --row) {
        int written = 0;
        for (const QColor& c : rowsTopFirst[size_t(row)]) {
            b.u8(quint8(c.blue()));
            b.u8(quint8(c.green()));
            b.u8(quint8(c.red()));
            written += 3;
        }
        for (; written < stride; ++written)
            b.u8(0);
    }
    return b.data();
}
// Must match the header dib24 writes; stretchDibits uses it to tell where the pixels start.
constexpr int kDibHeaderSize = 40;

// EMF: the header is written first; finish() fills in the totals and the end record.
class EmfBuilder {
public:
    // frame in 0.01 mm; the reference device has 96 pixels per inch
    // (960 pixels on 254 mm) unless given otherwise.
    explicit EmfBuilder(QRect frame, QRect bounds = QRect(), QSize device = QSize(960, 960),
                        QSize millimeters = QSize(254, 254))
    {
        // The header is itself a record, with type 1 and a size of 88 bytes. The fields must keep
        // their order and width, because finish() patches fixed offsets: bytes at 48, records at
        // 52 and handles at 56.
        b_.u32(1);
        b_.u32(88);
        rectL(b_, bounds.isNull() ? QRect(0, 0, 0, 0) : bounds);
        rectL(b_, frame);
        b_.u32(0x464D4520);
        b_.u32(0x10000);
        b_.u32(0);  // nBytes, patched
        b_.u32(0);  // nRecords, patched
        b_.u16(0);  // nHandles, patched
        b_.u16(0);
        b_.u32(0);
        b_.u32(0);
        b_.u32(0);
        b_.i32(device.width());
        b_.i32(device.height());
        b_.i32(millimeters.width());
        b_.i32(millimeters.height());
        // The header counts as the first record.
        records_ = 1;
    }

    // A record from 32-bit parameters.
    void record(quint32 type, std::initializer_list<quint32> params)
    {
        b_.u32(type);
        // The size includes the type and size fields: a rectangle with four parameters takes 8 +
        // 16 = 24 bytes.
        b_.u32(quint32(8 + 4 * params.size()));
        for (quint32 p : params)
            b_.u32(p);
        ++records_;
    }
    // A record with a prepared body (after type and size).
    void recordBytes(quint32 type, const QByteArray& body)
    {
        b_.u32(type);
        // Nothing is padded here, so the body's length must be a multiple of 4 to keep the next
        // record aligned.
        b_.u32(quint32(8 + body.size()));
        b_.raw(body);
        ++records_;
    }

    void setMapMode(int mode) { record(17, {quint32(mode)}); }
    // Negative values pass through the cast unchanged in their bits: -5 becomes 0xFFFFFFFB, which
    // a reader takes back as -5.
    void setWindowExt(int cx, int cy) { record(9, {quint32(cx), quint32(cy)}); }
    void setWindowOrg(int x, int y) { record(10, {quint32(x), quint32(y)}); }
    void setViewportExt(int cx, int cy) { record(11, {quint32(cx), quint32(cy)}); }
    void setViewportOrg(int x, int y) { record(12, {quint32(x), quint32(y)}); }
    void createBrush(quint32 handle, QColor color, quint32 style = 0, quint32 hatch = 0)
    {
        record(39, {handle, style, colorRef(color), hatch});
        // The header wants one more than the highest handle, as handle 0 is reserved for the
        // metafile. Creating handle 3 makes this 4.
        handles_ = std::max(handles_, handle + 1);
    }
    void createPen(quint32 handle, quint32 style, int width, QColor color)
    {
        record(38, {handle, style, quint32(width), 0, colorRef(color)});
        handles_ = std::max(handles_, handle + 1);
    }
    void select(quint32 handle) { record(37, {handle}); }
    // The top bit tells a stock object from a handle of the file: index 5 is stored as 0x80000005.
    void selectStock(quint32 index) { record(37, {0x80000000u | index}); }
    void deleteObject(quint32 handle) { record(40, {handle}); }
    void rectangle(int l, int t, int r, int b) { record(43, {quint32(l), quint32(t), quint32(r), quint32(b)}); }
    void ellipse(int l, int t, int r, int b) { record(42, {quint32(l), quint32(t), quint32(r), quint32(b)}); }
    void intersectClip(int l, int t, int r, int b) { record(30, {quint32(l), quint32(t), quint32(r), quint32(b)}); }
    void moveTo(int x, int y) { record(27, {quint32(x), quint32(y)}); }
    void lineTo(int x, int y) { record(54, {quint32(x), quint32(y)}); }
    void saveDc() { record(33, {}); }
    void restoreDc(int which) { record(34, {quint32(which)}); }
    void setWorldTransform(float m11, float m12, float m21, float m22, float dx, float dy)
    {
        Bytes body;
        for (float v : {m11, m12, m21, m22, dx, dy})
            body.f32(v);
        recordBytes(35, body.data());
    }
    void polygon16(std::initializer_list<QPoint> points)
    {
        Bytes body;
        // The bounds are left at zero, so a reader under test has to work from the points alone.
        rectL(body, QRect(0, 0, 0, 0));
        body.u32(quint32(points.size()));
        for (const QPoint& p : points) {
            body.i16(qint16(p.x()));
            body.i16(qint16(p.y()));
        }
        recordBytes(86, body.data());
    }
    // StretchDIBits of a whole packed DIB (header + bits) onto the destination.
    void stretchDibits(QRect dest, const QByteArray& dib, int width, int height)
    {
        // The bytes before the DIB: 8 for type and size, 16 for bounds, 24 for positions and
        // source size, 16 for offsets and lengths, 8 for usage and operation, 8 for the
        // destination size. Offsets count from the start of the record, so the pixels begin at 80
        // + 40 = 120.
        const quint32 fixed = 80;
        Bytes body;
        rectL(body, QRect(0, 0, 0, 0));
        body.i32(dest.x());
        body.i32(dest.y());
        body.i32(0);
        body.i32(0);
        body.i32(width);
        body.i32(height);
        body.u32(fixed);                             // offBmiSrc
        body.u32(kDibHeaderSize);                    // cbBmiSrc
        body.u32(fixed + kDibHeaderSize);            // offBitsSrc
        body.u32(quint32(dib.size() - kDibHeaderSize));  // cbBitsSrc
        body.u32(0);                                 // DIB_RGB_COLORS
        body.u32(0x00CC0020);                        // SRCCOPY
        body.i32(dest.width());
        body.i32(dest.height());
        body.raw(dib);
        recordBytes(81, body.data());
    }

    QByteArray finish()
    {
        // The end record has no palette and repeats its own size, 20, as its last value. It must
        // be added before the totals are patched, so that they include it. Call finish() once
        // only, since each call appends another end record.
        record(14, {0, 16, 20});
        b_.patch32(48, quint32(b_.size()));
        b_.patch32(52, records_);
        b_.patch16(56, quint16(std::max<quint32>(handles_, 1)));
        return b_.data();
    }

private:
    static void rectL(Bytes& b, const QRect& r)
    {
        // The right and bottom edges are left + width and top + height, because QRect::right() is
        // one less. QRect(0, 0, 100, 50) is stored as 0, 0, 100, 50.
        b.i32(r.left());
        b.i32(r.top());
        b.i32(r.left() + r.width());
        b.i32(r.top() + r.height());
    }

    Bytes b_;
    quint32 records_ = 0;
    quint32 handles_ = 1;
};

// WMF, with or without the placeable header.
class WmfBuilder {
public:
    // box (logical units) and units per inch make the placeable header; a null box
    // leaves it out.
    explicit WmfBuilder(QRect box = QRect(), int inch = 1440)
    {
        if (!box.isNull()) {
            b_.u32(0x9AC6CDD7);
            b_.u16(0);
            b_.i16(qint16(box.left()));
            b_.i16(qint16(box.top()));
            b_.i16(qint16(box.left() + box.width()));
            b_.i16(qint16(box.top() + box.height()));
            b_.u16(quint16(inch));
            b_.u32(0);
            // The checksum is the exclusive or of the ten 16-bit words before it. Bytes 0 to 19
            // are all that has been written so far, so the header must come first in the buffer.
            quint16 checksum = 0;
            for (int i = 0; i < 20; i += 2)
                checksum ^= quint16(quint8(b_.data()[i]) | (quint8(b_.data()[i + 1]) << 8));
            b_.u16(checksum);
        }
        // 22 after a placeable header and 0 without one. finish() counts its offsets from here.
        headerAt_ = b_.size();
        b_.u16(1);       // memory metafile
        b_.u16(9);       // header words
        b_.u16(0x0300);  // version
        b_.u32(0);       // size in words, patched
        b_.u16(0);       // objects, patched
        b_.u32(0);       // largest record, patched
        b_.u16(0);
    }

    // A record from 16-bit parameters, in the order they are stored.
    void record(quint16 function, std::initializer_list<qint32> params)
    {
        Bytes body;
        for (qint32 p : params)
            body.u16(quint16(p));
        recordBytes(function, body.data());
    }
    void recordBytes(quint16 function, const QByteArray& body)
    {
        // Sizes are in 16-bit words: two for the size, one for the function, then the body rounded
        // up. Four parameters give 3 + 4 = 7 words; a body of 5 bytes gives 6, with a zero byte
        // appended.
        const quint32 words = quint32(3 + (body.size() + 1) / 2);
        b_.u32(words);
        b_.u16(function);
        b_.raw(body);
        if (body.size() % 2)
            b_.u8(0);
        maxRecord_ = std::max(maxRecord_, words);
    }

    // WMF stores the parameters in reverse order, so y comes before x here, and bottom, right,
    // top, left in the shapes below.
    void setWindowOrg(int x, int y) { record(0x020B, {y, x}); }
    void setWindowExt(int cx, int cy) { record(0x020C, {cy, cx}); }
    void createBrush(QColor color, int style = 0, int hatch = 0)
    {
        const quint32 c = colorRef(color);
        // The colour takes two words, the low one first: QColor(1, 2, 3) is 0x00030201 and gives
        // 0x0201 and 0x0003.
        record(0x02FC, {style, qint32(c & 0xFFFF), qint32(c >> 16), hatch});
        // Create records carry no handle: a reader puts each object into the lowest free slot, and
        // select() and deleteObject() name that slot, from 0. Deleting does not lower this count,
        // so it is enough for all slots even if none is used again.
        ++objects_;
    }
    void createPen(int style, int width, QColor color)
    {
        const quint32 c = colorRef(color);
        record(0x02FA, {style, width, 0, qint32(c & 0xFFFF), qint32(c >> 16)});
        ++objects_;
    }
    void select(int index) { record(0x012D, {index}); }
    void deleteObject(int index) { record(0x01F0, {index}); }
    void rectangle(int l, int t, int r, int b) { record(0x041B, {b, r, t, l}); }
    void ellipse(int l, int t, int r, int b) { record(0x0418, {b, r, t, l}); }
    void intersectClip(int l, int t, int r, int b) { record(0x0416, {b, r, t, l}); }
    void polygon(std::initializer_list<QPoint> points)
    {
        Bytes body;
        body.i16(qint16(points.size()));
        for (const QPoint& p : points) {
            body.i16(qint16(p.x()));
            body.i16(qint16(p.y()));
        }
        recordBytes(0x0324, body.data());
    }
    // StretchDIB of a whole packed DIB onto the destination.
    void stretchDib(QRect dest, const QByteArray& dib, int width, int height)
    {
        Bytes body;
        body.u32(0x00CC0020);
        body.u16(0);  // DIB_RGB_COLORS
        // Source size, source origin, destination size and destination origin each go with the
        // vertical value first.
        body.i16(qint16(height));
        body.i16(qint16(width));
        body.i16(0);
        body.i16(0);
        body.i16(qint16(dest.height()));
        body.i16(qint16(dest.width()));
        body.i16(qint16(dest.y()));
        body.i16(qint16(dest.x()));
        body.raw(dib);
        recordBytes(0x0F43, body.data());
    }

    QByteArray finish()
    {
        record(0x0000, {});
        // The size is in words and leaves out the placeable header. The end record has to be in
        // the buffer already, as it counts too.
        b_.patch32(headerAt_ + 6, quint32((b_.size() - headerAt_) / 2));
        b_.patch16(headerAt_ + 10, quint16(objects_));
        b_.patch32(headerAt_ + 12, maxRecord_);
        return b_.data();
    }

private:
    Bytes b_;
    qsizetype headerAt_ = 0;
    // Starts at the 3 words of the end record, the smallest record there is.
    quint32 maxRecord_ = 3;
    int objects_ = 0;
};

}  // namespace metafixtures
