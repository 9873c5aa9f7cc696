// The chart panel: chart rectangle from margins, text lines, listeners, repainting,
// bitmaps, printing, the 3D drawing panel and the window host.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamText.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Panning.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/GDIPlusComponent.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/Draw3D.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/DuzPrintDevice.h"
#include "chart/engine/TestSeries.h"
#include "chart/engine/PanelHost.h"
#include "chart/support/RecordingPrinter.h"
#include "chart/support/RenderFixture.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"

#include <QBuffer>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace duz {
namespace {

// Draws a red block in the middle of its chart rectangle.
class TBlockPanel : public TDraw3D {
public:
    TBlockPanel()
    {
        SetBevelOuter(bvNone);
        // The handler draws a 20 x 20 block around the centre of the chart rectangle as it stands
        // at that moment, and counts the run. Tests find the block at ChartXCenter, ChartYCenter
        // whatever the size of the panel.
        OnPaint = [this](TObject*, const TRect&) {
            Canvas()->Pen()->SetColor(clRed);
            Canvas()->Brush()->SetColor(clRed);
            Canvas()->Brush()->SetStyle(bsSolid);
            Canvas()->Rectangle(ChartXCenter - 10, ChartYCenter - 10, ChartXCenter + 10, ChartYCenter + 10);
            ++paints;
        };
    }
    // Goes up only when the picture is really drawn, which tells a new drawing from a copy out of
    // the buffer.
    int paints = 0;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override { charttest::EnsureChartEnvironment(); }

    // A 400 x 250 panel whose margins are none, so the chart rectangle shows what takes
    // its room.
    static void withoutMargins(TBlockPanel& panel)
    {
        // With pixel units and four zero margins the chart rectangle equals the bounds, 0, 0, 400,
        // 250, until a border or a shadow takes its part.
        panel.SetBounds(0, 0, 400, 250);
        panel.SetMarginUnits(muPixels);
        for (int i = 0; i < 4; ++i)
            panel.SetMargin(i, 0);
    }

    // Draws the panel into a bitmap of its size and returns it.
    std::unique_ptr<TBitmap> drawn(TCustomDuzPanel& panel)
    {
        // DuzCreateBitmap hands over a bitmap that the caller owns. Many tests drop the result:
        // they call this because the chart rectangle, its centre and its size are worked out while
        // drawing.
        return std::unique_ptr<TBitmap>(panel.DuzCreateBitmap(0xFFFFFF, panel.GetRectangle()));
    }
};

TEST_F(PanelTest, ChartRectangleOfTheDefaultMargins)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 400, 250);
    drawn(panel);
    EXPECT_EQ(panel.ChartBounds(), (TRect{0, 0, 400, 250}));
    // The margins take 12 pixels at each side and 10 at top and bottom. That leaves 400 - 24 = 376
    // by 250 - 20 = 230, and the centre lies at 12 + 188 = 200 and 10 + 115 = 125.
    EXPECT_EQ(panel.ChartRect, (TRect{12, 10, 388, 240}));
    EXPECT_EQ(panel.ChartXCenter, 200);
    EXPECT_EQ(panel.ChartYCenter, 125);
    EXPECT_EQ(panel.ChartWidth, 376);
    EXPECT_EQ(panel.ChartHeight, 230);
}

// One layout case. The margins come in the order left, top, right, bottom, the same order as the
// index of SetMargin, and expected is the chart rectangle after a drawing.
struct RectCase {
    const char* name;
    TDuzUnits units;
    int margins[4];
    TBevelCut outer;
    int borderWidth;
    TRect expected;
};

// Takes the environment and the drawn() helper from PanelTest and adds the parameter.
class PanelChartRect : public PanelTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(PanelChartRect, MarginsAndBordersMoveTheEdgesIn)
{
    const RectCase& c = GetParam();
    TBlockPanel panel;
    panel.SetBounds(0, 0, 400, 250);
    panel.SetMarginUnits(c.units);
    for (int i = 0; i < 4; ++i)
        panel.SetMargin(i, c.margins[i]);
    panel.SetBevelOuter(c.outer);
    panel.SetBorderWidth(c.borderWidth);
    // The setters alone don't show the new rectangle; the drawing works it out from margins, bevel
    // and border together.
    drawn(panel);
    EXPECT_EQ(panel.ChartRect, c.expected);
}

