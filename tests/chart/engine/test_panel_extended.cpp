// The extended panel: background, shadow, back image and the zoom and panning settings.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/support/RecordingCanvas.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace duz {
namespace {

// Paints an extended panel onto a recording canvas and checks the outcome in two ways: by the
// logged drawing calls and by the pixels left in the canvas bitmap. The fixture hands its canvas
// to the panel, each test sets colour, shadow or back image, then calls PanelPaint or DrawBitmap
// directly and reads the log or the bitmap. The later tests need no painting: they check zoom
// settings, the properties offered to a filer and the choice of canvas by name.
class ExtendedPanelTest : public ::testing::Test {
protected:
    ExtendedPanelTest() : fixture(200, 100)
    {
        // The panel has the size of the recording canvas, so panel coordinates equal bitmap
        // pixels. With 3D and the outer bevel off, a border adds no calls to the log.
        panel.SetBounds(0, 0, 200, 100);
        panel.SetView3D(false);
        panel.SetBevelOuter(bvNone);
        panel.SetEmbeddedCanvas(&fixture.Canvas());
    }
    // Detaches the canvas while both members still exist. Members are then destroyed in reverse
    // order, the panel before the fixture that owns the canvas.
    ~ExtendedPanelTest() override { panel.SetEmbeddedCanvas(nullptr); }

