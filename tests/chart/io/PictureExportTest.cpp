// Picture exports: the format registry and its save-dialog numbering, sizes and scale,
// the bitmap file in every pixel format, metafiles, the save-chart dialog and the chart
// picture that lets ".duz" files load wherever pictures load.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzHtml.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Metafile.h"
#include "chart/engine/ChartException.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/DuzEditPro.h"
#include "chart/io/DuzExport.h"
#include "chart/io/DuzStore.h"
#include "platform/metafile/MetafileReader.h"
#include "platform/ui/Dialogs.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QtEndian>

#include <gtest/gtest.h>

namespace picture_export_test {

using namespace duz;
using namespace duz::iotest;

// Writes a small fixture chart through the bitmap and metafile export formats and checks the
// bytes, sizes and dialog entries that come out. A format needs its panel before it can save;
// SaveFormat then collects the output in memory, passing options on only when there are some, and
// U16 and I32 pick header fields out of it. The order of the format registry decides the filter
// numbers in the save dialog, so the registry, numbering and dialog tests rest on the same order.
// The last test goes the other way and loads written chart files as pictures.
QByteArray SaveFormat(TDuzExportFormat& Format, duz::TObject* Options = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (Options)
        Format.SaveToStream(buffer, Options);
    else
        Format.SaveToStream(buffer);
    return bytes;
}

// Neither reader checks the length: U16 needs two bytes from the offset and I32 four, or they read
// past the end. qFromLittleEndian accepts unaligned addresses, which the header fields at 18 and
// 22 need.
int U16(const QByteArray& b, int at) { return qFromLittleEndian<std::uint16_t>(b.constData() + at); }
int I32(const QByteArray& b, int at) { return qFromLittleEndian<std::int32_t>(b.constData() + at); }

TEST(PictureExport, RegistryListsTheMetafileFormatFirstAndOnce)
{
    StartChartIO();
    // However often the bitmap format is registered, the list must hold it once and behind the
    // metafile format, because the dialog's filter numbers follow these positions.
    RegisterDuzExportFormat(TBMPExportFormat::StaticClassInfo());
    ASSERT_EQ(DuzExportFormats().size(), 2u);
    EXPECT_EQ(DuzExportFormats()[0], &TEMFExportFormat::StaticClassInfo());
    EXPECT_EQ(DuzExportFormats()[1], &TBMPExportFormat::StaticClassInfo());

    // A null graphic means that no picture class answers to the extension. Upper-case .EMF and
    // lower-case .bmp are both found, while .WMF gives nothing here although the metafile format
    // can write such files.
    const struct {
        const char* ext;
        const char* graphic;
    } cases[] = {{".EMF", "TMetafile"}, {".bmp", "TBitmap"}, {".WMF", nullptr}, {".PNG", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        const std::unique_ptr<TGraphic> g = WithFileExtension(QString::fromLatin1(c.ext));
        EXPECT_EQ(g ? g->ClassName().toStdString() : std::string(), c.graphic ? std::string(c.graphic) : std::string())
            << c.ext;
    }
    // The HTML texts' pictures find their kind through the same registry.
    ASSERT_TRUE(GraphicFileExtension);
    const std::unique_ptr<TGraphic> html = GraphicFileExtension(QStringLiteral(".EMF"));
    EXPECT_TRUE(html && html->ClassName() == QLatin1String("TMetafile"));
}

TEST(PictureExport, SaveDialogNumbering)
{
    const auto chart = SmallChart();
    // Numbering starts after the entries the filter already has: with the chart entry the metafile
    // takes 2 and 3 and the bitmap 4, with an empty filter they take 1, 2 and 3 and no leading bar
    // may appear.
    for (const bool hasEntry : {true, false}) {
        Dialogs::FileRequest request;
        request.filter = hasEntry ? QStringLiteral("Charts (*.duz)|*.duz") : QString();
        std::vector<TDuzExportFormatItem> formats;
        DuzFillPictureDialog(request, chart.get(), &formats);
        ASSERT_EQ(formats.size(), 2u);
        const int first = hasEntry ? 2 : 1;
        EXPECT_EQ(formats[0].Description, QStringLiteral("as Metafile"));
        EXPECT_EQ(formats[1].Description, QStringLiteral("as Bitmap"));
        EXPECT_EQ(formats[0].Format->FileFilterIndex(), first);
        EXPECT_EQ(formats[1].Format->FileFilterIndex(), first + 2);
        EXPECT_EQ(request.filter, (hasEntry ? QStringLiteral("Charts (*.duz)|*.duz|") : QString()) +
                                      QStringLiteral("Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|"
                                                     "Bitmaps (*.bmp)|*.bmp"));
        auto* metafile = static_cast<TEMFExportFormat*>(formats[0].Format.get());
        // WantsFilterIndex does more than answer: the number of the format's second entry also
        // turns Enhanced off, and the extension and FileFilterIndex follow. A number that belongs
        // to the bitmap is refused and leaves the kind alone, so the order of these checks counts.
        EXPECT_FALSE(metafile->WantsFilterIndex(first + 2));
        EXPECT_TRUE(metafile->Enhanced());
        EXPECT_TRUE(metafile->WantsFilterIndex(first + 1));
        EXPECT_FALSE(metafile->Enhanced()) << "the second entry asks for an old metafile";
        EXPECT_EQ(metafile->FileExtension(), QStringLiteral("wmf"));
        EXPECT_EQ(metafile->FileFilterIndex(), first + 1);
    }
}

TEST(PictureExport, SizeScaleAndTheMissingPanel)
{
    const auto chart = SmallChart();
    TBMPExportFormat bitmap;
    EXPECT_THROW(SaveFormat(bitmap), ChartException);
    try {
        bitmap.CopyToClipboard();
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Panel property is not set in Export format"));
    }
    bitmap.SetPanel(chart.get());
    const QByteArray natural = SaveFormat(bitmap);
    // A BMP file stores its width at offset 18 and its height at 22, four bytes each.
    EXPECT_EQ(I32(natural, 18), 400) << "size 0 takes the panel's";
    EXPECT_EQ(I32(natural, 22), 300);

    int drawnWidth = 0;
    // The handler sees the chart's bounds during the export, before the picture is shrunk: a width
    // of 400 at scale 2 is drawn 800 wide. It refers to drawnWidth, so the chart must not be drawn
    // once that variable is gone.
    chart->OnAfterDraw = [&](duz::TObject*) { drawnWidth = chart->ChartBounds().Right - chart->ChartBounds().Left; };
    TBMPExportFormat scaled;
    scaled.SetPanel(chart.get());
    scaled.CheckSize(400, 200);
    scaled.SetScale(2);
    const QByteArray bytes = SaveFormat(scaled);
    EXPECT_EQ(drawnWidth, 800) << "drawn at twice the size";
    EXPECT_EQ(I32(bytes, 18), 400) << "and shrunk back";
    EXPECT_EQ(I32(bytes, 22), 200);
}

TEST(PictureExport, FormatsPublishTheirPanelScaleAndMetafileKind)
{
    const auto chart = SmallChart();
    TBMPExportFormat bitmap;
    TEMFExportFormat metafile;
    // Scale and Panel must be found by name in the property table of both formats. Writing through
    // the table and reading with the plain getter shows that both reach the same value.
    for (TDuzExportFormat* f : {static_cast<TDuzExportFormat*>(&bitmap), static_cast<TDuzExportFormat*>(&metafile)}) {
        SCOPED_TRACE(f->ClassName().toStdString());
        const TPropInfo* scale = f->ClassInfo().FindProperty(u"Scale");
        ASSERT_NE(scale, nullptr);
        EXPECT_TRUE(IsDefaultPropValue(*f, *scale)) << "a new format renders at scale 1";
        SetFloatProp(*f, u"Scale", 2);
        EXPECT_FLOAT_EQ(f->Scale(), 2.0f);
        EXPECT_FALSE(IsDefaultPropValue(*f, *scale));
        const TPropInfo* panel = f->ClassInfo().FindProperty(u"Panel");
        ASSERT_NE(panel, nullptr);
        panel->SetObj(*f, chart.get());
        EXPECT_EQ(f->Panel(), chart.get());
    }
    EXPECT_EQ(GetOrdProp(metafile, u"Enhanced"), 1) << "enhanced until told otherwise";
    SetOrdProp(metafile, u"Enhanced", 0);
    EXPECT_EQ(metafile.FileExtension(), QStringLiteral("wmf"));
    EXPECT_EQ(bitmap.ClassInfo().FindProperty(u"Enhanced"), nullptr);
}

TEST(PictureExport, BitmapFileInEveryPixelFormat)
{
    // Five pixels a row make the padding to four bytes visible: 24 bits need 15 bytes and store
    // 16, 8 bits need 5 and store 8. With only three colours in the picture, the 4-bit and 8-bit
    // palettes have three entries.
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    // The two coloured pixels sit in opposite corners, so a picture turned upside down or mirrored
    // fails the checks below.
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(4, 2, qRgb(0, 0, 255));
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // The stride is the length of a stored row in bytes. pf15bit and pf16bit both take 16 bits a
    // pixel and differ in the compression field, where 3 announces channel masks.
    const struct {
        TPixelFormat format;
        int bits, compression, colors, stride;
    } cases[] = {
        {pfDevice, 24, 0, 0, 16}, {pf1bit, 1, 0, 2, 4},  {pf4bit, 4, 0, 3, 4},    {pf8bit, 8, 0, 3, 8},
        {pf15bit, 16, 0, 0, 12},  {pf16bit, 16, 3, 0, 12}, {pf24bit, 24, 0, 0, 16}, {pf32bit, 32, 0, 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.format));
        const QByteArray b = DuzBitmapFileBytes(image, c.format);
        const int offset = I32(b, 10);
        EXPECT_EQ(b.left(2), QByteArray("BM"));
        EXPECT_EQ(I32(b, 2), b.size());
        EXPECT_EQ(I32(b, 14), 40);
        EXPECT_EQ(U16(b, 28), c.bits);
        EXPECT_EQ(I32(b, 30), c.compression);
        EXPECT_EQ(I32(b, 46), c.colors);
        EXPECT_EQ(I32(b, 38), 3780);
        // The pixels follow the 14-byte file header and the 40-byte info header, then four bytes
        // for each palette entry, or three four-byte masks with compression 3. At 8 bits that
        // gives 54 + 12 = 66, and three rows of 8 end the file at 90.
        EXPECT_EQ(offset, 54 + 4 * c.colors + (c.compression == 3 ? 12 : 0));
        EXPECT_EQ(b.size(), offset + 3 * c.stride);
        QImage back;
        ASSERT_TRUE(back.loadFromData(b, "BMP"));
        EXPECT_EQ(back.size(), QSize(5, 3));
        if (c.bits != 1) {
            // Five bits a channel keep the top five bits of each.
            const unsigned mask = c.bits == 16 ? 0xF8F8F8u : 0xFFFFFFu;
            EXPECT_EQ(back.pixel(0, 0) & mask, 0xFF0000u & mask) << "top row first in the picture";
            EXPECT_EQ(back.pixel(4, 2) & mask, 0x0000FFu & mask);
            EXPECT_EQ(back.pixel(2, 1) & mask, 0xFFFFFFu & mask);
        } else {
            EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, 0u) << "red is nearer to black";
            EXPECT_EQ(back.pixel(2, 1) & 0xFFFFFF, 0xFFFFFFu);
        }
    }
}