// Right and bottom margins count from the far edge: 400 - 7 = 393 and 250 - 8 = 242. Border 2 and
// the raised bevel's one pixel add up to 3 on each side. One percent of 250 is 2.5, cut to 2, so
// the bottom edge is 248.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelChartRect,
    ::testing::Values(RectCase{"pixels", muPixels, {5, 6, 7, 8}, bvNone, 0, {5, 6, 393, 242}},
                      RectCase{"bevelAndBorder", muPixels, {0, 0, 0, 0}, bvRaised, 2, {3, 3, 397, 247}},
                      RectCase{"percentTruncates", muPercent, {1, 1, 1, 1}, bvNone, 0, {4, 2, 396, 248}},
                      // margins wider than the panel: one pixel wide, not negative
                      RectCase{"overlapping", muPixels, {300, 200, 300, 200}, bvNone, 0, {300, 200, 301, 201}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bevel and border widths are kept as set, however wide (the chart rectangle then shrinks
// to a pixel); a negative one is taken as 0.
TEST_F(PanelTest, WideBordersAreKeptNegativeOnesAreNone)
{
    TBlockPanel panel;
    withoutMargins(panel);
    // Without an outer bevel its width takes no room, which is why the rectangle below starts at
    // 100000 and not at 140000.
    panel.SetBevelOuter(bvNone);
    panel.SetBevelWidth(40000);
    panel.SetBorderWidth(100000);
    EXPECT_EQ(panel.BevelWidth(), 40000);
    EXPECT_EQ(panel.BorderWidth(), 100000);
    drawn(panel);
    // The right edge would lie left of the left one, so it is put one pixel beyond it, and the
    // bottom edge likewise.
    EXPECT_EQ(panel.ChartRect, (TRect{100000, 100000, 100001, 100001}));
    panel.SetBevelWidth(-5);
    panel.SetBorderWidth(-1);
    EXPECT_EQ(panel.BevelWidth(), 0);
    EXPECT_EQ(panel.BorderWidth(), 0);
}

TEST_F(PanelTest, ShadowAndEmbossTakeTheirSideOfTheRectangle)
{
    TBlockPanel panel;
    withoutMargins(panel);
    // The sign of each shadow size chooses the side that gives way. Horizontal 4 is taken on the
    // right, 400 - 4 = 396, and vertical -3 at the top, so the rectangle begins at 3.
    panel.Shadow()->SetVisible(true);
    panel.Shadow()->SetHorizSize(4);
    panel.Shadow()->SetVertSize(-3);
    drawn(panel);
    EXPECT_EQ(panel.ChartRect, (TRect{0, 3, 396, 250}));
}

TEST_F(PanelTest, ZeroWidthChartRectStaysZeroWide)
{
    TCustomDuzPanel panel;
    // Equal edges are a legal width of 0 and stay. Only a right edge before the left one is
    // corrected, to left + 1: here 5 becomes 11.
    panel.ChartRect = {10, 10, 10, 40};
    panel.ReCalcWidthHeight();
    EXPECT_EQ(panel.ChartWidth, 0);
    panel.ChartRect = {10, 10, 5, 40};
    panel.ReCalcWidthHeight();
    EXPECT_EQ(panel.ChartRect.Right, 11);
}

TEST_F(PanelTest, CustomChartRectSurvivesRedraws)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 300, 200);
    panel.SetChartRect({50, 40, 150, 140});
    // Two drawings, because each one works out the layout again; a rectangle set by the caller has
    // to outlast both and still give the centre, (50 + 150) / 2 = 100.
    drawn(panel);
    drawn(panel);
    EXPECT_EQ(panel.ChartRect, (TRect{50, 40, 150, 140}));
    EXPECT_EQ(panel.ChartXCenter, 100);
}

struct LinesCase {
    const char* name;
    QString text;
    int lines;
};

// LinesOfText is static and looks at the text alone, so these cases need neither a panel nor the
// chart environment.
class PanelLinesOfText : public ::testing::TestWithParam<LinesCase> {};

TEST_P(PanelLinesOfText, CountsLinesBetweenSeparators)
{
    EXPECT_EQ(TCustomDuzPanel::LinesOfText(GetParam().text), GetParam().lines);
}

// The carriage return is what separates lines. One at the very end opens no further line, and a
// line feed after it adds none. The empty text counts as 1 here, unlike in MultiLineTextSize
// below, which reports 0.
INSTANTIATE_TEST_SUITE_P(Texts, PanelLinesOfText,
                         ::testing::Values(LinesCase{"oneWord", QStringLiteral("word"), 1},
                                           LinesCase{"twoWords", QStringLiteral("one\rtwo"), 2},
                                           LinesCase{"trailingSeparator", QStringLiteral("one\r"), 1},
                                           LinesCase{"separatorAndLineFeed", QStringLiteral("one\r\ntwo"), 2},
                                           LinesCase{"empty", QString(), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, MultiLineTextSizeIsTheWidestLineAndTheSumOfHeights)
{
    TBlockPanel panel;
    int lines = 0;
    // The text mixes both forms of separator. The width must be that of "longer line" alone, so
    // the line feed before it may not be measured as a part of the line.
    const TPoint size = panel.MultiLineTextSize(QStringLiteral("a\r\nlonger line\rb"), ttfNormal, lines);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(size.X, panel.Canvas()->TextWidth(QStringLiteral("longer line")));
    EXPECT_EQ(size.Y, 3 * panel.Canvas()->TextHeight(QStringLiteral("W")));

    // The empty text has no piece to measure: no line and no size.
    lines = -1;
    // The count was set to -1 beforehand, so the 0 shows that the function writes it even when
    // there is nothing to measure.
    const TPoint empty = panel.MultiLineTextSize(QString(), ttfNormal, lines);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(empty.X, 0);
    EXPECT_EQ(empty.Y, 0);
    EXPECT_EQ(panel.MultiLineTextWidth(QString(), lines), 0);
}

// --- listeners and input --------------------------------------------------------------------

class TListener : public IDuzEventListener {
public:
    // The log is held by reference and shared between listeners, so the entries show the order of
    // calls across all of them. It has to live as long as the listener.
    TListener(std::vector<QString>& log, QString name, bool cancel = false) : log_(log), name_(std::move(name)), cancel_(cancel) {}
    // Records "name:EventClass" first and cancels afterwards, so a cancelling listener still
    // appears in the log. The cancel goes to the event's sender, the panel, whose flag ends the
    // round.
    void DuzEvent(TDuzEvent* Event) override
    {
        log_.push_back(name_ + QLatin1Char(':') + Event->ClassName());
        if (cancel_)
            Event->Sender->CancelMouse = true;
    }

private:
    std::vector<QString>& log_;
    QString name_;
    bool cancel_;
};

TEST_F(PanelTest, ListenerSettingCancelMouseStopsTheLaterOnes)
{
    TBlockPanel panel;
    std::vector<QString> log;
    TListener first(log, QStringLiteral("first"), true), second(log, QStringLiteral("second"));
    panel.AddListener(&first);
    panel.AddListener(&first);  // once only
    panel.AddListener(&second);
    // A single entry proves two things: the second AddListener of the same object did nothing, and
    // the cancel kept the event from "second".
    panel.MouseDown(dmbLeft, 0, 5, 5);
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("first:TDuzMouseEvent")}));
    log.clear();
    panel.SetView3D(false);  // not a mouse event: everybody hears it
    EXPECT_EQ(log.size(), 2u);
    // The remaining listener now gets the leave event, as nobody before it cancels.
    panel.RemoveListener(&first);
    log.clear();
    panel.InternalDoMouseLeave();
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("second:TMouseLeaveEvent")}));
}

