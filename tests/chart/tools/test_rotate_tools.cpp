// Rotating with the mouse and the full-screen window.
#include "ToolsFixture.h"

#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/tools/ChartThemes.h"
#include "platform/ui/ExtControls.h"

namespace duz::toolstest {

TEST(RotateAnglesTest, RotationAndElevationRules)
{
    struct Case {
        bool full;
        double change, angle, rotation, elevation;
    } cases[] = {
        {false, 0, 300, 300, 300},   {false, 30, 345, 15, 360},  {false, -30, 10, 340, 270},
        {true, -30, 10, 0, 0},       {false, 10, 350, 360, 360}, {false, -100, 330, 230, 270},
        {true, 50, 340, 30, 360},
    };
    for (const Case& c : cases) {
        // Rotation past 360 wraps round: 345 + 30 gives 15, while exactly 360 stays 360. Below 0
        // it wraps to 340 for 10 - 30, but with full rotation it stops at 0.
        EXPECT_DOUBLE_EQ(TRotateTool::RotationChange(c.full, c.change, c.angle), c.rotation)
            << c.full << " " << c.change << " " << c.angle;
        // Elevation is limited and does not wrap: to 270 … 360 normally, to 0 … 360 with full
        // rotation. So 10 - 30 ends at 270 or at 0, and 345 + 30 ends at 360.
        EXPECT_DOUBLE_EQ(TRotateTool::ElevationChange(c.full, c.change, c.angle), c.elevation)
            << c.full << " " << c.change << " " << c.angle;
    }
    EXPECT_DOUBLE_EQ(TRotateTool::CorrectAngle(370), 10);
    EXPECT_DOUBLE_EQ(TRotateTool::CorrectAngle(-10), 350);
}

class RotateTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        AddLine({1, 5, 2});
        chart->SetView3D(true);
        tool = AddTool<TRotateTool>();
        // The drags below are measured in the chart's rectangle and size, so the layout has to
        // exist before a test reads them.
        Paint();
    }
    // A drag across the whole chart width (or height).
    void DragAcross(bool Horizontal, int Sign = 1)
    {
        const TRect R = chart->ChartRect;
        const int x0 = R.Left, y0 = (R.Top + R.Bottom) / 2;
        Down(x0, y0);
        if (Horizontal)
            Move(x0 + Sign * chart->ChartWidth, y0);
        else
            Move(x0, y0 + Sign * chart->ChartHeight);
        // The release goes back to the start point without a move. The turn comes from the Move
        // alone, so the release must not undo it.
        Up(x0, y0);
    }
    TRotateTool* tool = nullptr;
};

// The turn grows evenly with the speed, 45 + 0.9 * speed degrees for one chart width. Each case
// starts again from 100, so the largest result is 235 and no wrap past 360 disturbs the
// comparison.
TEST_F(RotateTest, SpeedScalesTheTurnOfAFullWidthDrag)
{
    struct Case {
        int speed;
        double degrees;
    } cases[] = {{50, 90}, {100, 135}, {0, 45}};
    for (const Case& c : cases) {
        tool->Speed = c.speed;
        chart->View3DOptions()->SetRotationFloat(100);
        DragAcross(true);
        EXPECT_NEAR(chart->View3DOptions()->RotationFloat(), 100 + c.degrees, 1e-9) << c.speed;
    }
}

// Dragging down lowers the elevation and dragging up raises it. Each direction is dragged twice,
// so the last drag starts at the limit and must leave the angle there.
TEST_F(RotateTest, ElevationStaysWithinTheQuarterWithoutFullRotation)
{
    chart->View3DOptions()->SetElevationFloat(300);
    DragAcross(false, 1);  // downwards
    DragAcross(false, 1);
    EXPECT_DOUBLE_EQ(chart->View3DOptions()->ElevationFloat(), 270);
    DragAcross(false, -1);
    DragAcross(false, -1);
    EXPECT_DOUBLE_EQ(chart->View3DOptions()->ElevationFloat(), 360);
}

TEST_F(RotateTest, ElevationStyleIgnoresHorizontalDrags)
{
    tool->Style = rsElevation;
    const double rotation = chart->View3DOptions()->RotationFloat();
    DragAcross(true);
    EXPECT_DOUBLE_EQ(chart->View3DOptions()->RotationFloat(), rotation);
}

