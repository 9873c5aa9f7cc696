// Cursor files: the picture and hot spot of a .cur, the first frame of an animated .ani,
// refusal of other files, and the theme's names of the standard cursors.
#include "platform/cursor/CursorPictures.h"

#include <QColor>
#include <QDataStream>
#include <QtEndian>
#include <gtest/gtest.h>

namespace cursorpicturestest {

// A cursor file of one picture of the given size and hot spot; the left half red.
QByteArray CursorFile(int size, int hotX, int hotY)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const int maskRow = ((size + 31) / 32) * 4;
    const quint32 image = 40 + size * size * 4 + size * maskRow;
    out << quint16(0) << quint16(2) << quint16(1);
    out << quint8(size) << quint8(size) << quint8(0) << quint8(0);
    out << quint16(hotX) << quint16(hotY) << image << quint32(22);
    out << quint32(40) << qint32(size) << qint32(size * 2) << quint16(1) << quint16(32) << quint32(0) << quint32(0)
        << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out << quint32(x < size / 2 ? 0xFFFF0000 : 0xFF0000FF);
    for (int i = 0; i < size * maskRow; ++i)
        out << quint8(0);
    return bytes;
}

// A RIFF chunk with its id, size and (padded) data.
QByteArray Chunk(const char* id, const QByteArray& data)
{
    QByteArray chunk(id, 4);
    QByteArray size(4, 0);
    qToLittleEndian<quint32>(quint32(data.size()), size.data());
    chunk += size + data;
    if (data.size() % 2)
        chunk += '\0';
    return chunk;
}

QByteArray AnimatedCursor(const QByteArray& first, const QByteArray& second)
{
    const QByteArray header = Chunk("anih", QByteArray(36, '\0'));
    const QByteArray frames = QByteArray("fram") + Chunk("icon", first) + Chunk("icon", second);
    const QByteArray body = QByteArray("ACON") + header + Chunk("LIST", frames);
    return Chunk("RIFF", body);
}

TEST(CursorFiles, APlainCursorGivesItsPictureAndHotSpot)
{
    const std::optional<TCursorPicture> cursor = ReadCursorBytes(CursorFile(32, 7, 9));
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->image.size(), QSize(32, 32));
    EXPECT_EQ(cursor->hotX, 7);
    EXPECT_EQ(cursor->hotY, 9);
    EXPECT_EQ(QColor(cursor->image.pixel(2, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(cursor->image.pixel(30, 5)), QColor(Qt::blue));
}

TEST(CursorFiles, AnAnimatedCursorGivesItsFirstFrame)
{
    const std::optional<TCursorPicture> cursor = ReadCursorBytes(AnimatedCursor(CursorFile(16, 1, 2), CursorFile(32, 5, 5)));
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->image.size(), QSize(16, 16));
    EXPECT_EQ(cursor->hotX, 1);
    EXPECT_EQ(cursor->hotY, 2);
}

TEST(CursorFiles, OtherFilesAreRefused)
{
    QByteArray icon = CursorFile(16, 0, 0);
    icon[2] = 1;  // an icon, not a cursor
    QByteArray cut = CursorFile(16, 0, 0).left(20);
    QByteArray badRiff = AnimatedCursor(CursorFile(16, 0, 0), CursorFile(16, 0, 0));
    qToLittleEndian<quint32>(0x7FFFFFF0u, badRiff.data() + 60);  // the frame list reaches past the end
    for (const QByteArray& bytes : {icon, cut, badRiff, QByteArray("RIFF"), QByteArray()})
        EXPECT_FALSE(ReadCursorBytes(bytes).has_value());
    EXPECT_FALSE(LoadCursorFile("/nonexistent/pointer.cur").has_value());
}

TEST(CursorFiles, StandardCursorsHaveThemeNames)
{
    EXPECT_FALSE(ThemeCursorName(crHandPoint).isEmpty());
    EXPECT_FALSE(ThemeCursorName(crHourGlass).isEmpty());
    EXPECT_TRUE(ThemeCursorName(crNone).isEmpty());
    EXPECT_TRUE(StandardCursorPicture(crNone).isNull());
}

}  // namespace cursorpicturestest