TEST_F(PanelTest, CancelMouseSetByTheUsersHandlerSuppressesTheBroadcast)
{
    TBlockPanel panel;
    std::vector<QString> log;
    TListener listener(log, QStringLiteral("l"));
    panel.AddListener(&listener);
    // The panel's own handler runs before the listeners are told, and a cancel set in it drops the
    // whole broadcast.
    panel.OnMouseDown = [&](TObject*, TDuzMouseButton, TDuzShiftState, int, int) { panel.CancelMouse = true; };
    panel.MouseDown(dmbLeft, 0, 1, 1);
    EXPECT_TRUE(log.empty());
    panel.MouseUp(dmbLeft, 0, 1, 1);  // each event starts uncancelled
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PanelTest, InvalidateWithoutAutoRepaintNeitherMarksNorRepaints)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 100, 80);
    QImage screen(100, 80, QImage::Format_RGB32);
    {
        QPainter p(&screen);
        panel.Paint(&p);
    }
    // Dirty belongs to the buffered canvas class, hence the cast. It is true when the next Paint
    // must draw anew instead of copying the buffer, and the Paint above has just cleared it.
    auto* canvas = dynamic_cast<TDuzCanvas3D*>(panel.Canvas());
    ASSERT_NE(canvas, nullptr);
    ASSERT_FALSE(canvas->Dirty());
    panel.AutoRepaint = false;
    // With AutoRepaint off the call has no effect at all; it isn't remembered for later either, so
    // only the next Invalidate marks the canvas.
    panel.Invalidate();
    EXPECT_FALSE(canvas->Dirty());
    panel.AutoRepaint = true;
    panel.Invalidate();
    EXPECT_TRUE(canvas->Dirty());
}

TEST_F(PanelTest, PaintReusesTheBufferUntilInvalidated)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 100, 80);
    QImage screen(100, 80, QImage::Format_RGB32);
    QPainter p(&screen);
    panel.Paint(&p);
    // Nothing changed since the first call, so this one copies the buffer and the handler doesn't
    // run.
    panel.Paint(&p);
    EXPECT_EQ(panel.paints, 1);
    panel.Invalidate();
    panel.Paint(&p);
    EXPECT_EQ(panel.paints, 2);
    EXPECT_EQ(screen.pixel(panel.ChartXCenter, panel.ChartYCenter) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(PanelTest, ThreeDPanelWithoutHandlerShowsItsBackgroundOnly)
{
    // A plain TDraw3D is used instead of TBlockPanel because it must have no OnPaint; the middle
    // of the panel, where a block would be, shows the background.
    TDraw3D panel;
    panel.SetBounds(0, 0, 60, 40);
    panel.SetColor(clYellow);
    panel.SetBevelOuter(bvNone);
    std::unique_ptr<TBitmap> bmp(panel.DuzCreateBitmap(0xFFFFFF, panel.GetRectangle()));
    EXPECT_EQ(gdi::FromPixel(bmp->Image().pixel(30, 20)), clYellow);
    EXPECT_EQ(panel.Width3D, 100);
}

TEST_F(PanelTest, ThreeDPanelHandlerChangingPropertiesCausesNoRepaint)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 60, 40);
    // Keep a copy of the counting handler before it is replaced, so that the new one can call it.
    auto inner = panel.OnPaint;
    panel.OnPaint = [&](TObject* s, const TRect& r) {
        inner(s, r);
        // The colour changes on every run, so it is a real change each time. If it marked the
        // canvas during painting, the second Paint would draw again and the count would be 2.
        panel.SetColor(panel.Color() == clYellow ? clAqua : clYellow);
    };
    QImage screen(60, 40, QImage::Format_RGB32);
    QPainter p(&screen);
    panel.Paint(&p);
    panel.Paint(&p);
    EXPECT_EQ(panel.paints, 1);
}

TEST_F(PanelTest, ReadingRepaintsOnceWhenLoadedAndSwitchesAutoRepaintBackOn)
{
    TBlockPanel source;
    source.SetBounds(0, 0, 90, 70);
    source.SetColor(clYellow);
    QByteArray bytes;
    {
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        // The block ends the writer and its buffer before the bytes are read below.
        TWriter(b).WriteComponent(&source);
    }
    TBlockPanel panel;
    panel.SetBounds(0, 0, 90, 70);
    QImage screen(90, 70, QImage::Format_RGB32);
    QPainter p(&screen);
    panel.Paint(&p);
    auto* canvas = dynamic_cast<TDuzCanvas3D*>(panel.Canvas());
    ASSERT_NE(canvas, nullptr);
    ASSERT_FALSE(canvas->Dirty());
    // Switched off on purpose: reading has to turn it on again by itself, and has to leave the
    // canvas marked although repainting was off when it began.
    panel.AutoRepaint = false;
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    TReader(b).ReadComponent(&panel);
    EXPECT_EQ(panel.Color(), clYellow);
    EXPECT_TRUE(panel.AutoRepaint);
    EXPECT_TRUE(canvas->Dirty());
}

// The chart's file and its text form.
std::pair<QByteArray, QString> ChartFileOf(TChart& Chart)
{
    QByteArray bytes, text;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    TWriter(b).WriteRootComponent(&Chart);
    // Closing and opening again takes the buffer back to its start, now for reading, so that the
    // converter sees the file from its first byte.
    b.close();
    b.open(QIODevice::ReadOnly);
    QBuffer t(&text);
    t.open(QIODevice::WriteOnly);
    ObjectBinaryToText(b, t);
    // Returns both forms of the same file: the bytes to load into another chart, the text to look
    // for property names and values.
    return {bytes, QString::fromLatin1(text)};
}

// Counterpart of ChartFileOf: reads the bytes as a root component into an existing chart. The
// array is a copy, which gives the buffer something it may point to.
void ReadChartFile(QByteArray Bytes, TChart& Chart)
{
    QBuffer b(&Bytes);
    b.open(QIODevice::ReadOnly);
    TReader(b).ReadRootComponent(&Chart);
}

