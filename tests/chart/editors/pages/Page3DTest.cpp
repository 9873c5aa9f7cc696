// The 3D page, driven headless: the projection controls, the ranges that depend on the
// canvas, the preset views and the canvas classes.
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/GDIPlusEditor.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/pages/Page3D.h"
#include "chart/engine/Chart.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace page3dtest {
using namespace duz;
using editortest::EditorsFixture;

// A canvas that turns every way, as an OpenGL-like renderer would.
class FullRotationCanvas : public TDuzCanvas3D {
public:
    // This answer is what the page's ranges hang on. With it the elevation bar runs from 0 to 360
    // instead of 270 to 360, the rotation ticks stand 20 apart instead of 45, and an orthogonal
    // view can still be turned.
    bool GetSupportsFullRotation() const override { return true; }
};

// Gives the tests a chart and the registered editors. The chart is a member and the pages are
// locals of the tests, so a page never outlives the chart its tag points to.
class Page3D : public EditorsFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes up first and comes down last, which keeps the editor registration
        // wholly inside its lifetime. The chart is still alive during TearDown, since members are
        // destroyed after it.
        EditorsFixture::SetUp();
        RegisterDuzEditors();
    }
    void TearDown() override
    {
        UnRegisterDuzEditors();
        EditorsFixture::TearDown();
    }
    std::unique_ptr<TFormDuz3D> Open()
    {
        auto page = std::make_unique<TFormDuz3D>();
        // The page is built without a chart and finds it through its tag, so the tag has to be set
        // before Show fills the controls.
        page->SetTag(ObjectToTag(&chart_));
        page->Show();
        return page;
    }
    TView3DOptions* Options() { return chart_.View3DOptions(); }
    TChart chart_;
};

TEST_F(Page3D, TheControlsShowAndWriteTheProjection)
{
    Options()->SetZoom(150);
    Options()->SetRotation(330);
    Options()->SetPerspective(40);
    chart_.Set3DPercent(25);
    auto page = Open();
    EXPECT_TRUE(page->CBView3d->Checked());
    EXPECT_EQ(page->SBZoom->Position(), 150);
    EXPECT_EQ(page->LZoom->Caption(), QStringLiteral("150%"));
    EXPECT_EQ(page->SBRotation->Position(), 330);
    EXPECT_EQ(page->SBPerspec->Position(), 40);
    EXPECT_EQ(page->TB3D->Position(), 25);
    EXPECT_EQ(page->CBZoomText->ItemIndex(), int(Options()->ZoomText()));

    // From here the direction turns: the bars are moved and the chart's options are read back,
    // along with the captions that repeat the number.
    page->SBZoom->SetPosition(80);
    EXPECT_EQ(Options()->Zoom(), 80);
    EXPECT_EQ(page->LZoom->Caption(), QStringLiteral("80%"));
    page->SBElevation->SetPosition(300);
    EXPECT_EQ(Options()->Elevation(), 300);
    EXPECT_EQ(page->LElevation->Caption(), QStringLiteral("300"));
    page->SBHOffset->SetPosition(-20);
    EXPECT_EQ(Options()->HorizOffset(), -20);
    page->UDOrthoAngle->SetPosition(90);
    EXPECT_EQ(Options()->OrthoAngle(), 90);
    page->TB3D->SetPosition(60);
    EXPECT_EQ(chart_.Chart3DPercent(), 60);
    // Flipping the chart's present value makes the click a real change whatever the default is.
    page->CBClipPoints->SetChecked(!chart_.ClipPoints);
    EXPECT_EQ(chart_.ClipPoints, page->CBClipPoints->Checked());

    // The text size can be edited for ztManual and not for ztNo. The box is checked off first and
    // then on, so the second selection has to enable it.
    page->CBZoomText->SelectByUser(ztNo);
    EXPECT_EQ(Options()->ZoomText(), ztNo);
    EXPECT_FALSE(page->ETextSize->Enabled());
    page->CBZoomText->SelectByUser(ztManual);
    EXPECT_TRUE(page->ETextSize->Enabled());
    page->UDTextSize->SetPosition(120);
    EXPECT_EQ(Options()->FontZoom(), 120);

    page->CBView3d->SetChecked(false);
    EXPECT_FALSE(chart_.View3D());
    // Naming TControl as the element type lets controls of different classes share one loop.
    for (::TControl* c : std::initializer_list<::TControl*>{page->CBOrthogonal, page->SBElevation, page->SBRotation,
                                                            page->EOrthoAngle, page->TB3D})
        EXPECT_FALSE(c->Enabled()) << qPrintable(c->Name()) << " stays off in 2D";

    // The zoom is changed behind the page's back and then read in. Moving a bar can run its change
    // handler, so the options are checked after the refresh as well as the bar.
    Options()->SetZoom(200);
    page->RefreshOptions();
    EXPECT_EQ(page->SBZoom->Position(), 200);
    EXPECT_EQ(Options()->Zoom(), 200) << "filling writes nothing back";
    // Not even a zoom beyond the bar's end, which the bar cannot show.
    Options()->SetZoom(600);
    page->RefreshOptions();
    // The bar ends at 500 and stops there. If filling wrote back, the chart's 600 would have
    // become 500.
    EXPECT_EQ(page->SBZoom->Position(), 500);
    EXPECT_EQ(Options()->Zoom(), 600);
}

