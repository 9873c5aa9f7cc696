/*
 * Holds pictures in memory, converts them to and from file bytes and streams, and draws them on a
 * canvas. A bitmap keeps one 32-bit image that its device context and canvas draw into, so drawing
 * is flushed before the pixels are read or replaced. The other graphics keep the decoded image
 * beside the bytes it was loaded from and write those bytes back. A table keyed by extension picks
 * the class for a file. The picture container owns one graphic, replaces it only once the new one
 * is complete, and passes its change events on.
 */
#include "chart/canvas/Bitmap.h"
#include "platform/sys/SafeSave.h"

#include "platform/gdi/BitmapFile.h"
#include "platform/gdi/GdiDC.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>

#include <limits>
#include <map>
#include <vector>

#include <cstdint>

namespace duz {


DUZ_IMPLEMENT_CLASS(TGraphic, TPersistent)

void TGraphic::SetTransparent(bool Value)
{
    // Setting the same value again raises no OnChange.
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    Changed();
}

void TGraphic::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TGraphic::Draw(TCanvas& Canvas, const TRect& R) const
{
    if (!Canvas.Handle() || Empty())
        return;
    Canvas.Handle()->StretchDrawImage(R, ToImage());
}

void TGraphic::LoadFromFile(const QString& FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EDuzError(QStringLiteral("Cannot open file \"%1\"").arg(FileName));
    LoadFromStream(f);
}

// SaveToStream returns nothing, so the callback reports success whenever it comes back without an
// exception. A failure that SafeSave reports itself arrives as text in error and is raised as
// EDuzError.
void TGraphic::SaveToFile(const QString& FileName) const
{
    QString error;
    if (!SafeSave::Write(
            FileName,
            [this](QIODevice& f) {
                SaveToStream(f);
                return true;
            },
            &error))
        throw EDuzError(error);
}

// Reads what WriteData wrote: four length bytes, lowest first, then that many file bytes. The
// loader gets a buffer of just those bytes because the JPEG, PNG and icon loaders read to the end
// of their stream and would otherwise swallow whatever follows the picture.
void TGraphic::ReadData(QIODevice& Stream)
{
    char len[4];
    if (Stream.read(len, 4) != 4)
        throw EReadError(QStringLiteral("Stream read error"));
    // The casts to uint8_t keep bytes of 0x80 and above from being sign-extended into the higher
    // ones. Bytes 2C 01 00 00 give 0x2C + 0x01 * 256 = 300.
    const auto n = qint64(std::uint8_t(len[0]) | (std::uint8_t(len[1]) << 8) | (std::uint8_t(len[2]) << 16) |
                          (std::uint32_t(std::uint8_t(len[3])) << 24));
    // A length beyond what the stream still holds is refused before any memory is taken for it.
    if (n < 0 || n > Stream.bytesAvailable())
        throw EReadError(QStringLiteral("Stream read error"));
    QByteArray bytes = Stream.read(n);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

// The length goes in front of the bytes but is known only after encoding, so the picture is saved
// to a buffer first.
void TGraphic::WriteData(QIODevice& Stream) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    const auto n = std::uint32_t(bytes.size());
    const char len[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24)};
    Stream.write(len, 4);
    Stream.write(bytes);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TBitmap, TGraphic)

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int Width, int Height)
{
    SetSize(Width, Height);
}

// Taken down in reverse order of construction: the canvas was built on the DC, and the DC on
// FImage.
TBitmap::~TBitmap()
{
    FCanvas.reset();
    FDC.reset();
}

// Without a DC nothing was ever drawn through one, so there is nothing to finish.
void TBitmap::Flush() const
{
    if (FDC)
        FDC->Flush();
}

// Negative sizes count as 0, and an unchanged size returns without an OnChange. Going from 100 x
// 50 to 120 x 40 keeps the top left 100 x 40 pixels and leaves 20 white columns on the right.
void TBitmap::SetSize(int Width, int Height)
{
    Width = std::max(0, Width);
    Height = std::max(0, Height);
    if (Width == FImage.width() && Height == FImage.height())
        return;
    // Drawing in progress has to reach the old pixels before they are copied, or it would be
    // missing from the resized image.
    Flush();
    QImage resized(Width, Height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!FImage.isNull() && Width > 0 && Height > 0) {
        QPainter p(&resized);
        p.drawImage(0, 0, FImage);
    }
    FImage = resized;  // the DC keeps pointing at FImage, which now holds the new pixels
    Changed();
}