TEST_F(PanelTest, TheChartStoresItsPanningSettings)
{
    auto textOf = ChartFileOf;
    TChart plain;
    // The word is searched alone, so any stored property of the panning object would be noticed.
    EXPECT_FALSE(textOf(plain).second.contains(QLatin1String("Panning"))) << "defaults are not stored";

    TChart chart;
    chart.Panning()->MouseWheel = pmwInverted;
    chart.Panning()->InsideBounds = true;
    // The text shows how the settings are written, the bytes show that they can be read back.
    const auto [bytes, text] = textOf(chart);
    EXPECT_TRUE(text.contains(QLatin1String("Panning.InsideBounds = True"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Panning.MouseWheel = pmwInverted")));
    TChart back;
    ReadChartFile(bytes, back);
    EXPECT_EQ(back.Panning()->MouseWheel, pmwInverted);
    EXPECT_TRUE(back.Panning()->InsideBounds);
}

TEST_F(PanelTest, TheChartStoresItsZoomKeysButtonWheelAndBackImageQuality)
{
    // Writes the first chart, loads the result into the second and returns the text, so that the
    // stored form and the values read can be checked from one file.
    auto roundTrip = [](TChart& chart, TChart& back) {
        const auto [bytes, text] = ChartFileOf(chart);
        ReadChartFile(bytes, back);
        return text;
    };
    TChart plain, plainBack;
    const QString defaults = roundTrip(plain, plainBack);
    // An untouched chart must write none of these names; otherwise finding them after a change
    // would prove nothing.
    for (const char* name : {"Zoom.KeyShift", "Zoom.MouseButton", "Zoom.MouseWheel", "DrawQuality"})
        EXPECT_FALSE(defaults.contains(QLatin1String(name))) << name << ": defaults are not stored";

    TChart chart, back;
    chart.Zoom()->KeyShift = ssShift | ssCtrl;
    chart.Zoom()->MouseButton = dmbMiddle;
    chart.Zoom()->MouseWheel = pmwInverted;
    chart.BackImage()->SetDrawQuality(sqLow);
    const QString text = roundTrip(chart, back);
    // A set is written as its member names in brackets. The mouse button goes into the file as
    // mbMiddle, although the constant in the code is dmbMiddle.
    EXPECT_TRUE(text.contains(QLatin1String("Zoom.KeyShift = [ssShift, ssCtrl]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Zoom.MouseButton = mbMiddle")));
    EXPECT_TRUE(text.contains(QLatin1String("BackImage.DrawQuality = sqLow")));
    EXPECT_EQ(back.Zoom()->KeyShift, TDuzShiftState(ssShift | ssCtrl));
    EXPECT_EQ(back.Zoom()->MouseButton, dmbMiddle);
    EXPECT_EQ(back.Zoom()->MouseWheel, pmwInverted);
    EXPECT_EQ(back.BackImage()->DrawQuality(), sqLow);
}

// The zoom and panning settings are the chart's: the 3D drawing
// panel stores only its back image, its gradient and its own panel settings.
TEST_F(PanelTest, OnlyTheChartStoresItsZoomAndPanningSettings)
{
    // Takes the common base class, so chart and drawing panel get exactly the same changes and a
    // difference in the stored names can come only from their classes.
    auto change = [](TCustomDuzPanelExtended& p) {
        p.AllowPanning = pmNone;
        p.ScrollMouseButton = dmbLeft;
        p.Zoom()->MouseButton = dmbMiddle;
        p.ZoomWheel = pmwNormal;
        p.Gradient()->SetVisible(true);
    };
    TChart chart;
    TDraw3D draw;
    change(chart);
    change(draw);
    const QStringList chartNames = StoredPropertyNames(&chart);
    const QStringList drawNames = StoredPropertyNames(&draw);
    for (const char* name : {"AllowPanning", "ScrollMouseButton", "Zoom.MouseButton", "ZoomWheel"}) {
        EXPECT_TRUE(chartNames.contains(QLatin1String(name))) << name;
        EXPECT_FALSE(drawNames.contains(QLatin1String(name))) << name;
    }
    // The gradient was changed in the same call, which shows that the panel does store changed
    // settings and that the names above are not missing merely because nothing was written.
    EXPECT_TRUE(drawNames.contains(QStringLiteral("Gradient.Visible"))) << drawNames.join(u' ').toStdString();
}

TEST_F(PanelTest, AChangeOfTheFilterListRepaints)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 60, 40);
    QImage screen(60, 40, QImage::Format_RGB32);
    QPainter p(&screen);
    panel.Paint(&p);
    auto* canvas = dynamic_cast<TDuzCanvas3D*>(panel.Canvas());
    ASSERT_NE(canvas, nullptr);
    // The canvas must be clean before each change of the list, or the mark found afterwards could
    // be an old one. That is also why the panel is painted between Add and Clear.
    ASSERT_FALSE(canvas->Dirty());
    panel.Filters()->Add(TInvertFilter::StaticClassInfo());
    EXPECT_TRUE(canvas->Dirty()) << "a filter added";
    panel.Paint(&p);
    ASSERT_FALSE(canvas->Dirty());
    panel.Filters()->Clear();
    EXPECT_TRUE(canvas->Dirty()) << "the filters removed";
}

// --- bitmaps --------------------------------------------------------------------------------

TEST_F(PanelTest, TheClipboardsBitmapLiesOnThePanelColourAndTheFilesOnWhite)
{
    // A panel that draws nothing of its own: what shows is the bitmap's own background.
    TCustomDuzPanel panel;
    panel.SetBounds(0, 0, 40, 30);
    panel.SetColor(clAqua);
    // The copy lies on the panel's own colour while the file is white, though both come from the
    // same panel; only the background given to the drawing differs.
    panel.CopyToClipboardBitmap();
    const QImage copied = Clipboard::Image();
    ASSERT_EQ(copied.size(), QSize(40, 30));
    EXPECT_EQ(gdi::FromPixel(copied.pixel(20, 15)), clAqua);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("panel.bmp"));
    panel.SaveToBitmapFile(file);
    const QImage saved(file);
    ASSERT_EQ(saved.size(), QSize(40, 30));
    EXPECT_EQ(gdi::FromPixel(saved.pixel(20, 15)), clWhite);
}

TEST_F(PanelTest, ABitmapOrPictureAssignedFromThePanelGetsItsPicture)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 70, 50);
    panel.SetColor(clYellow);
    TBitmap bitmap;
    // Assign makes the bitmap take the size of the panel as well as its picture, so it needs no
    // size beforehand.
    bitmap.Assign(&panel);
    ASSERT_EQ(bitmap.Width(), 70);
    ASSERT_EQ(bitmap.Height(), 50);
    EXPECT_EQ(gdi::FromPixel(bitmap.Image().pixel(panel.ChartXCenter, panel.ChartYCenter)), clRed);
    EXPECT_EQ(gdi::FromPixel(bitmap.Image().pixel(3, 3)), clYellow);
    TPicture picture;
    picture.Assign(&panel);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->Width(), 70);
    // A pen can't take its content from a panel, and the attempt raises the conversion error
    // instead of being ignored.
    EXPECT_THROW(TPen().Assign(&panel), EConvertErrorObj);
}

