// Animation tools in chart files: the player and its animations come back under the tool,
// property animations act on the tool's chart, legacy tools keep exactly one wrapped
// animation and read the old "Steps", and a loaded auto-play tool plays.
#include "chart/io/ChartFileFixture.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/Legend.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/engine/Titles.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartAnimations.h"

#include <gtest/gtest.h>

namespace duz::iotest {

namespace {
// A wrong count records a failure and yields null without ending the test, and an animation of
// another class yields null as well, so callers must assert the pointer before using it.
template <class T>
T* OnlyAnimation(TChart& Chart)
{
    EXPECT_EQ(Chart.Animations().Count(), 1);
    return Chart.Animations().Count() == 1 ? dynamic_cast<T*>(Chart.Animations().Get(0)) : nullptr;
}
}  // namespace

TEST(AnimationFileTest, ToolWithPropertyAnimationIsSavedLoadedAndPlayed)
{
    for (bool text : {false, true}) {
        auto chart = NewChart();
        // Matches StartValue below; a size of 20 at the end can therefore come from the animation
        // alone.
        chart->Title()->Font()->SetSize(10);
        auto* tool = new TDuzAnimationTool(chart.get());
        tool->SetName(QStringLiteral("Anim1"));
        tool->SetParentChart(chart.get());
        tool->AutoPlay = true;
        tool->SetSpeed(30);
        auto* number = new TNumberAnimation(chart.get());
        number->SetPropertyName(QStringLiteral("Title.Font.Size"));
        number->StartValue = 10;
        number->EndValue = 20;
        number->KeepEndValue = true;
        number->SetDuration(100);
        // Puts the number animation under the tool's player. It must then be counted by the tool
        // and not by the chart, whose list is expected to hold one animation, the tool.
        number->SetAnimate(tool->Animate());
        const QByteArray bytes = SaveBytes(chart.get(), true, text);

        auto loaded = NewChart();
        LoadBytes(loaded.get(), bytes);
        auto* back = OnlyAnimation<TDuzAnimationTool>(*loaded);
        ASSERT_TRUE(back) << "text " << text;
        EXPECT_TRUE(back->AutoPlay);
        EXPECT_EQ(back->Speed(), 30);
        ASSERT_EQ(back->Animations().Count(), 1);
        auto* a = dynamic_cast<TNumberAnimation*>(back->Animations().Get(0));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Instance(), loaded.get()) << "property animations act on the tool's chart";
        EXPECT_EQ(a->EndValue, 20);
        EXPECT_TRUE(a->HasProperty());

        EXPECT_EQ(SaveBytes(loaded.get(), true, text), bytes) << "a second save writes the same file";
        // Set after the second save has been compared, so it cannot change those bytes, and before
        // the first paint, so the player is already in frame mode when it starts.
        back->Animate()->PlayByFrames = true;
        loaded->Draw();  // the first paint starts it
        ASSERT_TRUE(back->Running());
        // The cap of 20 rounds keeps a player that does not finish from hanging the test; the
        // check after the loop then reports it as still running.
        for (int i = 0; i < 20 && back->Running(); ++i) {
            back->Animate()->NextFrame();
            back->Continue();
        }
        EXPECT_FALSE(back->Running());
        EXPECT_EQ(loaded->Title()->Font()->Size(), 20);
    }
}

