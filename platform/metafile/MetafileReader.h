// Reading of Windows metafiles (EMF and WMF, placeable or not) written by any
// program. The records are played onto a QPainter by our own player, written from
// the published record layouts; nothing outside Qt is needed.
//
// Sizes: an EMF's natural size is its frame (0.01 mm) at 96 pixels per inch; a
// placeable WMF's is its bounding box at 96 pixels per inch; a WMF without the
// placeable header takes its window extent (or the extent of what it draws) as pixels.
#pragma once

#include <QString>

class QByteArray;
class QImage;
class QPainter;
class QRectF;
class QSize;

namespace Metafile {

enum class Format { Unknown, Emf, Wmf, PlaceableWmf };

// The format given by the first bytes of a file (header checks only).
Format DetectFormat(const QByteArray& head);
// True when the file exists and starts like an EMF or WMF.
bool IsMetafile(const QString& path);

// The natural size in pixels; false with a reason in *error when the data is not a
// metafile or its header is broken.
bool NaturalSize(const QByteArray& data, QSize* size, QString* error = nullptr);

// Plays the records onto the painter, the picture's frame mapped onto `target`.
// Returns false with a reason when the data is not a readable metafile; records
// drawn before a fault is found stay drawn.
bool Play(const QByteArray& data, QPainter& painter, const QRectF& target,
          QString* error = nullptr);

// The size a picture of `size` pixels is rendered at: the same within the rendering
// limits (8,192 pixels a side, 16 million pixels), else scaled down into them with its
// proportions kept.
QSize RenderSize(const QSize& size);

// A white RGB32 image of `size` to render into; null when there is no memory for it. A
// large one takes its memory in huge pages where the system offers them: touching 64 MB
// page by page costs far more than drawing into it.
QImage WhiteImage(const QSize& size);

// Renders the data at its natural size on a white background (a very large picture
// is scaled down to fit 8192 pixels a side). A null image and a reason on failure.
QImage Render(const QByteArray& data, QSize* naturalSize = nullptr, QString* error = nullptr);

// The same for a file.
QImage RenderMetafile(const QString& path, QSize* naturalSize = nullptr,
                      QString* error = nullptr);

}  // namespace Metafile