TEST_F(PanelTest, DrawingElsewhereLeavesTheCanvasWithoutOptionsItDidNotHave)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 60, 40);
    // The canvas has no 3D options until the first Paint. A bitmap drawn in between must put back
    // what it found, which is null the first time and the panel's own options after the Paint.
    ASSERT_EQ(panel.Canvas()->View3DOptions(), nullptr);
    std::unique_ptr<TBitmap> first(panel.DuzCreateBitmap(0xFFFFFF, panel.GetRectangle()));
    EXPECT_EQ(panel.Canvas()->View3DOptions(), nullptr) << "no options before the bitmap";
    QImage screen(60, 40, QImage::Format_RGB32);
    QPainter p(&screen);
    panel.Paint(&p);
    ASSERT_EQ(panel.Canvas()->View3DOptions(), panel.View3DOptions());
    std::unique_ptr<TBitmap> second(panel.DuzCreateBitmap(0xFFFFFF, panel.GetRectangle()));
    EXPECT_EQ(panel.Canvas()->View3DOptions(), panel.View3DOptions()) << "the screen's options are kept";
}

TEST_F(PanelTest, BitmapBackgroundsFollowTheCaller)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 80, 60);
    panel.SetColor(clNone);  // nothing painted under the block
    std::unique_ptr<TBitmap> white(panel.DuzCreateBitmap(0xFFFFFF, panel.GetRectangle()));
    EXPECT_EQ(gdi::FromPixel(white->Image().pixel(2, 2)), clWhite);
    EXPECT_FALSE(white->Transparent());
    std::unique_ptr<TBitmap> green(panel.DuzCreateBitmap(clGreen, panel.GetRectangle()));
    EXPECT_EQ(gdi::FromPixel(green->Image().pixel(2, 2)), clGreen);
    // clNone as the background makes the bitmap itself transparent, where white and green filled
    // it. The block has to be drawn all the same.
    std::unique_ptr<TBitmap> none(panel.DuzCreateBitmap(clNone, panel.GetRectangle()));
    EXPECT_TRUE(none->Transparent());
    EXPECT_EQ(gdi::FromPixel(none->Image().pixel(panel.ChartXCenter, panel.ChartYCenter)), clRed);
}

TEST_F(PanelTest, SaveToBitmapFileWritesTheChartOnWhite)
{
    QTemporaryDir dir;
    TBlockPanel panel;
    panel.SetBounds(0, 0, 80, 60);
    panel.SetColor(clNone);
    const QString path = dir.filePath(QStringLiteral("chart.bmp"));
    panel.SaveToBitmapFile(path);
    const QImage img(path);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(80, 60));
    // The panel has no colour, so the white in the corner comes from the file's background. The
    // second point, 40, 30, is the middle of the block.
    EXPECT_EQ(img.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(40, 30) & 0xFFFFFF, 0xFF0000u);
}

// --- printing -------------------------------------------------------------------------------

// An A4 page at 300 dpi (portrait only).
class TPagePrinter : public charttest::RecordingPrinter {
public:
    TPagePrinter() : RecordingPrinter(2100, 2970) {}
};

class PrintTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        auto printer = std::make_unique<TPagePrinter>();
        // Keep a plain pointer before the ownership moves to SetDuzPrinter. It stays valid until
        // TearDown replaces the printer with null.
        this->printer = printer.get();
        SetDuzPrinter(std::move(printer));
    }
    void TearDown() override { SetDuzPrinter(nullptr); }
    TPagePrinter* printer = nullptr;
};

TEST_F(PrintTest, ProportionalMarginsKeepTheWidePanelsShapeCentred)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 400, 250);
    panel.SetName(QStringLiteral("Chart1"));
    panel.Print();
    // The margins are percentages of the page. With 15 at each side the drawing is 70 % of 2100 =
    // 1470 wide, and at 250 to 400 about 919 high, 31 % of 2970. The remaining 69 % is halved and
    // cut to 34 above and below.
    EXPECT_EQ(panel.PrintMargins, (TRect{15, 34, 15, 34}));
    EXPECT_EQ(printer->log, (QStringList{QStringLiteral("begin"), QStringLiteral("end")}));
    // The job's title is the panel's name.
    EXPECT_EQ(printer->title, QStringLiteral("Chart1"));
    EXPECT_FALSE(panel.Printing);
    // The page's chart area holds the drawing, scaled: its centre is the red block.
    const TRect r = panel.PrintMarginsRect(2100, 2970);
    // The pixel in the middle of the margin rectangle is red only if the drawing was scaled to the
    // page; the one near the page's corner lies outside the margins and stays white.
    EXPECT_EQ(gdi::FromPixel(printer->page.Image().pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)), clRed);
    EXPECT_EQ(gdi::FromPixel(printer->page.Image().pixel(10, 10)), clWhite);
}

TEST_F(PrintTest, LandscapePrintingRestoresTheOrientation)
{
    TBlockPanel panel;
    // The page is turned for the job only, so afterwards the printer reports portrait, its
    // orientation from before.
    panel.PrintLandscape();
    EXPECT_EQ(printer->orientation, poPortrait);
}

TEST_F(PrintTest, AFailureWhilePrintingAbortsTheJobAndReachesTheCaller)
{
    TBlockPanel panel;
    // The exception comes after the job has begun, so it has to be aborted and ended before the
    // caller sees the error. The flags below show that the panel is back in its normal state too.
    panel.OnBeforePrint = [](TCustomDuzPanel*, TCanvas*, const TRect&) { throw EDuzError(QStringLiteral("paper")); };
    EXPECT_THROW(panel.Print(), EDuzError);
    EXPECT_EQ(printer->log, (QStringList{QStringLiteral("begin"), QStringLiteral("abort"), QStringLiteral("end")}));
    EXPECT_TRUE(panel.AutoRepaint);
    EXPECT_FALSE(panel.Printing);
    EXPECT_FALSE(panel.IsPrinterCanvas);
}

