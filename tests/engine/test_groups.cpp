// The group window: invalidation of a group's result, clearing a variable row on a change
// of its source type, and the copy of the grid into the tables when the window closes.
#include "engine/Groups.h"

#include "core/Catalogue.h"
#include "core/FolderPaths.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm8.h"
#include "engine/RunChecks.h"
#include "platform/sys/Seam.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "support/CoreSeamsRecorder.h"
#include "support/TestSupport.h"
#include "test_run_support.h"

#include <QDir>
#include <tuple>

namespace {

// The source windows the group window opens, recorded.
class OpenedSources final : public IGroupSources {
public:
    // Row, definition loaded, and defaults (parametric) or the wait notice (raw data).
    using Opened = std::tuple<int, bool, bool>;
    std::vector<Opened> parametric, rawData;
    void OpenParametric(int row, bool load, bool defaults) override { parametric.emplace_back(row, load, defaults); }
    void OpenRawData(int row, bool load, bool notice) override { rawData.emplace_back(row, load, notice); }
    void ReloadGroupVariables(int) override {}
};

class GroupsTest : public runtest::RunTest {
protected:
    std::unique_ptr<TForm8> form;
    OpenedSources sources;
    SeamGuard<IGroupSources> sourcesSeam{&sources};

    void SetUp() override
    {
        RunTest::SetUp();
        form = std::make_unique<TForm8>();
        Form8 = form.get();
        WireForm8(*form);
        runWindows.record.groups[1][1] = QStringLiteral("Q");
        runWindows.record.groups[1][2] = QStringLiteral("A+B");
        dialogs.defaultMessageAnswer = 1;
    }
    void TearDown() override
    {
        Form8 = nullptr;
        form.reset();
        RunTest::TearDown();
    }

    // Group 1 with `n` variables whose rows are histograms from files.
    void MakeGroup(int n)
    {
        ProjectData& p = Project();
        p.CelRowG = 1;
        p.PoleParaB1[1][7] = n;
        for (int r = 1; r <= n; ++r) {
            p.PolePromGrupy[1][r][1] = QStringLiteral("V%1").arg(r);
            p.PolePromGrupy[1][r][2] = QStringLiteral("Histogram");
            p.PolePromGrupy[1][r][3] = QStringLiteral("file%1").arg(r);
            p.PolePromGrupy[1][r][4] = QStringLiteral("1");
        }
    }
};

TEST_F(GroupsTest, InvalidationClearsTheVariableNamedExactlyAsTheGroup)
{
    // Group "Q": variable "Q1" only contains the name and keeps its histogram.
    runtest::SetVariable(2, QStringLiteral("Q"), 0, 1, {0.5, 0.5});
    runtest::SetVariable(5, QStringLiteral("Q1"), 0, 1, {0.5, 0.5});
    ProjectData& p = Project();
    p.VyslHistB1[1] = true;
    p.PoleRunGrup[1] = 1;
    // The main window's grid shows both rows.
    TForm1 main(nullptr);
    Form1 = &main;
    main.StrGrProm->SetRowCount(6);
    for (const int r : {2, 5})
        for (int c = 1; c <= 8; ++c)
            main.StrGrProm->SetCells(c, r, p.PoleProm[r][c]);

    VymazParaModelSpocten(1);

    for (int c = 1; c <= 8; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(main.StrGrProm->Cells(c, 2), p.PoleProm[2][c]);
        EXPECT_EQ(main.StrGrProm->Cells(c, 5), p.PoleProm[5][c]);
    }
    EXPECT_TRUE(main.StrGrProm->Cells(4, 2).isEmpty());

    EXPECT_EQ(GroupModelVariable(1), 2);
    EXPECT_TRUE(p.PoleProm[2][3].isEmpty());
    EXPECT_EQ(p.PolePara[2][1], 0);
    EXPECT_EQ(p.PoleProm[2][2], QStringLiteral("Histogram"));
    EXPECT_EQ(p.PoleProm[5][3], QStringLiteral("Q1.dis"));
    EXPECT_EQ(p.PolePara[5][1], 2);
    EXPECT_FALSE(p.VyslHistB1[1]);
    // The group's RUN flag stays; the RUN still refuses the project, as its variable has
    // lost its histogram.
    EXPECT_EQ(p.PoleRunGrup[1], 1);
    p.CelRowG = 1;
    EXPECT_FALSE(ExistujiHistogramy());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(49));

