// The data-source editor base: the question on closing with changes not applied, the
// data source it binds or makes, and the replacing of a series' data source.
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/sources/SourceEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesSource.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/StdControls.h"

namespace sourceeditortest {
using namespace duz;
using editortest::EditorsFixture;

// Tells when the component it watches goes.
struct Watch : duz::TComponent {
    // Points at a flag of the test, which has to outlive the watch.
    bool* gone;
    explicit Watch(bool* g) : duz::TComponent(nullptr), gone(g) {}
    // Called for a component on which FreeNotification was asked with this watch. The component is
    // not compared, so a removal of whichever one sets the flag; the tests therefore use a
    // separate Watch and flag for each source.
    void Notification(duz::TComponent* c, duz::TOperation op) override
    {
        duz::TComponent::Notification(c, op);
        if (op == duz::opRemove)
            *gone = true;
    }
};

// The chart is a member here and owns the series itself, so the owner of series_ is chart_.
// Sources made for the series are expected to go to that same owner.
class SourceEditor : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        chart_.SetName(QStringLiteral("Chart1"));
        series_ = new TLineSeries(&chart_);
        series_->SetParentChart(&chart_);
    }
    // Takes a chart as well as a series. The object is put into the Tag before Show, and the
    // editor then presents it as Chart or TheSeries.
    std::unique_ptr<TBaseSourceEditor> Open(duz::TObject* edited)
    {
        auto editor = std::make_unique<TBaseSourceEditor>(nullptr);
        editor->SetTag(ObjectToTag(edited));
        editor->Show();
        return editor;
    }
    TChart chart_;
    TLineSeries* series_ = nullptr;
};

TEST_F(SourceEditor, ClosingAsksOnlyWithChangesNotApplied)
{
    auto editor = Open(series_);
    EXPECT_EQ(editor->TheSeries, series_);
    // Starts as false, so that a true below must have been written by FormCloseQuery.
    bool can = false;
    editor->FormCloseQuery(can);
    EXPECT_TRUE(can);
    EXPECT_TRUE(answers_.asked.empty()) << "nothing to apply: no question";

    int applied = 0;
    bool applyWorks = false;
    editor->BApply->OnClick = [&](::TObject*) {
        ++applied;
        if (applyWorks)
            editor->BApply->SetEnabled(false);
    };
    struct Case {
        int answer;
        bool works;
        bool canClose;
        int applies;
        bool applyStaysEnabled;
    };
    // With mrYes and a failing apply the handler runs once, the button stays on and closing is
    // refused. With mrNo nothing is applied, but the button goes off and the window may close.
    for (const Case& c : {Case{mrCancel, true, false, 0, true}, Case{mrYes, false, false, 1, true},
                          Case{mrYes, true, true, 1, false}, Case{mrNo, true, true, 0, false}}) {
        applied = 0;
        applyWorks = c.works;
        // Marks a change and so enables Apply again, which is needed because a case can leave the
        // button off, as the working mrYes does for mrNo after it.
        editor->CBSourcesChange();
        answers_.messageAnswers.push_back(c.answer);
        // The variable keeps its value from the pass before. The cancel case enters with true from
        // the first check, so the refusal has to be written by the call.
        editor->FormCloseQuery(can);
        EXPECT_EQ(can, c.canClose) << c.answer;
        EXPECT_EQ(applied, c.applies) << c.answer;
        EXPECT_EQ(editor->BApply->Enabled(), c.applyStaysEnabled) << c.answer;
    }
    EXPECT_EQ(answers_.asked.back().message.text, QStringLiteral("Apply Changes ?"));
}