TEST_F(Page3D, BeforeAPanelFillsThemTheControlsHoldTheirDefaults)
{
    // Neither tagged nor shown, so what is read here comes from construction alone.
    TFormDuz3D page;
    EXPECT_EQ(page.SBZoom->Position(), 100);
    EXPECT_EQ(page.UDOrthoAngle->Position(), 45);
    EXPECT_EQ(page.UDTextSize->Position(), 100);
    EXPECT_TRUE(page.TB3D->Hint().isEmpty()) << "the depth bar has no hint of its own";
}

TEST_F(Page3D, TheElevationRangeFollowsTheCanvas)
{
    // Without full rotation an orthogonal view switches the elevation and rotation bars off, so
    // the view is made non-orthogonal before the ranges are compared.
    Options()->SetOrthogonal(false);
    {
        // The inner scope ends this page before the canvas is replaced, and the wider range is
        // then checked on a newly opened one.
        auto page = Open();
        EXPECT_EQ(page->SBElevation->Min(), 270);
        EXPECT_EQ(page->SBElevation->Max(), 360);
        EXPECT_EQ(page->SBRotation->Frequency(), 45);
    }
    // The new canvas is handed over as a raw pointer and the test does not delete it.
    chart_.SetInternalCanvas(new FullRotationCanvas());
    auto page = Open();
    EXPECT_EQ(page->SBElevation->Min(), 0);
    EXPECT_EQ(page->SBElevation->Max(), 360);
    EXPECT_EQ(page->SBRotation->Frequency(), 20);
    page->CBOrthogonal->SetChecked(true);
    EXPECT_TRUE(page->SBElevation->Enabled()) << "an orthogonal view still turns on such a canvas";
}

TEST_F(Page3D, OrthogonalWithoutFullRotationFreezesElevationAndRotation)
{
    Options()->SetOrthogonal(false);
    auto page = Open();
    EXPECT_TRUE(page->SBElevation->Enabled());
    EXPECT_TRUE(page->SBRotation->Enabled());
    page->CBOrthogonal->SetChecked(true);
    EXPECT_TRUE(Options()->Orthogonal());
    EXPECT_FALSE(page->SBElevation->Enabled());
    EXPECT_FALSE(page->LabelElevation->Enabled());
    EXPECT_FALSE(page->SBRotation->Enabled());
    // The angle is what remains to adjust in an orthogonal view, so it stays enabled while the two
    // turning bars go off.
    EXPECT_TRUE(page->EOrthoAngle->Enabled());
}