    // No variable of the group's name: nothing is touched.
    runWindows.record.groups[1][1] = QStringLiteral("R");
    EXPECT_EQ(GroupModelVariable(1), 0);
}

TEST_F(GroupsTest, ChangingTheSourceTypeClearsTheRowOnlyWhenTheTypeDiffers)
{
    MakeGroup(2);
    OpenGroupWindow(1);
    ASSERT_TRUE(form->Visible());
    EXPECT_EQ(form->NazGrupy->Caption(), QStringLiteral("Q = A+B"));
    // The rows as the loader leaves them for files that were found.
    MakeGroup(2);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 8; ++c)
            form->StrGrGrupyProm->SetCells(c, r, Project().PolePromGrupy[1][r][c]);

    StrGrGrupyPromSelectCell(2, 1);
    TComboBox* list = form->CBTypPromGrupy;
    ASSERT_TRUE(list->Visible());
    EXPECT_EQ(list->ItemIndex(), 0);
    list->SetItemIndex(0);  // "Histogram" again
    CBTypPromGrupyChange();
    EXPECT_EQ(form->StrGrGrupyProm->Cells(3, 1), QStringLiteral("file1"));

    list->SetItemIndex(1);  // parametric distribution
    CBTypPromGrupyChange();
    // The row was cleared: the defaults are loaded.
    EXPECT_EQ(sources.parametric, (std::vector<OpenedSources::Opened>{{1, false, true}}));
    EXPECT_TRUE(form->StrGrGrupyProm->Cells(3, 1).isEmpty());
    EXPECT_TRUE(Project().PolePromGrupy[1][1][4].isEmpty());
    EXPECT_EQ(Project().PoleParaGrupy[1][1][7], 0);
    EXPECT_EQ(form->StrGrGrupyProm->Cells(3, 2), QStringLiteral("file2"));
}

TEST_F(GroupsTest, DoubleClickReopensTheRowsSourceAndClearsOnlyARowOfAnotherType)
{
    MakeGroup(2);
    OpenGroupWindow(1);
    MakeGroup(2);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 8; ++c)
            form->StrGrGrupyProm->SetCells(c, r, Project().PolePromGrupy[1][r][c]);
    form->StrGrGrupyProm->SetCells(2, 2, TextCis(116));
    Project().PolePromGrupy[1][2][2] = TextCis(116);
    const std::vector<OpenedSources::Opened>& opened = sources.parametric;
    TComboBox* list = form->CBTypPromGrupy;

    // "Histogram" has no source window: nothing happens.
    StrGrGrupyPromSelectCell(2, 1);
    list->SetItemIndex(0);
    CBTypPromGrupyDblClick();
    EXPECT_EQ(form->StrGrGrupyProm->Cells(3, 1), QStringLiteral("file1"));
    EXPECT_TRUE(opened.empty());

    // A parametric row opens with its stored definition; the raw-data flag is left as it
    // was (the change handler clears it).
    form->SetEnabled(true);
    Project().BolPrvData = true;
    StrGrGrupyPromSelectCell(2, 2);
    list->SetItemIndex(1);
    CBTypPromGrupyDblClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_tuple(2, true, true));
    EXPECT_EQ(form->StrGrGrupyProm->Cells(4, 2), QStringLiteral("1"));
    EXPECT_FALSE(form->Enabled());
    EXPECT_TRUE(Project().BolPrvData);

    // A histogram row double-clicked as parametric is cleared and opens without the
    // defaults.
    form->SetEnabled(true);
    StrGrGrupyPromSelectCell(2, 1);
    list->SetItemIndex(1);
    CBTypPromGrupyDblClick();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], std::make_tuple(1, false, false));
    EXPECT_TRUE(form->StrGrGrupyProm->Cells(3, 1).isEmpty());

    // Raw data: a double click shows the wait notice while the window loads, a change not.
    form->SetEnabled(true);
    list->SetItemIndex(2);
    CBTypPromGrupyDblClick();
    form->SetEnabled(true);
    CBTypPromGrupyChange();
    EXPECT_EQ(sources.rawData, (std::vector<OpenedSources::Opened>{{1, false, true}, {1, false, false}}));
}

