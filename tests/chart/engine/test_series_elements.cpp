// Chart elements and the lists and tool bases of a chart: change-only setters, legend
// shape, streaming of style flags, per-point pictures and visuals, selection, and the
// event contract of tools and animations.
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/support/RenderFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace duz {
namespace {

// A panel that keeps tool and animation lists as the chart does, and counts repaints.
class TToolPanel : public TCustomDuzPanelExtended {
public:
    // Both lists get the panel they belong to, and SetParentChart on a tool or an animation finds
    // them through the getters below.
    TToolPanel() : tools(this), animations(this) {}
    // The getter is const but hands out a list that can be changed, hence the cast. The panel
    // objects in these tests are not const, so changing the list through it is valid.
    TChartTools* GetTools() const override { return const_cast<TChartTools*>(&tools); }
    TChartAnimations* GetAnimations() const override { return const_cast<TChartAnimations*>(&animations); }
    void Invalidate() override
    {
        ++repaints;
        TCustomDuzPanelExtended::Invalidate();
    }
    void ApplyThemeTools(TDuzCustomTool*) override { ++themed; }
    // The index is the place in the vector at the time of the call, and -1 for a series that is
    // not there. Removing a series therefore moves the ones behind it down by one.
    int SeriesIndexOf(const TCustomChartSeries* s) const override
    {
        auto it = std::find(series.begin(), series.end(), s);
        return it == series.end() ? -1 : int(it - series.begin());
    }
    void InternalAddSeries(TCustomChartSeries* s) override { series.push_back(s); }
    // Removing a series that is not in the vector changes nothing, because remove then returns the
    // end and erase gets an empty range.
    void RemoveSeries(TCustomChartSeries* s) override { series.erase(std::remove(series.begin(), series.end(), s), series.end()); }

    TChartTools tools;
    TChartAnimations animations;
    std::vector<TCustomChartSeries*> series;
    int repaints = 0;
    int themed = 0;
};

// Writes each event it hears to a log shared between tools, as name, kind and event number, so one
// list shows both who was called and in what order.
class TLogTool : public TDuzCustomTool {
public:
    TLogTool(QStringList& log, QString name, bool cancel = false)
        : TDuzCustomTool(nullptr), log_(log), name_(std::move(name)), cancel_(cancel)
    {
    }
    void ChartEvent(TChartToolEvent e) override { log_ << name_ + QStringLiteral(":chart") + QString::number(e); }
    void ChartMouseEvent(TChartMouseEvent e, TDuzMouseButton, TDuzShiftState, int, int) override
    {
        log_ << name_ + QStringLiteral(":mouse") + QString::number(e);
        // A tool without a panel still logs the event but has nowhere to set the flag.
        if (cancel_ && ParentPanel())
            ParentPanel()->CancelMouse = true;
    }

private:
    // A reference, so the log must outlive the tool; the tests declare it first.
    QStringList& log_;
    QString name_;
    bool cancel_;
};

class TLogAnimation : public TDuzCustomAnimation {
    DUZ_CLASS(TLogAnimation)
public:
    TLogAnimation() : TDuzCustomAnimation(nullptr) {}
    void Play() override {}
};
// The class info links the class to its parent and carries the name that Title falls back on. It
// is a local static, so it is built on the first call and the returned reference stays valid
// afterwards.
const TClassInfo& TLogAnimation::StaticClassInfo()
{
    static const TClassInfo info{"TLogAnimation", &TDuzCustomAnimation::StaticClassInfo(), nullptr, nullptr};
    return info;
}

class ElementsTest : public ::testing::Test {
protected:
    void SetUp() override { charttest::EnsureChartEnvironment(); }
};

// Setting the value a property already has must not reach Invalidate.
TEST_F(ElementsTest, SettersRepaintOnlyOnARealChange)
{
    TToolPanel panel;
    TCustomChartElement element;
    element.SetParentChart(&panel);
    bool b = true;
    int i = 3;
    TColor c = clRed;
    QString s = QStringLiteral("x");
    double d = 1.5;
    // Attaching the element may repaint by itself, so counting starts after it.
    panel.repaints = 0;
    element.SetBooleanProperty(b, true);
    element.SetIntegerProperty(i, 3);
    element.SetColorProperty(c, clRed);
    element.SetStringProperty(s, QStringLiteral("x"));
    element.SetDoubleProperty(d, 1.5);
    EXPECT_EQ(panel.repaints, 0);
    // The two doubles differ by 0.0000001 and that already counts as a change; a comparison with a
    // coarser tolerance would swallow it.
    element.SetDoubleProperty(d, 1.5000001);
    EXPECT_EQ(panel.repaints, 1);
    element.SetParentChart(nullptr);
}

// Reading ShowInLegend and LegendTitle answers with defaults and must not create the shape, or a
// mere query would change what the series holds. Setting a title creates it.
TEST_F(ElementsTest, LegendShapeIsCreatedOnlyWhenNeeded)
{
    TChartSeries s(nullptr);
    EXPECT_TRUE(s.ShowInLegend());
    EXPECT_EQ(s.LegendTitle(), QString());
    EXPECT_FALSE(s.HasLegend());
    s.SetLegendTitle(QStringLiteral("Load"));
    EXPECT_TRUE(s.HasLegend());
    EXPECT_EQ(s.LegendTitle(), QStringLiteral("Load"));
}

TEST_F(ElementsTest, SeriesIndexComesFromTheChart)
{
    TToolPanel panel;
    TChartSeries a(nullptr), b(nullptr);
    EXPECT_EQ(a.SeriesIndex(), -1);
    a.SetParentChart(&panel);
    b.SetParentChart(&panel);
    // b is at 1 while a stands before it and falls to 0 once a leaves, so the index is looked up
    // in the panel and not remembered by the series.
    EXPECT_EQ(b.SeriesIndex(), 1);
    a.SetParentChart(nullptr);
    EXPECT_EQ(b.SeriesIndex(), 0);
    b.SetParentChart(nullptr);
}

// Captures what DefineProperties would write.
class TCaptureFiler : public TFiler {
public:
    void DefineProperty(const QString& name, const std::function<void(TReader&)>&,
                        const std::function<void(TWriter&)>& write, bool hasData) override
    {
        // A property without data or without a write function leaves no entry, so a count of 0 in
        // the map means it would not be stored.
        if (!hasData || !write)
            return;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block ends the writer before the bytes are copied, so the copy includes
            // whatever the writer does on its way out.
            TWriter w(buffer);
            write(w);
        }
        written[name] = buffer.data();
    }
    // Binary properties are dropped; the map holds just what goes through a TWriter.
    void DefineBinaryProperty(const QString&, const std::function<void(QIODevice&)>&,
                              const std::function<void(QIODevice&)>&, bool) override
    {
    }
    std::map<QString, QByteArray> written;
};

TEST_F(ElementsTest, StyleIsWrittenAsItsBitsAndOnlyWhenSet)
{
    TChartSeries s(nullptr);
    TCaptureFiler empty;
    s.DefineProperties(empty);
    EXPECT_EQ(empty.written.count(QStringLiteral("Style")), 0u);

    s.Style = tssDenyDelete | tssHideDataSource;
    TCaptureFiler filer;
    s.DefineProperties(filer);
    ASSERT_EQ(filer.written.count(QStringLiteral("Style")), 1u);
    QBuffer in(&filer.written[QStringLiteral("Style")]);
    in.open(QIODevice::ReadOnly);
    TReader r(in);
    // The set is stored as one integer with a bit per flag: the two flags together give 4 + 32 =
    // 36. Changing the bit of a flag would change the meaning of stored files.
    EXPECT_EQ(r.ReadInteger(), 36);
}

TEST_F(ElementsTest, PictureListGrowsOnInsertAndAnswersNilOutside)
{
    TChartSeries s(nullptr);
    TDuzPictureList list(&s);
    auto* p = new TDuzPicture();
    // Inserting at 5 into an empty list fills 0 to 4 with null entries, so the count becomes 6 and
    // not 1. A null entry and an index outside the list both read as null.
    list.Insert(5, p);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Get(5), p);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.IndexOf(p), 5);
    TDuzPictureList empty(&s);
    // Inserting nothing at the end does not grow the list, so points without a picture do not
    // start one.
    empty.Insert(0, nullptr);
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(ElementsTest, VisualOfAnIndexBeyondTheListWithoutTemplateIsNil)
{
    TChartSeries s(nullptr);
    // Asking for a visual must not fill up the list when there is no template to make a block
    // from, hence the count of 0 afterwards.
    EXPECT_EQ(s.Visuals()->GetVisual(4), nullptr);
    EXPECT_EQ(s.Visuals()->Count(), 0);
}