    charttest::RecordingFixture fixture;
    TCustomDuzPanelExtended panel{nullptr};
};

TEST_F(ExtendedPanelTest, TransparentPanelWithoutBorderPaintsNothing)
{
    panel.SetColor(clNone);
    panel.PanelPaint({0, 0, 200, 100});
    EXPECT_EQ(fixture.Canvas().Count(QStringLiteral("Rectangle")), 0);
    EXPECT_EQ(fixture.Canvas().Count(QStringLiteral("FillRect")), 0);
}

// Worked through: a size of 3 takes 3 + 1 = 4 pixels, leaving 196 by 96, and the extra pixel from
// the fill makes it 197 by 97.
TEST_F(ExtendedPanelTest, ShadowTakesItsSizePlusOneFromThePanelRectangle)
{
    panel.SetColor(clYellow);
    panel.Shadow()->SetVisible(true);
    panel.Shadow()->SetSize(3);
    panel.PanelPaint({0, 0, 200, 100});
    const auto rects = fixture.Canvas().CallsOf(QStringLiteral("Rectangle"));
    ASSERT_FALSE(rects.empty());
    // FillPanelRect grows the rectangle by one pixel to the right and bottom.
    EXPECT_EQ(rects.back().Args, (std::vector<double>{0, 0, 197, 97}));
}

// The order of the checks matters. Reading or setting the transparency creates no back image
// object, and without a picture the set value is dropped. Reading the mode does create the object,
// though it still holds no picture.
TEST_F(ExtendedPanelTest, BackImageSettingsWithoutAPicture)
{
    EXPECT_FALSE(panel.BackImageTransp());
    panel.SetBackImageTransp(true);
    EXPECT_FALSE(panel.BackImageTransp());
    EXPECT_FALSE(panel.HasBackImageObject());
    EXPECT_EQ(panel.BackImageMode(), pbmStretch);
    EXPECT_TRUE(panel.HasBackImageObject());
    EXPECT_FALSE(panel.HasBackImage());
}

// Centring puts the 300 by 200 picture at (-50, -50), so it overhangs on all sides and has to be
// clipped. The clip and unclip counts must match, or later drawing would stay clipped.
TEST_F(ExtendedPanelTest, CentredPictureLargerThanThePanelKeepsItsSize)
{
    TBitmap picture(300, 200);
    picture.Image().fill(Qt::blue);
    panel.BackImage()->SetGraphic(&picture);
    panel.BackImage()->SetMode(pbmCenter);
    panel.SetColor(clNone);
    fixture.Canvas().ClearLog();
    panel.DrawBitmap({0, 0, 200, 100}, 0);
    EXPECT_EQ(fixture.Canvas().Count(QStringLiteral("ClipRectangle")), 1);
    EXPECT_EQ(fixture.Canvas().Count(QStringLiteral("UnClipRectangle")), 1);
    EXPECT_EQ(gdi::FromPixel(fixture.Canvas().Bitmap()->Image().pixel(100, 50)), clBlue);
}

// A set Right or Bottom stretches a centred picture into the centred rectangle, which on
// an area of odd width is one pixel wider than the picture.
TEST_F(ExtendedPanelTest, CentredPictureWithAnEdgeSetIsStretchedIntoTheCentredRectangle)
{
    TBitmap picture(30, 20);
    picture.Image().fill(Qt::blue);
    panel.BackImage()->SetGraphic(&picture);
    panel.BackImage()->SetMode(pbmCenter);
    panel.SetColor(clNone);
    const QImage& image = fixture.Canvas().Bitmap()->Image();
    // Row 45 lies inside the picture: (20 - 100) div 2 = -40, so it starts at row 40.
    auto blue = [&](int x, int y) { return gdi::FromPixel(image.pixel(x, y)) == clBlue; };
    // (30 - 201) div 2 = -85: the rectangle runs from 85 to 201 - 85 = 116.
    const struct {
        int right;
        // Column 115 tells the cases apart: at its own width of 30 the picture ends at column 114,
        // stretched to 31 it reaches 115.
        bool lastColumnBlue;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        // Wiping the bitmap keeps blue pixels of the first case from satisfying the second.
        fixture.Canvas().Bitmap()->Image().fill(Qt::white);
        panel.BackImage()->SetRight(c.right);
        panel.DrawBitmap({0, 0, 201, 100}, 0);
        EXPECT_TRUE(blue(85, 45)) << c.right;
        EXPECT_TRUE(blue(114, 45)) << c.right;
        EXPECT_EQ(blue(115, 45), c.lastColumnBlue) << c.right;
        EXPECT_FALSE(blue(117, 45)) << c.right;
    }
}

// A zero Right becomes Left plus the width, 5 + 30 = 35, and a zero Bottom becomes Top plus the
// height, 7 + 20 = 27. Non-zero edges are returned as set, whatever the picture's size.
TEST_F(ExtendedPanelTest, BackImageBoundsReadZeroEdgesAsThePictureSize)
{
    TBackImage image;
    TBitmap picture(30, 20);
    image.SetGraphic(&picture);
    image.SetLeft(5);
    image.SetTop(7);
    EXPECT_EQ(image.Bounds(), (TRect{5, 7, 35, 27}));
    image.SetBounds({1, 2, 3, 4});
    EXPECT_EQ(image.Bounds(), (TRect{1, 2, 3, 4}));
}

TEST_F(ExtendedPanelTest, CustomPlacedPictureFillsTheRectangleItsBoundsGive)
{
    TBitmap picture(30, 20);
    picture.Image().fill(Qt::blue);
    panel.BackImage()->SetGraphic(&picture);
    panel.BackImage()->SetMode(pbmCustom);
    panel.SetColor(clNone);
    const struct {
        TRect place;  // Left, Top, Right, Bottom as set
        TRect drawn;  // where the picture must lie, in panel pixels
    } cases[] = {
        {{10, 5, 50, 45}, {10, 5, 50, 45}},  // edges: stretched between them
        {{20, 10, 0, 0}, {20, 10, 50, 30}},  // no edges: the picture's own size
        {{40, 30, 0, 90}, {40, 30, 70, 90}},  // one edge given
    };
    for (const auto& c : cases) {
        // The cases overlap, so each needs a white start: the first paints (48, 32), which the
        // second expects to be empty just below its picture.
        fixture.Canvas().Bitmap()->Image().fill(Qt::white);
        panel.BackImage()->SetBounds(c.place);
        EXPECT_EQ(panel.BackImage()->Bounds(), c.drawn);
        panel.DrawBitmap({0, 0, 200, 100}, 0);
        const QImage& image = fixture.Canvas().Bitmap()->Image();
        auto blue = [&](int x, int y) { return gdi::FromPixel(image.pixel(x, y)) == clBlue; };
        const TRect& d = c.drawn;
        // The probes sit a pixel or two off the edges, so the test does not depend on how the
        // exact border pixel is drawn.
        EXPECT_TRUE(blue(d.Left + 1, d.Top + 1)) << d.Left << "," << d.Top;
        EXPECT_TRUE(blue(d.Right - 2, d.Bottom - 2)) << d.Right << "," << d.Bottom;
        EXPECT_FALSE(blue(d.Right + 2, d.Bottom - 2)) << "nothing right of " << d.Right;
        EXPECT_FALSE(blue(d.Right - 2, d.Bottom + 2)) << "nothing below " << d.Bottom;
    }
}

// Allow and Direction are copied. The other three keep the values the target was constructed with,
// which is why 16 is expected and not 50.
TEST(ZoomSettings, AssignLeavesTheMouseDragSettingsOfTheTarget)
{
    TDuzZoom source, target;
    source.Allow = false;
    source.Direction = tzdVertical;
    source.MinimumPixels = 50;
    source.UpLeftZooms = true;
    source.MouseWheel = pmwInverted;
    target.Assign(&source);
    EXPECT_FALSE(target.Allow);
    EXPECT_EQ(target.Direction, tzdVertical);
    EXPECT_EQ(target.MinimumPixels, 16);
    EXPECT_FALSE(target.UpLeftZooms);
    EXPECT_EQ(target.MouseWheel, pmwNone);
}

// Activate sets the first corner to (50, 40). Check swaps X, as 50 > 10, and leaves Y, as 40 < 90;
// each axis is ordered on its own.
TEST(ZoomSettings, CheckOrdersTheCornersAndHistoryOffClearsIt)
{
    TDuzZoom zoom;
    zoom.Activate(50, 40);
    zoom.X1 = 10;
    zoom.Y1 = 90;
    zoom.Check();
    EXPECT_EQ(zoom.X0, 10);
    EXPECT_EQ(zoom.X1, 50);
    EXPECT_EQ(zoom.Y0, 40);
    zoom.SetHistory(true);
    zoom.AxesHistory().push_back(std::make_unique<TZoomSnapshot>());
    zoom.SetHistory(false);
    EXPECT_TRUE(zoom.AxesHistory().empty());
}

// Records the names of properties that report data to write, and never runs the read or write
// callbacks. Binary properties are ignored.
class TCaptureFiler : public TFiler {
public:
    void DefineProperty(const QString& name, const std::function<void(TReader&)>&,
                        const std::function<void(TWriter&)>&, bool hasData) override
    {
        if (hasData)
            names << name;
    }
    void DefineBinaryProperty(const QString&, const std::function<void(QIODevice&)>&,
                              const std::function<void(QIODevice&)>&, bool) override
    {
    }
    QStringList names;
};

TEST(ExtendedPanelStream, PrintMarginsAreWrittenOnlyWhenChanged)
{
    TCustomDuzPanelExtended panel;
    TCaptureFiler defaults;
    panel.DefineProperties(defaults);
    EXPECT_FALSE(defaults.names.contains(QStringLiteral("PrintMargins")));
    panel.PrintMargins = {15, 15, 15, 20};
    // A second filer is needed because names only accumulates.
    TCaptureFiler changed;
    panel.DefineProperties(changed);
    EXPECT_TRUE(changed.names.contains(QStringLiteral("PrintMargins")));
}

TEST(CanvasChoice, UnknownCanvasNameLeavesTheDeviceCanvas)
{
    testsupport::TempHome home;  // no editor option of the user's
    // The default name is a global read while the panel is constructed, so it is set just before
    // and restored right after, ahead of any check, to leave other tests unaffected.
    const QString saved = DuzDefaultCanvas;
    DuzDefaultCanvas = QStringLiteral("TNoSuchCanvas");
    TCustomDuzPanel panel;
    DuzDefaultCanvas = saved;
    EXPECT_EQ(panel.Canvas()->ClassName(), QStringLiteral("TDuzCanvas3D"));
    panel.SetInternalCanvas(new TDuzCanvas3D());
    EXPECT_EQ(panel.DefaultCanvasName(), QStringLiteral("TDuzCanvas3D"));
}

}  // namespace
}  // namespace duz