TEST_F(RotateTest, AnEmptyChartRectangleSkipsTheStep)
{
    // A step is a share of the chart's width, so a width of 0 would mean dividing by zero. The
    // move has to be skipped as a whole: no event, no turn, and a StepX that is still finite.
    chart->ChartWidth = 0;
    const double rotation = chart->View3DOptions()->RotationFloat();
    int rotates = 0;
    tool->OnRotate = [&](TObject*) { ++rotates; };
    Down(10, 10);
    Move(60, 10);
    Up(60, 10);
    EXPECT_EQ(rotates, 0);
    EXPECT_DOUBLE_EQ(chart->View3DOptions()->RotationFloat(), rotation);
    EXPECT_TRUE(std::isfinite(tool->StepX()));
}

// Releasing during a turn leaves a timer running that goes on turning by StepX. The drawing stages
// shrink that step and the timer ticks apply it, so the test drives the two separately.
TEST_F(RotateTest, InertiaDecaysOncePerDrawingStage)
{
    tool->Inertia = 90;
    const TRect R = chart->ChartRect;
    Down(R.Left, R.Top + 10);
    Move(R.Left + chart->ChartWidth / 9, R.Top + 10);  // a 10 degree step
    Up(R.Left + chart->ChartWidth / 9, R.Top + 10);
    const double step = tool->StepX();
    ASSERT_NE(tool->Timer(), nullptr);
    EXPECT_EQ(tool->Timer()->Interval(), 1);
    EXPECT_TRUE(tool->Timer()->Enabled());
    tool->ChartEvent(cteBeforeDraw);
    EXPECT_NEAR(tool->StepX(), step * 0.99, 1e-12);  // (100 - 90) tenths of a percent
    const double rotation = chart->View3DOptions()->RotationFloat();
    EXPECT_TRUE(tool->Timer()->Fire());
    // StepX is read after the tick, so this also relies on the tick applying the step without
    // shrinking it.
    EXPECT_NEAR(chart->View3DOptions()->RotationFloat(), TRotateTool::RotationChange(false, tool->StepX(), rotation),
                1e-9);
    // At a factor of 0.99 a step of about 10 degrees needs some 690 stages to fall to 0.01. One
    // more stage after that must find the timer switched off.
    while (std::abs(tool->StepX()) > 0.01)
        tool->ChartEvent(cteAfterDraw);
    tool->ChartEvent(cteAfterDraw);
    EXPECT_FALSE(tool->Timer()->Enabled());
}