TEST_F(Page3D, APieFirstDisablesTurning)
{
    // The series is created with the chart as its owner and is not deleted here. SetParentChart
    // then puts it into the chart as its first series, the one that decides what the page allows.
    auto* pie = new TPieSeries(&chart_);
    pie->SetParentChart(&chart_);
    // The pie never rotates; it tilts (elevation) unless the view is orthogonal.
    for (const bool orthogonal : {true, false}) {
        // Set before the page is opened, so each pass tests how the page is filled and not how it
        // reacts to a click; the orthogonal box is disabled here anyway.
        Options()->SetOrthogonal(orthogonal);
        auto page = Open();
        EXPECT_FALSE(page->AllowRotation) << orthogonal;
        EXPECT_FALSE(page->CBOrthogonal->Enabled()) << orthogonal;
        EXPECT_FALSE(page->SBRotation->Enabled()) << orthogonal;
        EXPECT_EQ(page->SBElevation->Enabled(), !orthogonal) << orthogonal;
        EXPECT_EQ(page->LabelElevation->Enabled(), !orthogonal) << orthogonal;
        EXPECT_FALSE(page->EOrthoAngle->Enabled()) << orthogonal;
        EXPECT_TRUE(page->TB3D->Enabled()) << orthogonal;
    }
}

TEST_F(Page3D, LargeOffsetsWidenTheirBars)
{
    // 2000 lies outside the bar's usual 1500, so the range grows to one and a half times the
    // offset, 3000, on both sides. The -100 below fits and leaves its bar as it was.
    Options()->SetHorizOffset(2000);
    Options()->SetVertOffset(-100);
    auto page = Open();
    EXPECT_EQ(page->SBHOffset->Min(), -3000);
    EXPECT_EQ(page->SBHOffset->Max(), 3000);
    EXPECT_EQ(page->SBHOffset->Position(), 2000);
    EXPECT_EQ(page->SBVOffset->Max(), 1500) << "a small offset keeps the bar";
    EXPECT_EQ(page->SBVOffset->Position(), -100);
    Options()->SetHorizOffset(40000);
    page->RefreshOptions();
    // At the same ratio 40000 would ask for 60000, but the range stops at 32767, the largest
    // signed 16-bit number, which is less than the offset itself.
    EXPECT_EQ(page->SBHOffset->Max(), 32767);
}

TEST_F(Page3D, TheDefaultViewIsThePanelsOwnAndTopTurnsIt)
{
    // 330 and 340 differ from the angles that the Top view sets, so the first view can be
    // recognised as a copy of the chart's own and the later selection as a real change.
    Options()->SetRotation(330);
    Options()->SetElevation(340);
    auto page = Open();
    page->PageControl1->SelectPageByUser(page->TabViews);
    ASSERT_EQ(page->Views->ChartCount(), 9);
    // The gallery opens with view 0 selected. That selection must not be applied to the chart,
    // which is why the rotation is read again two lines down.
    EXPECT_EQ(page->Views->SelectedChart(), page->Views->GetChart(0));
    EXPECT_EQ(page->Views->GetChart(0)->View3DOptions()->Rotation(), 330);
    EXPECT_EQ(Options()->Rotation(), 330) << "showing the views changes nothing";
    EXPECT_EQ(page->Views->GetChart(7)->Title()->Caption(), DuzMsg_Top);
    for (int i = 0; i < page->Views->ChartCount(); ++i)
        EXPECT_TRUE(page->Views->GetChart(i)->LeftAxis()->Labels()) << "view " << i << " shows its left-axis labels";

    // View 7 replaces the chart's 330 and 340 with rotation 0 and elevation 270. View 1, selected
    // after it, has to switch 3D off again.
    page->Views->SelectChart(page->Views->GetChart(7));
    EXPECT_TRUE(chart_.View3D());
    EXPECT_EQ(Options()->Rotation(), 0);
    EXPECT_EQ(Options()->Elevation(), 270);
    page->Views->SelectChart(page->Views->GetChart(1));
    EXPECT_FALSE(chart_.View3D()) << "the 2D view";
}