// A chart of 25 points in pages of 10: three pages.
struct PagedChart {
    PagedChart()
    {
        chart.SetBounds(0, 0, 400, 250);
        chart.SetName(QStringLiteral("Chart1"));
        // The series is made without an owner; the destructor below frees it through the chart
        // while the chart still exists.
        auto* s = new enginetest::TTestSeries(nullptr);
        chart.AddSeries(s);
        for (int i = 0; i < 25; ++i)
            s->AddXY(i, i);
        chart.Pages().SetMaxPointsPerPage(10);
        // Page 2 is neither the first nor the last, so it shows whether printing puts back the
        // page that was on view.
        chart.Pages().SetCurrent(2);
        // Runs once for each printed page. The number is recorded before the exception, so a
        // failing page still appears in the list.
        chart.OnBeforePrint = [this](TCustomDuzPanel*, TCanvas*, const TRect&) {
            printed.push_back(chart.Pages().Current());
            if (chart.Pages().Current() == failOn)
                throw EDuzError(QStringLiteral("paper"));
        };
    }
    ~PagedChart() { chart.FreeAllSeries(); }
    TChart chart;
    std::vector<int> printed;
    // Page on which the printing fails. Pages count from 1, so 0 never matches and means no
    // failure.
    int failOn = 0;
};

TEST_F(PrintTest, ChartPagesPrintAsOneJobWithAPrinterPageEach)
{
    const QString begin = QStringLiteral("begin"), page = QStringLiteral("page"), end = QStringLiteral("end"),
                  abort = QStringLiteral("abort");
    struct Case {
        const char* name;
        int from, to, failOn;
        std::vector<int> printed;
        QStringList log;
    };
    // From 0 to 0 prints every page. "page" is logged between two pages, so three pages give two
    // of them and a single page none. In the failing case page 2 has been started when the error
    // comes, hence "page" before "abort".
    const Case cases[] = {
        {"every page", 0, 0, 0, {1, 2, 3}, {begin, page, page, end}},
        {"a range", 2, 3, 0, {2, 3}, {begin, page, end}},
        {"one page", 3, 3, 0, {3}, {begin, end}},
        {"a failing page", 1, 3, 2, {1, 2}, {begin, page, abort, end}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new chart for each case, but the same printer, whose log must therefore be emptied
        // first.
        PagedChart paged;
        paged.failOn = c.failOn;
        printer->log.clear();
        if (c.failOn)
            EXPECT_THROW(paged.chart.PrintPages(c.from, c.to), EDuzError);
        else
            paged.chart.PrintPages(c.from, c.to);
        EXPECT_EQ(paged.printed, c.printed);
        EXPECT_EQ(printer->log, c.log);
        EXPECT_EQ(paged.chart.Pages().Current(), 2) << "the page shown comes back";
        EXPECT_TRUE(paged.chart.AutoRepaint);
        EXPECT_EQ(printer->title, QStringLiteral("Chart1"));
    }
}

// A print device whose pages are images: what the Qt printer does on paper.
class TImagePrintDevice : public TDuzPrintDevice {
public:
    // With false, BeginDoc returns null, which stands for a job that can't be started.
    explicit TImagePrintDevice(bool startable = true) : startable(startable) {}
    bool Available() const override { return true; }
    // Width and height change places with the orientation, so it has to be set before BeginDoc
    // makes the page.
    int PageWidth() const override { return landscape ? 1400 : 1000; }
    int PageHeight() const override { return landscape ? 1000 : 1400; }
    int LogPixelsX() const override { return 200; }
    int LogPixelsY() const override { return 200; }
    bool Landscape() const override { return landscape; }
    void SetLandscape(bool Value) override { landscape = Value; }
    void SetTitle(const QString& Title) override { title = Title; }
    // Makes a white page in the present orientation and returns a pointer to the member, which the
    // device keeps owning. The image stays after the job, so tests can look at it.
    QPaintDevice* BeginDoc() override
    {
        if (!startable)
            return nullptr;
        page = QImage(PageWidth(), PageHeight(), QImage::Format_RGB32);
        page.fill(Qt::white);
        printing = true;
        return &page;
    }
    void EndDoc() override
    {
        printing = false;
        ++finished;
    }
    // Counted apart from EndDoc, so a test can tell an aborted job from a finished one; both end
    // the printing state.
    void Abort() override
    {
        printing = false;
        ++aborted;
    }
    bool Printing() const override { return printing; }

    bool startable;
    bool landscape = false;
    bool printing = false;
    int finished = 0, aborted = 0;
    QString title;
    QImage page;
};

class DevicePrintTest : public PanelTest {
protected:
    void TearDown() override { SetDuzPrinter(nullptr); }
    // Installs a device through the factory, as the program's start-up does.
    TImagePrintDevice* install(bool startable = true)
    {
        // Drop the present printer first, because the factory is asked only when there is none.
        SetDuzPrinter(nullptr);
        TImagePrintDevice* made = nullptr;
        SetDuzPrintDeviceFactory([&made, startable] {
            // The device's ownership goes to the caller of the factory; the plain pointer is what
            // install returns for looking into it.
            auto d = std::make_unique<TImagePrintDevice>(startable);
            made = d.get();
            return d;
        });
        // This call runs the factory and so fills made. The next line asks twice more and must get
        // the same object both times.
        EXPECT_NE(DuzPrinter(), nullptr);
        EXPECT_EQ(DuzPrinter(), DuzPrinter()) << "made once, on first use";
        return made;
    }
};

TEST_F(DevicePrintTest, ThePanelPrintsOnThePageOfThePrintDevice)
{
    TImagePrintDevice* device = install();
    ASSERT_NE(device, nullptr);
    TBlockPanel panel;
    panel.SetBounds(0, 0, 400, 250);
    panel.SetName(QStringLiteral("Chart1"));
    // The page image was made 1400 x 1000 during the job and keeps that size, although the device
    // has gone back to portrait when the call returns.
    panel.PrintLandscape();
    EXPECT_FALSE(device->landscape) << "orientation restored";
    EXPECT_EQ(device->title, QStringLiteral("Chart1"));
    EXPECT_EQ(device->finished, 1);
    EXPECT_FALSE(DuzPrinter()->Printing());
    EXPECT_EQ(DuzPrinter()->Canvas(), nullptr) << "no page canvas outside a job";
    // The landscape page got the drawing: the block in the middle of the chart area.
    const TRect r = panel.PrintMarginsRect(1400, 1000);
    EXPECT_EQ(device->page.width(), 1400);
    EXPECT_EQ(gdi::FromPixel(device->page.pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)), clRed);
    EXPECT_EQ(gdi::FromPixel(device->page.pixel(5, 5)), clWhite);
}

