// The chart command bar against real charts: drags in every mode, pie exploding, the
// buttons' state and the label.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/editors/shell/ButtonPicture.h"
#include "chart/editors/shell/DuzCommander.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Draw3D.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/ui/StdControls.h"

#include <QImage>

#include <memory>

namespace commandertest {
using namespace duz;
using editortest::EditorsFixture;

class Commander : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        chart_ = std::make_unique<TChart>();
        chart_->SetBounds(0, 0, 400, 300);
        bar_ = std::make_unique<TDuzCommander>();
    }
    void TearDown() override
    {
        bar_.reset();
        chart_.reset();
        EditorsFixture::TearDown();
    }
    void BarChart()
    {
        auto* s = new TBarSeries(chart_.get());
        s->SetParentChart(chart_.get());
        for (double v : {3.0, 5.0, 2.0, 7.0})
            s->Add(v);
        Layout();
        bar_->SetPanel(chart_.get());
    }
    // One drawing, so that the chart knows its rectangle and the pie its circle.
    void Layout() { std::unique_ptr<TBitmap>(chart_->DuzCreateBitmap(0xFFFFFF, chart_->GetRectangle())); }
    void Drag(TDuzMouseButton Button, TDuzShiftState Shift, int X0, int Y0, int X1, int Y1)
    {
        chart_->MouseDown(Button, Shift, X0, Y0);
        chart_->MouseMove(Shift, X1, Y1);
        chart_->MouseUp(Button, Shift, X1, Y1);
    }
    TView3DOptions* View() { return chart_->View3DOptions(); }

    std::unique_ptr<TChart> chart_;
    std::unique_ptr<TDuzCommander> bar_;
};

TEST_F(Commander, DragsChangeTheViewAsTheModeSays)
{
    struct Case {
        const char* name;
        TDuzCommanderButton mode;
        TDuzMouseButton button;
        TDuzShiftState shift;
        bool fullRotation;
        int rotation, elevation, zoom;  // start values
        int dx, dy;                     // drag as a share of the panel: in pixels
        int wantRotation, wantElevation, wantZoom, wantHoriz, wantVert;
    };
    const Case cases[] = {
        // the whole width turns the chart by 90 degrees (345 + 90 wraps to 75)
        {"rotate full width", dcbRotate, dmbLeft, 0, false, 345, 345, 100, 400, 0, 75, 345, 100, 0, 0},
        // the whole height up raises the elevation by 90, capped at 360
        {"elevate up capped", dcbRotate, dmbLeft, 0, false, 0, 345, 100, 0, -300, 0, 360, 100, 0, 0},
        // down: not below 270 without full rotation
        {"elevate down floor", dcbRotate, dmbLeft, 0, false, 0, 300, 100, 0, 300, 0, 270, 100, 0, 0},
        // with full rotation the angle wraps instead (300 - 90 = 210)
        {"elevate down full", dcbRotate, dmbLeft, 0, true, 0, 300, 100, 0, 300, 0, 210, 100, 0, 0},
        // the right button moves in any mode; so does Shift in the rotate mode
        {"right button moves", dcbMove, dmbRight, 0, false, 345, 345, 100, 30, 20, 345, 345, 100, 30, 20},
        {"shift rotate moves", dcbRotate, dmbLeft, duz::ssShift, false, 345, 345, 100, -12, 7, 345, 345, 100, -12, 7},
        {"move mode moves", dcbMove, dmbLeft, 0, false, 345, 345, 100, 5, -5, 345, 345, 100, 5, -5},
        // a tiny upward drag zooms in by at least 1 %; a zero drag changes nothing
        {"tiny zoom in", dcbZoom, dmbLeft, 0, false, 345, 345, 100, 0, -1, 345, 345, 101, 0, 0},
        {"zero zoom", dcbZoom, dmbLeft, 0, false, 345, 345, 100, 7, 0, 345, 345, 100, 0, 0},
        // a long downward drag never zooms below 1 %
        {"zoom floor", dcbZoom, dmbLeft, 0, false, 345, 345, 5, 0, 280, 345, 345, 1, 0, 0},
    };
    BarChart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart_->SetView3D(false);
        View()->SetRotation(c.rotation);
        View()->SetElevation(c.elevation);
        View()->SetZoom(c.zoom);
        View()->SetHorizOffset(0);
        View()->SetVertOffset(0);
        bar_->FullRotation = c.fullRotation;
        bar_->SetDefaultButton(c.mode);
        Drag(c.button, c.shift, 100, 150, 100 + c.dx, 150 + c.dy);
        EXPECT_TRUE(chart_->View3D());
        EXPECT_TRUE(bar_->Button3D()->Down());
        EXPECT_EQ(View()->Rotation(), c.wantRotation);
        EXPECT_EQ(View()->Elevation(), c.wantElevation);
        EXPECT_EQ(View()->Zoom(), c.wantZoom);
        EXPECT_EQ(View()->HorizOffset(), c.wantHoriz);
        EXPECT_EQ(View()->VertOffset(), c.wantVert);
    }
}

