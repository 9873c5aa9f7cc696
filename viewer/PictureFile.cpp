/*
 * Turns a file name into an image or an error message. LoadPicture picks the reader by extension,
 * tests that the file opens, and then lets that reader open it again by itself. A null image from
 * a reader becomes the message for its kind.
 */
#include "viewer/PictureFile.h"

#include "platform/gdi/BitmapFile.h"
#include "platform/metafile/MetafileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

enum class Kind { Bitmap, Icon, Metafile, Unknown };

Kind kindOf(const QString& fileName)
{
    // Only the part after the last dot counts, in lower case: "a.b.BMP" gives "bmp". A name
    // without a dot gives an empty suffix and so Unknown.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return Kind::Bitmap;
    if (ext == QLatin1String("ico"))
        return Kind::Icon;
    if (ext == QLatin1String("emf") || ext == QLatin1String("wmf"))
        return Kind::Metafile;
    return Kind::Unknown;
}

// The message as the toolkit shows an error: with a full stop at its end.
QString asShown(QString text)
{
    // An empty text stays empty, and a full stop already there is not doubled.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

LoadedPicture failure(const QString& text) { return {QImage(), asShown(text)}; }

// Bitmaps and icons: the toolkit's reader for that format only, so that a file whose
// content does not match its extension is refused as the picture class refuses it.
QImage readRaster(const QString& fileName, const char* format)
{
    if (qstrcmp(format, "bmp") == 0) {
        QFile file(fileName);
        QImage image;
        if (!file.open(QIODevice::ReadOnly) || !gdi::ReadPicture(file, &image, format))
            return {};
        return image;
    }
    QImageReader reader(fileName, format);
    // Both switches are needed to hold the reader to the given format; otherwise it could try
    // others or go by the content.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

}  // namespace

LoadedPicture LoadPicture(const QString& fileName)
{
    const Kind kind = kindOf(fileName);
    if (kind == Kind::Unknown)
        return failure(QStringLiteral("Unknown picture file extension (.%1)")
                           .arg(QFileInfo(fileName).suffix()));
    QFile file(fileName);
    // This opening only finds out whether the file can be read, while the system's reason is at
    // hand for the message.
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    // The bitmap case opens the same object again, which fails on a QFile that is still open.
    file.close();

    switch (kind) {
    case Kind::Bitmap:
        // If this second opening fails, the check is skipped and readRaster's own opening decides.
        if (file.open(QIODevice::ReadOnly) && !gdi::BitmapFileHoldsItsPixels(file))
            return failure(QStringLiteral("Bitmap image is not valid"));
        file.close();
        if (QImage image = readRaster(fileName, "bmp"); !image.isNull())
            return {image, {}};
        return failure(QStringLiteral("Bitmap image is not valid"));
    case Kind::Icon:
        if (QImage image = readRaster(fileName, "ico"); !image.isNull())
            return {image, {}};
        return failure(QStringLiteral("Icon image is not valid"));
    case Kind::Metafile:
        // Either kind of metafile loads whatever its extension says.
        if (QImage image = Metafile::RenderMetafile(fileName); !image.isNull())
            return {image, {}};
        return failure(QStringLiteral("Metafile is not valid"));
    // Already turned away above; the case keeps the switch complete.
    case Kind::Unknown: break;
    }
    return failure(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(fileName).suffix()));
}

QString PictureFilter()
{
    // Descriptions and patterns alternate between single bars. Qt's own dialogs part their filters
    // with ";;", so the string needs converting for them.
    return QStringLiteral(
        "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|"
        "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
        "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
}

// Judges the name alone; the file need not exist.
bool IsPictureExtension(const QString& fileName) { return kindOf(fileName) != Kind::Unknown; }
