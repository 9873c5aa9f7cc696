/*
 * Renders an SVG resource into a square image with a transparent background, giving null when the
 * resource is absent or is not valid SVG.
 */
#include "chart/editors/shell/ButtonPicture.h"

#include "chart/canvas/DuzFilter.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace duz {

std::shared_ptr<const QImage> DuzButtonPicture(const QString& Name, int Size)
{
    const std::unique_ptr<QIODevice> stream = DuzResourceStream(Name);
    if (!stream)
        return nullptr;
    QSvgRenderer renderer(stream->readAll());
    if (!renderer.isValid())
        return nullptr;
    auto image = std::make_shared<QImage>(Size, Size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show wherever the drawing leaves gaps.
    image->fill(Qt::transparent);
    QPainter painter(image.get());
    renderer.render(&painter);
    return image;
}

}  // namespace duz