TEST_F(Commander, DepthGrowsWithTheDragAndStopsAtOneHundred)
{
    BarChart();
    bar_->SetDefaultButton(dcbDepth);
    chart_->Set3DPercent(15);
    chart_->MouseDown(dmbLeft, 0, 10, 10);
    const int diagonal = int(DuzDistance(chart_->ChartWidth, chart_->ChartHeight));
    chart_->MouseMove(0, 10 + diagonal / 4, 10);  // a quarter of the diagonal: 200 % / 4
    EXPECT_NEAR(chart_->Chart3DPercent(), 50, 1);
    chart_->MouseMove(0, 10 + 3 * diagonal, 10);
    EXPECT_EQ(chart_->Chart3DPercent(), 100);
    chart_->MouseMove(0, 10 + diagonal / 10, 10);  // back toward the start lowers it
    EXPECT_NEAR(chart_->Chart3DPercent(), 20, 1);
    chart_->MouseUp(dmbLeft, 0, 10, 10);
    EXPECT_EQ(bar_->LabelText(), DuzFormatMessage(DuzCommanMsg_Depthing, {QString::number(chart_->Chart3DPercent())}));
}

TEST_F(Commander, ModeDragsKeepTheChartFromZoomingButNormalModeDoesNot)
{
    BarChart();
    bar_->SetDefaultButton(dcbMove);
    chart_->MouseDown(dmbLeft, 0, 50, 50);
    EXPECT_TRUE(chart_->CancelMouse);
    chart_->MouseUp(dmbLeft, 0, 50, 50);
    bar_->SetDefaultButton(dcbNormal);
    chart_->MouseDown(dmbLeft, 0, 50, 50);
    EXPECT_FALSE(chart_->CancelMouse);  // no pie: the chart zooms as usual
    chart_->MouseUp(dmbLeft, 0, 50, 50);

    // With a mode button down every mouse event stays the bar's, a move without a press too.
    const struct {
        const char* name;
        TDuzCommanderButton mode;
        bool cancelled;
    } hovers[] = {{"rotate", dcbRotate, true}, {"zoom", dcbZoom, true}, {"normal", dcbNormal, false}};
    for (const auto& h : hovers) {
        SCOPED_TRACE(h.name);
        bar_->SetDefaultButton(h.mode);
        chart_->MouseMove(0, 60, 60);
        EXPECT_EQ(chart_->CancelMouse, h.cancelled);
        chart_->MouseUp(dmbLeft, 0, 60, 60);
        EXPECT_EQ(chart_->CancelMouse, h.cancelled);
    }
}

TEST_F(Commander, NormalDragOnAPieSliceExplodesIt)
{
    auto* pie = new TPieSeries(chart_.get());
    pie->SetParentChart(chart_.get());
    for (double v : {1.0, 1.0, 1.0, 1.0})
        pie->Add(v);
    Layout();
    bar_->SetPanel(chart_.get());
    bar_->NormalClick();
    EXPECT_EQ(bar_->LabelText(), DuzCommanMsg_NormalPieLabel);
    const int cx = pie->CircleXCenter(), cy = pie->CircleYCenter();
    // a point inside the circle, a little off the centre, hits a slice
    const int x = cx + pie->XRadius() / 2, y = cy + 3;
    const int slice = pie->Clicked(x, y);
    ASSERT_GE(slice, 0);
    chart_->MouseDown(dmbLeft, 0, x, y);
    EXPECT_TRUE(chart_->CancelMouse);
    const int w = pie->CircleWidth(), h = pie->CircleHeight();
    const int far = int(DuzDistance(w, h));
    chart_->MouseMove(0, x + far / 5, y);
    EXPECT_NEAR(pie->ExplodedSlice(slice), 20, 1);
    EXPECT_EQ(bar_->LabelText(),
              DuzFormatMessage(DuzCommanMsg_PieExploding,
                               {QString::number(slice), QString::number(pie->ExplodedSlice(slice))}));
    chart_->MouseMove(0, x + 5 * far, y);
    EXPECT_EQ(pie->ExplodedSlice(slice), 100);
    chart_->MouseUp(dmbLeft, 0, x, y);
    EXPECT_EQ(bar_->DraggedSlice(), -1);

    bar_->EnablePieExploding = false;
    bar_->NormalClick();
    EXPECT_EQ(bar_->LabelText(), DuzCommanMsg_NormalLabel);
}

