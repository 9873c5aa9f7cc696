/*
 * Builds the chart that shows the selected animation, with its series, its tool and a way to start
 * it. Prepare() decides by tool class first and then, for the general animation tool, by comparing
 * Entry with the description of each kind it knows. A branch makes its chart with NewChart(), lets
 * the chart own the tool, and hooks an animation of its own to the tool through SetAnimate().
 * Playback then starts in a loop, waits for the button that AnimateClick() serves, or follows the
 * mouse. Entry must be set before CreateGallery() runs, because Prepare() reads it.
 */
#include "chart/editors/demos/AnimationGalleryDemos.h"

#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartAnimations.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// The description can be read only from an instance, so a temporary object of the class is
// created, asked and freed on return. A class that is not a TDuzAnimation gives an empty string.
QString caption(const TClassInfo& AnimationClass)
{
    std::unique_ptr<duz::TObject> probe(CreateObject(AnimationClass));
    auto* animation = dynamic_cast<TDuzAnimation*>(probe.get());
    return animation ? animation->Description() : QString();
}

TChartSeries* secondSeries(TChart* Chart, const TClassInfo& Class)
{
    // The chart is passed both as the owner and as the chart of the new series. The colour is
    // taken from the chart's default colours at index 3.
    TChartSeries* s = CreateNewSeries(Chart, Chart, Class);
    s->FillSampleValues();
    s->SetSeriesColor(Chart->GetDefaultColor(3));
    return s;
}

// The transform demo walks through every translation, then zooms in and out.
void nextTransform(TTransformAnimation* A)
{
    // One step per call, with the two style fields as the only state. The zoom branches are
    // reached only with a translation that is neither below nor equal to ttFromBottomRight, so
    // they rely on ttNone being ordered after it. After tzOut the cycle starts again at ttFromLeft
    // without zoom.
    if (A->TranslateStyle < ttFromBottomRight) {
        A->TranslateStyle = TTransformTranslate(A->TranslateStyle + 1);
    } else if (A->TranslateStyle == ttFromBottomRight) {
        A->TranslateStyle = ttNone;
        A->ZoomStyle = tzIn;
    } else if (A->ZoomStyle == tzIn) {
        A->ZoomStyle = tzOut;
    } else {
        A->TranslateStyle = ttFromLeft;
        A->ZoomStyle = tzNone;
    }
}

// A plain animation that changes nothing sets the length of each loop.
void addPause(TDuzAnimationTool* Tool, int Duration)
{
    // The pause works only if it outlasts the animation it accompanies: the callers pass 1500
    // beside a transform of 750, and 2000 beside a transition of 300.
    auto* pause = new TDuzAnimation;
    pause->SetDuration(Duration);
    pause->SetAnimate(Tool->Animate());
}

void playLooping(TDuzAnimationTool* Tool)
{
    Tool->SetLoop(true);
    Tool->Play();
}
}  // namespace

TDuzAnimationTool* TAnimationDemos::DemoTool(TChart* Chart)
{
    // The null test sits in the loop condition, so a null chart skips the loop and gives null, as
    // does a chart without an animation tool.
    for (int i = 0; Chart && i < Chart->Animations().Count(); ++i)
        if (auto* tool = dynamic_cast<TDuzAnimationTool*>(Chart->Animations().Get(i)))
            return tool;
    return nullptr;
}

void TAnimationDemos::AnimateClick(::TObject* Sender)
{
    // AddControl() stored the tool's address in the button's Tag. It is read back as a
    // duz::TObject and then checked by dynamic_cast, so a zero tag, another kind of tool or a
    // sender that is no button ends the call.
    auto* button = dynamic_cast<::TButton*>(Sender);
    auto* tool = button ? dynamic_cast<TDuzAnimationTool*>(reinterpret_cast<duz::TObject*>(button->Tag())) : nullptr;
    if (!tool)
        return;
    if (tool->Running()) {
        tool->SetOnStop(nullptr);
        tool->Stop();
        return;
    }
    tool->SetOnStop([](duz::TObject*) {});
    button->SetCaption(QStringLiteral("&Stop"));
    tool->Play();
}