TEST_F(DevicePrintTest, AJobThatDoesNotStartIsAnErrorNotAnEmptyPage)
{
    TImagePrintDevice* device = install(false);
    TBlockPanel panel;
    // The null page from BeginDoc turns into an exception. The job never ran, so EndDoc must not
    // be called, and the panel's flags are as before.
    EXPECT_THROW(panel.Print(), EDuzError);
    EXPECT_EQ(device->finished, 0);
    EXPECT_TRUE(panel.AutoRepaint);
    EXPECT_FALSE(panel.Printing);
}

TEST_F(DevicePrintTest, ADeviceThatCannotTurnThePageAbortsAJobOfSeveralPages)
{
    TImagePrintDevice* device = install();
    PagedChart paged;
    // This device has no way to begin a new page. The first one is drawn, then the step to the
    // second raises the error, and the job is aborted instead of putting both pages on one sheet.
    EXPECT_THROW(paged.chart.PrintPages(1, 2), EDuzError);
    EXPECT_EQ(paged.printed, std::vector<int>{1});
    EXPECT_EQ(device->aborted, 1);
    EXPECT_EQ(device->finished, 0);
    EXPECT_EQ(paged.chart.Pages().Current(), 2);
}

TEST_F(DevicePrintTest, AFailureOnThePageAbortsTheDevicesJob)
{
    TImagePrintDevice* device = install();
    TBlockPanel panel;
    // The same failure as with the recording printer, now down to the device: it gets Abort alone,
    // with no EndDoc after it.
    panel.OnBeforePrint = [](TCustomDuzPanel*, TCanvas*, const TRect&) { throw EDuzError(QStringLiteral("paper")); };
    EXPECT_THROW(panel.Print(), EDuzError);
    EXPECT_EQ(device->aborted, 1);
    EXPECT_EQ(device->finished, 0);
    EXPECT_FALSE(DuzPrinter()->Printing());
}

// The antialiasing component lives below the panel class: it reaches a panel's canvas
// only through what the engine's own start-up gives it.
TEST_F(PanelTest, AfterTheEngineStartUpTheAntialiasingComponentSwitchesThePanelsCanvas)
{
    // Has to come first: it gives the component the means to reach a panel's canvas.
    RegisterDuzEngine();
    TBlockPanel panel;
    panel.SetBounds(0, 0, 200, 120);
    TDuzGDIPlus gdiPlus;
    // The panel is set while the component is still inactive; activating it is what changes the
    // panel's canvas, and switching it off changes it back.
    gdiPlus.SetDuzPanel(&panel);
    gdiPlus.SetActive(true);
    auto* canvas = dynamic_cast<TGDIPlusCanvas*>(panel.Canvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(gdiPlus.GetCanvas(), canvas);
    gdiPlus.SetActive(false);
    EXPECT_EQ(dynamic_cast<TGDIPlusCanvas*>(panel.Canvas()), nullptr);
}

TEST_F(PanelTest, PrintingWithoutAPrinterIsRefused)
{
    // Takes away the printer, so Print has nothing to begin a job on and must raise an error
    // rather than return quietly.
    SetDuzPrinter(nullptr);
    TBlockPanel panel;
    EXPECT_THROW(panel.Print(), EDuzError);
}

// --- window host ----------------------------------------------------------------------------

TEST_F(PanelTest, HostedPanelPaintsThroughItsControlAndHearsItsEvents)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 120, 90);
    // The host makes the control from the panel's present bounds, which is why they are set
    // before. It has no parent window here.
    TDuzPanelHost host(&panel, nullptr);
    ::TCustomPaintControl* control = host.Control();
    EXPECT_EQ(control->Width(), 120);

    QImage screen(120, 90, QImage::Format_RGB32);
    {
        QPainter p(&screen);
        control->Paint(&p);
    }
    EXPECT_EQ(screen.pixel(panel.ChartXCenter, panel.ChartYCenter) & 0xFFFFFF, 0xFF0000u);

    std::vector<QString> log;
    TListener listener(log, QStringLiteral("l"));
    panel.AddListener(&listener);
    EXPECT_EQ(panel.GetCursorPos(), (TPoint{0, 0})) << "no mouse event yet";
    // The event enters at the control, with the control's own button type, and must reach the
    // panel's listeners and leave its position behind.
    control->OnMouseDown(control, ::mbLeft, 0, 33, 44);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(panel.GetCursorPos(), (TPoint{33, 44}));
    // The mouse moved on without an event over the panel: its position now.
    QCursor::setPos(QCursor::pos() + QPoint(200, -50));
    // The move of the cursor since the last event is added to that event's position: 33 + 200 =
    // 233 and 44 - 50 = -6. The result may lie outside the panel and is not cut to it.
    EXPECT_EQ(panel.GetCursorPos(), (TPoint{233, -6}));

    control->SetBounds(0, 0, 200, 150);  // the peer resized the widget
    EXPECT_EQ(panel.Width(), 200);
    EXPECT_EQ(panel.Height(), 150);
}

// The corners outside a rounded panel show the window it sits on, not the panel colour.
TEST_F(PanelTest, TheCornersOfARoundedPanelTakeTheColourOfItsWindow)
{
    ::TPanel window(nullptr);
    window.SetColor(0x00FF00);  // green
    TBlockPanel panel;
    panel.SetBounds(0, 0, 120, 90);
    panel.SetColor(0xFF0000);  // blue
    TDuzPanelHost host(&panel, &window);
    // Paints onto black, which none of the expected colours is, so an unpainted corner would be
    // noticed. The painter is ended before the pixel is read, and each call uses a new image.
    auto corner = [&] {
        QImage screen(120, 90, QImage::Format_RGB32);
        screen.fill(Qt::black);
        QPainter p(&screen);
        host.Control()->Paint(&p);
        p.end();
        return gdi::FromPixel(screen.pixel(1, 1));
    };
    EXPECT_EQ(corner(), 0xFF0000) << "square: the panel's own colour";
    panel.SetBorderRound(30);
    // Rounding makes the panel take over the window's colour for its corners; going back to 0
    // clears it to clNone again.
    EXPECT_EQ(panel.ParentWindowColor, 0x00FF00);
    EXPECT_EQ(corner(), 0x00FF00);
    panel.SetBorderRound(0);
    EXPECT_EQ(panel.ParentWindowColor, clNone);
    EXPECT_EQ(corner(), 0xFF0000);
}