TEST_F(Commander, ButtonsFollowThePanelKind)
{
    auto enabled = [this] {
        return std::vector<bool>{bar_->ButtonNormal()->Enabled(), bar_->ButtonRotate()->Enabled(),
                                 bar_->ButtonDepth()->Enabled(),  bar_->Button3D()->Enabled(),
                                 bar_->ButtonEdit()->Enabled(),   bar_->ButtonPrint()->Enabled(),
                                 bar_->ButtonCopy()->Enabled(),   bar_->ButtonSave()->Enabled()};
    };
    EXPECT_EQ(enabled(), std::vector<bool>(8, false));  // no panel
    for (TControl* c : bar_->OwnControls())
        EXPECT_FALSE(c->Enabled()) << qPrintable(c->Name());  // the separators and the label too
    TDraw3D plain;
    bar_->SetPanel(&plain);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, true, true, true, true, false}));
    bar_->SetPanel(chart_.get());
    EXPECT_EQ(enabled(), std::vector<bool>(8, true));
    EXPECT_TRUE(bar_->Label()->Enabled());
    EXPECT_EQ(chart_->ListenerCount(), 1);

    // the 3D button follows the panel, and the panel follows the button
    chart_->SetView3D(true);
    EXPECT_TRUE(bar_->Button3D()->Down());
    bar_->Button3D()->Click();
    EXPECT_FALSE(chart_->View3D());

    // a panel that goes away leaves the bar without one
    chart_.reset();
    EXPECT_EQ(bar_->Panel(), nullptr);
    EXPECT_FALSE(bar_->ButtonNormal()->Enabled());
}

// An editor or previewer given to the bar that goes away is no longer used: Edit and
// Print fall back to the default editor and preview.
TEST_F(Commander, AnEditorOrPreviewerThatGoesAwayIsLetGo)
{
    struct Counting : TCustomChartEditor {
        int* runs;
        explicit Counting(int* Runs) : runs(Runs) {}
        void Execute() override { ++*runs; }
    };
    BarChart();
    int runs = 0;
    auto editor = std::make_unique<Counting>(&runs);
    auto previewer = std::make_unique<Counting>(&runs);
    bar_->ChartEditor = editor.get();
    bar_->Previewer = previewer.get();
    bar_->EditClick();
    bar_->PrintClick();
    EXPECT_EQ(runs, 2);
    editor.reset();
    previewer.reset();
    EXPECT_EQ(bar_->ChartEditor, nullptr);
    EXPECT_EQ(bar_->Previewer, nullptr);
}

TEST_F(Commander, LabelNamesTheModeAndHidesWhenValuesAreOff)
{
    BarChart();
    // Only a mode button writes the label; a bar given its chart shows nothing yet.
    EXPECT_EQ(bar_->LabelText(), QString());
    const struct {
        TDuzCommanderButton mode;
        const QString& format;
    } modes[] = {{dcbRotate, DuzCommanMsg_RotateLabel},
                 {dcbMove, DuzCommanMsg_MoveLabel},
                 {dcbZoom, DuzCommanMsg_ZoomLabel},
                 {dcbDepth, DuzCommanMsg_DepthLabel}};
    for (const auto& m : modes) {
        bar_->SetDefaultButton(m.mode);
        EXPECT_EQ(bar_->DefaultButton(), m.mode);
        EXPECT_EQ(bar_->LabelText(), DuzFormatMessage(m.format, {DuzCommanMsg_Chart}));
    }
    bar_->SetDefaultButton(dcbRotate);
    Drag(dmbLeft, 0, 100, 100, 140, 100);
    EXPECT_EQ(bar_->LabelText(), DuzFormatMessage(DuzCommanMsg_Rotating, {QString::number(View()->Rotation()),
                                                                         QString::number(View()->Elevation())}));
    bar_->OnSetLabel = [](TDuzCommander*, QString& Text) { Text = QStringLiteral("[") + Text + QStringLiteral("]"); };
    bar_->SetDefaultButton(dcbMove);
    EXPECT_TRUE(bar_->LabelText().startsWith(QStringLiteral("[Drag")));

    bar_->SetLabelValues(false);
    EXPECT_FALSE(bar_->Label()->Visible());
    Drag(dmbLeft, 0, 100, 100, 120, 110);
    EXPECT_FALSE(bar_->Label()->Visible());

    TDraw3D plain;
    bar_->SetLabelValues(true);
    bar_->SetPanel(&plain);
    bar_->SetDefaultButton(dcbZoom);
    EXPECT_EQ(bar_->LabelText(), QStringLiteral("[") + DuzFormatMessage(DuzCommanMsg_ZoomLabel, {DuzCommanMsg_Panel}) +
                                     QStringLiteral("]"));
    bar_->SetPanel(nullptr);
}

