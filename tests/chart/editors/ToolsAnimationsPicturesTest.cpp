// The Tools and Animations pages, their galleries and the function option editors on
// screen (offscreen platform): no blank button, no cut caption, and a picture of each.
#include "chart/editors/animations/AnimationsPage.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/shell/FunctionEditors.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/editors/shell/ToolsPage.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/analysis/CurvFitt.h"
#include "chart/analysis/DuzDownSampling.h"
#include "chart/analysis/DuzFunci.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/BandFunctions.h"
#include "chart/series/CompressFunction.h"
#include "chart/series/FinancialFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/MedianPriceFunctions.h"
#include "chart/series/MoneyFlowFunctions.h"
#include "chart/series/Oscillators.h"
#include "chart/series/PriceIndicators.h"
#include "chart/tools/ChartAnimations.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

namespace toolsanimationspicturestest {
using namespace duz;

// Puts a chart with one sample line behind both tests. Each test hands that chart, or a function
// of its line, to an editor form, takes pictures of the form as it goes and calls SaveSheet after
// the last one.
class ToolsAnimationsPictures : public editortest::PeersFixture, protected editortest::EditorLook {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the tools and editors are registered before a test lists
        // tools or asks for a form by its class name.
        PeersFixture::SetUp();
        editortest::EnsureToolsLibrary();
        RegisterDuzEditors();
        owner_.SetName(QStringLiteral("Form1"));
        // The chart and the line are given owner_ as their owner. The raw pointers are kept for
        // reach, and no test deletes through them.
        chart_ = new TChart(&owner_);
        line_ = new TLineSeries(&owner_);
        line_->SetName(QStringLiteral("Line1"));
        line_->SetParentChart(chart_);
        line_->FillSampleValues(10);
    }
    duz::TComponent owner_{nullptr};
    TChart* chart_ = nullptr;
    TLineSeries* line_ = nullptr;
};

TEST_F(ToolsAnimationsPictures, TheToolsAndAnimationsPagesAndGalleries)
{
    chart_->Tools().Add(TCursorTool::StaticClassInfo())->SetName(QStringLiteral("ChartTool1"));
    chart_->Tools().Add(TAnnotationTool::StaticClassInfo())->SetName(QStringLiteral("ChartTool2"));
    TFormDuzTools tools(nullptr);
    // The form learns its chart from its tag, so the tag has to be set before the form is shown
    // for the picture.
    tools.SetTag(ObjectToTag(chart_));
    tools.SetBounds(0, 0, 560, 360);
    Shoot(&tools, QStringLiteral("tools"));

    TDuzToolsGallery gallery(nullptr);
    // ShowWithPeers, Look and Hide are called one by one where the form must be worked between
    // showing it and taking its picture. Shoot serves the forms that need no such step.
    ShowWithPeers(&gallery);
    gallery.TabControl1->SelectTabByUser(0);
    // The row is found through the description of a temporary cursor tool. IndexOf gives -1 for a
    // text it doesn't find, and max turns that into row 0.
    gallery.LBTool->ClickItem(std::max(0, gallery.LBTool->Items()->IndexOf(TCursorTool().Description())));
    Look(&gallery, QStringLiteral("toolsgallery"));
    EXPECT_NE(gallery.DemoChart(), nullptr);
    gallery.Hide();

    // The group must be on the chart before the Animations page is shown, because the page lists
    // the groups it finds there.
    auto* group = new TDuzAnimationTool(&owner_);
    group->SetName(QStringLiteral("ChartAnimation1"));
    group->SetParentChart(chart_);
    TFormDuzAnimations animations(nullptr);
    animations.SetTag(ObjectToTag(chart_));
    animations.SetBounds(0, 0, 560, 360);
    ShowWithPeers(&animations);
    // The first kind in the pop-up adds an animation to the group, so the picture shows a filled
    // list and its editor.
    animations.AnimationKinds()->Items()->Items(0)->Click();
    Look(&animations, QStringLiteral("animations"));
    animations.Hide();

    TDuzAnimationsGallery animationsGallery(nullptr);
    Shoot(&animationsGallery, QStringLiteral("animationsgallery"));
    SaveSheet(QStringLiteral("toolsanimations"));
}

TEST_F(ToolsAnimationsPictures, TheFunctionOptionEditors)
{
    // ASSERT_NE returns from this lambda alone, so a function whose form can't be made is reported
    // by its name and the following ones still get their pictures.
    auto shoot = [this](TDuzFunction* Function, const char* Name) {
        Function->SetParentSeries(line_);
        std::unique_ptr<::TForm> form(DuzCreateEditorForm(Function->GetEditorClass(), nullptr, Function));
        ASSERT_NE(form, nullptr) << Name;
        form->SetTag(ObjectToTag(Function));
        form->SetBounds(0, 0, 470, 220);
        // A form without a PageControl1 gives null here, and Shoot is then called with null pages.
        auto* pages = dynamic_cast<::TPageControl*>(form->FindComponent(QStringLiteral("PageControl1")));
        Shoot(form.get(), QString::fromLatin1(Name), pages);
    };
    shoot(new TADXFunction(&owner_), "adx");
    shoot(new TCompressFunction(&owner_), "compress");
    shoot(new TMACDFunction(&owner_), "macd");
    shoot(new TCLVFunction(&owner_), "clv");
    shoot(new TMoneyFlowFunction(&owner_), "moneyflow");
    shoot(new TRVIFunction(&owner_), "rvi");
    shoot(new TAlligatorFunction(&owner_), "alligator");
    shoot(new TBollingerFunction(&owner_), "bollinger");
    shoot(new TExpAverageFunction(&owner_), "expaverage");
    shoot(new TOBVFunction(&owner_), "obv");
    shoot(new TCCIFunction(&owner_), "cci");
    shoot(new TPVOFunction(&owner_), "pvo");
    shoot(new TSARFunction(&owner_), "sar");
    shoot(new TCustomDuzFunction(&owner_), "custom");
    shoot(new TSubsetDuzFunction(&owner_), "subset");
    shoot(new TCurveFittingFunction(&owner_), "curvefitting");
    shoot(new TDownSamplingFunction(&owner_), "downsampling");
    SaveSheet(QStringLiteral("functionoptions"));
}

}  // namespace toolsanimationspicturestest
