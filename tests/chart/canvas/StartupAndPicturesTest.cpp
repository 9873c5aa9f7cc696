// The drawing layer's start-up, the render classes, the colour dialog of the editors
// and picture files.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Metafile.h"
#include "chart/support/RenderFixture.h"
#include "platform/gdi/FrameControl.h"
#include "platform/ui/Dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QImageReader>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

// The screen's cursor table (platform/ui/Cursors.h, whose rectangle type would clash
// with the drawing layer's in this file).
bool ScreenCursorAssigned(int number);

// A named namespace keeps the using-directive out of the files built beside this one.
namespace startup_and_pictures_test {
using namespace duz;

TEST(StartUp, PreparesFontsMessagesAndTheDeviceCanvas)
{
    charttest::EnsureChartEnvironment();
    ASSERT_FALSE(DuzRenderClasses().empty());
    EXPECT_EQ(DuzRenderClasses().front(), &TDuzCanvas3D::StaticClassInfo());
    EXPECT_EQ(DuzDefaultCanvas, QStringLiteral("TGDIPlusCanvas"));
    ASSERT_TRUE(bool(DuzAddFontNames));
    QStringList faces;
    DuzAddFontNames(faces);
    EXPECT_EQ(faces, QStringList({"Elektra", "DS-Digital"}));
    EXPECT_EQ(GetDefaultFontSize(), 8);
    EXPECT_NE(FindClass(u"TJPEGImage"), nullptr);
    const std::size_t classes = DuzRenderClasses().size();
    DuzCanvasStartup();  // a second start changes nothing
    EXPECT_EQ(DuzRenderClasses().size(), classes);
}

TEST(StartUp, TheDisplayFaceNamesDrawWithTheProgramsDigitFonts)
{
    charttest::EnsureChartEnvironment();
    // The device canvas asks the toolkit for a font by the chart font's face name.
    const auto drawnFamily = [](const char* face) { return QFontInfo(QFont(QString::fromLatin1(face))).family(); };
    EXPECT_TRUE(drawnFamily("DS-Digital").startsWith(QStringLiteral("DSEG7"))) << drawnFamily("DS-Digital").toStdString();
    EXPECT_TRUE(drawnFamily("Elektra").startsWith(QStringLiteral("DSEG14"))) << drawnFamily("Elektra").toStdString();

    RemoveCustomFonts();
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("DS-Digital")).isEmpty());
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("Elektra")).isEmpty());
    AddCustomFonts();
    EXPECT_TRUE(drawnFamily("DS-Digital").startsWith(QStringLiteral("DSEG7")));
}

TEST(StartUp, TheSharedRoutinesGiveTheHandCursorAndTakeItBackAtShutDown)
{
    charttest::EnsureChartEnvironment();
    DuzProcsShutdown();
    EXPECT_FALSE(::ScreenCursorAssigned(crDuzHand));
    EXPECT_TRUE(DuzDefaultCanvas.isEmpty());
    EXPECT_TRUE(DuzColorPalette.empty());
    DuzProcsStartup();
    EXPECT_TRUE(::ScreenCursorAssigned(crDuzHand));
    EXPECT_EQ(DuzDefaultCanvas, QStringLiteral("TGDIPlusCanvas"));
    EXPECT_EQ(DuzColorPalette.size(), 20u);
}

namespace {
class TUnavailableCanvas : public TDuzCanvas3D {
    DUZ_CLASS(TUnavailableCanvas)
public:
    bool IsAvailable() const override { return false; }
};
DUZ_IMPLEMENT_CLASS(TUnavailableCanvas, TDuzCanvas3D)
}  // namespace

TEST(RenderClasses, UnknownOrUnavailableCanvasesFallBackToTheDeviceCanvas)
{
    charttest::EnsureChartEnvironment();
    std::unique_ptr<TCanvas3D> known(DuzCreateRenderCanvas(QStringLiteral("TGDIPlusCanvas")));
    EXPECT_EQ(known->ClassName(), QStringLiteral("TGDIPlusCanvas"));
    // The name must equal the class's, case and all.
    std::unique_ptr<TCanvas3D> otherCase(DuzCreateRenderCanvas(QStringLiteral("tgdipluscanvas")));
    EXPECT_EQ(otherCase->ClassName(), QStringLiteral("TDuzCanvas3D"));
    std::unique_ptr<TCanvas3D> missing(DuzCreateRenderCanvas(QStringLiteral("TNoSuchCanvas")));
    EXPECT_EQ(missing->ClassName(), QStringLiteral("TDuzCanvas3D"));

    auto& classes = DuzRenderClasses();
    classes.push_back(&TUnavailableCanvas::StaticClassInfo());
    std::unique_ptr<TCanvas3D> unavailable(DuzCreateRenderCanvas(QStringLiteral("TUnavailableCanvas")));
    classes.pop_back();
    EXPECT_EQ(unavailable->ClassName(), QStringLiteral("TDuzCanvas3D"));
}

