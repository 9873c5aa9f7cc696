// The banner, magnify, fader and link tools: their timers step by step, the wheel on the
// loupe, the fade frames and what a click on a link opens.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/LinkCanvas.h"
#include "chart/engine/DuzShape.h"
#include "chart/support/PropertyStream.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/MagnifyTool.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ExtControls.h"

namespace duz::toolstest {
namespace decortest {

using DecorToolsTest = ToolsTest;

// With auto-size off the box stays 100 wide, so every offset here can be worked out by hand. Each
// timer fire moves the text by the default step of 5.
TEST_F(DecorToolsTest, BannerOffsetRunsThroughTwiceTheBoxAndStartsAgain)
{
    auto* banner = AddTool<TBannerTool>();
    banner->SetText(QStringLiteral("News"));
    banner->SetAutoSize(false);
    banner->SetWidth(100);
    EXPECT_EQ(banner->GetXOffset(), 100);
    std::vector<int> offsets;
    // Forty fires take the offset from 100 down to -100, the next one wraps, and one more shows
    // that the run goes on from the start.
    for (int i = 0; i < 42; ++i) {
        ASSERT_TRUE(banner->ScrollTimer()->Fire());
        offsets.push_back(banner->GetXOffset());
    }
    EXPECT_EQ(offsets.front(), 95);
    // Index 39 is the fortieth fire: 100 - 40 * 5 = -100. The limit itself is still a valid
    // position; only the step to -105 would pass it.
    EXPECT_EQ(offsets[39], -100);
    EXPECT_EQ(offsets[40], 100);  // past minus twice the box: back to the start
    EXPECT_EQ(offsets[41], 95);

    // A change of direction restarts the run at the opposite end instead of going on from 95, and
    // the steps are now added.
    banner->SetScrollDirection(sdLeftRight);
    EXPECT_EQ(banner->GetXOffset(), -100);
    banner->ScrollTimer()->Fire();
    EXPECT_EQ(banner->GetXOffset(), -95);
    // Without scrolling the offset is 0, so the text rests in its box whatever position the timer
    // had reached.
    banner->SetScroll(false);
    EXPECT_EQ(banner->GetXOffset(), 0);

    // A step of 0 would leave the text standing still while it is meant to scroll, so the setter
    // raises it to 1.
    banner->SetScrollStep(0);
    EXPECT_EQ(banner->ScrollStep(), 1);
}

// One timer serves both phases. Each fire flips the phase and sets the interval to the length of
// the phase that begins, so 1000 goes with shown and 500 with hidden.
TEST_F(DecorToolsTest, BannerBlinksWithItsTwoDelaysOnlyWhileActive)
{
    auto* banner = AddTool<TBannerTool>();
    banner->SetText(QStringLiteral("Blink"));
    banner->SetBlinkDelayOn(1000);
    banner->SetBlinkDelayOff(500);
    banner->SetBlink(true);
    EXPECT_TRUE(banner->Shown());
    EXPECT_EQ(banner->BlinkTimer()->Interval(), 1000);
    // Fire runs the timer's handler at once, so no real time passes in the test.
    banner->BlinkTimer()->Fire();
    EXPECT_FALSE(banner->Shown());
    EXPECT_EQ(banner->BlinkTimer()->Interval(), 500);
    banner->BlinkTimer()->Fire();
    EXPECT_TRUE(banner->Shown());
    EXPECT_EQ(banner->BlinkTimer()->Interval(), 1000);

    // The banner is switched off in its shown phase on purpose: a blink that still worked would
    // hide it, so Shown staying true proves that the handler did nothing.
    banner->SetActive(false);
    const int position = banner->Position();
    banner->BlinkTimer()->Fire();
    banner->ScrollTimer()->Fire();
    EXPECT_TRUE(banner->Shown());
    EXPECT_EQ(banner->Position(), position);
    EXPECT_TRUE(banner->BlinkTimer()->Enabled());  // the timers keep running
}

// Dark pixels are counted in the same area three times: without the banner, with it shown, and
// with it in its hidden phase. The last count must equal the first exactly, so neither text nor
// box may leave a trace.
TEST_F(DecorToolsTest, BannerHiddenPhaseDrawsNothing)
{
    PlainWhiteChart();
    // The counted area, x 30 to 249 and y 30 to 89, surrounds the banner's corner at 40, 40. A
    // pixel counts as dark when its grey value is below 100.
    auto dark = [](const QImage& I) {
        int n = 0;
        for (int y = 30; y < 90; ++y)
            for (int x = 30; x < 250; ++x)
                n += qGray(I.pixel(x, y)) < 100;
        return n;
    };
    // Counted before the tool is added, since the chart may have dark pixels of its own in this
    // area.
    const int without = dark(Paint());
    auto* banner = AddTool<TBannerTool>();
    // A scrolling banner starts a full box width to the side; with scrolling off the text lies at
    // offset 0, where the count can find it.
    banner->SetScroll(false);
    banner->SetText(QStringLiteral("TICKER TEXT"));
    banner->Shape()->Font()->SetSize(16);
    banner->SetLeft(40);
    banner->SetTop(40);
    const QImage shown = Paint();
    SaveShot(shown, "banner_tool");
    EXPECT_GT(dark(shown), without + 20);
    banner->SetBlink(true);
    // Blinking begins in the shown phase, so a single fire reaches the hidden one.
    banner->BlinkTimer()->Fire();
    EXPECT_EQ(dark(Paint()), without);
}

TEST_F(DecorToolsTest, MagnifyWheelStepsAreClampedAndCanBeOff)
{
    PlainWhiteChart();
    auto* loupe = AddTool<TMagnifyTool>();
    // The bounds match the position and size set below: 100 + 80 = 180 and 100 + 60 = 160. The
    // wheel events at 120, 120 therefore fall inside the loupe.
    loupe->Shape()->ShapeBounds = {100, 100, 180, 160};
    loupe->Shape()->SetCustomPosition(true);
    loupe->SetLeft(100);
    loupe->SetTop(100);
    loupe->SetAutoSize(false);
    loupe->SetWidth(80);
    loupe->SetHeight(60);
    Paint();
    struct Row {
        double start;
        int wheelZoom, delta;
        double expected;
    };
    // A positive delta adds the size of the step to the percentage and a negative one subtracts
    // it. 98 + 5 = 103 is cut to 100, and 3 - 5 = -2 is raised to 0.001, so the percentage stays
    // above zero.
    const Row rows[] = {
        {98, 5, 120, 100},   // away from the user, capped at 100
        {50, 5, -120, 45},   // towards the user
        {50, -5, -120, 45},  // the step's sign does not matter
        {3, 5, -120, 0.001},
        {50, 0, 120, 50},    // wheel zoom off
    };
    for (const Row& r : rows) {
        // The start value is set again for each row, so no row depends on the result of the one
        // before.
        loupe->SetPercent(r.start);
        loupe->SetWheelZoom(r.wheelZoom);
        bool handled = false;
        chart->MouseWheel(0, r.delta, 120, 120, handled);
        EXPECT_DOUBLE_EQ(loupe->Percent(), r.expected) << r.start << " " << r.wheelZoom;
    }
    // Outside the box the wheel leaves the loupe alone.
    loupe->SetWheelZoom(5);
    loupe->SetPercent(50);
    bool handled = false;
    chart->MouseWheel(0, 120, 10, 10, handled);
    EXPECT_EQ(loupe->Percent(), 50);
}

TEST_F(DecorToolsTest, MagnifyFollowsTheMouseAndDrawsARoundLoupe)
{
    PlainWhiteChart();
    AddLine({1, 5, 2, 8, 3, 9, 4});
    auto* loupe = AddTool<TMagnifyTool>();
    loupe->SetAutoSize(false);
    loupe->SetWidth(80);
    loupe->SetHeight(60);
    loupe->SetFollowMouse(true);
    loupe->SetCircled(true);
    loupe->Pen()->SetColor(0x0000FF);
    Paint();
    // The loupe is centred on the mouse: left is 200 - 80 / 2 = 160 and top is 150 - 60 / 2 = 120.
    Move(200, 150);
    EXPECT_EQ(loupe->Left(), 160);
    EXPECT_EQ(loupe->Top(), 120);
    const QImage shown = Paint();
    SaveShot(shown, "magnify_tool");
    // The red outline is an ellipse 80 wide and 60 high: on the box's side middles, not its corners.
    EXPECT_EQ(Pixel(shown, 160, 150) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Pixel(shown, 200, 120) & 0xFFFFFF, 0x0000FFu);
    EXPECT_NE(Pixel(shown, 161, 121) & 0xFFFFFF, 0x0000FFu);
}

// A loupe with no width has nothing to enlarge, but its outline is drawn all the same.
TEST_F(DecorToolsTest, AnEmptyLoupeStillDrawsItsOutline)
{
    PlainWhiteChart();
    auto* loupe = AddTool<TMagnifyTool>();
    loupe->SetAutoSize(false);
    loupe->SetLeft(100);
    loupe->SetTop(100);
    loupe->SetWidth(0);
    loupe->SetHeight(60);
    loupe->Pen()->SetColor(0x0000FF);
    // With no width the outline shrinks to a vertical line at the box's left edge. A pen 3 wide
    // makes it easy to hit, and the pixel read below is halfway down the height of 60.
    loupe->Pen()->SetWidth(3);
    const QImage shown = Paint();
    const TRect r = loupe->Bounds();
    // If the bounds had been widened on the way, the pixel check would no longer be about an empty
    // loupe, so the test ends here.
    ASSERT_EQ(r.Right, r.Left);
    EXPECT_EQ(Pixel(shown, r.Left, r.Top + 30) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(DecorToolsTest, ABoxOfFixedSizeKeepsItThroughPaintsWhateverItsText)
{
    // A tool added in the editor is named, and an annotation shows its name as its text:
    // the loupe and the plain box both carry a text they never draw or size from.
    PlainWhiteChart();
    auto* loupe = AddTool<TMagnifyTool>();
    auto* box = AddTool<TRectangleTool>();
    auto* note = AddTool<TAnnotationTool>();
    // The casts give all three pointers one type, which the braced list needs before the loop can
    // deduce its element type.
    for (TAnnotationTool* t : {static_cast<TAnnotationTool*>(loupe), static_cast<TAnnotationTool*>(box), note}) {
        t->SetText(QStringLiteral("ChartTool1\nsecond line"));
        t->SetWidth(70);
        t->SetHeight(60);
        // SetAutoSize has not been called on these tools, so a box whose width and height were set
        // must already count as one of fixed size.
        ASSERT_FALSE(t->AutoSize());
    }
    // Several paints with a mouse move after each would also reveal a size that drifts a little
    // every time, not only one that is replaced at the first paint.
    for (int paint = 0; paint < 3; ++paint) {
        Paint();
        Move(300, 200);
    }
    for (TAnnotationTool* t : {static_cast<TAnnotationTool*>(loupe), static_cast<TAnnotationTool*>(box), note}) {
        EXPECT_EQ(t->Width(), 70) << t->ClassInfo().Name;
        EXPECT_EQ(t->Height(), 60) << t->ClassInfo().Name;
        const TRect r = t->Bounds();
        EXPECT_EQ(r.Bottom - r.Top, 60) << t->ClassInfo().Name;
    }
    // An auto-sized annotation still follows its text.
    note->SetAutoSize(true);
    note->SetText(QStringLiteral("a"));
    Paint();
    const int shortText = note->Width();
    note->SetText(QStringLiteral("a much longer text than that"));
    Paint();
    EXPECT_GT(note->Width(), shortText + 50);
}

// The first frame is at 0 percent and each later one adds the speed until 100 is reached. Speed 3
// needs 34 steps (33 * 3 = 99 is not enough), so 35 frames; speed 100 needs one step, so 2 frames.
TEST_F(DecorToolsTest, FaderFrameCountFollowsTheSpeed)
{
    PlainWhiteChart();
    // The fader works on the chart's last picture, so the chart must have been painted before
    // Start, or the fade would end after one fire.
    Paint();
    auto* fader = AddTool<TFaderTool>();
    int stops = 0;
    fader->OnStop = [&stops](TObject*) { ++stops; };
    for (auto [speed, frames] : {std::pair{3.0, 35}, std::pair{100.0, 2}}) {
        fader->SetSpeed(speed);
        fader->Start();
        int count = 0;
        // Fire returns false once the timer is disabled. The last frame disables it, so the loop
        // ends by itself and counts just the frames.
        while (fader->Timer()->Fire())
            ++count;
        EXPECT_EQ(count, frames) << speed;
    }
    EXPECT_EQ(stops, 2);
}

// A chart with no picture yet has nothing to fade: the fade ends at once and says so, so
// that the editor's buttons come back.
TEST_F(DecorToolsTest, FaderWithNothingDrawnStopsAtOnce)
{
    auto* fader = AddTool<TFaderTool>();
    int stops = 0;
    fader->OnStop = [&stops](TObject*) { ++stops; };
    fader->Start();
    // The timer is running after Start, so this fire still counts. Its handler finds no picture,
    // disables the timer and calls OnStop.
    EXPECT_TRUE(fader->Timer()->Fire());
    EXPECT_EQ(fader->FadeBitmap(), nullptr) << "nothing was drawn";
    EXPECT_FALSE(fader->Timer()->Fire()) << "no further frame";
    EXPECT_FALSE(fader->Timer()->Enabled());
    EXPECT_EQ(stops, 1);
}

TEST_F(DecorToolsTest, FaderFirstFrameIsTheColourThenTheChart)
{
    PlainWhiteChart();
    Paint();
    auto* fader = AddTool<TFaderTool>();
    fader->SetColor(0x00FF00);
    fader->SetParentColor(true);  // no parent control: the tool's colour
    EXPECT_EQ(fader->FadeColor(), TColor(0x00FF00));
    // At speed 50 the fade has three frames, at 0, 50 and 100 percent, and the three fires below
    // produce them one by one.
    fader->SetSpeed(50);
    fader->SetInitialDelay(250);
    fader->Start();
    fader->Timer()->Fire();
    EXPECT_EQ(gdi::FromPixel(fader->FadeBitmap()->Image().pixel(5, 5)) & 0xFFFFFF, 0x00FF00u);
    // The initial delay becomes the interval only after the first frame, so it holds the plain
    // colour on screen. The second frame sets the interval to 1 and the rest follow quickly.
    EXPECT_EQ(fader->Timer()->Interval(), 250);  // the first frame stays
    fader->Timer()->Fire();
    EXPECT_EQ(fader->Timer()->Interval(), 1);
    fader->Timer()->Fire();
    EXPECT_EQ(gdi::FromPixel(fader->FadeBitmap()->Image().pixel(5, 5)) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_FALSE(fader->Timer()->Enabled());
}

// The fade is seen in the window: each frame is what the window shows next, without the
// chart being drawn again; after a fade-out the colour stays until the chart repaints.
TEST_F(DecorToolsTest, FaderFramesAreWhatTheWindowShows)
{
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "antialiasing canvas" : "plain canvas");
        if (smooth)
            chart->SetInternalCanvas(new TGDIPlusCanvas);
        else
            PlainCanvas();
        chart->SetColor(0xFFFFFF);
        chart->BackWall()->SetColor(0xFFFFFF);
        // This paint also gives the fader the picture it starts from.
        EXPECT_EQ(Pixel(Paint(), 5, 5) & 0xFFFFFF, 0xFFFFFFu);
        auto* fader = AddTool<TFaderTool>();
        fader->SetColor(0x00FF00);
        // Fading out runs the other way, from the chart to the colour. At speed 100 there are only
        // these two frames, so each fire lands on an end of the fade.
        fader->SetStyle(fsFadeOut);
        fader->SetSpeed(100);
        fader->Start();
        fader->Timer()->Fire();
        EXPECT_EQ(Pixel(Paint(), 5, 5) & 0xFFFFFF, 0xFFFFFFu) << "fading out starts from the chart";
        fader->Timer()->Fire();
        EXPECT_EQ(Pixel(Paint(), 5, 5) & 0xFFFFFF, 0x00FF00u) << "and ends in the colour";
        // Without this the next Paint would show the last frame again, because painting alone does
        // not redraw a chart that is still valid.
        chart->Invalidate();
        EXPECT_EQ(Pixel(Paint(), 5, 5) & 0xFFFFFF, 0xFFFFFFu) << "until the chart repaints";
        // The tool is removed so that the second round has only its own fader on the chart.
        delete fader;
    }
}

// The fade colour is painted as the colour seen: a system colour (a form's face, the
// default of every control, or one chosen for the tool) is the colour it stands for.
TEST_F(DecorToolsTest, FaderFillsWithTheRealColourOfASystemColour)
{
    PlainWhiteChart();
    Paint();
    ::TForm form;
    // The form becomes the parent of the chart's control, which gives ParentColor a colour to
    // take; without a parent the tool's own colour is used.
    host->Control()->SetParent(&form);
    auto* fader = AddTool<TFaderTool>();
    fader->SetSpeed(100);
    // The rows cover a system colour from the form, a plain colour from the form, and a system
    // colour of the tool. The colour that must be ignored differs each time, so taking the wrong
    // one shows.
    const struct {
        bool parentColor;
        TColor formColor, toolColor;
    } rows[] = {
        {true, clBtnFace, 0x00FF00},
        {true, 0x3366CC, 0x00FF00},
        {false, 0x3366CC, clWindow},
    };
    for (const auto& r : rows) {
        form.SetColor(r.formColor);
        fader->SetParentColor(r.parentColor);
        fader->SetColor(r.toolColor);
        fader->Start();
        fader->Timer()->Fire();
        const TColor expected = ColorToRGB(r.parentColor ? r.formColor : r.toolColor);
        EXPECT_EQ(gdi::FromPixel(fader->FadeBitmap()->Image().pixel(5, 5)) & 0xFFFFFF, unsigned(expected) & 0xFFFFFF)
            << std::hex << r.formColor << ' ' << r.toolColor;
        // The fade is run to its end so that the next row starts with a stopped timer.
        while (fader->Timer()->Fire()) {
        }
    }
    // The form is a local and is destroyed before the fixture's host, so the control has to leave
    // it first.
    host->Control()->SetParent(nullptr);
}

TEST_F(DecorToolsTest, LinkOpensItsAddressOrAWebLikeText)
{
    struct Row {
        const char* url;
        const char* text;
        const char* opened;  // nullptr: nothing opens
    };
    // A URL wins over the text and loses its outer blanks. With no URL the text is opened if it
    // begins like a web address, in upper or lower case; a bare example.com does not qualify.
    const Row rows[] = {
        {"  https://example.org/a  ", "Click", "https://example.org/a"},
        {"", "  www.example.org ", "example.org"},
        {"", "HTTP://example.net", "example.net"},
        {"", "example.com", nullptr},
    };
    for (const Row& r : rows) {
        // The link is destroyed at the end of each row, so the links of earlier rows do not lie
        // under the same click.
        auto link = std::make_unique<TLinkTool>(chart.get());
        link->SetParentChart(chart.get());
        link->SetText(QString::fromLatin1(r.text));
        link->SetURL(QString::fromLatin1(r.url));
        link->SetLeft(20);
        link->SetTop(20);
        Paint();
        // A new recorder for each row starts with an empty list, so the calls counted below belong
        // to this click alone.
        Shell::ShellRecorder shell;
        const TRect b = link->Bounds();
        // The click sets this flag and nothing here clears it again, so it is reset before each
        // row. It must be set even for a text that opens nothing.
        chart->CancelMouse = false;
        link->ChartMouseEvent(cmeDown, dmbLeft, 0, b.Left + 3, b.Top + 3);
        EXPECT_TRUE(chart->CancelMouse) << r.text;
        if (!r.opened) {
            EXPECT_TRUE(shell.calls.empty()) << r.text;
            continue;
        }
        ASSERT_EQ(shell.calls.size(), 1u) << r.text;
        EXPECT_EQ(shell.calls[0].kind, Shell::ShellCall::OpenUrl);
        EXPECT_TRUE(shell.calls[0].program.contains(QLatin1String(r.opened))) << shell.calls[0].program.toStdString();
    }
}

TEST_F(DecorToolsTest, LinkTextHintAndLook)
{
    auto* link = AddTool<TLinkTool>();
    EXPECT_EQ(link->Cursor(), -21);
    EXPECT_EQ(link->Shape()->Font()->Color(), TColor(0x800000));
    // The text is still empty here, so it takes over the address.
    link->SetURL(QStringLiteral("https://example.org"));
    EXPECT_EQ(link->Text(), QStringLiteral("https://example.org"));
    link->SetURL(QStringLiteral("https://other.org"));
    EXPECT_EQ(link->Text(), QStringLiteral("https://example.org"));  // a text once set stays

    link->SetHint(QStringLiteral("Go there"));
    link->SetLeft(20);
    link->SetTop(20);
    chart->SetHint(QStringLiteral("chart hint"));
    Paint();
    const TRect b = link->Bounds();
    // Entering the link's box puts its hint on the chart; leaving it must bring back the chart's
    // own hint, which is why that one was set beforehand.
    Move(b.Left + 3, b.Top + 3);
    EXPECT_EQ(chart->Hint(), QStringLiteral("Go there"));
    Move(350, 250);
    EXPECT_EQ(chart->Hint(), QStringLiteral("chart hint"));

    TLinkTool copy;
    charttest::ReadInto(&copy, charttest::PropertiesOf(link));
    EXPECT_EQ(copy.URL(), QStringLiteral("https://other.org"));
    EXPECT_EQ(copy.Hint(), QStringLiteral("Go there"));
    EXPECT_EQ(copy.Description(), DuzMsg_LinkTool);
}

// A canvas that places links itself gets the link instead of the drawn text, with the
// link's font; a plain canvas draws the annotation.
struct LinkRecorder : TDuzCanvas3D, IDuzLinkCanvas {
    struct Link {
        int left, top;
        QString hint, url, text;
        TColor fontColor;
    };
    std::vector<Link> links;
    void AddLink(int Left, int Top, const QString& Hint, const QString& URL, const QString& Text) override
    {
        // The font colour is read at the moment of the call, so it is right only if the tool has
        // given the canvas its font before calling AddLink.
        links.push_back({Left, Top, Hint, URL, Text, Font()->Color()});
    }
};

TEST_F(DecorToolsTest, LinkGoesToACanvasThatPlacesLinks)
{
    auto* link = AddTool<TLinkTool>();
    link->SetText(QStringLiteral("Example"));
    link->SetURL(QStringLiteral("https://example.org"));
    link->SetHint(QStringLiteral("Go"));
    link->SetLeft(20);
    link->SetTop(30);
    auto* recorder = new LinkRecorder;
    chart->SetInternalCanvas(recorder);
    Paint();
    ASSERT_EQ(recorder->links.size(), 1u);
    const LinkRecorder::Link& got = recorder->links[0];
    const TRect box = link->Bounds();
    EXPECT_EQ(got.left, box.Left);
    EXPECT_EQ(got.top, box.Top);
    EXPECT_EQ(got.hint, QStringLiteral("Go"));
    EXPECT_EQ(got.url, QStringLiteral("https://example.org"));
    EXPECT_EQ(got.text, QStringLiteral("Example"));
    EXPECT_EQ(got.fontColor, TColor(0x800000)) << "the canvas has the link's font";
}

// Each tool gets values that differ from a new tool's, so a property missing from the stream shows
// up as a default in the copy.
TEST_F(DecorToolsTest, SettingsSurviveTheStream)
{
    TBannerTool banner;
    banner.SetScrollDirection(sdLeftRight);
    banner.SetScrollStep(7);
    banner.SetScrollDelay(80);
    banner.SetBlink(true);
    TBannerTool bannerCopy;
    charttest::ReadInto(&bannerCopy, charttest::PropertiesOf(&banner));
    EXPECT_EQ(bannerCopy.ScrollDirection(), sdLeftRight);
    EXPECT_EQ(bannerCopy.ScrollStep(), 7);
    EXPECT_EQ(bannerCopy.ScrollDelay(), 80);
    EXPECT_TRUE(bannerCopy.Blink());

    TMagnifyTool loupe;
    loupe.SetCircled(true);
    loupe.SetPercent(33);
    // The wheel ignores the sign of this step, but the stream must still keep it.
    loupe.SetWheelZoom(-3);
    TMagnifyTool loupeCopy;
    charttest::ReadInto(&loupeCopy, charttest::PropertiesOf(&loupe));
    EXPECT_TRUE(loupeCopy.Circled());
    EXPECT_EQ(loupeCopy.Percent(), 33);
    EXPECT_EQ(loupeCopy.WheelZoom(), -3);

    TFaderTool fader;
    fader.SetStyle(fsFadeOut);
    fader.SetSpeed(2.5);
    fader.SetColor(0x123456);
    TFaderTool faderCopy;
    // Assign is the direct way to copy a tool, without the stream; the style is checked through
    // it, the speed and colour through the stream below.
    faderCopy.Assign(&fader);
    EXPECT_EQ(faderCopy.Style(), fsFadeOut);
    TFaderTool faderRead;
    charttest::ReadInto(&faderRead, charttest::PropertiesOf(&fader));
    EXPECT_EQ(faderRead.Speed(), 2.5);
    EXPECT_EQ(faderRead.Color(), TColor(0x123456));
    EXPECT_EQ(faderRead.GetEditorClass(), QStringLiteral("TFaderEditor"));
}

}  // namespace decortest
}  // namespace duz::toolstest