// A colour set explicitly wins. With clDefault the answer is read from the pixels at each call, so
// it changes when the bottom-left pixel is drawn over; an image without pixels gives black.
TColor TBitmap::TransparentColor() const
{
    if (FTransparentColor != clDefault)
        return FTransparentColor;
    if (FImage.isNull())
        return clBlack;
    Flush();
    return gdi::FromPixel(FImage.pixel(0, FImage.height() - 1));
}

// Made on first use and owned by the bitmap. Changes the canvas reports are passed on as changes
// of the bitmap.
TCanvas* TBitmap::Canvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>(DC());
        FCanvas->OnChange = [this](TObject*) { Changed(); };
    }
    return FCanvas.get();
}

// The DC is given the address of FImage, not a copy. New pixels must therefore be assigned into
// FImage, as SetSize, SetImage and Assign do.
gdi::DC* TBitmap::DC()
{
    if (!FDC)
        FDC = std::make_unique<gdi::DC>(&FImage);
    return FDC.get();
}

// The row number is not checked. Writing through the pointer raises no OnChange, and the pointer
// must not be kept across a call that replaces the image, such as SetSize or SetImage.
std::uint32_t* TBitmap::ScanLine(int Row)
{
    Flush();
    return reinterpret_cast<std::uint32_t*>(FImage.scanLine(Row));
}

// constScanLine leaves pixels shared with another image shared, where the writable version would
// first make a copy of them.
const std::uint32_t* TBitmap::ScanLine(int Row) const
{
    Flush();
    return reinterpret_cast<const std::uint32_t*>(FImage.constScanLine(Row));
}

QImage& TBitmap::Image()
{
    Flush();
    return FImage;
}

const QImage& TBitmap::Image() const
{
    Flush();
    return FImage;
}

void TBitmap::SetImage(const QImage& image)
{
    Flush();
    FImage = image.convertToFormat(QImage::Format_RGB32);
    // convertToFormat hands back the same shared pixels when the image is already RGB32; detaching
    // gives the bitmap its own before anything draws into them.
    FImage.detach();
    Changed();
}

// From another bitmap the pixels, file format and transparency settings are taken over; from other
// graphics only the image and the Transparent flag. Anything else is left to the base class.
void TBitmap::Assign(const TPersistent* Source)
{
    if (const auto* bmp = dynamic_cast<const TBitmap*>(Source)) {
        if (bmp == this)
            return;
        // Ends drawing on the old pixels before they are replaced under the DC.
        Flush();
        FImage = bmp->Image();  // shared until either side draws (drawing detaches)
        FPixelFormat = bmp->FPixelFormat;
        FTransparent = bmp->FTransparent;
        FTransparentColor = bmp->FTransparentColor;
        Changed();
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        SetImage(graphic->ToImage());
        FTransparent = graphic->Transparent();
        return;
    }
    TGraphic::Assign(Source);
}

QImage TBitmap::ToImage() const
{
    Flush();
    return FImage;  // shared; either side detaches when it changes its pixels
}

// A transparent bitmap is drawn from an ARGB copy, so FImage itself keeps the pixels that are left
// out.
void TBitmap::Draw(TCanvas& Canvas, const TRect& R) const
{
    if (!Canvas.Handle() || Empty())
        return;
    Flush();
    if (!FTransparent) {
        Canvas.Handle()->StretchDrawImage(R, FImage);
        return;
    }
    // Transparent bitmaps leave the pixels of their transparent colour out.
    QImage masked = FImage.convertToFormat(QImage::Format_ARGB32);
    // Only the low 24 bits are compared, since the converted pixels carry an opaque alpha byte. A
    // match is set to 0, which has alpha 0 and so is not painted.
    const unsigned key = gdi::ToPixel(TransparentColor()) & 0xFFFFFFu;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<unsigned*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == key)
                line[x] = 0;
    }
    Canvas.Handle()->StretchDrawImage(R, masked);
}

