/*
 * Obtains cursor pictures from two sources. File bytes are unwrapped from an animated container if
 * needed, checked against the cursor directory and decoded by Qt's image reader, with the hot spot
 * read directly from the directory. Standard cursors are mapped to a theme name, loaded through
 * Xcursor and copied into a Qt image. Failure at any step gives an empty result, not an error
 * text.
 */
#include "platform/cursor/CursorPictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <X11/Xcursor/Xcursor.h>

#include <cstring>

namespace {

// There is no bounds check: the caller must ensure that bytes at and at + 1 exist.
std::uint16_t word(const QByteArray& b, int at)
{
    return qFromLittleEndian<std::uint16_t>(b.constData() + at);
}

// The caller must ensure that four bytes exist from at onwards.
std::uint32_t dword(const QByteArray& b, int at)
{
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}

// The first "icon" chunk of an animated cursor's RIFF "ACON" file (a .cur of its own).
QByteArray firstAniFrame(const QByteArray& b)
{
    if (b.size() < 12 || std::memcmp(b.constData(), "RIFF", 4) != 0 || std::memcmp(b.constData() + 8, "ACON", 4) != 0)
        return {};
    int at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const std::uint32_t size = dword(b, at + 4);
        // The loop condition keeps the subtraction from going negative, and comparing with the
        // bytes left avoids adding a huge size to at. A chunk that claims more than is there ends
        // the search.
        if (size > std::uint32_t(b.size() - at - 8))
            return {};
        // Only the id, size and list type are skipped (4 + 4 + 4 bytes), so the same loop walks
        // the list's chunks and then whatever follows the list.
        if (id == "LIST") {
            // Look inside the list: its type, then its chunks.
            at += 12;
            continue;
        }
        if (id == "icon")
            return b.mid(at + 8, int(size));
        // Chunks are padded to an even length: a chunk of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + int(size) + int(size & 1);
    }
    return {};
}

}  // namespace

std::optional<TCursorPicture> ReadCursorBytes(const QByteArray& Bytes)
{
    // A local copy, because an animated file's bytes are replaced by its frame and the buffer
    // below needs an array it can point to.
    QByteArray bytes = Bytes;
    if (bytes.startsWith("RIFF"))
        bytes = firstAniFrame(bytes);
    // The directory of a .cur: reserved 0, type 2, count, then 16-byte entries whose
    // fifth and sixth words are the hot spot.
    if (bytes.size() < 22 || word(bytes, 0) != 0 || word(bytes, 2) != 2 || word(bytes, 4) == 0)
        return std::nullopt;
    TCursorPicture picture;
    // The first entry starts at byte 6, so the hot spot lies at bytes 10 and 12, within the 22
    // bytes checked above.
    picture.hotX = word(bytes, 6 + 4);
    picture.hotY = word(bytes, 6 + 6);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "cur");
    picture.image = reader.read();
    // A valid directory does not prove that the picture behind it can be decoded.
    if (picture.image.isNull())
        return std::nullopt;
    return picture;
}

std::optional<TCursorPicture> LoadCursorFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ReadCursorBytes(file.readAll());
}

QString ThemeCursorName(TCursor Cursor)
{
    switch (Cursor) {
    case crDefault:
    case crArrow: return QStringLiteral("left_ptr");
    case crCross: return QStringLiteral("crosshair");
    case crIBeam: return QStringLiteral("xterm");
    case crSizeNESW: return QStringLiteral("bottom_left_corner");
    case crSizeNS: return QStringLiteral("sb_v_double_arrow");
    case crSizeNWSE: return QStringLiteral("bottom_right_corner");
    case crSizeWE: return QStringLiteral("sb_h_double_arrow");
    case crUpArrow: return QStringLiteral("sb_up_arrow");
    case crHourGlass:
    case crSQLWait: return QStringLiteral("watch");
    case crDrag: return QStringLiteral("dnd-move");
    case crNoDrop: return QStringLiteral("dnd-no-drop");
    case crHSplit: return QStringLiteral("col-resize");
    case crVSplit: return QStringLiteral("row-resize");
    case crMultiDrag: return QStringLiteral("dnd-copy");
    case crNo: return QStringLiteral("crossed_circle");
    case crAppStart: return QStringLiteral("left_ptr_watch");
    case crHelp: return QStringLiteral("question_arrow");
    case crHandPoint: return QStringLiteral("hand2");
    case crSizeAll: return QStringLiteral("fleur");
    default: return {};
    }
}

int SystemCursorSize()
{
    bool ok = false;
    // An unset variable fails the conversion and gives 32, as do 0, "abc" and sizes above 512 such
    // as 600.
    const int size = qEnvironmentVariable("XCURSOR_SIZE").trimmed().toInt(&ok);
    return ok && size > 0 && size <= 512 ? size : 32;
}

QImage StandardCursorPicture(TCursor Cursor, int Size)
{
    const QString name = ThemeCursorName(Cursor);
    if (name.isEmpty())
        return {};
    QByteArray theme = qgetenv("XCURSOR_THEME");
    if (theme.isEmpty())
        theme = "default";
    XcursorImage* x = XcursorLibraryLoadImage(name.toLatin1().constData(), theme.constData(), Size);
    if (!x)
        return {};
    // Xcursor pixels are premultiplied ARGB words.
    QImage image(int(x->width), int(x->height), QImage::Format_ARGB32_Premultiplied);
    // Row y starts y * width pixels into Xcursor's array: in a picture 24 wide, row 2 starts at
    // pixel 48 and takes 96 bytes.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), x->pixels + std::size_t(y) * x->width, std::size_t(x->width) * 4);
    // The pixels have been copied by now, so the library's image can be freed.
    XcursorImageDestroy(x);
    return image.convertToFormat(QImage::Format_ARGB32);
}