namespace {
// The empty overrides give a block that can be created without any drawing. Its Repaint does
// nothing, so the repaints counted in the edit test do not come through it.
class EditedBlock : public TVisualBlock {
public:
    using TVisualBlock::TVisualBlock;
    void DrawBlock(TDuzCanvas*, TDuzPen*, TDuzBrush*, int, TColor, int) override {}
    void Repaint() override {}
};

// A complete chart that counts repaints; the edit hook is given a TCustomAxisPanel pointer, which
// is compared with the address of this object.
class CountingChart : public TChart {
public:
    void Invalidate() override
    {
        ++repaints;
        TChart::Invalidate();
    }
    int repaints = 0;
};
}  // namespace

// A copy inserts the source's blocks one by one, the same objects: slots that hold none
// start no list.
TEST_F(ElementsTest, ACopyOfVisualsInsertsTheSameBlocksOneByOne)
{
    TChartSeries s(nullptr), t(nullptr), u(nullptr);
    EditedBlock block(nullptr);
    // Setting slot 1 also makes an empty slot 0, so the count is 2. The copy needs both slots to
    // keep the block at index 1.
    s.Visuals()->SetVisual(1, &block);
    t.Visuals()->Assign(*s.Visuals());
    ASSERT_EQ(t.Visuals()->Count(), 2);
    EXPECT_EQ(t.Visuals()->GetVisual(1), &block);
    // The slot stays and only its block goes, so s still has two slots while a copy of it has
    // none.
    s.Visuals()->SetVisual(1, nullptr);
    ASSERT_EQ(s.Visuals()->Count(), 2);
    u.Visuals()->Assign(*s.Visuals());
    EXPECT_EQ(u.Visuals()->Count(), 0);
    // The block is declared after the series and is destroyed before them, so t must let go of its
    // pointer first.
    t.Visuals()->Clear();
}