// The bitmap is touched only after both steps have succeeded, so a bad stream leaves it as it was.
// PixelFormat is not taken from the file: a bitmap with the default pfDevice is saved with 24 bits
// whatever it was loaded from.
void TBitmap::LoadFromStream(QIODevice& Stream)
{
    QImage image;
    if (!gdi::BitmapFileHoldsItsPixels(Stream) || !gdi::ReadPicture(Stream, &image))
        throw EDuzError(QStringLiteral("Bitmap image is not valid"));
    SetImage(image);
}

void TBitmap::SaveToStream(QIODevice& Stream) const
{
    Flush();
    const QByteArray bytes = DuzBitmapFileBytes(FImage, FMonochrome ? pf1bit : FPixelFormat);
    if (Stream.write(bytes) != bytes.size())
        throw EDuzError(QStringLiteral("Stream write error"));
}

// ---------------------------------------------------------------------------------------
// Bitmap files

namespace {

struct BmpPalette {
    std::vector<QRgb> Colors;
    QHash<QRgb, int> Index;  // colour -> palette entry, filled as pixels are met

    // Palette entry with the smallest squared RGB distance; on a tie the earlier entry wins. Each
    // answer goes into Index, so the search runs once per distinct colour and not once per pixel.
    int Nearest(QRgb c)
    {
        // Alpha is forced to opaque, as PaletteFor does for its keys, so that equal colours find
        // the same entry.
        c |= 0xFF000000u;
        if (auto it = Index.constFind(c); it != Index.constEnd())
            return it.value();
        int best = 0;
        long bestDistance = std::numeric_limits<long>::max();
        for (int i = 0; i < int(Colors.size()); ++i) {
            const long dr = qRed(c) - qRed(Colors[std::size_t(i)]), dg = qGreen(c) - qGreen(Colors[std::size_t(i)]),
                       db = qBlue(c) - qBlue(Colors[std::size_t(i)]);
            const long d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        Index.insert(c, best);
        return best;
    }
};

// The image's own colours when at most Capacity of them, else Fallback.
BmpPalette PaletteFor(const QImage& image, int capacity, const std::vector<QRgb>& fallback)
{
    BmpPalette p;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            if (p.Index.contains(c))
                continue;
            // Tested only when a new colour turns up, so exactly capacity colours still fit and
            // the next one brings the fallback: with 16 entries, the 17th distinct colour.
            if (int(p.Colors.size()) == capacity) {
                p.Colors = fallback;
                // The entries gathered so far number the image's own colours and would point at
                // wrong places in the fallback palette.
                p.Index.clear();
                return p;
            }
            p.Index.insert(c, int(p.Colors.size()));
            p.Colors.push_back(c);
        }
    }
    return p;
}

std::vector<QRgb> StandardColors16()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// The cube gives 6 * 6 * 6 = 216 colours in steps of 51, and 40 greys fill the palette to 256. The
// greys run from 255 / 41 = 6 to 10200 / 41 = 248, as black and white are already in the cube.
std::vector<QRgb> ColorCube256()
{
    std::vector<QRgb> colors;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colors.push_back(qRgb(r * 51, g * 51, b * 51));
    for (int i = 1; i <= 40; ++i) {
        const int v = i * 255 / 41;
        colors.push_back(qRgb(v, v, v));
    }
    return colors;
}

void PutLE32(QByteArray& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}
void PutLE16(QByteArray& b, int at, std::uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

}  // namespace

