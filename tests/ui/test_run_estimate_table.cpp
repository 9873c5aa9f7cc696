// The estimate table between the limits and the class combination: the RUN waits for it,
// only widened limits and 3..1024 classes pass, and the continue button resumes the RUN
// with the table's layout.
#include "ui/RunEstimateTable.h"

#include "core/Catalogue.h"
#include "core/forms/TForm11.h"
#include "engine/RunChecks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"
#include "engine/test_run_support.h"

#include <memory>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

class EstimateTableTest : public runtest::RunTest {
protected:
    std::unique_ptr<TForm11> table;

    void SetUp() override
    {
        RunTest::SetUp();
        table = std::make_unique<TForm11>();
        WireEstimateTable(*table);
        // The RUN fills, reads and closes the table as in the program.
        runWindows.tabulkaMinMax = [this] { TabulkaMinMax(*table); };
        runWindows.closeEstimateTable = [this] { table->Close(); };
        runWindows.estimateCount = [this](int m) { return EstimatedClassCount(*table, m); };
        runWindows.hideEstimateContinue = [this] { HideEstimateTableContinue(*table); };
        SetVariable(1, QStringLiteral("X"), 1, 1, {0.5, 0.5});
        SetVariable(2, QStringLiteral("Y"), 0, 2, {0.25, 0.75});
        SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
        runWindows.options.estimateTable = true;
        RunModeluClick();
    }
    TStringGrid& grid() { return *table->StrGrOdhad; }
};

TEST_F(EstimateTableTest, TheRunWaitsForTheTableAndGoesOnWithItsLayout)
{
    ASSERT_TRUE(table->Visible());
    EXPECT_TRUE(RunGlobals().BForm11);
    EXPECT_EQ(runWindows.record.progressShows, 0);
    EXPECT_EQ(grid().Cells(1, 1), QStringLiteral("Z"));
    EXPECT_EQ(grid().Cells(3, 1), StrNaCarku(-1));
    EXPECT_EQ(grid().Cells(4, 1), StrNaCarku(2));
    EXPECT_EQ(grid().Cells(5, 1), QStringLiteral("256"));
    EXPECT_TRUE(grid().Cells(1, 2).isEmpty());

    // Four classes from -1 to 5: values -1, 1, 3, 5.
    grid().SetCells(4, 1, QStringLiteral("5"));
    grid().SetCells(5, 1, QStringLiteral("4"));
    StrGrOdhadExit(*table);
    ASSERT_TRUE(messages().empty());
    dialogs.messageAnswers = {6};
    table->ExitProgram->Click();

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(60));
    EXPECT_FALSE(table->Visible());
    const ProjectData& p = Project();
    EXPECT_EQ(p.PoleParaVysl[1][1], 4);
    EXPECT_DOUBLE_EQ(p.PoleParaVysl[1][5], 2);
    // -1 and 0 in class 1 (0 is a tie, to even), 1 in class 2, 2 in class 3 (tie).
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][1], 0.75);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][2], 0.125);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][3], 0.125);
    EXPECT_EQ(runWindows.record.charts.size(), 1);
}

TEST_F(EstimateTableTest, NarrowedLimitsAndBadCountsAreRefused)
{
    dialogs.defaultMessageAnswer = 1;
    grid().SetCells(3, 1, QStringLiteral("0"));
    grid().SetCells(4, 1, QStringLiteral("1.5"));
    grid().SetCells(5, 1, QStringLiteral("2"));
    StrGrOdhadExit(*table);

    const auto shown = messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("INT[1,5] = 2\r\n\r\n\t") + TextCis(404));
    EXPECT_TRUE(shown[1].text.startsWith(TextCis(433) + QStringLiteral("     MinSel [1,3] = 0")));
    EXPECT_TRUE(shown[2].text.startsWith(TextCis(434) + QStringLiteral("     MaxSel [1,4] = 1.5")));
    EXPECT_TRUE(Project().ErrTabOdh);
    EXPECT_EQ(grid().Cells(3, 1), StrNaCarku(-1));  // reset to the calculated limits
    EXPECT_EQ(grid().Cells(4, 1), StrNaCarku(2));

    // While the table is invalid the button only validates again: nothing runs.
    grid().SetCells(5, 1, QStringLiteral("16"));
    table->ExitProgram->Click();
    EXPECT_FALSE(Project().ErrTabOdh);
    EXPECT_EQ(runWindows.record.progressShows, 0);
    EXPECT_TRUE(table->Visible());
}

