// The animations gallery's demo charts: one per animation tool class and, for the
// animation tool, per animation kind; how each is set up, the transform demo's walk
// through its styles, the "&Animate !" button, and one sheet of all the demos.
#include "chart/canvas/Bitmap.h"
#include "chart/editors/demos/AnimationGalleryDemos.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/Titles.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartAnimations.h"
#include "platform/ui/StdControls.h"
#include "support/Pictures.h"

#include <QImage>
#include <QPainter>

namespace animationgallerydemostest {
using namespace duz;

// Makes the gallery's demos one at a time and checks the charts, animations and buttons they set
// up. Demo() puts a tool class into host_, asks AnimationsGalleryDemo for the demo and returns its
// first chart; Kind() and ButtonOf() then find an animation or the button that belongs to it.
// host_ and demos_ are shared by all calls in a test, so a new Demo() replaces the last one, and
// pointers taken from the earlier chart must not be used after it. Instead of waiting for time to
// pass, the tests call the OnStop and OnBegin handlers themselves and click the buttons.
class AnimationDemos : public editortest::EditorsFixture {
protected:
    void SetUp() override
    {
        // This override hides the base fixture's own set-up, so that has to be called by hand.
        EditorsFixture::SetUp();
        editortest::EnsureToolsLibrary();
    }
    // The demo of a class and entry, kept by the test.
    TChart* Demo(const TClassInfo& ToolClass, const QString& Entry = {})
    {
        // The demo is chosen by this field together with Entry, so it must be set before the call
        // below. Entry stays empty for tools that have no kinds to choose from.
        host_.SelectedTool = &ToolClass;
        // The new demo is made before reset() destroys the old one, so for a moment both exist on
        // the same host.
        demos_.reset(AnimationsGalleryDemo(&host_, Entry));
        // Null when the demo made no chart, which is why callers assert on the result before using
        // it.
        return demos_->Charts().empty() ? nullptr : demos_->Charts().front();
    }
    static TDuzAnimation* Kind(TChart* Chart, const TClassInfo& Class)
    {
        // A chart without an animation tool gives null, and the loop condition then skips the
        // search. Otherwise the first animation of the class, or of one derived from it, is
        // returned.
        TDuzAnimationTool* tool = TAnimationDemos::DemoTool(Chart);
        for (int i = 0; tool && i < tool->Animations().Count(); ++i)
            if (tool->Animations()[i]->ClassInfo().InheritsFrom(Class))
                return tool->Animations()[i];
        return nullptr;
    }
    static ::TButton* ButtonOf(TAnimationDemos& Demos, TChart* Chart)
    {
        ::TWinControl* host = Demos.ChartControl(Chart);
        // The button is a child of the control that hosts the chart, not of the chart, so the
        // search goes through that control's children.
        for (int i = 0; host && i < host->ControlCount(); ++i)
            if (auto* b = dynamic_cast<::TButton*>(host->Controls(i)))
                return b;
        return nullptr;
    }
    // The gallery lists each animation kind by its description.
    static QString Describe(const TClassInfo& Kind)
    {
        // A throwaway object is made just to ask for its description, so the tests follow the
        // wording of the entries instead of repeating it.
        std::unique_ptr<duz::TObject> probe(CreateObject(Kind));
        return dynamic_cast<TDuzAnimation*>(probe.get())->Description();
    }
    TToolDemoHost host_;
    // Declared after host_, so the demos are destroyed first, while the host they were given still
    // exists.
    std::unique_ptr<TAnimationDemos> demos_;
};

TEST_F(AnimationDemos, TheExpandAndSeriesToolsGetTheirDemo)
{
    TChart* chart = Demo(TExpandAnimation::StaticClassInfo());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Title()->Lines().join(QString()), QStringLiteral("Move mouse over points to see animation"));
    EXPECT_FALSE(chart->View3D());
    ASSERT_EQ(chart->Animations().Count(), 1);
    auto* expand = dynamic_cast<TExpandAnimation*>(chart->Animations().Get(0));
    ASSERT_TRUE(expand);
    EXPECT_EQ(expand->Target(), cpSeriesPointer);
    EXPECT_EQ(expand->Trigger(), atMouseOver);
    auto* line = dynamic_cast<TCustomSeries*>(chart->Series(0));
    ASSERT_TRUE(line);
    // The animation acts on the series' points, so without visible pointers there would be nothing
    // to move the mouse over.
    EXPECT_TRUE(line->Pointer()->Visible());

    chart = Demo(TSeriesAnimationTool::StaticClassInfo());
    ASSERT_NE(chart, nullptr);
    auto* tool = dynamic_cast<TSeriesAnimationTool*>(chart->Animations().Get(0));
    ASSERT_TRUE(tool);
    EXPECT_TRUE(dynamic_cast<TBarSeries*>(chart->Series(0)));
    EXPECT_TRUE(chart->Series(0)->ColorEachPoint());
    // The tool has to be tied to the very series the chart shows, or the button would play nothing
    // on it.
    EXPECT_EQ(tool->Series(), chart->Series(0));
    EXPECT_FALSE(tool->StartAtMin());
    EXPECT_EQ(tool->Steps(), 100);
    EXPECT_EQ(tool->Duration(), 1667);
    EXPECT_EQ(tool->DrawEvery(), 1);
    ASSERT_NE(ButtonOf(*demos_, chart), nullptr);
    EXPECT_EQ(ButtonOf(*demos_, chart)->Caption(), QStringLiteral("&Animate !"));
}

