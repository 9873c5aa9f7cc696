// Pictures as the picture viewer opens them: the loader is chosen by the extension (the
// first byte picks .bmp, .ico, .emf or .wmf), and a picture that loads is painted as a
// child window shows it, at its own size from the top left corner.
#include "FuzzSupport.h"

#include "viewer/PictureFile.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    if (size < 1)
        return 0;
    static const char* const extensions[] = {".bmp", ".ico", ".emf", ".wmf"};
    const LoadedPicture picture =
        LoadPicture(fuzz::InputFile(data + 1, size - 1, QString::fromLatin1(extensions[data[0] % 4])));
    // A picture, or the message that says why there is none.
    if (picture.ok() != picture.error.isEmpty())
        std::abort();
    if (picture.ok()) {
        QImage window(64, 48, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&window);
        painter.drawImage(QPoint(0, 0), picture.image);
    }
    return 0;
}
