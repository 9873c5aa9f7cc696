// A group calculation worked by hand: limits, layout, widening by moving a bound to the
// value, and the hand-over of the result to the variable of the group's name.
#include "engine/RunChecks.h"

#include "core/Catalogue.h"
#include "core/forms/TForm1.h"
#include "platform/ui/Grid.h"
#include "test_run_support.h"

namespace {

using runtest::SetModel;
using runtest::SetVariable;

class RunGroupTest : public runtest::RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        ProjectData& p = Project();
        SetVariable(1, QStringLiteral("G"), 0, 1, {1.0});
        SetModel(1, QStringLiteral("Z"), QStringLiteral("G*2"));
        // Group 1: G = X+Y with X on 0, 1 and Y on 0..3, uniform.
        p.CelRowG = 1;
        p.AktRowG = 1;
        runWindows.record.groups[1][0] = QStringLiteral("1");
        runWindows.record.groups[1][1] = QStringLiteral("G");
        runWindows.record.groups[1][2] = QStringLiteral("X+Y");
        SetGroupVariable(1, QStringLiteral("X"), {0.5, 0.5});
        SetGroupVariable(2, QStringLiteral("Y"), {0.25, 0.25, 0.25, 0.25});
        p.PoleParaB1[1][7] = 2;
        runWindows.options.object = CalcObject::Group;
        dialogs.defaultMessageAnswer = 1;
    }

    static void SetGroupVariable(int r, const QString& name, std::vector<double> probs)
    {
        ProjectData& p = Project();
        p.PolePromGrupy[1][r][1] = name;
        p.PolePromGrupy[1][r][3] = name + QStringLiteral(".dis");
        tPolePP& para = p.PoleParaGrupy[1][r];
        const int n = int(probs.size());
        para[1] = n;
        para[2] = 0;
        para[3] = n - 1;
        para[4] = n - 1;
        para[5] = 1;
        para[6] = 100;
        for (int i = 1; i <= n; ++i)
            p.PoleHistGrupy[r][i] = probs[std::size_t(i - 1)];
    }
};

TEST_F(RunGroupTest, GroupResultWorkedByHandGoesToTheVariableOfItsName)
{
    // The main window's variable grid, which a saved project takes the variable texts from.
    TForm1 main(nullptr);
    Form1 = &main;
    main.StrGrProm->SetRowCount(3);
    main.StrGrProm->SetCells(1, 1, QStringLiteral("G"));
    main.StrGrProm->SetCells(7, 1, QStringLiteral("folder"));
    main.StrGrModel->SetCells(1, 1, QStringLiteral("Z"));
    main.StrGrModel->SetCells(2, 1, QStringLiteral("G*2"));
    RunModeluClick();

    ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    ProjectData& p = Project();
    // Estimate 0..4 over 4 classes of width 1, values 0.5 .. 3.5; the value 4 moves the
    // upper bound to 4: classes at 0.5, 1.667, 2.833, 4.
    const tPolePP& para = p.PoleParaB1[1];
    EXPECT_EQ(para[1], 4);
    EXPECT_DOUBLE_EQ(para[2], 0.5);
    EXPECT_DOUBLE_EQ(para[3], 4);
    EXPECT_DOUBLE_EQ(para[5], 3.5 / 3);
    EXPECT_DOUBLE_EQ(para[6], 100 * 100);
    const double expected[] = {0, 0.375, 0, 0.5, 0.125};
    for (int i = 1; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(p.PoleVyslB1[1][i], expected[i]) << "class " << i;
    // Handed over to variable row 1, named G.
    EXPECT_EQ(p.PoleRunGrup[1], 1);
    EXPECT_TRUE(p.VyslHistB1[1]);
    EXPECT_EQ(p.PoleProm[1][3], TextCis(123));
    EXPECT_EQ(p.PolePara[1][1], 4);
    EXPECT_DOUBLE_EQ(p.PoleHist[1][3], 0.5);
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(main.StrGrProm->Cells(c, 1), c == 7 ? QStringLiteral("folder") : p.PoleProm[1][c]) << "column " << c;
    EXPECT_EQ(main.StrGrProm->Cells(2, 1), TextCis(120));
    EXPECT_EQ(main.StrGrProm->Cells(6, 1), QStringLiteral("4"));
    EXPECT_EQ(main.StrGrProm->Cells(8, 1), QStringLiteral("X+Y"));
    ASSERT_EQ(runWindows.record.charts.size(), 1);
    EXPECT_TRUE(runWindows.record.charts[0].startsWith(QStringLiteral("0|") + TextCis(150) + QStringLiteral("|G = X+Y|")));
}

TEST_F(RunGroupTest, AGroupWithoutAVariableOfItsNameKeepsItsResult)
{
    Project().PoleProm[1][1] = QStringLiteral("H");
    Project().PoleModel[1][2] = QStringLiteral("H*2");
    RunModeluClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(64));
    EXPECT_DOUBLE_EQ(Project().PoleVyslB1[1][3], 0.5);
    EXPECT_EQ(Project().PoleRunGrup[1], 0);
}

TEST_F(RunGroupTest, AnUncalculatedGroupVariableStopsTheGroup)
{
    Project().PolePromGrupy[1][2][3].clear();  // Y would be the result of a group named Y
    RunModeluClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Y")));
    EXPECT_EQ(messages()[0].caption, TextCis(4));
    EXPECT_EQ(runWindows.record.progressShows, 0);
}

}  // namespace