// The custom colours the user left in one dialog are offered by the next; the chosen
// colour itself is not added to them.
TEST(ColourDialog, RemembersCustomColoursAndReportsRealChanges)
{
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard(&responder);
    DuzFreeCustomEditColors();

    responder.colorAnswers.push_back({true, clRed, std::vector<TColor>{clLime, clNavy}});
    TColor colour = clBlue;
    EXPECT_TRUE(EditColorDialog(nullptr, colour));
    EXPECT_EQ(colour, clRed);
    ASSERT_NE(DuzCustomEditColors(), nullptr);
    EXPECT_EQ(responder.asked.back().color.customColors, std::vector<TColor>{}) << "an empty list at first";

    // A cancelled dialog leaves them; an accepted one that tells none keeps them too.
    responder.colorAnswers.push_back({false, clYellow, std::vector<TColor>{clYellow}});
    EXPECT_FALSE(EditColorDialog(nullptr, colour));
    responder.colorAnswers.push_back({true, clRed});
    EXPECT_FALSE(EditColorDialog(nullptr, colour)) << "the same colour again";
    responder.colorAnswers.push_back({true, clRed});
    EditColorDialog(nullptr, colour);
    EXPECT_EQ(responder.asked.back().color.customColors, (std::vector<TColor>{clLime, clNavy}));
}

TEST(ColourDialog, CancellingKeepsTheColour)
{
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard(&responder);
    responder.colorAnswers.push_back({false, clRed});
    EXPECT_EQ(EditColor(nullptr, clGreen), clGreen);
}

// Check boxes and radio buttons take the toolkit's look where there is one (its painter
// gets the 13 x 13 box and the state) and a plain look of their own otherwise.
TEST(CheckBoxes, DrawnByTheToolkitOrWithTheirOwnTick)
{
    struct Asked {
        QRect rect;
        unsigned type = 0, state = 0;
    };
    std::vector<Asked> asked;
    gdi::FrameControlPainter before = gdi::SetFrameControlPainter(nullptr);
    TBitmap box(20, 20);
    box.Image().fill(Qt::white);
    DuzDrawCheckBox(2, 2, box.Canvas(), false, clWhite);
    const QImage unchecked = box.Image().copy();
    DuzDrawCheckBox(2, 2, box.Canvas(), true, clWhite);
    EXPECT_NE(box.Image(), unchecked);
    EXPECT_EQ(box.Canvas()->Pixel(2, 2), clGray);
    EXPECT_EQ(box.Canvas()->Pen()->Color(), clBlack);  // the canvas's own pen comes back

    gdi::SetFrameControlPainter([&](QPainter& p, const QRect& r, unsigned type, unsigned state) {
        asked.push_back({r, type, state});
        p.fillRect(r, Qt::red);
    });
    const struct {
        bool checked, checkBox;
        unsigned state;
    } cases[] = {
        {false, true, gdi::DFCS_BUTTONCHECK},
        {true, true, gdi::DFCS_BUTTONCHECK | gdi::DFCS_CHECKED},
        {false, false, gdi::DFCS_BUTTONRADIO},
        {true, false, gdi::DFCS_BUTTONRADIO | gdi::DFCS_CHECKED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        asked.clear();
        box.Image().fill(Qt::white);
        DuzDrawCheckBox(4, 3, box.Canvas(), c.checked, clWhite, c.checkBox);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].rect.size(), QSize(13, 13));
        EXPECT_EQ(asked[0].type, gdi::DFC_BUTTON);
        EXPECT_EQ(asked[0].state, c.state);
        EXPECT_EQ(box.Canvas()->Pixel(4, 3), clRed);
        EXPECT_EQ(box.Canvas()->Pixel(16, 15), clRed);
        EXPECT_EQ(box.Canvas()->Pixel(17, 16), clWhite);
    }
    gdi::SetFrameControlPainter(before);
}