TEST(PictureExport, BitmapOptionsMonochromeAndResolution)
{
    const auto chart = SmallChart();
    TBMPExportFormat format;
    format.SetPanel(chart.get());
    TBMPExportOptions options;
    // This index gives eight bits a pixel. Monochrome wins over it: the same options with that
    // flag set come out with one bit.
    options.ColorsIndex = 3;
    options.Dpi = 300;
    const QByteArray eight = SaveFormat(format, &options);
    EXPECT_EQ(U16(eight, 28), 8);
    EXPECT_EQ(I32(eight, 38), 11811) << "300 dots per inch as pixels per metre";
    options.Monochrome = true;
    EXPECT_EQ(U16(SaveFormat(format, &options), 28), 1);
}

TEST(PictureExport, MetafilesKeepTheChartsSize)
{
    const auto chart = SmallChart();
    TEMFExportFormat format;
    format.SetPanel(chart.get());
    // The size is read back from the written bytes, not asked of the format, and only the enhanced
    // kind may be recognised as EMF.
    for (const bool enhanced : {true, false}) {
        format.SetEnhanced(enhanced);
        const QByteArray bytes = SaveFormat(format);
        QSize size;
        QString error;
        ASSERT_TRUE(Metafile::NaturalSize(bytes, &size, &error)) << error.toStdString();
        EXPECT_EQ(size, QSize(400, 300));
        EXPECT_EQ(Metafile::DetectFormat(bytes) == Metafile::Format::Emf, enhanced);
    }
    // The loop leaves Enhanced off, so this picture comes from a format set to the old kind. The
    // caller has to free the returned object, which the unique_ptr does.
    std::unique_ptr<TMetafile> metafile(format.Metafile());
    EXPECT_EQ(metafile->Width(), 400);
    EXPECT_FALSE(metafile->ToImage().isNull());
}