TEST_F(AnimationDemos, TheTransformDemoLoopsThroughEveryStyle)
{
    TChart* chart = Demo(TDuzAnimationTool::StaticClassInfo(), Describe(TTransformAnimation::StaticClassInfo()));
    ASSERT_NE(chart, nullptr);
    TDuzAnimationTool* tool = TAnimationDemos::DemoTool(chart);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->Running()) << "plays at once";
    EXPECT_TRUE(tool->Loop());
    auto* transform = dynamic_cast<TTransformAnimation*>(Kind(chart, TTransformAnimation::StaticClassInfo()));
    ASSERT_TRUE(transform);
    EXPECT_EQ(transform->Duration(), 750);
    EXPECT_EQ(transform->MaxZoom, 400);
    EXPECT_FALSE(transform->Clip);
    EXPECT_EQ(transform->Fade, tfIn);
    ASSERT_EQ(tool->Animations().Count(), 2);
    // At twice the transform's 750, this second animation sets the length of a loop.
    EXPECT_EQ(tool->Animations()[1]->Duration(), 1500) << "each loop lasts 1.5 s";

    std::vector<std::pair<TTransformTranslate, TTransformZoom>> seen;
    for (int i = 0; i < 11; ++i) {
        // Each call moves on one style, as the end of a loop would. Ten make a full round: eight
        // directions, then zooming in and out. The first call gives ttFromRight and the tenth,
        // seen[9], is back at ttFromLeft.
        transform->OnStop(transform);
        seen.emplace_back(transform->TranslateStyle, transform->ZoomStyle);
    }
    EXPECT_EQ(seen[0], std::make_pair(ttFromRight, tzNone));
    EXPECT_EQ(seen[6], std::make_pair(ttFromBottomRight, tzNone));
    // The handler sets both styles every time, so a zoom comes without a move and a move without a
    // zoom.
    EXPECT_EQ(seen[7], std::make_pair(ttNone, tzIn));
    EXPECT_EQ(seen[8], std::make_pair(ttNone, tzOut));
    EXPECT_EQ(seen[9], std::make_pair(ttFromLeft, tzNone)) << "and round again";
    // The tool loops, so it would not come to an end by itself.
    tool->Stop();
}

TEST_F(AnimationDemos, EachAnimationKindIsSetUpAsItsDemoShowsIt)
{
    TChart* chart = Demo(TDuzAnimationTool::StaticClassInfo(), Describe(TLineAnimation::StaticClassInfo()));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->SeriesCount(), 2);
    EXPECT_FALSE(chart->View3D());
    for (TChartSeries* s : chart->SeriesList().Items()) {
        EXPECT_EQ(s->Pen()->Width(), 3);
        EXPECT_EQ(dynamic_cast<TCustomSeries*>(s)->DrawStyle(), dsCurve);
    }
    auto* lines = Kind(chart, TLineAnimation::StaticClassInfo());
    ASSERT_NE(lines, nullptr);
    // Duration and Timing are members of TDuzAnimation itself, so no cast is needed here, unlike
    // for the kinds below.
    EXPECT_EQ(lines->Duration(), 3000);
    EXPECT_EQ(lines->Timing, atSquare);
    EXPECT_TRUE(TAnimationDemos::DemoTool(chart)->Running());
    TAnimationDemos::DemoTool(chart)->Stop();

    chart = Demo(TDuzAnimationTool::StaticClassInfo(), Describe(TSeriesTransitionAnimation::StaticClassInfo()));
    ASSERT_NE(chart, nullptr);
    auto* transition = dynamic_cast<TSeriesTransitionAnimation*>(Kind(chart, TSeriesTransitionAnimation::StaticClassInfo()));
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->TimingStyle, atInOut);
    auto* bars = dynamic_cast<TBarSeries*>(chart->Series(0));
    ASSERT_TRUE(bars);
    // Stopped before the layout is read, so that a loop starting meanwhile cannot change it
    // between the two readings.
    TAnimationDemos::DemoTool(chart)->Stop();
    const TMultiBar before = bars->MultiBar();
    transition->OnBegin(transition);
    // The layouts go round in six: after 1 comes 2, and after 5 comes 0 again.
    EXPECT_EQ(int(bars->MultiBar()), (int(before) + 1) % 6) << "the next layout each loop";
    // The tool was stopped above; this stops the transition itself before the next demo takes this
    // one's place.
    transition->Stop();

    chart = Demo(TDuzAnimationTool::StaticClassInfo(), Describe(TRotate3DAnimation::StaticClassInfo()));
    ASSERT_NE(chart, nullptr);
    auto* rotate = dynamic_cast<TRotate3DAnimation*>(Kind(chart, TRotate3DAnimation::StaticClassInfo()));
    ASSERT_TRUE(rotate);
    EXPECT_EQ(rotate->Series(), chart->Series(0));
    EXPECT_FALSE(TAnimationDemos::DemoTool(chart)->Running()) << "waits for its button";
}

