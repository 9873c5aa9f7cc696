// The metafile writer: drawing on the metafile device, read back by our own reader (and
// by LibreOffice when it is installed).
#include "platform/metafile/MetafileReader.h"
#include "platform/metafile/MetafileWriter.h"
#include "support/OfficeConversion.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray drawSample(bool enhanced, int width = 200, int height = 100)
{
    Metafile::MetafileDevice device(width, height, enhanced);
    {
        QPainter p(&device);
        p.fillRect(QRect(0, 0, width, height), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        p.drawRect(QRect(10, 10, 80, 40));  // red block at the top left
        p.setBrush(QColor(0, 0, 255));
        p.drawEllipse(QRect(120, 20, 60, 60));  // blue disc on the right
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLine(10, 90, 190, 90);  // green line along the bottom
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(QColor(255, 255, 0));
        p.drawImage(QRect(100, 5, 10, 10), img);  // yellow square
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        p.drawText(QPoint(20, 75), QStringLiteral("Příklad"));
    }
    return device.data();
}

QRgb near(const QImage& img, int x, int y)
{
    return img.pixel(x, y) & 0xFFFFFF;
}

class MetafileWriterTest : public ::testing::TestWithParam<bool> {};

TEST_P(MetafileWriterTest, ReadBackShowsWhatWasDrawn)
{
    const bool enhanced = GetParam();
    const QByteArray data = drawSample(enhanced);
    EXPECT_EQ(Metafile::DetectFormat(data.left(64)), enhanced ? Metafile::Format::Emf : Metafile::Format::PlaceableWmf);
    QSize size;
    QString error;
    const QImage img = Metafile::Render(data, &size, &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    EXPECT_EQ(size, QSize(200, 100));
    EXPECT_EQ(near(img, 50, 30), 0xFF0000u);   // inside the red block
    EXPECT_EQ(near(img, 150, 50), 0x0000FFu);  // centre of the disc
    EXPECT_EQ(near(img, 150, 22 - 5), 0xFFFFFFu);
    EXPECT_EQ(near(img, 100, 90), 0x008000u);  // on the line
    EXPECT_EQ(near(img, 104, 9), 0xFFFF00u);   // the image
    EXPECT_EQ(near(img, 5, 5), 0xFFFFFFu);
    int dark = 0;
    for (int y = 60; y < 80; ++y)
        for (int x = 20; x < 90; ++x)
            dark += qGray(img.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20) << "the text is drawn";
}

INSTANTIATE_TEST_SUITE_P(Formats, MetafileWriterTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Emf" : "Wmf"); });

TEST(MetafileWriter, HeadersCountTheWholeFile)
{
    const QByteArray emf = drawSample(true);
    EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData() + 48), quint32(emf.size()));  // nBytes
    EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData() + 40), 0x464D4520u);  // " EMF"

    const QByteArray wmf = drawSample(false);
    // The placeable header's checksum is the XOR of its first ten words.
    quint16 sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= qFromLittleEndian<quint16>(wmf.constData() + 2 * i);
    EXPECT_EQ(qFromLittleEndian<quint16>(wmf.constData() + 20), sum);
    // The file size in words, after the 22-byte placeable header.
    EXPECT_EQ(qFromLittleEndian<quint32>(wmf.constData() + 22 + 6) * 2, quint32(wmf.size() - 22));
}

// The text colour of a WMF went out as two signed words, each clamped: a colour whose
// green was 128 or more (grey axis labels) came back with its red and green at 255 and 127,
// a salmon red. Every text colour reaches the file as given, and is read back so.
TEST(MetafileWriter, TextColoursReachTheWmfAsGiven)
{
    const QColor colours[] = {QColor(128, 128, 128), QColor(0, 0, 0), QColor(0, 255, 0), QColor(255, 255, 255),
                              QColor(40, 160, 200)};
    for (const QColor& colour : colours) {
        SCOPED_TRACE(colour.name().toStdString());
        Metafile::MetafileDevice device(120, 60, false);
        {
            QPainter p(&device);
            p.fillRect(QRect(0, 0, 120, 60), colour == Qt::white ? Qt::black : Qt::white);
            p.setPen(colour);
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Black));
            p.drawText(QPoint(5, 50), QStringLiteral("\u2588\u2588"));
        }
        const QByteArray wmf = device.data();
        // The records after the placeable and the standard header: size in words, function.
        std::vector<quint32> written;
        for (qsizetype at = 22 + 18; at + 6 <= wmf.size();) {
            const quint32 words = qFromLittleEndian<quint32>(wmf.constData() + at);
            if (words < 3)
                break;
            if (qFromLittleEndian<quint16>(wmf.constData() + at + 4) == 0x0209 && at + 10 <= wmf.size())
                written.push_back(qFromLittleEndian<quint32>(wmf.constData() + at + 6));
            at += qsizetype(words) * 2;
        }
        const quint32 expected = quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
        ASSERT_FALSE(written.empty());
        for (quint32 c : written)
            EXPECT_EQ(c, expected);
        // The text's full blocks, read back, are in that colour.
        const QImage img = Metafile::Render(wmf);
        ASSERT_FALSE(img.isNull());
        int inColour = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inColour += near(img, x, y) == (colour.rgb() & 0xFFFFFF);
        EXPECT_GT(inColour, 100);
    }
}