TEST(PictureFiles, FormatsByExtensionAndJpegThroughLibjpeg)
{
    testsupport::TempHome home;
    TBitmap bmp(16, 8);
    bmp.Image().fill(qRgb(200, 30, 30));

    TJPEGImage jpeg;
    jpeg.SetImage(bmp.ToImage());
    jpeg.SaveToFile(home.file(QStringLiteral("a.jpg")));
    TPicture pic;
    pic.LoadFromFile(home.file(QStringLiteral("a.jpg")));
    ASSERT_NE(dynamic_cast<TJPEGImage*>(pic.Graphic()), nullptr);
    EXPECT_EQ(pic.Width(), 16);
    const QRgb p = pic.Graphic()->ToImage().pixel(8, 4);
    EXPECT_NEAR(qRed(p), 200, 6);
    EXPECT_NEAR(qGreen(p), 30, 6);

    bmp.SaveToFile(home.file(QStringLiteral("b.BMP")));
    pic.LoadFromFile(home.file(QStringLiteral("b.BMP")));
    ASSERT_NE(dynamic_cast<TBitmap*>(pic.Graphic()), nullptr);
    EXPECT_EQ(pic.Height(), 8);

    EXPECT_THROW(pic.LoadFromFile(home.file(QStringLiteral("c.xyz"))), EDuzError);
    testsupport::writeFile(home.file(QStringLiteral("broken.jpg")), "not a picture");
    EXPECT_THROW(pic.LoadFromFile(home.file(QStringLiteral("broken.jpg"))), EDuzError);
    EXPECT_EQ(pic.Height(), 8);  // the picture is as it was
    EXPECT_TRUE(DecodeJpeg(QByteArray("\xFF\xD8 truncated")).isNull());
}

// The metafile formats are entered into the table by the start-up, from their own unit.
TEST(PictureFiles, MetafileFormatsAreThereAfterStartUp)
{
    charttest::EnsureChartEnvironment();
    for (const char* ext : {"emf", ".WMF"})
        EXPECT_EQ(GraphicClassForExtension(QString::fromLatin1(ext)), &TMetafile::StaticClassInfo()) << ext;
    EXPECT_EQ(GraphicFileDescription(QStringLiteral("emf")), QStringLiteral("Enhanced Metafiles"));
    const QString filter = GraphicFilter();
    EXPECT_TRUE(filter.contains(QStringLiteral("|Enhanced Metafiles (*.emf)|*.emf|"))) << filter.toStdString();
    EXPECT_TRUE(filter.contains(QStringLiteral("|Metafiles (*.wmf)|*.wmf"))) << filter.toStdString();

    DuzMetafileShutdown();
    EXPECT_EQ(GraphicClassForExtension(QStringLiteral("emf")), nullptr);
    EXPECT_EQ(GraphicClassForExtension(QStringLiteral("wmf")), nullptr);
    EXPECT_EQ(GraphicClassForExtension(QStringLiteral("bmp")), &TBitmap::StaticClassInfo());
    DuzMetafileStartup();
    EXPECT_EQ(GraphicClassForExtension(QStringLiteral("wmf")), &TMetafile::StaticClassInfo());
}

// tests/data/hostile/huge_declared_size.jpg: 156 bytes whose header declares 65,500 x
// 65,500 pixels (16 GB as 32-bit pixels; a failed allocation was then written into).
// Refused on its header, before the decoder allocates anything; so is any picture above
// the toolkit's image allocation limit, which the JPEG reader shares.
TEST(PictureFiles, AJpegLargerThanTheImageAllocationLimitIsRefused)
{
    const QString path = testsupport::dataPath(QStringLiteral("hostile/huge_declared_size.jpg"));
    QString why;
    EXPECT_TRUE(DecodeJpeg(testsupport::readFile(path), &why).isNull());
    EXPECT_EQ(why, QStringLiteral("the picture is too large (65500 x 65500 pixels)"));

    TPicture pic;
    try {
        pic.LoadFromFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("JPEG error: the picture is too large (65500 x 65500 pixels)"));
    }
    EXPECT_EQ(pic.Graphic(), nullptr);

    // The limit is the toolkit's: lowered to 1 MB, a 1,024 x 1,024 picture (4 MB) is too large.
    TBitmap bmp(1024, 1024);
    TJPEGImage jpeg;
    jpeg.SetImage(bmp.ToImage());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    jpeg.SaveToStream(buffer);
    const int saved = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    EXPECT_TRUE(DecodeJpeg(buffer.data()).isNull());
    QImageReader::setAllocationLimit(saved);
    EXPECT_EQ(DecodeJpeg(buffer.data()).size(), QSize(1024, 1024));
}