// Lays out the file header, info header, channel masks or palette, and pixel rows in one
// zero-filled array. The zeros matter: 1 and 4 bit pixels are merged in with OR, and row padding,
// reserved palette bytes and the fourth byte of 32-bit pixels are never written.
QByteArray DuzBitmapFileBytes(const QImage& Image, TPixelFormat Format)
{
    const QImage image = Image.isNull() ? QImage(0, 0, QImage::Format_RGB32) : Image.convertToFormat(QImage::Format_RGB32);
    const int width = image.width(), height = image.height();
    int bits = 24;
    switch (Format) {
    case pf1bit: bits = 1; break;
    case pf4bit: bits = 4; break;
    case pf8bit: bits = 8; break;
    case pf15bit:
    case pf16bit: bits = 16; break;
    case pf32bit: bits = 32; break;
    default: bits = 24; break;
    }
    BmpPalette palette;
    if (bits == 1)
        palette.Colors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    else if (bits == 4)
        palette = PaletteFor(image, 16, StandardColors16());
    else if (bits == 8)
        palette = PaletteFor(image, 256, ColorCube256());
    // 16 bits without masks mean 5-5-5 in a bitmap file, so only 5-6-5 needs the three masks, 12
    // bytes in the palette's place.
    const bool bitFields = Format == pf16bit;
    const int paletteBytes = int(palette.Colors.size()) * 4 + (bitFields ? 12 : 0);
    // Rows are padded to whole 4-byte words: 5 pixels of 24 bits need 15 bytes, and (120 + 31) /
    // 32 = 4 words give 16.
    const int stride = ((width * bits + 31) / 32) * 4;
    const int imageBytes = stride * height;
    // 14 bytes of file header and 40 of info header come first, so the pixels start at 54 for 24
    // bits, at 62 for 1 bit with its two palette entries, and at 66 for 5-6-5.
    const int offset = 14 + 40 + paletteBytes;

    QByteArray b(offset + imageBytes, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLE32(b, 2, std::uint32_t(b.size()));
    PutLE32(b, 10, std::uint32_t(offset));
    PutLE32(b, 14, 40);
    PutLE32(b, 18, std::uint32_t(width));
    PutLE32(b, 22, std::uint32_t(height));  // positive: bottom-up rows
    PutLE16(b, 26, 1);
    PutLE16(b, 28, std::uint16_t(bits));
    PutLE32(b, 30, bitFields ? 3 : 0);
    PutLE32(b, 34, std::uint32_t(imageBytes));
    PutLE32(b, 38, std::uint32_t(std::max(0, Image.dotsPerMeterX())));
    PutLE32(b, 42, std::uint32_t(std::max(0, Image.dotsPerMeterY())));
    PutLE32(b, 46, std::uint32_t(palette.Colors.size()));
    PutLE32(b, 50, 0);
    int at = 54;
    if (bitFields) {
        PutLE32(b, at, 0xF800);
        PutLE32(b, at + 4, 0x07E0);
        PutLE32(b, at + 8, 0x001F);
        at += 12;
    }
    for (QRgb c : palette.Colors) {
        b[at] = char(qBlue(c));
        b[at + 1] = char(qGreen(c));
        b[at + 2] = char(qRed(c));
        at += 4;
    }
    auto* pixels = reinterpret_cast<std::uint8_t*>(b.data() + offset);
    for (int y = 0; y < height; ++y) {
        // Row 0 of the file is the bottom row of the image, matching the positive height in the
        // header.
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - y));
        std::uint8_t* row = pixels + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            const QRgb c = src[x];
            switch (bits) {
            // The squares cancel out, so a pixel turns white when red + green + blue exceeds
            // 382.5: grey 128 (384) is white, grey 127 (381) black. The leftmost pixel takes the
            // highest bit; x = 10 sets 0x20 in byte 1.
            case 1:
                // Black or white, whichever is nearer.
                if (qRed(c) * qRed(c) + qGreen(c) * qGreen(c) + qBlue(c) * qBlue(c) >
                    (255 - qRed(c)) * (255 - qRed(c)) + (255 - qGreen(c)) * (255 - qGreen(c)) +
                        (255 - qBlue(c)) * (255 - qBlue(c)))
                    row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
                break;
            // Two pixels share a byte, the left one in the high half.
            case 4: {
                const int i = palette.Nearest(c);
                row[x / 2] |= std::uint8_t(x % 2 == 0 ? i << 4 : i);
                break;
            }
            case 8:
                row[x] = std::uint8_t(palette.Nearest(c));
                break;
            // The low bits of each channel are dropped and the word is stored low byte first. Pure
            // red becomes 31 << 11 = 0xF800 with bit fields and 31 << 10 = 0x7C00 without.
            case 16: {
                const std::uint16_t v =
                    bitFields ? std::uint16_t(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3))
                              : std::uint16_t(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                row[2 * x] = std::uint8_t(v & 0xFF);
                row[2 * x + 1] = std::uint8_t(v >> 8);
                break;
            }
            case 24:
                row[3 * x] = std::uint8_t(qBlue(c));
                row[3 * x + 1] = std::uint8_t(qGreen(c));
                row[3 * x + 2] = std::uint8_t(qRed(c));
                break;
            default:
                row[4 * x] = std::uint8_t(qBlue(c));
                row[4 * x + 1] = std::uint8_t(qGreen(c));
                row[4 * x + 2] = std::uint8_t(qRed(c));
                break;
            }
        }
    }
    return b;
}