// The drawing layer ends its painter when another one paints on the same device, and begins a
// new one later. A new painter starts from the default black pen and sends no change for a
// black text colour: the file kept the last painter's grey grid pen for the axis labels.
TEST(MetafileWriter, APainterBegunAfterAnotherStartsFromTheDefaults)
{
    for (bool enhanced : {false, true}) {
        SCOPED_TRACE(enhanced ? "EMF" : "WMF");
        Metafile::MetafileDevice device(200, 100, enhanced);
        {
            QPainter grid(&device);
            grid.setPen(QColor(128, 128, 128));
            grid.setBrush(Qt::red);
            grid.drawLine(0, 50, 200, 50);
        }
        {
            QPainter labels(&device);
            labels.setPen(Qt::black);
            labels.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Black));
            labels.drawText(QPoint(5, 40), QStringLiteral("\u2588\u2588"));
            labels.drawRect(100, 60, 40, 30);
        }
        const QImage img = Metafile::Render(device.data());
        ASSERT_FALSE(img.isNull());
        int black = 0, grey = 0, red = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = near(img, x, y);
                black += c == 0x000000;
                grey += c == 0x808080;
                red += c == 0xFF0000;
            }
        EXPECT_GT(black, 100);  // the text, in black
        EXPECT_GT(grey, 100);   // the grid line
        EXPECT_EQ(red, 0);      // the second painter's rectangle has no brush
    }
}

TEST(MetafileWriter, ClippingLimitsLaterDrawing)
{
    for (bool enhanced : {true, false}) {
        Metafile::MetafileDevice device(100, 100, enhanced);
        {
            QPainter p(&device);
            p.fillRect(QRect(0, 0, 100, 100), Qt::white);
            p.setClipRect(QRect(0, 0, 50, 100));
            p.fillRect(QRect(0, 0, 100, 100), QColor(255, 0, 0));
            p.setClipping(false);
            p.fillRect(QRect(60, 60, 10, 10), QColor(0, 0, 255));
        }
        const QImage img = Metafile::Render(device.data());
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(near(img, 25, 50), 0xFF0000u) << enhanced;
        EXPECT_EQ(near(img, 75, 50), 0xFFFFFFu) << enhanced;
        EXPECT_EQ(near(img, 65, 65), 0x0000FFu) << enhanced;
    }
}

TEST(MetafileWriter, SaveWritesTheFileThroughARename)
{
    QTemporaryDir dir;
    Metafile::MetafileDevice device(10, 10, true);
    {
        QPainter p(&device);
        p.fillRect(QRect(0, 0, 10, 10), Qt::red);
    }
    const QString path = dir.filePath(QStringLiteral("a.emf"));
    ASSERT_TRUE(device.save(path));
    EXPECT_TRUE(Metafile::IsMetafile(path));
    QString error;
    EXPECT_FALSE(device.save(dir.filePath(QStringLiteral("missing/a.emf")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(MetafileWriter, AFullDiskKeepsTheOldFileAndSaysSo)
{
    testsupport::FullDisk disk;
    const QString path = disk.file(QStringLiteral("a.wmf"));
    ASSERT_TRUE(testsupport::writeFile(path, "old"));
    Metafile::MetafileDevice device(10, 10, false);
    {
        QPainter p(&device);
        p.fillRect(QRect(0, 0, 10, 10), Qt::red);
    }
    disk.fill();
    QString error;
    EXPECT_FALSE(device.save(path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("a.wmf"))) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(path), QByteArray("old"));
}

TEST(MetafileWriter, LibreOfficeConvertsOurFiles)
{
    QTemporaryDir dir;
    for (bool enhanced : {true, false}) {
        const QString type = enhanced ? QStringLiteral("emf") : QStringLiteral("wmf");
        SCOPED_TRACE(type.toStdString());
        const QString unusable = testsupport::OfficeUnusableFor(type, QStringLiteral("png"));
        if (!unusable.isEmpty())
            GTEST_SKIP() << unusable.toStdString();
        QFile file(dir.filePath(QStringLiteral("chart.") + type));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(drawSample(enhanced));
        file.close();
        QString log;
        const QString png = testsupport::OfficeConvert(file.fileName(), QStringLiteral("png"), dir.path(), &log);
        ASSERT_FALSE(png.isEmpty()) << "LibreOffice converts its own " << type.toStdString() << " but not ours: "
                                    << log.toStdString();
        const QImage img(png);
        ASSERT_FALSE(img.isNull()) << "no picture from " << type.toStdString();
        EXPECT_GT(img.width(), 0);
    }
}

}  // namespace