// tests/data/hostile/png_of_5600_pixels_a_side.png (122 KB): a PNG of 5,600 x 5,600
// pixels, just within the toolkit's allocation limit, took a second to decode and draw
// each time. A PNG is taken up to 4,096 x 4,096 pixels; a larger one is refused on its
// header.
TEST(PictureFiles, APngBeyondWhatItMayCostIsRefused)
{
    TPicture pic;
    try {
        pic.LoadFromFile(testsupport::dataPath(QStringLiteral("hostile/png_of_5600_pixels_a_side.png")));
        ADD_FAILURE() << "loaded";
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("PNG error: the picture is too large (5600 x 5600 pixels)"));
    }
    EXPECT_EQ(pic.Graphic(), nullptr);

    QImage image(4096, 1, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    TPngImage png;
    png.LoadFromStream(buffer);
    EXPECT_EQ(png.ToImage().size(), QSize(4096, 1));
}

// tests/data/hostile/jpeg_refinement_scan_3000_times.jpg (38 KB): a progressive picture
// of 1,024 x 1,024 whose refinement scan comes 3,000 times, 12 bytes each; every scan is
// a pass over all the picture's coefficients (4 s for 42 KB, 18 to 28 s for 204 KB). A
// picture of more scans than its size allows is refused; the same picture with its first
// few scans is read.
TEST(PictureFiles, AProgressiveJpegOfEndlessScansIsRefused)
{
    const QByteArray found =
        testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/jpeg_refinement_scan_3000_times.jpg")));
    ASSERT_EQ(found.size(), 38200);
    // The scans start with their markers: the same file cut after `scans` of them.
    const auto cut = [&found](int scans) {
        qsizetype at = 0;
        for (int i = 0; i <= scans; ++i)
            at = found.indexOf(QByteArray("\xFF\xDA", 2), at + 1);
        return found.left(at) + QByteArray("\xFF\xD9", 2);
    };
    const struct {
        int scans;
        bool read;
    } cases[] = {{3, true}, {100, true}, {101, false}, {3002, false}};
    for (const auto& c : cases) {
        QString why;
        const QImage image = DecodeJpeg(c.scans > 3000 ? found : cut(c.scans), &why);
        EXPECT_EQ(!image.isNull(), c.read) << c.scans << ": " << why.toStdString();
        if (c.read)
            EXPECT_EQ(image.size(), QSize(1024, 1024));
        else
            EXPECT_EQ(why, QStringLiteral("the picture has more scans than it may cost to decode")) << c.scans;
    }
}

// tests/data/hostile/huge_frame.wmf: a 1 KB metafile whose header declares a frame of
// 27,452 x 29,545 pixels. Taken as an image (a brush pattern, a picture's preview, a
// series' picture) it made a 3.2 GB image and played the records into it; beyond the
// toolkit's image allocation limit it gives no image, while drawing it into a target of
// the target's size still works.
TEST(PictureFiles, AMetafileLargerThanTheImageAllocationLimitGivesNoImage)
{
    DuzCanvasStartup();  // the metafile formats join the table at start-up
    TPicture pic;
    pic.LoadFromFile(testsupport::dataPath(QStringLiteral("hostile/huge_frame.wmf")));
    const TGraphic* graphic = pic.Graphic();
    ASSERT_NE(graphic, nullptr);
    EXPECT_GT(qint64(graphic->Width()) * graphic->Height(), JpegPixelLimit());
    EXPECT_TRUE(graphic->ToImage().isNull());
    TBitmap target(40, 30);
    EXPECT_NO_THROW(graphic->Draw(*target.Canvas(), TRect{0, 0, 40, 30}));

    // The same records in a frame of a window's size make an image of that size.
    QByteArray bytes = testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/huge_frame.wmf")));
    bytes[10] = char(230);  // right and bottom of the frame, in the file's units
    bytes[11] = 0;
    bytes[12] = char(115);
    bytes[13] = 0;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TMetafile small;
    small.LoadFromStream(buffer);
    ASSERT_GT(small.Width(), 0);
    ASSERT_GT(small.Height(), 0);
    EXPECT_EQ(small.ToImage().size(), QSize(small.Width(), small.Height()));
}