TEST_F(SourceEditor, ReplacingFreesOnlyASourceTheSeriesOwns)
{
    auto editor = Open(series_);
    // The series is the owner of this source, and that ownership is what allows the replacing to
    // free it. The pointer is not used again after the replacement.
    auto* owned = new TDuzSeriesSource(series_);
    series_->SetDataSource(owned);
    bool ownedGone = false;
    Watch watch(&ownedGone);
    owned->FreeNotification(&watch);

    // Lives on the stack and has no owner, so freeing it during a replacement would be an error;
    // it may be detached and no more.
    TDuzSeriesSource other;
    editor->CheckReplaceSource(&other);
    EXPECT_TRUE(ownedGone);
    // Both directions of the link are checked: the series knows its source and the source knows
    // its series.
    EXPECT_EQ(series_->DataSource(), &other);
    EXPECT_EQ(other.Series(), series_);

    bool otherGone = false;
    Watch otherWatch(&otherGone);
    other.FreeNotification(&otherWatch);
    TDuzSeriesSource third;
    editor->CheckReplaceSource(&third);
    EXPECT_EQ(series_->DataSource(), &third);
    EXPECT_FALSE(otherGone) << "a source owned elsewhere is only detached";
    // The source was declared before the watch and outlives it, so the notification is withdrawn
    // while both still exist.
    other.RemoveFreeNotification(&otherWatch);
}

TEST_F(SourceEditor, AChartWithoutSeriesGetsOneOfTheFirstType)
{
    TChart empty;
    empty.SetName(QStringLiteral("Empty"));
    auto editor = Open(&empty);
    EXPECT_EQ(editor->Chart, &empty);
    TDuzSeriesSource source;
    // There is no series to attach to, so the call first adds one to the chart, makes it the
    // edited series and then gives it the source.
    editor->CheckReplaceSource(&source);
    ASSERT_EQ(empty.SeriesCount(), 1);
    EXPECT_EQ(editor->TheSeries, empty.Series(0));
    EXPECT_EQ(empty.Series(0)->DataSource(), &source);
}

TEST_F(SourceEditor, CheckDataSourceTakesTheSeriesOwnOrMakesANamedOne)
{
    auto editor = Open(series_);
    // The class information says which kind of source to make when the series has none. The result
    // is not attached to the series.
    editor->CheckDataSource(TDuzSeriesSource::StaticClassInfo());
    ASSERT_NE(editor->IDataSource, nullptr);
    EXPECT_EQ(editor->IDataSource->Name(), QStringLiteral("DuzSeriesSource1"));

    auto* own = new TDuzSeriesSource(series_);
    series_->SetDataSource(own);
    // A second editor is opened after the series got its source, and it must pick up exactly that
    // object.
    auto second = Open(series_);
    second->CheckDataSource(TDuzSeriesSource::StaticClassInfo());
    EXPECT_EQ(second->IDataSource, own);
}

// A source made with no series to edit goes with the editor while nothing took it; one made
// for a series belongs to the series' owner, also when that series has none.
TEST_F(SourceEditor, TheEditorFreesOnlyASourceItMadeWithoutASeries)
{
    TChart empty;
    empty.SetName(QStringLiteral("Empty"));
    auto forChart = Open(&empty);
    forChart->CheckDataSource(TDuzSeriesSource::StaticClassInfo());
    ASSERT_NE(forChart->IDataSource, nullptr);
    bool chartSourceGone = false;
    Watch chartWatch(&chartSourceGone);
    forChart->IDataSource->FreeNotification(&chartWatch);
    // Destroying the editor is the step under test. The pointer to the source may be dangling
    // afterwards, so the watch is what tells.
    forChart.reset();
    EXPECT_TRUE(chartSourceGone);

    TLineSeries lone(nullptr);
    auto forSeries = Open(&lone);
    forSeries->CheckDataSource(TDuzSeriesSource::StaticClassInfo());
    // The series has no owner, so the source has none either and the test must delete it. It is
    // taken over before the editor goes.
    std::unique_ptr<TDuzSeriesSource> made(forSeries->IDataSource);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner(), nullptr);
    bool seriesSourceGone = false;
    Watch seriesWatch(&seriesSourceGone);
    made->FreeNotification(&seriesWatch);
    forSeries.reset();
    EXPECT_FALSE(seriesSourceGone);
    // Had the editor freed the source, a second delete must be avoided, hence the release.
    // Otherwise the watch is withdrawn, because it was declared after the source and is destroyed
    // before it.
    if (seriesSourceGone)
        (void)made.release();
    else
        made->RemoveFreeNotification(&seriesWatch);
}

}  // namespace sourceeditortest