TEST(PictureExport, SaveChartDialog)
{
    testsupport::TempHome home;
    const auto chart = SmallChart();
    // The responder answers file dialogs from its queue and records what was asked, as long as the
    // guard lives. An answer has to be queued before each SaveChartDialog call.
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard(&responder);
    const QString folder = home.path();

    responder.fileAnswers.push_back({false, {}, {}, 1});
    EXPECT_EQ(SaveChartDialog(chart.get()), QString());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "a cancelled dialog writes nothing";
    ASSERT_EQ(responder.asked.size(), 1u);
    // This reference leads into the responder's record, so it is used here, before the dialogs
    // further down are run.
    const Dialogs::FileRequest& asked = responder.asked[0].file;
    EXPECT_TRUE(asked.save);
    EXPECT_TRUE(asked.overwritePrompt);
    EXPECT_EQ(asked.defaultExt, QStringLiteral("duz"));
    EXPECT_TRUE(asked.initialDir.isEmpty()) << "no folder of its own";
    EXPECT_EQ(asked.filter, QStringLiteral("RadUvudo Pro files (*.duz)|*.duz|Enhanced Metafiles (*.emf)|*.emf|"
                                           "Metafiles (*.wmf)|*.wmf|Bitmaps (*.bmp)|*.bmp"));

    // The index is the filter entry picked in the dialog, counted from 1 in the order of the
    // filter above.
    const struct {
        int index;
        const char* file;
    } saves[] = {{1, "a.duz"}, {2, "b.emf"}, {3, "c.wmf"}, {4, "d.bmp"}};
    for (const auto& s : saves) {
        const QString file = home.file(QString::fromLatin1(s.file));
        responder.fileAnswers.push_back({true, file, {}, s.index});
        EXPECT_EQ(SaveChartDialog(chart.get()), file);
        ASSERT_TRUE(QFile::exists(file)) << s.file;
    }
    const QByteArray wmf = testsupport::readFile(home.file(QStringLiteral("c.wmf")));
    EXPECT_NE(Metafile::DetectFormat(wmf), Metafile::Format::Emf) << "the third entry writes an old metafile";
    EXPECT_TRUE(testsupport::readFile(home.file(QStringLiteral("d.bmp"))).startsWith("BM"));
    auto loaded = NewChart();
    LoadChartFromFile(loaded.get(), home.file(QStringLiteral("a.duz")));
    EXPECT_EQ(TextOf(loaded.get()), TextOf(chart.get())) << "a chart file with the points";
}