TEST_F(RotateTest, OutlineCubeTakesTheNewAnglesWithoutARepaint)
{
    tool->Pen()->SetVisible(true);
    const TRect R = chart->ChartRect;
    const QImage before = Paint();
    int paints = 0;
    // Hooked up after the first paint, so it counts full paints during the drag and the release,
    // and there must be none: the outline is put straight on the screen bitmap.
    chart->OnAfterDraw = [&](TObject*) { ++paints; };
    Down(R.Left, R.Top + 10);
    Move(R.Left + chart->ChartWidth / 3, R.Top + 10);  // 30 degrees further
    EXPECT_FALSE(chart->AutoRepaint);
    // A deep copy taken while the button is still down, so that what the release does to the
    // bitmap cannot change it.
    const QImage screen = chart->ScreenBitmap()->Image().copy();
    // The canvas projects with the turned view: the cube's front corner lies there.
    auto* canvas = dynamic_cast<TDuzCanvas3D*>(chart->Canvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_NEAR(canvas->s2, std::sin(-chart->View3DOptions()->RotationFloat() * DuzPiStep), 1e-12);
    const TPoint corner = canvas->Calculate3DPosition(R.Left, R.Top, 0);
    Up(R.Left + chart->ChartWidth / 3, R.Top + 10);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(chart->AutoRepaint);
    int changed = 0;
    // The projected corner is rounded to whole pixels, so the search covers its neighbours too,
    // and a single changed pixel is enough.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            changed += screen.pixel(corner.X + dx, corner.Y + dy) != before.pixel(corner.X + dx, corner.Y + dy);
    EXPECT_GT(changed, 0);
}

TEST_F(RotateTest, ReleaseWithoutInertiaStopsAtOnce)
{
    DragAcross(true);
    // Both states are accepted: a timer that was not created and one that is switched off. The two
    // paints below run the drawing stages, which must not turn the chart further.
    EXPECT_TRUE(tool->Timer() == nullptr || !tool->Timer()->Enabled());
    const double rotation = chart->View3DOptions()->RotationFloat();
    Paint();
    Paint();
    EXPECT_DOUBLE_EQ(chart->View3DOptions()->RotationFloat(), rotation);
}

// In outline mode the automatic repaint is put back only by a drag that had switched it
// off: a press and release without a move leaves the chart's own setting.
TEST_F(RotateTest, OutlineClickWithoutAMoveKeepsTheAutomaticRepaint)
{
    tool->Pen()->SetVisible(true);
    chart->AutoRepaint = false;
    const TRect R = chart->ChartRect;
    Down(R.Left, R.Top + 10);
    Up(R.Left, R.Top + 10);
    EXPECT_FALSE(chart->AutoRepaint);
}

// --- full screen ------------------------------------------------------------------------------

TEST_F(ToolsTest, FullScreenEscapeRestoresParentBoundsAndAlignment)
{
    auto* form = new ::TForm();
    form->SetBounds(0, 0, 640, 480);
    ::TCustomPaintControl* control = host->Control();
    control->SetParent(form);
    control->SetBounds(20, 30, 400, 300);
    control->SetAlign(::alClient);
    // Read after the alignment is set, because aligning may move the control away from the bounds
    // given above. These are the bounds that leaving full screen has to bring back.
    const ::TRect bounds = control->BoundsRect();
    Screen->SetDesktopRect(::Rect(0, 0, 1600, 900));

    auto* tool = AddTool<TFullScreenTool>();
    EXPECT_FALSE(tool->Active());
    int resets = 0;
    tool->OnReset = [&](TObject*) { ++resets; };
    tool->SetActive(true);
    ::TForm* full = tool->FullScreenForm();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(control->Parent(), full);
    // The window names its tool, which finds it by that tag to leave it.
    EXPECT_EQ(full->Tag(), reinterpret_cast<std::intptr_t>(tool));
    EXPECT_EQ(full->BorderStyle(), ::bsNone);
    EXPECT_TRUE(full->KeyPreview());
    EXPECT_EQ(control->Align(), ::alNone);
    EXPECT_EQ(chart->Width(), 1600);
    EXPECT_EQ(chart->Height(), 900);

    // Escape in the full-screen window, as the control receives it.
    control->KeyUp(VK_ESCAPE, 0);
    EXPECT_FALSE(tool->Active());
    EXPECT_EQ(tool->FullScreenForm(), nullptr);
    EXPECT_EQ(control->Parent(), form);
    EXPECT_EQ(control->Align(), ::alClient);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(control->BoundsRect(), bounds);
    EXPECT_EQ(chart->Width(), bounds.Width());
    Application->ProcessMessages();

    // The control comes from host and not from this form, so it is taken out before the form is
    // deleted.
    control->SetParent(nullptr);
    delete form;
}

// A chart with a theme hands a new tool the theme's Active, so the full-screen tool can be
// active before anything showed it: activating it must still show the window, and only one.
TEST_F(ToolsTest, FullScreenAlreadyActiveStillEnters)
{
    auto* form = new ::TForm();
    form->SetBounds(0, 0, 640, 480);
    ::TCustomPaintControl* control = host->Control();
    control->SetParent(form);
    control->SetBounds(20, 30, 400, 300);
    Screen->SetDesktopRect(::Rect(0, 0, 1600, 900));
    ApplyChartTheme(&TOperaTheme::StaticClassInfo(), chart.get(), -1);

    auto* tool = AddTool<TFullScreenTool>();
    ASSERT_FALSE(tool->Active()) << "a theme without a tool of its class leaves it off, as made";
    // Marked active by Assign (a copied tool's Active), still without its window.
    const TDuzCustomTool active(nullptr);
    tool->Assign(&active);
    ASSERT_TRUE(tool->Active());
    ASSERT_EQ(tool->FullScreenForm(), nullptr);
    // The flag is already true here, so a setter that returned early on an unchanged value would
    // leave the chart without its window. Entering has to depend on whether the window exists.
    tool->SetActive(true);
    ::TForm* full = tool->FullScreenForm();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(control->Parent(), full);
    tool->SetActive(true);
    EXPECT_EQ(tool->FullScreenForm(), full) << "a second activation keeps the one window";

    tool->SetActive(false);
    EXPECT_EQ(tool->FullScreenForm(), nullptr);
    EXPECT_EQ(control->Parent(), form) << "the chart goes back to its own window";
    // Switching off again, with no window left, must not move the chart a second time.
    tool->SetActive(false);
    EXPECT_EQ(control->Parent(), form);
    Application->ProcessMessages();

    control->SetParent(nullptr);
    delete form;
}

TEST_F(ToolsTest, FullScreenNotInDesignMode)
{
    auto* tool = AddTool<TFullScreenTool>();
    // Set before activating, because SetActive is where the window would be created.
    tool->SetDesigning(true);
    tool->SetActive(true);
    EXPECT_EQ(tool->FullScreenForm(), nullptr);
}

}  // namespace duz::toolstest
