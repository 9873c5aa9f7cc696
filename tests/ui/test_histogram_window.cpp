// The histogram window's chart routines: chart buffer, bar labels, statistics cells and
// the engine hooks, then an assessment of what a RUN charted.
#include "ui/HistogramWindow.h"

#include "ui/HistogramWindowRun.h"
#include "core/ChartBuffer.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/forms/TForm2.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalResults.h"
#include "core/HistogramLabels.h"
#include "ui/ResultAssessment.h"

#include <gtest/gtest.h>

namespace {

class HistogramWindowTest : public testing::Test, protected uitest::RunIntoHistogramWindow {
protected:
    void SetUp() override
    {
        ResetForRun();
        Form2 = nullptr;
        dialogs.defaultMessageAnswer = mrOk;
    }
    void TearDown() override
    {
        runWindows.reset();
        ResetApplication();
        Form2 = nullptr;
    }

    // Model row 1: six classes centred at -2.5 .. 2.5, 1/6 each, 600 values.
    void ModelResult()
    {
        ProjectData& P = Project();
        for (int i = 1; i <= 6; ++i)
            P.PoleVysl[1][i] = 1.0 / 6;
        P.PoleParaVysl[1][1] = 6;
        P.PoleParaVysl[1][2] = -2.5;
        P.PoleParaVysl[1][3] = 2.5;
        P.PoleParaVysl[1][5] = 1;
        P.PoleParaVysl[1][6] = 600;
    }
};

TEST_F(HistogramWindowTest, BarLabelsByIndexOrValue)
{
    tPoleP p{};
    tPolePP para{};
    para[1] = 3;
    para[2] = 0.5;
    para[3] = 2.5000001;  // the stored last centre wins over x1 + (n - 1) h
    para[5] = 1;
    const auto byValue = HistogramBars(p, para, false);
    ASSERT_EQ(byValue.size(), 3u);
    EXPECT_EQ(byValue[0].label, QStringLiteral("0.50000"));
    EXPECT_EQ(byValue[1].label, QStringLiteral("1.5000"));
    EXPECT_DOUBLE_EQ(byValue[2].x, 2.5000001);
    const auto byIndex = HistogramBars(p, para, true);
    EXPECT_EQ(byIndex[0].label, QStringLiteral("0"));
    EXPECT_EQ(byIndex[2].label, QStringLiteral("2"));
}

TEST_F(HistogramWindowTest, SingleClassIsRefusedWithAMessage)
{
    Project().PoleParaGraf[1] = 1;
    GrafHistogramu(2, QStringLiteral("Model"), QStringLiteral("Z"), 0, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, TextCis(419));
    EXPECT_EQ(Form2, nullptr);
}

// A refused one-class chart leaves an open window as it was: its chart, caption and memory.
TEST_F(HistogramWindowTest, SingleClassLeavesAnOpenWindowAsItWas)
{
    ModelResult();
    InstallHistogramWindowHooks();
    PripravGrafMod(Project().PoleVysl, Project().PoleParaVysl, 1);
    GrafHistogramu(1, QStringLiteral("Model Z"), QStringLiteral("Z = R - E"), 0, 0);
    ASSERT_TRUE(Form2->Visible());
    const QString caption = Form2->Caption();
    const int bars = int(ChartedBars().size());

    Project().PoleParaGraf[1] = 1;
    GrafHistogramu(0, QStringLiteral("Variable"), QStringLiteral("R"), 0, 0);
    EXPECT_EQ(dialogs.messages().back().text, TextCis(419));
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->Caption(), caption);
    EXPECT_EQ(int(ChartedBars().size()), bars);
    // The call itself is remembered before the refusal.
    EXPECT_EQ(HistWindow().ZNadpis2, QStringLiteral("R"));
}

TEST_F(HistogramWindowTest, RunResultChartedAndAssessed)
{
    ModelResult();
    InstallHistogramWindowHooks();
    // What a RUN does at its end, through the engine's hooks.
    PripravGrafMod(Project().PoleVysl, Project().PoleParaVysl, 1);
    RunCharts().GrafHistogramu(2, QStringLiteral("Model Z"), QStringLiteral("Z = R - E"), 0, 0);
    ASSERT_NE(Form2, nullptr);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->Caption(), QStringLiteral("Ormeta - Model Z"));
    EXPECT_EQ(Form2->Cursor(), crCross);  // the window's, not the chart's alone
    EXPECT_EQ(Project().NadpisGraf1, QStringLiteral("Histogram  : Z = R - E"));
    EXPECT_EQ(Form2->StringGrid1->Cells(1, 0), QStringLiteral("       6"));
    EXPECT_EQ(Form2->StringGrid1->Cells(1, 1), StrNaCarku(-2.5));
    EXPECT_EQ(Form2->StringGrid1->Cells(1, 3), StrNaCarku(1.0));
    EXPECT_EQ(Form2->StringGrid5->Cells(1, 1), QStringLiteral("0.00000"));
    EXPECT_EQ(ChartedBars().size(), 6u);

    Project().VyslHist = true;
    PosudekVysledku(true);
    EXPECT_EQ(Form2->Edit7->Text(), StrNaCarku1(0.5));
    EXPECT_EQ(Form2->Uroven->Text(), TextCis(77));
}

}  // namespace