TEST(AnimationFileTest, ToolLoopAndSpeedAreThePlayersAndStoredWithIt)
{
    auto chart = NewChart();
    auto* tool = new TDuzAnimationTool(chart.get());
    tool->SetName(QStringLiteral("Anim1"));
    tool->SetParentChart(chart.get());
    // Both values go in through the tool's published properties and are read back from its player,
    // which shows that the tool passes them on.
    SetOrdProp(*tool, u"Loop", 1);
    SetOrdProp(*tool, u"Speed", 25);
    EXPECT_TRUE(tool->Animate()->Loop);
    EXPECT_EQ(tool->Animate()->Speed(), 25);
    EXPECT_EQ(GetOrdProp(*tool, u"Speed"), 25);

    const QByteArray text = SaveBytes(chart.get(), true, true);
    const QList<QByteArray> lines = text.split('\n');
    int toolLine = -1, playerLine = -1;
    // Finds the tool's header, then the first object header after it that names TDuzAnimate. The
    // tool's own class name does not match, since TDuzAnimationTool parts from TDuzAnimate after
    // "TDuzAnimat", and later matches are passed over because playerLine is already set.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains("object Anim1"))
            toolLine = i;
        else if (toolLine >= 0 && playerLine < 0 && lines[i].contains("object ") && lines[i].contains("TDuzAnimate"))
            playerLine = i;
    }
    ASSERT_GE(toolLine, 0) << text.toStdString();
    ASSERT_GT(playerLine, toolLine) << text.toStdString();
    for (int i = toolLine + 1; i < playerLine; ++i)
        EXPECT_FALSE(lines[i].contains("Loop") || lines[i].contains("Speed")) << "the tool stores neither: "
                                                                               << lines[i].toStdString();
    EXPECT_TRUE(text.contains("Loop = True"));
    EXPECT_TRUE(text.contains("Speed = 25"));
    // The player's state is read by name and never stored.
    const TPropInfo* state = TDuzAnimate::StaticClassInfo().FindProperty(u"State");
    // Asserted because the next check dereferences the pointer.
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->SetOrd) << "read only";
    EXPECT_EQ(GetOrdProp(*tool->Animate(), u"State"), asStopped);
    EXPECT_FALSE(text.contains("State ="));

    auto loaded = NewChart();
    LoadBytes(loaded.get(), text);
    auto* back = OnlyAnimation<TDuzAnimationTool>(*loaded);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Loop());
    EXPECT_EQ(back->Speed(), 25);
}

TEST(AnimationFileTest, LegacyToolsKeepOneWrappedAnimationAndReadSteps)
{
    auto chart = NewChart();
    auto* line = new TLineSeries(chart.get());
    line->SetName(QStringLiteral("Series1"));
    line->SetParentChart(chart.get());
    line->Add(1);
    auto* tool = new TSeriesAnimationTool(chart.get());
    tool->SetName(QStringLiteral("SeriesAnimationTool1"));
    tool->SetParentChart(chart.get());
    tool->SetDuration(500);
    tool->SetDrawEvery(2);
    tool->SetSeries(line);
    auto* expand = new TExpandAnimation(chart.get());
    expand->SetParentChart(chart.get());
    expand->SetSizeBy(7);
    const QByteArray bytes = SaveBytes(chart.get(), true, true);
    EXPECT_FALSE(bytes.contains("Steps")) << "steps are never written";

    auto loaded = NewChart();
    LoadBytes(loaded.get(), bytes);
    // Asserted ahead of Get(0) and Get(1). The order is that of the SetParentChart calls above,
    // the series tool first and the expand tool second.
    ASSERT_EQ(loaded->Animations().Count(), 2);
    auto* s = dynamic_cast<TSeriesAnimationTool*>(loaded->Animations().Get(0));
    auto* e = dynamic_cast<TExpandAnimation*>(loaded->Animations().Get(1));
    ASSERT_TRUE(s && e);
    EXPECT_EQ(s->Animations().Count(), 1);
    EXPECT_EQ(s->Duration(), 500);
    EXPECT_EQ(s->DrawEvery(), 2);
    // The reference must lead to the loaded chart's own series, not to the line of the chart that
    // was saved.
    EXPECT_EQ(s->Series(), loaded->SeriesList().Items()[0]);
    EXPECT_EQ(s->SeriesAnimation()->Chart(), loaded.get());
    EXPECT_EQ(e->Animations().Count(), 1);
    EXPECT_EQ(e->SizeBy(), 7);

    // An older file counts frames.
    QByteArray old = bytes;
    const int at = old.indexOf("object SeriesAnimationTool1");
    ASSERT_GE(at, 0) << old.toStdString();
    // Start of the line after the tool's header, so the inserted text becomes the tool's first
    // property and the stored ones follow it.
    const int line2 = old.indexOf('\n', at) + 1;
    old.insert(line2, "    Steps = 60\n");
    auto fromOld = NewChart();
    LoadBytes(fromOld.get(), old);
    auto* s2 = dynamic_cast<TSeriesAnimationTool*>(fromOld->Animations().Get(0));
    ASSERT_TRUE(s2);
    EXPECT_EQ(s2->Animations().Count(), 1);
    EXPECT_EQ(s2->Steps(), 60);
}

}  // namespace duz::iotest
