// The clipboard layer over the toolkit's clipboard (offscreen under CTest).
#include "platform/clipboard/Clipboard.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

namespace clipboard_test {

// Puts text, a picture and raw metafile bytes on the clipboard in turn, reading each back before
// the next replaces it. The order matters: the emptiness checks rely on what the step before had
// stored.
TEST(Clipboard, EachKindOfContentReplacesTheLastAndReadsBack)
{
    ASSERT_TRUE(Clipboard::Available());

    ASSERT_TRUE(Clipboard::SetText(QStringLiteral("Pf = 1,2E-5\tčeský text")));
    EXPECT_EQ(Clipboard::Text(), QStringLiteral("Pf = 1,2E-5\tčeský text"));

    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(qRgb(10, 120, 200));
    ASSERT_TRUE(Clipboard::SetImage(picture));
    const QImage back = Clipboard::Image();
    ASSERT_EQ(back.size(), picture.size());
    EXPECT_EQ(back.pixel(3, 2), picture.pixel(3, 2));
    EXPECT_TRUE(Clipboard::Text().isEmpty());  // the picture replaced the text

    // The length is given because the bytes contain NULs; without it the array would end after its
    // first byte.
    const QByteArray metafile("\x01\x00\x00\x00 EMF", 8);
    ASSERT_TRUE(Clipboard::SetData(QStringLiteral("image/x-emf"), metafile));
    EXPECT_EQ(Clipboard::Data(QStringLiteral("image/x-emf")), metafile);
    EXPECT_TRUE(Clipboard::Data(QStringLiteral("image/x-wmf")).isEmpty());
    EXPECT_TRUE(Clipboard::Image().isNull());
}

}  // namespace clipboard_test