void DuzSetBitmapSize(TBitmap* Bitmap, int Width, int Height)
{
    if (Bitmap && (Bitmap->Width() != Width || Bitmap->Height() != Height))
        Bitmap->SetSize(Width, Height);
}

bool DuzSetBitmapDPI(QByteArray& Bytes, double DPI)
{
    // The last byte written below is at offset 43, so 44 bytes are needed.
    if (Bytes.size() < 44)
        return false;
    // 39.370079 is the number of inches in a metre: 96 DPI comes to 3779.53 before rounding.
    const auto pixelsPerMetre = std::uint16_t(DuzRound(DPI * 39.370079));
    for (int offset : {38, 42}) {
        Bytes[offset] = char(pixelsPerMetre & 0xFF);
        Bytes[offset + 1] = char(pixelsPerMetre >> 8);
    }
    return true;
}

// The pixels pass through the bitmap's own file format on the way, so they come back with the
// colours that format can hold. If the patched file cannot be read, the bitmap stays unchanged.
void DuzSetBitmapDPI(TBitmap* Bitmap, double DPI)
{
    if (!Bitmap)
        return;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Bitmap->SaveToStream(buffer);
    }
    if (!DuzSetBitmapDPI(bytes, DPI))
        return;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImage image;
    if (gdi::ReadPicture(buffer, &image, "BMP"))
        Bitmap->SetImage(image);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TImageGraphic, TGraphic)

void TImageGraphic::SetImage(const QImage& Image)
{
    FImage = Image;
    // The old file bytes no longer match the image; were they kept, saving would write the
    // previous picture.
    FData.clear();
    Changed();
}

void TImageGraphic::Assign(const TPersistent* Source)
{
    // File bytes are taken over only from the same class or a descendant, because they are in that
    // class's file format. A PNG assigned to a JPEG gives just its image, which is encoded anew on
    // saving.
    if (const auto* g = dynamic_cast<const TImageGraphic*>(Source); g && g->ClassInfo().InheritsFrom(ClassInfo())) {
        FImage = g->FImage;
        FData = g->FData;
        FTransparent = g->FTransparent;
        Changed();
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        SetImage(graphic->ToImage());
        return;
    }
    TGraphic::Assign(Source);
}

DUZ_IMPLEMENT_CLASS(TJPEGImage, TImageGraphic)

void TJPEGImage::LoadFromStream(QIODevice& Stream)
{
    // Members are set only after decoding has succeeded, so an error leaves the previous picture
    // in place. They are set directly because SetImage would clear FData.
    const QByteArray data = Stream.readAll();
    QString why;
    const QImage image = DecodeJpeg(data, &why);
    if (image.isNull())
        throw EDuzError(QStringLiteral("JPEG error: %1").arg(why));
    FImage = image;
    FData = data;
    Changed();
}

void TJPEGImage::SaveToStream(QIODevice& Stream) const
{
    // Loaded bytes go out as they came, which avoids a second lossy encoding. FQuality counts only
    // for a picture that has no file bytes, for instance after SetImage.
    if (!FData.isEmpty()) {
        Stream.write(FData);
        return;
    }
    Stream.write(EncodeJpeg(FImage, FQuality));
}

DUZ_IMPLEMENT_CLASS(TPngImage, TImageGraphic)

void TPngImage::LoadFromStream(QIODevice& Stream)
{
    QByteArray data = Stream.readAll();
    // Decoded and drawn, a picture just within the toolkit's allocation limit (5,600 x
    // 5,600, from 122 KB) took a second each time: a PNG is taken up to 4,096 x 4,096.
    constexpr qint64 kMaxPixels = qint64(4096) * 4096;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The reader takes the size from the header, so the check comes before the pixels are decoded.
    // A size it cannot tell is let through, and loadFromData below decides.
    const QSize size = reader.size();
    // The limit is on the product, not on each side: 8192 x 2048 just passes, while 5600 x 5600 =
    // 31,360,000 is refused. The qint64 factor keeps the product from overflowing int.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        throw EDuzError(QStringLiteral("PNG error: the picture is too large (%1 x %2 pixels)")
                            .arg(size.width())
                            .arg(size.height()));
    buffer.close();
    QImage image;
    if (!image.loadFromData(data, "PNG"))
        throw EDuzError(QStringLiteral("PNG error: the picture cannot be read"));
    FImage = image;
    FData = data;
    FTransparent = image.hasAlphaChannel();
    Changed();
}