TChart* TAnimationDemos::Prepare(const TClassInfo* ToolClass)
{
    if (!ToolClass)
        return nullptr;
    // The demo chart owns its tool: a tool left playing once the gallery has freed the
    // chart would go on calling into it.
    auto addTool = [](TChart* Chart, const TClassInfo& Class) {
        auto* tool = dynamic_cast<TDuzAnimationTool*>(CreateObject(Class, Chart));
        if (tool)
            Chart->Animations().Add(tool);
        return tool;
    };
    auto button = [this](TChart* Chart, TDuzAnimationTool* Tool) {
        AddButton(Chart, QStringLiteral("&Animate !"), Tool, &TAnimationDemos::AnimateClick);
    };

    // The two specialised classes are tested before the general one because they derive from
    // TDuzAnimationTool themselves and would pass its test too. This demo gets no button: the
    // mouse over a point is the trigger, so the points are made visible.
    if (ToolClass->InheritsFrom(TExpandAnimation::StaticClassInfo())) {
        TChart* chart = NewChart(QStringLiteral("Move mouse over points to see animation"), nullptr);
        chart->SetView3D(false);
        auto* tool = static_cast<TExpandAnimation*>(addTool(chart, *ToolClass));
        tool->SetTarget(cpSeriesPointer);
        tool->SetTrigger(atMouseOver);
        if (auto* line = dynamic_cast<TCustomSeries*>(chart->Series(0))) {
            line->Pointer()->SetVisible(true);
            line->Pointer()->SetStyle(psCircle);
        }
        return chart;
    }
    if (ToolClass->InheritsFrom(TSeriesAnimationTool::StaticClassInfo())) {
        TChart* chart = NewChart(caption(TSeriesAnimation::StaticClassInfo()), &TBarSeries::StaticClassInfo());
        chart->Series(0)->SetColorEachPoint(true);
        if (auto* bar = dynamic_cast<TCustomBarSeries*>(chart->Series(0))) {
            bar->Shadow()->SetVisible(true);
            bar->Shadow()->SetSize(5);
        }
        auto* tool = static_cast<TSeriesAnimationTool*>(addTool(chart, *ToolClass));
        tool->SetSeries(chart->Series(0));
        tool->SetStartValue(0);
        tool->SetStartAtMin(false);
        tool->SetSteps(100);
        tool->SetDrawEvery(1);
        button(chart, tool);
        return chart;
    }
    if (!ToolClass->InheritsFrom(TDuzAnimationTool::StaticClassInfo()))
        return nullptr;

    // From here the kind is chosen by text, so Entry must equal the description exactly, and a
    // changed description changes the match on both sides only if the gallery takes its lines from
    // the same source.
    if (Entry == caption(TTransformAnimation::StaticClassInfo())) {
        TChart* chart = NewChart(Entry, nullptr);
        TDuzAnimationTool* tool = addTool(chart, *ToolClass);
        auto* transform = new TTransformAnimation;
        transform->SetChart(chart);
        transform->SetDuration(750);
        transform->Target = cpSeries;
        transform->MaxZoom = 400;
        transform->Clip = false;
        transform->Fade = tfIn;
        // When a pass stops, the next style is set for the following loop. The handler is stored
        // in the animation it captures, so the pointer is good for as long as the handler exists.
        transform->OnStop = [transform](duz::TObject*) { nextTransform(transform); };
        transform->SetAnimate(tool->Animate());
        addPause(tool, 1500);
        playLooping(tool);
        return chart;
    }
    if (Entry == caption(TRandomPointsAnimation::StaticClassInfo())) {
        TChart* chart = NewChart(Entry, &TPointSeries::StaticClassInfo());
        chart->SetView3D(false);
        chart->Series(0)->SetColorEachPoint(true);
        if (auto* points = dynamic_cast<TCustomSeries*>(chart->Series(0)))
            points->Pointer()->SetStyle(psCircle);
        TDuzAnimationTool* tool = addTool(chart, *ToolClass);
        auto* random = new TRandomPointsAnimation;
        random->SetSeries(chart->Series(0));
        random->SetAnimate(tool->Animate());
        button(chart, tool);
        return chart;
    }
    if (Entry == caption(TRotate3DAnimation::StaticClassInfo())) {
        TChart* chart = NewChart(Entry, &TBarSeries::StaticClassInfo());
        TDuzAnimationTool* tool = addTool(chart, *ToolClass);
        auto* rotate = new TRotate3DAnimation;
        rotate->SetSeries(chart->Series(0));
        rotate->SetAnimate(tool->Animate());
        button(chart, tool);
        return chart;
    }
    if (Entry == caption(TLineAnimation::StaticClassInfo())) {
        TChart* chart = NewChart(Entry, &TLineSeries::StaticClassInfo());
        // Two line series are shown, and the animation is given the chart instead of a single
        // series.
        secondSeries(chart, TLineSeries::StaticClassInfo());
        chart->SetView3D(false);
        for (TChartSeries* s : chart->SeriesList().Items()) {
            s->Pen()->SetWidth(3);
            if (auto* line = dynamic_cast<TCustomSeries*>(s))
                line->SetDrawStyle(dsCurve);
        }
        TDuzAnimationTool* tool = addTool(chart, *ToolClass);
        auto* lines = new TLineAnimation;
        lines->SetChart(chart);
        lines->SetDuration(3000);
        lines->Timing = atSquare;
        lines->SetAnimate(tool->Animate());
        playLooping(tool);
        return chart;
    }
    if (Entry == caption(TSeriesTransitionAnimation::StaticClassInfo())) {
        TChart* chart = NewChart(Entry, &TBarSeries::StaticClassInfo());
        secondSeries(chart, TBarSeries::StaticClassInfo());
        TDuzAnimationTool* tool = addTool(chart, *ToolClass);
        auto* transition = new TSeriesTransitionAnimation;
        transition->SetChart(chart);
        transition->SetDuration(300);
        transition->Timing = atCubic;
        transition->TimingStyle = atInOut;
        // The bar layout changes between Before() and StoreValue(), so the first call still meets
        // the old layout and the second the new one; swapping them would lose that difference. The
        // modulo wraps the layout: mbSelfStack plus one, modulo the same number, gives 0, the
        // first layout.
        transition->OnBegin = [transition, chart](duz::TObject*) {
            transition->Before();
            if (auto* bar = dynamic_cast<TCustomBarSeries*>(chart->Series(0))) {
                const int next = (int(bar->MultiBar()) + 1) % (int(TMultiBar::mbSelfStack) + 1);
                bar->SetMultiBar(TMultiBar(next));
            }
            transition->StoreValue();
        };
        transition->SetAnimate(tool->Animate());
        addPause(tool, 2000);
        playLooping(tool);
        return chart;
    }
    // Any other kind: the animation tool with that kind, to be played by hand.
    TChart* chart = NewChart(Entry, nullptr);
    button(chart, addTool(chart, *ToolClass));
    return chart;
}

TChart* TAnimationDemos::CreateGallery()
{
    return Prepare(Gallery ? Gallery->SelectedTool : nullptr);
}

TAnimationDemos* AnimationsGalleryDemo(TToolDemoHost* Gallery, const QString& Entry)
{
    // The caller gets a plain pointer and has to delete the object. With a gallery the chart is
    // held in the gallery's lists, so deleting the demos object does not free it.
    auto* demos = new TAnimationDemos(Gallery);
    demos->Entry = Entry;
    demos->CreateGallery();
    return demos;
}

}  // namespace duz