TEST_F(AnimationDemos, TheAnimateButtonPlaysAndStops)
{
    TChart* chart = Demo(TDuzAnimationTool::StaticClassInfo(), Describe(TRandomPointsAnimation::StaticClassInfo()));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->Series(0)->ColorEachPoint());
    EXPECT_NE(Kind(chart, TRandomPointsAnimation::StaticClassInfo()), nullptr);
    ::TButton* button = ButtonOf(*demos_, chart);
    ASSERT_NE(button, nullptr);
    // 50 pixels above the chart's bottom edge, inside the chart.
    EXPECT_EQ(button->Top(), chart->Height() - 50);
    EXPECT_EQ(button->Left(), 20);
    TDuzAnimationTool* tool = TAnimationDemos::DemoTool(chart);
    // One button does both jobs: the first click plays and turns the caption to "&Stop", the
    // second stops.
    button->Click();
    EXPECT_TRUE(tool->Running());
    EXPECT_EQ(button->Caption(), QStringLiteral("&Stop"));
    button->Click();
    EXPECT_FALSE(tool->Running());
}

TEST_F(AnimationDemos, EveryDemoDrawnOnOneSheet)
{
    struct Entry {
        const TClassInfo* tool;
        QString kind;
    };
    const TClassInfo& animationTool = TDuzAnimationTool::StaticClassInfo();
    const Entry entries[] = {{&TExpandAnimation::StaticClassInfo(), {}},
                             {&TSeriesAnimationTool::StaticClassInfo(), {}},
                             {&animationTool, Describe(TTransformAnimation::StaticClassInfo())},
                             {&animationTool, Describe(TRandomPointsAnimation::StaticClassInfo())},
                             {&animationTool, Describe(TRotate3DAnimation::StaticClassInfo())},
                             {&animationTool, Describe(TLineAnimation::StaticClassInfo())},
                             {&animationTool, Describe(TSeriesTransitionAnimation::StaticClassInfo())}};
    // Four columns and two rows of 400 by 300 charts, each with a gap of 4 pixels. Seven demos
    // leave the last cell grey.
    QImage sheet(4 * 404, 2 * 304, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter painter(&sheet);
    int cell = 0;
    for (const Entry& e : entries) {
        TChart* chart = Demo(*e.tool, e.kind);
        ASSERT_NE(chart, nullptr) << e.kind.toStdString();
        // Not every demo has this tool, hence the test. Stopping it keeps the chart from changing
        // while it is drawn.
        if (TDuzAnimationTool* tool = TAnimationDemos::DemoTool(chart))
            tool->Stop();
        // The size is set first because the bitmap below is made from the chart's own rectangle.
        chart->SetBounds(0, 0, 400, 300);
        std::unique_ptr<TBitmap> drawn(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
        // Cells fill row by row: cell 5 is column 1 of row 1 and lands at (404, 304).
        painter.drawImage((cell % 4) * 404, (cell / 4) * 304, drawn->Image());
        ++cell;
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    testsupport::savePicture(sheet, QStringLiteral("animations-gallery-demos"));
}

}  // namespace animationgallerydemostest

namespace animationgallerydemostest {

// The gallery frees a demo's charts when another entry is chosen: whatever the demo was
// playing stops with them (a transition left playing called into its freed chart).
TEST_F(AnimationDemos, ADemoStopsPlayingWhenTheGalleryFreesItsChart)
{
    // The count before any demo is the measure, not zero, since other timers may already be
    // running.
    const int timers = DuzMultiTimer().EventCount();
    const TClassInfo* kinds[] = {&TTransformAnimation::StaticClassInfo(), &TLineAnimation::StaticClassInfo(),
                                 &TSeriesTransitionAnimation::StaticClassInfo(),
                                 &TRandomPointsAnimation::StaticClassInfo(), &TRotate3DAnimation::StaticClassInfo()};
    for (const TClassInfo* kind : kinds) {
        const QString entry = Describe(*kind);
        TChart* chart = Demo(TDuzAnimationTool::StaticClassInfo(), entry);
        ASSERT_NE(chart, nullptr) << entry.toStdString();
        TDuzAnimationTool* tool = TAnimationDemos::DemoTool(chart);
        // Some demos play at once and others, such as the rotation, wait for their button, so the
        // click is made only where needed; on a playing demo it would stop it.
        if (!tool->Running())
            ButtonOf(*demos_, chart)->Click();
        // Without this the check below would prove nothing, as a demo that never played leaves no
        // timer behind.
        ASSERT_TRUE(tool->Running()) << entry.toStdString();
        // Frees the charts through the host while demos_ still holds the demo object. After this,
        // chart and tool point to freed objects; the next pass fetches new ones.
        host_.FreeDemoCharts();
        // Checked in every pass, so a timer left behind is reported with the name of its own demo.
        EXPECT_EQ(DuzMultiTimer().EventCount(), timers) << entry.toStdString();
    }
}

}  // namespace animationgallerydemostest