TEST_F(Commander, ControlsAreLaidOutInARowOrAColumn)
{
    // Normal, a separator, five buttons, a separator, four buttons, the label
    const auto& controls = bar_->OwnControls();
    ASSERT_EQ(controls.size(), TDuzCommander::DefaultControls().size());
    EXPECT_EQ(bar_->ButtonNormal()->Left(), 4);
    EXPECT_EQ(bar_->ButtonRotate()->Left(), 4 + 29 + 6);
    EXPECT_EQ(bar_->ButtonEdit()->Left(), 4 + 29 + 6 + 5 * 29 + 6);
    EXPECT_EQ(bar_->Label()->Left(), 4 + 2 * 6 + 10 * 29);
    EXPECT_EQ(bar_->ButtonSave()->Top(), 4);
    // a separator starts where its 6 pixels start, like every control
    EXPECT_EQ(controls[1]->Left(), 4 + 29);
    EXPECT_EQ(controls[1]->Width(), 2);
    EXPECT_EQ(controls[1]->Height(), bar_->Height() - 4);
    bar_->SetVertical(true);
    EXPECT_EQ(bar_->ButtonNormal()->Left(), 4);
    EXPECT_EQ(bar_->ButtonRotate()->Top(), 4 + 29 + 6);
    EXPECT_EQ(controls[1]->Top(), 4 + 29);
    EXPECT_EQ(controls[1]->Width(), bar_->Width() - 8);
    EXPECT_FALSE(bar_->Label()->Visible());

    bar_->CreateControls({dcZoom, dcLabel});
    EXPECT_EQ(bar_->ButtonNormal(), nullptr);
    EXPECT_NE(bar_->ButtonZoom(), nullptr);
    EXPECT_EQ(bar_->DefaultButton(), dcbNormal);  // nothing down
}

// The label sits at top 12 as wide as its text, on one line; the buttons keep top 4 in a
// bar of any height, and the bar may be narrower than its controls (they are clipped).
TEST_F(Commander, TheLabelSizesItselfToItsTextAtTop12)
{
    bar_->SetAlign(alNone);
    for (const int height : {33, 26}) {
        SCOPED_TRACE(height);
        bar_->SetBounds(0, 0, 340, height);
        bar_->ButtonNormal()->Click();
        ::TLabel* label = bar_->Label();
        ASSERT_TRUE(label->Visible());
        EXPECT_EQ(label->Top(), 12);
        EXPECT_EQ(bar_->ButtonSave()->Top(), 4);
        EXPECT_FALSE(label->WordWrap());
        EXPECT_EQ(bar_->Width(), 340) << "no minimum width";
        QFont font(label->Font().Name);
        font.setPointSize(label->Font().Size);
        const int text = QFontMetrics(font).horizontalAdvance(label->Caption());
        EXPECT_GE(label->Width(), text);
        EXPECT_LT(label->Width(), text + 12);
        EXPECT_GT(label->Left() + label->Width(), bar_->Width()) << "the long text runs past the bar's end";

        bar_->ButtonRotate()->Click();
        const int rotateText = QFontMetrics(font).horizontalAdvance(label->Caption());
        EXPECT_LT(label->Width(), rotateText + 12) << "shorter text, narrower label";
    }
}

TEST(CommanderPictures, EveryButtonPictureIsDrawn)
{
    for (const char* name : {"DuzNormal", "DuzRotate", "DuzMove", "DuzZoom", "DuzDepth", "DuzView3D", "DuzEdit",
                             "DuzPrint", "DuzCopy", "DuzSave", "DuzNav_First", "DuzNav_Prior", "DuzNav_Next",
                             "DuzNav_Last", "DuzNav_Insert", "DuzNav_Delete", "DuzNav_Edit", "DuzNav_Post",
                             "DuzNav_Cancel"}) {
        SCOPED_TRACE(name);
        const auto image = DuzButtonPicture(QString::fromLatin1(name));
        ASSERT_TRUE(image);
        int opaque = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                opaque += qAlpha(image->pixel(x, y)) > 128;
        EXPECT_GT(opaque, 10);
    }
    EXPECT_FALSE(DuzButtonPicture(QStringLiteral("NoSuchPicture")));
}

TEST(CommanderMessages, FormatTakesTheArgumentsInOrder)
{
    const struct {
        const char* format;
        QStringList args;
        const char* expected;
    } cases[] = {
        {"Zoom: %d %%", {"120"}, "Zoom: 120 %"},
        {"Drag %s to Rotate", {"Chart"}, "Drag Chart to Rotate"},
        {"Slice: %d Exploded: %d %%", {"2", "40"}, "Slice: 2 Exploded: 40 %"},
        {"%d and %d", {"1"}, "1 and "},
        {"100%", {}, "100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DuzFormatMessage(QString::fromLatin1(c.format), c.args), QString::fromLatin1(c.expected));
}

}  // namespace commandertest
