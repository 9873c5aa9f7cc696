/*
 * Recognises EMF and WMF data by its first bytes, works out the size it should be shown at and
 * draws it into a white image. Rendering a file passes through each step in turn: read the bytes,
 * find the natural size, reduce it to the rendering limits, allocate the image, then play the
 * records into it. The format is detected anew for sizing and for playing, so both can also be
 * called on their own. Failures come back as false or a null image, with the reason in an optional
 * error string.
 */
#include "platform/metafile/MetafileReader.h"

#include "platform/metafile/MetafileReaderBytes.h"
#include "platform/metafile/MetafileReaderPlayers.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <cmath>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace Metafile {

using namespace detail;

namespace {

constexpr double kScreenPixelsPerMm = 96 / 25.4;
// Rendering limits: a side, and the pixel count (64 MB of RGB32).
constexpr int kMaxSide = 8192;
constexpr double kMaxPixels = 16.0 * 1024 * 1024;
// A WMF without a placeable header gives no units; a window larger than this is
// taken to be in fine units and shown at kPlainWmfFit pixels on its longer side.
constexpr double kPlainWmfMaxSide = 2048;
constexpr double kPlainWmfFit = 1024;
// No metafile we can show is larger; larger files are refused before reading.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

// Returns false whatever happens, so that a failing function can report and leave in one
// statement; a null `error` is accepted.
bool setError(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Capping at 1e6 before rounding keeps the conversion to int in range, and the lower bound of 1
// keeps a very thin picture from losing a side: 0.3 by 200 becomes 1 by 200.
QSize roundedSize(double width, double height)
{
    return QSize(std::max(1, int(std::lround(std::min(width, 1e6)))),
                 std::max(1, int(std::lround(std::min(height, 1e6)))));
}

}  // namespace

Format DetectFormat(const QByteArray& head)
{
    const ByteReader r(reinterpret_cast<const uchar*>(head.constData()), size_t(head.size()));
    // Offset 40 is looked at only when the first value is 1, so shorter WMF data is not read that
    // far. A plain WMF opening with the words 1 and 9 reads here as 0x00090001 and falls through.
    if (r.u32(0) == 1 && r.u32(40) == 0x464D4520 && r.ok())
        return Format::Emf;
    if (r.u32(0) == 0x9AC6CDD7 && r.ok())
        return Format::PlaceableWmf;
    const quint16 type = r.u16(0), words = r.u16(2), version = r.u16(4);
    if (r.ok() && (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300))
        return Format::Wmf;
    return Format::Unknown;
}

bool IsMetafile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return DetectFormat(file.read(64)) != Format::Unknown;
}

// `size` must not be null and is written only on success.
bool NaturalSize(const QByteArray& data, QSize* size, QString* error)
{
    switch (DetectFormat(data)) {
    case Format::Emf: {
        EmfHeader header;
        if (!ReadEmfHeader(data, &header, error))
            return false;
        // The frame in millimetres, shown at 96 pixels per inch.
        const QRectF frame = header.frameInDevicePixels();
        *size = roundedSize(frame.width() / header.pixelsPerMm.width() * kScreenPixelsPerMm,
                            frame.height() / header.pixelsPerMm.height() * kScreenPixelsPerMm);
        return true;
    }
    case Format::PlaceableWmf:
    case Format::Wmf: {
        WmfHeader header;
        if (!ReadWmfHeader(data, &header, error))
            return false;
        // The box is in units of which `inch` make an inch, 1440 if the header gives none: a box
        // 2880 wide is then 2880 * 96 / 1440 = 192 pixels. An empty box falls through to the
        // logical frame.
        if (header.placeable && !header.box.isEmpty()) {
            const double inch = header.inch > 0 ? header.inch : 1440;
            *size = roundedSize(header.box.width() * 96 / inch, header.box.height() * 96 / inch);
            return true;
        }
        const QRectF frame = WmfLogicalFrame(data, header);
        // A frame may run right to left or bottom to top, giving negative extents; only their
        // magnitude matters for the size.
        double width = std::abs(frame.width()), height = std::abs(frame.height());
        if (width < 1 || height < 1)
            return setError(error, QStringLiteral("the metafile has no size"));
        // Both sides take the same factor, which keeps the proportions: 4096 by 3072 becomes 1024
        // by 768.
        const double longer = std::max(width, height);
        if (longer > kPlainWmfMaxSide) {
            width *= kPlainWmfFit / longer;
            height *= kPlainWmfFit / longer;
        }
        *size = roundedSize(width, height);
        return true;
    }
    case Format::Unknown: break;
    }
    return setError(error, QStringLiteral("not a metafile"));
}