TEST_F(EstimateTableTest, ClosingTheTableNeverResumes)
{
    table->Close();
    EXPECT_FALSE(table->Visible());
    EXPECT_EQ(runWindows.record.progressShows, 0);
    ASSERT_FALSE(runWindows.record.enabled.empty());
    EXPECT_EQ(runWindows.record.enabled.back(), std::make_pair(EngineControl::MainWindow, true));
}

// A split RUN waits for the table's continue button; once pressed, the button and its note
// go before the question whether to divide.
TEST_F(EstimateTableTest, ADividedRunAsksWithoutTheContinueButton)
{
    table->Close();
    runWindows.options.split = true;
    RunModeluClick();
    ASSERT_TRUE(table->Visible());
    EXPECT_TRUE(RunGlobals().BForm11DV);
    EXPECT_TRUE(table->ExitProgram->Visible());
    EXPECT_TRUE(table->Label1->Visible());
    dialogs.messageAnswers = {7};
    table->ExitProgram->Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(TextCis(143)));
    EXPECT_FALSE(table->ExitProgram->Visible());
    EXPECT_FALSE(table->Label1->Visible());
    EXPECT_FALSE(table->Visible());
    EXPECT_TRUE(Project().TiskZpravy);
}

// Closing the table abandons the RUN that waited on it: the next RUN estimates the changed
// model afresh instead of resuming on the tables of the abandoned one.
TEST_F(EstimateTableTest, ClosingTheTableLetsTheNextRunStartAfresh)
{
    for (const bool split : {true, false}) {
        SCOPED_TRACE(split ? "a split" : "an edit");
        table->Close();
        SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
        runWindows.options.split = split;
        RunModeluClick();
        ASSERT_TRUE(table->Visible());
        ASSERT_TRUE(split ? RunGlobals().BForm11DV : RunGlobals().BForm11);

        table->Close();
        EXPECT_FALSE(RunGlobals().BForm11DV);
        EXPECT_FALSE(RunGlobals().BForm11);

        SetModel(1, QStringLiteral("Z"), QStringLiteral("X+Y"));
        dialogs.asked.clear();
        RunModeluClick();
        ASSERT_TRUE(table->Visible());
        for (const auto& m : messages())
            EXPECT_FALSE(m.text.contains(TextCis(384))) << "no divided pass resumed";
        EXPECT_EQ(grid().Cells(3, 1), StrNaCarku(1));
        EXPECT_EQ(grid().Cells(4, 1), StrNaCarku(4));
        EXPECT_TRUE(split ? RunGlobals().BForm11DV : RunGlobals().BForm11);
    }
}

TEST(EstimateTableKeys, KeyFilterAndEditableCells)
{
    struct Key {
        QChar typed;
        QChar inserted;
        bool beep;
    } const keys[] = {
        {u',', u'.', false}, {u'e', u'E', false}, {u'E', u'E', false}, {u'7', u'7', false},
        {u'-', u'-', false}, {QChar(8), QChar(8), false}, {QChar(13), QChar(), false}, {u'a', QChar(), true},
        {u'+', QChar(), true},
    };
    for (const Key& k : keys) {
        bool beep = false;
        EXPECT_EQ(FilterEstimateKey(k.typed, beep), k.inserted) << int(k.typed.unicode());
        EXPECT_EQ(beep, k.beep) << int(k.typed.unicode());
    }
    EXPECT_TRUE(EstimateCellSelectable(3, 1, 2));
    EXPECT_TRUE(EstimateCellSelectable(5, 2, 2));
    EXPECT_FALSE(EstimateCellSelectable(2, 1, 2));
    EXPECT_FALSE(EstimateCellSelectable(3, 0, 2));
    EXPECT_FALSE(EstimateCellSelectable(3, 3, 2));
}

}  // namespace