void TPngImage::SaveToStream(QIODevice& Stream) const
{
    if (!FData.isEmpty()) {
        Stream.write(FData);
        return;
    }
    FImage.save(&Stream, "PNG");
}

DUZ_IMPLEMENT_CLASS(TIcon, TImageGraphic)

void TIcon::LoadFromStream(QIODevice& Stream)
{
    const QByteArray data = Stream.readAll();
    QImage image;
    // Data that is not an icon file gets a second try, with the format recognised from the
    // content.
    if (!image.loadFromData(data, "ICO") && !image.loadFromData(data))
        throw EDuzError(QStringLiteral("Icon image is not valid"));
    FImage = image;
    FData = data;
    FTransparent = true;
    Changed();
}

void TIcon::SaveToStream(QIODevice& Stream) const
{
    if (!FData.isEmpty()) {
        Stream.write(FData);
        return;
    }
    FImage.save(&Stream, "ICO");
}

// ---------------------------------------------------------------------------------------

namespace {
struct FileFormat {
    const TClassInfo* Class;
    QString Description;
};
// Built at the first call, so formats can be registered from static initialisers in other units
// whatever order those run in. The map keeps its keys sorted, which gives the filters their
// extension order.
std::map<QString, FileFormat>& fileFormats()
{
    static std::map<QString, FileFormat> formats = {
        {QStringLiteral("bmp"), {&TBitmap::StaticClassInfo(), QStringLiteral("Bitmaps")}},
        {QStringLiteral("jpg"), {&TJPEGImage::StaticClassInfo(), QStringLiteral("JPEG Image File")}},
        {QStringLiteral("jpeg"), {&TJPEGImage::StaticClassInfo(), QStringLiteral("JPEG Image File")}},
        {QStringLiteral("png"), {&TPngImage::StaticClassInfo(), QStringLiteral("Portable Network Graphics")}},
        {QStringLiteral("ico"), {&TIcon::StaticClassInfo(), QStringLiteral("Icons")}},
    };
    return formats;
}
// Every access to the table goes through here, so ".JPG" and "jpg" meet the same entry. One
// leading dot is removed.
QString normalExtension(const QString& Extension)
{
    QString ext = Extension.toLower();
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return ext;
}
}  // namespace

// An extension that is already registered gets the new class and description. Only the address of
// GraphicClass is kept, so it must live as long as the registration.
void RegisterFileFormat(const QString& Extension, const TClassInfo& GraphicClass, const QString& Description)
{
    fileFormats()[normalExtension(Extension)] = {&GraphicClass, Description};
}

void UnRegisterFileFormat(const QString& Extension)
{
    fileFormats().erase(normalExtension(Extension));
}

const TClassInfo* GraphicClassForExtension(const QString& Extension)
{
    const auto it = fileFormats().find(normalExtension(Extension));
    return it == fileFormats().end() ? nullptr : it->second.Class;
}

QString GraphicFileDescription(const QString& Extension)
{
    const auto it = fileFormats().find(normalExtension(Extension));
    return it == fileFormats().end() ? QString() : it->second.Description;
}

QString GraphicFilter()
{
    return GraphicFilter(TGraphic::StaticClassInfo());
}

// Each format adds its mask to the leading entry and an entry of its own. For the PNG class the
// result is "All (*.png)|*.png|Portable Network Graphics (*.png)|*.png". A format without a
// description shows its extension in capitals.
QString GraphicFilter(const TClassInfo& GraphicClass)
{
    QStringList masks, entries;
    for (const auto& [ext, format] : fileFormats()) {
        if (!format.Class->InheritsFrom(GraphicClass))
            continue;
        const QString mask = QStringLiteral("*.") + ext;
        masks << mask;
        const QString description = format.Description.isEmpty() ? ext.toUpper() : format.Description;
        entries << QStringLiteral("%1 (%2)|%2").arg(description, mask);
    }
    if (masks.isEmpty())
        return {};
    const QString all = masks.join(QLatin1Char(';'));
    return QStringLiteral("All (%1)|%1|").arg(all) + entries.join(QLatin1Char('|'));
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TPicture, TPersistent)

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