TEST_F(Page3D, TheTwoOrthogonalViewsAreTitledOrthoRightAndOrthoLeft)
{
    // Starting in 2D makes the first selection prove that a view turns 3D on by itself.
    chart_.SetView3D(false);
    auto page = Open();
    page->PageControl1->SelectPageByUser(page->TabViews);
    ASSERT_EQ(page->Views->ChartCount(), 9);
    struct View {
        int Index;
        const char* Title;
        int OrthoAngle;
    };
    // The two views differ in the angle, 45 against 135. By the second pass the chart is already
    // 3D and orthogonal, so there the angle is what shows that the selection worked.
    for (const View& v : {View{2, "Ortho Right", 45}, View{3, "Ortho Left", 135}}) {
        TGalleryChart* view = page->Views->GetChart(v.Index);
        EXPECT_EQ(view->Title()->Caption(), QString::fromLatin1(v.Title));
        page->Views->SelectChart(view);
        EXPECT_TRUE(chart_.View3D()) << v.Title;
        EXPECT_TRUE(Options()->Orthogonal()) << v.Title;
        EXPECT_EQ(Options()->OrthoAngle(), v.OrthoAngle) << v.Title;
    }
}

TEST_F(Page3D, TheRenderTabSwitchesTheCanvasAndShowsItsOptions)
{
    // An explicit canvas of this class makes "GDI" the current entry of the list, and the class
    // name checked below is what allows the static_casts.
    chart_.SetInternalCanvas(new TDuzCanvas3D());
    auto page = Open();
    page->PageControl1->SelectPageByUser(page->TabRender);
    ASSERT_GE(page->LBRender->Items()->Count(), 2);
    EXPECT_EQ(page->LBRender->Items()->Strings(0), QStringLiteral("GDI"));
    EXPECT_EQ(page->LBRender->ItemIndex(), 0);
    EXPECT_TRUE(page->PanelGDI->Visible());
    TCanvas3D* device = chart_.Canvas();
    ASSERT_EQ(device->ClassName(), QStringLiteral("TDuzCanvas3D"));
    static_cast<TDuzCanvas3D*>(device)->FontQuality = fqClearType;
    // The quality was changed directly on the canvas, so the tab has to be filled again before its
    // combo can show it.
    page->ShowRender();
    EXPECT_EQ(page->CBTextQuality->Text(), QStringLiteral("ClearType"));
    page->CBTextQuality->SelectByUser(3);
    EXPECT_EQ(static_cast<TDuzCanvas3D*>(device)->FontQuality, fqNormal);
    page->CBBuffered->SetChecked(!device->UseBuffer());
    EXPECT_EQ(device->UseBuffer(), page->CBBuffered->Checked());

    // Choosing the class in use must keep the very same canvas object, since a new one would lose
    // the text quality and buffering just set. Comparing the pointers shows this.
    page->LBRender->SetItemIndex(0);
    page->LBRender->Click();
    EXPECT_EQ(chart_.Canvas(), device) << "the current class again changes nothing";

    // The entry is looked up by name, because the test fixes the position of the first entry
    // alone.
    const int gdiPlus = page->LBRender->Items()->IndexOf(QStringLiteral("GDI+"));
    ASSERT_GE(gdiPlus, 0);
    page->LBRender->SetItemIndex(gdiPlus);
    page->LBRender->Click();
    // The chart has a canvas of another class from here on, so the earlier device pointer is not
    // used again.
    auto* canvas = dynamic_cast<TGDIPlusCanvas*>(chart_.Canvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(page->PanelGDI->Visible());
    // The canvas's own editor is the second control on the panel, hence index 1. The count is
    // asserted first so that the index is valid.
    ASSERT_EQ(page->PanelRender->ControlCount(), 2);
    auto* editor = dynamic_cast<TGDIPlusEditor*>(page->PanelRender->Controls(1));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GDIPlusCanvas, canvas);
    EXPECT_FALSE(editor->CBActive->Visible());
}

}  // namespace page3dtest