// tests/data/hostile/frame_million_pixels_wide.emf (4.3 KB, found by fuzzing): a frame of
// 1,000,000 x 31 pixels, within the image allocation limit. Taken as an image it made a
// 124 MB image and filled its polygons across it, 2 s under the sanitizers; the records
// are now played into no more than the metafile viewer's 8,192 pixels a side and 16
// million pixels (64 MB), proportions kept. A metafile of a page's size keeps its size.
TEST(PictureFiles, AMetafileBeyondTheRenderingLimitsIsTakenScaledDown)
{
    DuzCanvasStartup();
    TPicture pic;
    pic.LoadFromFile(testsupport::dataPath(QStringLiteral("hostile/frame_million_pixels_wide.emf")));
    const TGraphic* graphic = pic.Graphic();
    ASSERT_NE(graphic, nullptr);
    EXPECT_GT(graphic->Width(), 8192);
    EXPECT_LE(qint64(graphic->Width()) * graphic->Height(), JpegPixelLimit());
    const QImage image = graphic->ToImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 8192);
    EXPECT_LE(qint64(image.width()) * image.height(), 16 * 1024 * 1024);
    TBitmap target(40, 30);
    EXPECT_NO_THROW(graphic->Draw(*target.Canvas(), TRect{0, 0, 40, 30}));

    struct Case {
        QSize declared, taken;
    };
    for (const Case& c : {Case{{3178, 4494}, {3178, 4494}},      // A0 at 96 dpi
                          Case{{20000, 100}, {8192, 41}},
                          Case{{5000, 5000}, {4096, 4096}}}) {
        TMetafile m;
        QByteArray bytes = testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/huge_frame.wmf")));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        m.LoadFromStream(buffer);
        m.SetWidth(c.declared.width());
        m.SetHeight(c.declared.height());
        EXPECT_EQ(m.ToImage().size(), c.taken) << c.declared.width() << " x " << c.declared.height();
    }
}

TEST(PictureFiles, AFullDiskKeepsTheOldPictureAndSaysSo)
{
    testsupport::FullDisk disk;
    TBitmap bmp(64, 64);
    TJPEGImage jpeg;
    jpeg.SetImage(bmp.ToImage());
    for (TGraphic* picture : {static_cast<TGraphic*>(&bmp), static_cast<TGraphic*>(&jpeg)}) {
        const QString path = disk.file(picture == &bmp ? QStringLiteral("b.bmp") : QStringLiteral("a.jpg"));
        ASSERT_TRUE(testsupport::writeFile(path, "old"));
    }
    disk.fill();
    EXPECT_THROW(bmp.SaveToFile(disk.file(QStringLiteral("b.bmp"))), EDuzError);
    EXPECT_THROW(jpeg.SaveToFile(disk.file(QStringLiteral("a.jpg"))), EDuzError);
    EXPECT_EQ(testsupport::readFile(disk.file(QStringLiteral("b.bmp"))), QByteArray("old"));
    EXPECT_EQ(testsupport::readFile(disk.file(QStringLiteral("a.jpg"))), QByteArray("old"));
}

TEST(PictureFiles, ResolutionIsWrittenIntoTheBitmapHeader)
{
    TBitmap bmp(4, 4);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bmp.SaveToStream(buffer);
    }
    ASSERT_TRUE(DuzSetBitmapDPI(bytes, 96));
    for (int offset : {38, 42})
        EXPECT_EQ(std::uint8_t(bytes[offset]) | (std::uint8_t(bytes[offset + 1]) << 8), 3780) << offset;
    QByteArray tiny(10, '\0');
    EXPECT_FALSE(DuzSetBitmapDPI(tiny, 96));

    DuzSetBitmapDPI(&bmp, 300);
    EXPECT_EQ(bmp.Image().dotsPerMeterX(), DuzRound(300 * 39.370079));
    DuzSetBitmapSize(&bmp, 4, 4);
    EXPECT_EQ(bmp.Image().dotsPerMeterX(), DuzRound(300 * 39.370079));  // unchanged size: untouched
}

}  // namespace startup_and_pictures_test