// The copy has the runtime class of Value and is finished before the old graphic is released, so
// even the picture's own graphic may be passed in. Pointers obtained earlier from Graphic() or
// Bitmap() are invalid afterwards.
void TPicture::SetGraphic(const TGraphic* Value)
{
    if (!Value) {
        if (!FGraphic)
            return;
        FGraphic.reset();
        Changed();
        return;
    }
    std::unique_ptr<TGraphic> copy(dynamic_cast<TGraphic*>(CreateObject(Value->ClassInfo())));
    if (!copy)
        throw EDuzError(QStringLiteral("Cannot copy a picture of class %1").arg(Value->ClassName()));
    copy->Assign(Value);
    // Hooked up after Assign, so the copying itself does not notify and the picture reports a
    // single change below.
    copy->OnChange = [this](TObject*) { Changed(); };
    FGraphic = std::move(copy);
    Changed();
}

// The picture keeps ownership of the result. When the graphic has to be replaced, its content is
// lost and OnChange is raised before the new bitmap is returned.
TBitmap* TPicture::Bitmap()
{
    if (auto* bmp = dynamic_cast<TBitmap*>(FGraphic.get()))
        return bmp;
    auto bmp = std::make_unique<TBitmap>();
    bmp->OnChange = [this](TObject*) { Changed(); };
    FGraphic = std::move(bmp);
    Changed();
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const QString& FileName)
{
    const TClassInfo* cls = GraphicClassForExtension(QFileInfo(FileName).suffix());
    if (!cls)
        throw EDuzError(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(FileName).suffix()));
    std::unique_ptr<TGraphic> graphic(dynamic_cast<TGraphic*>(CreateObject(*cls)));
    if (!graphic)
        throw EDuzError(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(FileName).suffix()));
    // Loaded into a separate object first: if this raises, FGraphic has not been touched yet.
    graphic->LoadFromFile(FileName);
    graphic->OnChange = [this](TObject*) { Changed(); };
    FGraphic = std::move(graphic);
    Changed();
}

// The graphic writes its own format whatever the extension of FileName; an empty picture writes no
// file.
void TPicture::SaveToFile(const QString& FileName) const
{
    if (FGraphic)
        FGraphic->SaveToFile(FileName);
}

void TPicture::Assign(const TPersistent* Source)
{
    if (!Source) {
        SetGraphic(nullptr);
        return;
    }
    if (const auto* pic = dynamic_cast<const TPicture*>(Source)) {
        SetGraphic(pic->Graphic());
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        SetGraphic(graphic);
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::DefineProperties(TFiler& Filer)
{
    // The last argument is false for an empty picture, for which WriteData has nothing to write.
    Filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](QIODevice& s) { ReadData(s); },
        [this](QIODevice& s) { WriteData(s); }, FGraphic != nullptr);
}

// Reads one length byte, the class name in Latin-1, and then the graphic's own length and bytes.
// The current graphic is replaced only when all of that has been read.
void TPicture::ReadData(QIODevice& Stream)
{
    char n = 0;
    if (Stream.read(&n, 1) != 1)
        throw EReadError(QStringLiteral("Stream read error"));
    const QByteArray name = Stream.read(std::uint8_t(n));
    const TClassInfo* cls = FindClass(QString::fromLatin1(name));
    // The class name comes from the stream, so it must belong to a graphic before an object is
    // made from it.
    if (!cls || !cls->InheritsFrom(TGraphic::StaticClassInfo()))
        throw EReadError(QStringLiteral("Unknown picture class %1").arg(QString::fromLatin1(name)));
    std::unique_ptr<TGraphic> graphic(dynamic_cast<TGraphic*>(CreateObject(*cls)));
    graphic->ReadData(Stream);
    graphic->OnChange = [this](TObject*) { Changed(); };
    FGraphic = std::move(graphic);
    Changed();
}

// Must mirror ReadData: a class name of seven letters gives the byte 7, the seven letters, then
// the block written by TGraphic::WriteData.
void TPicture::WriteData(QIODevice& Stream) const
{
    if (!FGraphic)
        return;
    const QByteArray name = FGraphic->ClassName().toLatin1();
    const char n = char(name.size());
    Stream.write(&n, 1);
    Stream.write(name);
    FGraphic->WriteData(Stream);
}

}  // namespace duz