// The panel is erased in its window's colour: beside a shadow the window shows, and a
// panel that takes its parent's colour is filled with the window's.
TEST_F(PanelTest, ThePanelIsErasedInItsWindowsColour)
{
    ::TPanel window(nullptr);
    window.SetColor(0x00FF00);  // green
    TBlockPanel panel;
    panel.SetBounds(0, 0, 120, 90);
    panel.SetColor(0xFF0000);  // blue
    panel.Shadow()->SetVisible(true);
    // The shadow takes 3 pixels on the right and at the bottom. The point 118, 1 lies in that
    // right strip but above the place where the shadow begins, so the window's green must show.
    panel.Shadow()->SetSize(3);
    panel.Shadow()->SetColor(0x000000);
    TDuzPanelHost host(&panel, &window);
    auto pixel = [&](int x, int y) {
        QImage screen(120, 90, QImage::Format_RGB32);
        screen.fill(Qt::black);
        QPainter p(&screen);
        host.Control()->Paint(&p);
        p.end();
        return gdi::FromPixel(screen.pixel(x, y));
    };
    EXPECT_EQ(pixel(118, 1), 0x00FF00) << "above the shadow's right end";
    EXPECT_EQ(pixel(30, 30), 0xFF0000) << "the panel";
    // From here the panel's own blue no longer counts, and the point inside the panel that was
    // blue turns green. Invalidate makes the next Paint draw instead of copying the buffer.
    panel.SetParentColor(true);
    panel.Invalidate();
    EXPECT_EQ(pixel(30, 30), 0x00FF00);
}

// A panel without colour (clNone) lets what lies behind it show wherever the chart draws
// nothing, on a window or not, also when the picture is shown again from the buffer; given
// a colour again, it is opaque.
TEST_F(PanelTest, APanelWithoutColourShowsWhatLiesBehindIt)
{
    // A colour used nowhere else in the test, so finding it means that the pixel was left alone.
    const QRgb behind = qRgb(40, 80, 120);
    for (const bool onWindow : {true, false}) {
        SCOPED_TRACE(onWindow ? "on a window" : "alone");
        ::TPanel window(nullptr);
        window.SetColor(0x00FF00);  // green
        TBlockPanel panel;
        panel.SetBounds(0, 0, 120, 90);
        TDuzPanelHost host(&panel, onWindow ? &window : nullptr);
        // Returns the whole image after painting over the given ground, so several points of one
        // painting can be compared.
        auto shown = [&] {
            QImage screen(120, 90, QImage::Format_RGB32);
            screen.fill(behind);
            QPainter p(&screen);
            host.Control()->Paint(&p);
            p.end();
            return screen;
        };
        auto seen = [](const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
        panel.SetColor(clNone);
        // The first round draws the chart, the second shows it from the buffer; the buffer has to
        // keep the empty places transparent for the second to pass. Both points lie away from the
        // block in the middle.
        for (int round = 0; round < 2; ++round) {
            const QImage image = shown();
            EXPECT_EQ(seen(image, 8, 8), behind & 0xFFFFFF) << "round " << round;
            EXPECT_EQ(seen(image, 110, 80), behind & 0xFFFFFF) << "round " << round;
            EXPECT_EQ(seen(image, panel.ChartXCenter, panel.ChartYCenter), 0xFF0000u) << "the chart is drawn";
        }
        EXPECT_EQ(panel.paints, 1) << "the second time from the buffer";
        panel.SetColor(0xFF0000);  // blue
        // TColor keeps red in its lowest byte and QRgb blue, so the panel's 0xFF0000 is read as
        // 0x0000FF in the image.
        EXPECT_EQ(seen(shown(), 8, 8), 0x0000FFu);
        // Goes back from opaque to transparent, where the blue of the drawing before must not
        // remain in the buffer.
        panel.SetColor(clNone);
        EXPECT_EQ(seen(shown(), 8, 8), behind & 0xFFFFFF);
    }
}

// A change of the colours the control is shown with draws the chart again.
TEST_F(PanelTest, AChangeOfTheSystemColoursRedrawsThePanel)
{
    TBlockPanel panel;
    panel.SetBounds(0, 0, 120, 90);
    TDuzPanelHost host(&panel, nullptr);
    QImage screen(120, 90, QImage::Format_RGB32);
    QPainter p(&screen);
    host.Control()->Paint(&p);
    // Served from the buffer, so the count stays at 1. This shows that the rise to 2 further down
    // is due to the change of colours and not to the painting itself.
    host.Control()->Paint(&p);
    EXPECT_EQ(panel.paints, 1);
    host.Control()->SysColorChange();
    host.Control()->Paint(&p);
    EXPECT_EQ(panel.paints, 2);
}

TEST_F(PanelTest, HostedPanelHearsDoubleClicksAndTheMouseLeaving)
{
    TBlockPanel panel;
    TDuzPanelHost host(&panel, nullptr);
    ::TCustomPaintControl* control = host.Control();
    int doubleClicks = 0;
    panel.OnDblClick = [&](TObject*) { ++doubleClicks; };
    // Called on the control, so the count proves that the host passes the double click on to the
    // panel's handler.
    control->DblClick();
    EXPECT_EQ(doubleClicks, 1);

    // Leaving restores the cursor, stops panning that keeps inside the bounds and tells
    // the listeners.
    std::vector<QString> log;
    TListener listener(log, QStringLiteral("l"));
    panel.AddListener(&listener);
    // This is the cursor that leaving the panel puts back. It differs from the -3 set next, so the
    // return can be seen on the panel and on its control.
    panel.OriginalCursor = 0;
    panel.SetCursor(-3);
    panel.Panning()->InsideBounds = true;
    // Both flags are needed: Active says that a panning is under way, InsideBounds that it must
    // end when the mouse leaves.
    panel.Panning()->Active = true;
    EXPECT_EQ(control->Cursor(), -3) << "the control shows the panel's cursor";
    control->MouseLeave();
    EXPECT_EQ(panel.Cursor(), 0);
    EXPECT_EQ(control->Cursor(), 0);
    EXPECT_FALSE(panel.Panning()->Active);
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("l:TMouseLeaveEvent")}));
    panel.RemoveListener(&listener);
}

}  // namespace
}  // namespace duz