bool Play(const QByteArray& data, QPainter& painter, const QRectF& target, QString* error)
{
    switch (DetectFormat(data)) {
    case Format::Emf: return PlayEmf(data, painter, target, error);
    case Format::PlaceableWmf:
    case Format::Wmf: return PlayWmf(data, painter, target, error);
    case Format::Unknown: break;
    }
    return setError(error, QStringLiteral("not a metafile"));
}

// Only ever shrinks, the side limit first and the pixel count second. 10000 by 5000 becomes 8192
// by 4096, still twice the allowed pixels, so both sides are multiplied by the root of one half:
// 5793 by 2896.
QSize RenderSize(const QSize& size)
{
    QSizeF render(std::max(1, size.width()), std::max(1, size.height()));
    if (render.width() > kMaxSide || render.height() > kMaxSide)
        render = render.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio);
    if (render.width() * render.height() > kMaxPixels)
        render *= std::sqrt(kMaxPixels / (render.width() * render.height()));
    return roundedSize(render.width(), render.height());
}

QImage WhiteImage(const QSize& size)
{
#ifdef __linux__
    // 4 MiB, reached at 1024 by 1024 pixels. From there the pixels are mapped directly, so that
    // the kernel can be asked for huge pages; if the mapping fails, the ordinary image below is
    // used.
    constexpr qsizetype kHugeFrom = qsizetype(4) << 20;
    const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
    if (size.width() > 0 && size.height() > 0 && bytes >= kHugeFrom) {
        void* memory = ::mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED) {
            ::madvise(memory, size_t(bytes), MADV_HUGEPAGE);
            struct Block {
                void* at;
                size_t bytes;
            };
            // QImage does not own memory passed to it. The block keeps the address and the length
            // munmap needs, and the cleanup function releases both when the last image sharing the
            // pixels goes.
            auto* block = new Block{memory, size_t(bytes)};
            QImage image(static_cast<uchar*>(memory), size.width(), size.height(), size.width() * 4,
                         QImage::Format_RGB32,
                         [](void* b) {
                             auto* held = static_cast<Block*>(b);
                             ::munmap(held->at, held->bytes);
                             delete held;
                         },
                         block);
            image.fill(Qt::white);
            return image;
        }
    }
#endif
    QImage image(size, QImage::Format_RGB32);
    // A failed allocation leaves a null image, which is returned as it is; Render checks for it.
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

QImage Render(const QByteArray& data, QSize* naturalSize, QString* error)
{
    QSize size;
    if (!NaturalSize(data, &size, error))
        return {};
    // Reports the size before reduction, which may exceed the returned image's, and stays set even
    // if playing then fails.
    if (naturalSize)
        *naturalSize = size;
    QImage image = WhiteImage(RenderSize(size));
    if (image.isNull()) {
        setError(error, QStringLiteral("not enough memory for the picture"));
        return {};
    }
    QPainter painter(&image);
    const bool ok = Play(data, painter, QRectF(QPointF(0, 0), QSizeF(image.size())), error);
    // The painter must let go of the image before it is returned. When playing failed, the partly
    // drawn picture is dropped.
    painter.end();
    if (!ok)
        return {};
    return image;
}

QImage RenderMetafile(const QString& path, QSize* naturalSize, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return {};
    }
    if (file.size() > kMaxFileBytes) {
        setError(error, QStringLiteral("the file is too large"));
        return {};
    }
    return Render(file.readAll(), naturalSize, error);
}

}  // namespace Metafile