TEST(PictureExport, ChartFilesLoadAsPictures)
{
    testsupport::TempHome home;
    auto chart = SmallChart();
    chart->SetBounds(0, 0, 320, 200);
    // Chart colours keep red in the lowest byte, while the pixels read below keep it in the third,
    // so this 0x0000FF is expected back as 0xFF0000.
    chart->SetColor(0x0000FF);
    SaveChartToFile(chart.get(), home.file(QStringLiteral("red.duz")), true, false);
    chart->SetColor(clNone);
    SaveChartToFile(chart.get(), home.file(QStringLiteral("bare.duz")), true, false);

    TPicture picture;
    picture.LoadFromFile(home.file(QStringLiteral("red.duz")));
    auto* image = dynamic_cast<TChartImage*>(picture.Graphic());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 320) << "the stored size";
    EXPECT_EQ(image->Height(), 200);
    EXPECT_EQ(image->Chart()->SeriesCount(), 2);
    EXPECT_EQ(GraphicFileDescription(QStringLiteral("duz")), QStringLiteral("RadUvudo"));
    EXPECT_TRUE(GraphicFilter().contains(QStringLiteral("RadUvudo (*.duz)|*.duz")));

    // The target starts out green, which no case expects, so a corner left unpainted is noticed.
    // The mask drops the alpha byte before the comparison.
    auto cornerAfterDrawing = [](TGraphic* g) {
        TBitmap target(g->Width(), g->Height());
        target.Image().fill(qRgb(0, 255, 0));
        g->Draw(*target.Canvas(), {0, 0, g->Width(), g->Height()});
        return target.Image().pixel(1, 1) & 0xFFFFFF;
    };
    EXPECT_EQ(cornerAfterDrawing(image), 0xFF0000u) << "the chart's own colour";
    TPicture bare;
    bare.LoadFromFile(home.file(QStringLiteral("bare.duz")));
    EXPECT_EQ(cornerAfterDrawing(bare.Graphic()), 0xFFFFFFu) << "white under a chart without background";
    {
        TChartImage empty;
        TBitmap target(10, 10);
        target.Image().fill(qRgb(0, 255, 0));
        empty.Draw(*target.Canvas(), {0, 0, 10, 10});
        EXPECT_EQ(target.Image().pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu) << "an image without a chart draws white";
    }

    // A chart given to the image stays its owner's.
    auto own = NewChart();
    {
        // The image goes away at the end of this block while the chart must live on; if the image
        // had deleted it, reading its width afterwards would touch freed memory.
        TChartImage shown;
        shown.SetChart(own.get());
        EXPECT_FALSE(shown.OwnsChart());
    }
    EXPECT_EQ(own->Width(), 400);
}

}  // namespace picture_export_test