TEST_F(ElementsTest, EditingAVisualGoesToTheEditHookWithItsChart)
{
    CountingChart panel;
    TChartSeries s(nullptr);
    s.SetParentChart(&panel);
    // The blocks belong to this component and are freed with it, while the visuals list just
    // points to them.
    TComponent blocks(nullptr);
    auto* own = new EditedBlock(&blocks);
    auto* templ = new EditedBlock(&blocks);
    TVisualsList* visuals = s.Visuals();
    visuals->SetVisual(1, own);
    visuals->Edit(1);  // no hook: nothing happens

    std::vector<std::pair<TCustomAxisPanel*, TVisualBlock*>> calls;
    bool changed = false;
    // The hook is a global and captures locals of this test by reference. Its return value says
    // whether the block was changed, and that decides whether the chart repaints.
    DuzOnEditVisual = [&](TCustomAxisPanel* chart, TVisualBlock* block) {
        calls.emplace_back(chart, block);
        return changed;
    };
    panel.repaints = 0;
    visuals->Edit(1);
    visuals->Edit(5);  // no block there and no template to make one from
    // Of the two edits only the one at index 1 finds a block, so the hook is called once.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, &panel);
    EXPECT_EQ(calls[0].second, own);
    EXPECT_EQ(panel.repaints, 0) << "the hook changed nothing";
    changed = true;
    visuals->Edit(1);
    EXPECT_GT(panel.repaints, 0);

    // The template: a change clears the per-point blocks (made again from it when needed).
    visuals->SetTemplate(templ);
    visuals->SetVisual(0, own);
    calls.clear();
    // Index -1 stands for the template. The hook reports a change, so the blocks made for single
    // points are dropped and the count goes to 0.
    visuals->Edit(-1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, templ);
    EXPECT_EQ(visuals->Count(), 0);
    // The series outlives the blocks, which are freed first at the end of the test, so the
    // template is taken out here. The hook is reset as well, because its captured variables end
    // with this test.
    visuals->SetTemplate(nullptr);
    DuzOnEditVisual = nullptr;
}

TEST_F(ElementsTest, HoverAndItemIndexRepaintOnlyWhileShown)
{
    TToolPanel panel;
    TChartSeries s(nullptr);
    s.SetParentChart(&panel);
    TDuzSelected* selected = s.Selected();
    panel.repaints = 0;
    // The index is set either way; what is tested is that a change nobody can see does not cost a
    // repaint.
    selected->SetItemIndex(2);  // selection hidden
    EXPECT_EQ(panel.repaints, 0);
    selected->SetHoverIndex(3);  // hover shown by default
    EXPECT_EQ(panel.repaints, 1);
    selected->Hover()->SetVisible(false);
    // Hiding the hover may repaint, so the counter starts again before the next index is set.
    panel.repaints = 0;
    selected->SetHoverIndex(4);
    EXPECT_EQ(panel.repaints, 0);
    s.SetParentChart(nullptr);
}

