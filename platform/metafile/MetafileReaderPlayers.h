// The two record players behind MetafileReader.h.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class QByteArray;
class QPainter;
class QRectF;

namespace Metafile::detail {

struct EmfHeader {
    quint32 headerSize = 0;
    QRect bounds;       // device pixels of the reference device, inclusive
    QRect frame;        // 0.01 mm, inclusive
    quint16 handles = 0;
    QSizeF pixelsPerMm;  // of the reference device
    // The picture's frame in device pixels of the reference device.
    QRectF frameInDevicePixels() const;
};
bool ReadEmfHeader(const QByteArray& data, EmfHeader* header, QString* error);
bool PlayEmf(const QByteArray& data, QPainter& painter, const QRectF& target, QString* error);

struct WmfHeader {
    bool placeable = false;
    QRect box;     // placeable: bounding box in logical units
    int inch = 0;  // placeable: logical units per inch
    quint16 objects = 0;
    size_t recordsOffset = 0;
    // The first window origin and extent the records set, if any.
    std::optional<QPointF> windowOrg;
    std::optional<QSizeF> windowExt;
};
bool ReadWmfHeader(const QByteArray& data, WmfHeader* header, QString* error);
// The logical rectangle a WMF maps onto the target: the placeable box, else the
// window the records set, else the extent of what the records draw.
QRectF WmfLogicalFrame(const QByteArray& data, const WmfHeader& header);
bool PlayWmf(const QByteArray& data, QPainter& painter, const QRectF& target, QString* error);

// A COLORREF (0x00BBGGRR) as a colour.
inline QColor colorRef(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

}  // namespace Metafile::detail