TEST_F(GroupsTest, ClosingCopiesOnlyTheGroupsRowsIntoTheTables)
{
    MakeGroup(3);
    ProjectData& p = Project();
    p.PolePromGrupy[1][5][8] = QStringLiteral("kept");
    OpenGroupWindow(1);
    form->StrGrGrupyProm->SetCells(8, 2, QStringLiteral("note"));
    form->StrGrGrupyProm->SetCells(8, 5, QStringLiteral("typed"));
    // The charts opened from the window close with it.
    TForm23 distribution;
    Form23 = &distribution;
    distribution.Show();
    runWindows.histogramWindowVisible = true;
    form->Close();
    Form23 = nullptr;
    EXPECT_FALSE(distribution.Visible());
    EXPECT_FALSE(runWindows.histogramWindowVisible);
    EXPECT_EQ(p.PolePromGrupy[1][2][8], QStringLiteral("note"));
    EXPECT_EQ(p.PolePromGrupy[1][5][8], QStringLiteral("kept"));
    EXPECT_FALSE(p.OpenGrupa);
    EXPECT_EQ(runWindows.options.object, CalcObject::Group);
}

TEST_F(GroupsTest, TheWindowKeepsItsFixedSize)
{
    form->SetBounds(10, 20, 1000, 420);
    EXPECT_EQ(form->Width(), 914);
    EXPECT_EQ(form->Height(), 325);
}

TEST_F(GroupsTest, OpeningAFileWithoutASelectedRowIsRefused)
{
    MakeGroup(1);
    OpenGroupWindow(1);
    dialogs.asked.clear();
    Project().AktRowGP = 0;
    OtevHistGrupyClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(222));
}

// A histogram file chosen for a group variable: the group's model variable loses its
// result, the reliability function's variables that took model results are cleared, and
// the main window's class-count box is set for the group.
TEST_F(GroupsTest, AFileReadIntoAGroupVariableInvalidatesWhatWasMadeFromTheGroup)
{
    testsupport::TempHome home;
    const QString start = home.file(QStringLiteral("start"));
    QDir().mkpath(start);
    SetFolderPaths(start, home.file(QStringLiteral("Documents")));
    testsupport::ProjectSeamsRecorder dependents;
    SeamGuard<IModelDependents> dependentsSeam{&dependents};
    TForm1 main(nullptr);
    Form1 = &main;
    ProjectData& p = Project();
    runtest::SetVariable(1, QStringLiteral("Q"), 0, 1, {0.5, 0.5});
    MakeGroup(2);
    p.PolePromGrupy[1][2][6] = QStringLiteral("40");
    // The window open on the group, its rows as the loader leaves them.
    SecondaryWindowGrids().StrGrGrupyProm = form->StrGrGrupyProm;
    p.AktRowG = 1;
    p.CelRowGP = 2;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 8; ++c)
            form->StrGrGrupyProm->SetCells(c, r, p.PolePromGrupy[1][r][c]);

    // Seven classes of which the outer two are empty.
    const QString file = p.DataPathName + QStringLiteral("/Loads/Load.dis");
    ASSERT_TRUE(testsupport::writeFile(file, "[Description]\nIdentification=test\nType=Discrete\nForm=Frequency\n"
                                             "[Parameters]\nMin=0\nMax=7\nBins=7\nTotal=6\n[Bins]\n0\n1\n2\n1\n1\n1\n0\n"));
    p.AktRowGP = 1;
    dialogs.fileAnswers.push_back({true, file, {}});
    OtevHistGrupyClick();

    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(p.NeniChybaDat);
    EXPECT_EQ(p.PolePromGrupy[1][1][3], QStringLiteral("Load"));
    EXPECT_EQ(p.PolePromGrupy[1][1][7], QStringLiteral("Histograms\\Loads"));
    EXPECT_EQ(p.PoleParaGrupy[1][1][1], 5);  // trimmed
    // The read went into the group's tables; later reads go where their own command says.
    EXPECT_FALSE(p.OpenGrupa);
    EXPECT_EQ(p.PolePara[1][1], 0);
    EXPECT_TRUE(p.PoleProm[1][3].isEmpty());
    EXPECT_GE(dependents.fsVariablesCleared, 1);
    // The largest class count of the group's variables.
    EXPECT_TRUE(main.MaxIntervalu->Visible());
    EXPECT_EQ(main.MaxIntervalu->Value(), 40);
    EXPECT_EQ(main.MaxIntervalu->MinValue(), 40);
    Form1 = nullptr;
}

}  // namespace