// The hover starts with a red font and a half see-through red pen of width 3; only the
// width is also the pen's stored default, so the colours go into a file.
TEST_F(ElementsTest, HoverStoresItsRedFontButNotItsPenWidth)
{
    TDuzHover hover;
    EXPECT_EQ(hover.Font()->Color(), TColor(0x0000FF));
    EXPECT_EQ(hover.Pen()->Color(), TColor(0x800000FF));
    EXPECT_EQ(hover.Pen()->Width(), 3);
    // The names are paths from the hover down to the property. A value may be left out of a file
    // only if its stored default matches what a new hover starts with; otherwise loading would
    // bring back a different look.
    const QStringList stored = StoredPropertyNames(&hover);
    EXPECT_TRUE(stored.contains(QStringLiteral("Font.Color"))) << stored.join(u' ').toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Pen.Color")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Pen.Width")));
}

// --- tools and animations -------------------------------------------------------------------

TEST_F(ElementsTest, AToolJoinsItsChartsListOnceAndLeavesItWhenFreed)
{
    TToolPanel panel;
    QStringList log;
    {
        TLogTool tool(log, QStringLiteral("a"));
        // Setting the chart is what puts the tool in the list and has the panel theme it, once.
        // The later Add calls must not theme it again.
        tool.SetParentChart(&panel);
        EXPECT_EQ(panel.tools.Count(), 1);
        EXPECT_EQ(panel.themed, 1);
        panel.tools.Add(&tool);  // already there
        EXPECT_EQ(panel.tools.Count(), 1);
        // Adding goes through the tool's chart: a tool whose chart this already is stays
        // as it is, listed or not.
        panel.tools.Remove(&tool);
        panel.tools.Add(&tool);
        EXPECT_EQ(panel.tools.Count(), 0);
        EXPECT_EQ(panel.themed, 1);
    }
    EXPECT_EQ(panel.tools.Count(), 0);
}

TEST_F(ElementsTest, InactiveToolsHearNothingAndCancelMouseStopsTheRest)
{
    TToolPanel panel;
    QStringList log;
    TLogTool first(log, QStringLiteral("first")), canceller(log, QStringLiteral("cancel"), true),
        last(log, QStringLiteral("last"));
    // The tools hear events in the order in which they joined, so the canceller stands between the
    // other two.
    for (auto* t : {&first, &canceller, &last})
        t->SetParentChart(&panel);
    first.SetActive(false);
    panel.tools.BroadcastChartEvent(cteBeforeDraw);
    // The inactive tool is skipped, and the canceller has no effect on chart events, so the tool
    // after it is still called.
    EXPECT_EQ(log, (QStringList{QStringLiteral("cancel:chart2"), QStringLiteral("last:chart2")}));
    log.clear();
    // The flag lives on the panel and not in the event, so it is cleared before the broadcast.
    panel.CancelMouse = false;
    // The broadcast returns true when a tool cancelled it. The last tool is missing from the log
    // because the loop ends as soon as the flag is set.
    EXPECT_TRUE(panel.tools.BroadcastMouseEvent(cmeDown, dmbLeft, 0, 1, 1));
    EXPECT_EQ(log, (QStringList{QStringLiteral("cancel:mouse0")}));
    for (auto* t : {&first, &canceller, &last})
        t->SetParentChart(nullptr);
}

TEST_F(ElementsTest, AnimationsLiveInTheirOwnListAndAreTitledByNameOrClass)
{
    TToolPanel panel;
    TLogAnimation animation;
    // An animation joins its own list through the same SetParentChart call that takes a tool to
    // the tool list.
    animation.SetParentChart(&panel);
    EXPECT_EQ(panel.animations.Count(), 1);
    EXPECT_EQ(panel.tools.Count(), 0);
    EXPECT_EQ(animation.Title(), QStringLiteral("TLogAnimation"));
    animation.SetName(QStringLiteral("Fade"));
    EXPECT_EQ(animation.Title(), QStringLiteral("Fade"));
    animation.SetParentChart(nullptr);
    EXPECT_EQ(panel.animations.Count(), 0);
}

TEST_F(ElementsTest, SeriesToolForgetsItsSeriesWhenTheSeriesIsFreed)
{
    // The tool is declared outside the block and outlives the series. Freeing the series must
    // clear the tool's pointer, or the tool would be left with the address of a destroyed object.
    TDuzCustomToolSeries tool(nullptr);
    {
        TChartSeries s(nullptr);
        tool.SetSeries(&s);
        EXPECT_EQ(tool.Series(), &s);
    }
    EXPECT_EQ(tool.Series(), nullptr);
}

}  // namespace
}  // namespace duz
