// Group variables made by the parametric window: stored into the group's tables, made
// again from the stored definition when the group is loaded (a group RUN or a project
// read), and the window's state when the group window opens it.
#include "test_combination_fixture.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/forms/TForm32.h"
#include "engine/RunSeams.h"
#include "engine/Groups.h"
#include "platform/sys/Seam.h"
#include "sources/ProjectFileRebuild.h"
#include "support/TestSupport.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

class GroupSources_ : public CombinationWindowsTest {
protected:
    void SetUp() override
    {
        CombinationWindowsTest::SetUp();
        grid.SetRowCount(11);
        grid.SetColCount(9);
        SecondaryWindowGrids().StrGrGrupyProm = &grid;
        ProjectData& P = Project();
        P.CelRowG = 1;
        P.AktRowG = 1;
        P.PoleParaB1[1][7] = 1;
    }

    // Group variable 1, "U", computed by the parametric window and stored.
    void StoreParametricVariable()
    {
        ProjectData& P = Project();
        grid.SetCells(1, 1, u"U"_s);
        grid.SetCells(2, 1, TextCis(116));
        P.PolePromGrupy[1][1][1] = u"U"_s;
        P.PolePromGrupy[1][1][2] = TextCis(116);
        P.AktRowGP = 1;
        P.OpenGrupa = true;
        Form26->CBTypRozdeleni->SetItemIndex(0);
        Form26->EdPocetIntervalu->SetText(u"32"_s);
        Form26->EdPara1->SetText(u"10"_s);
        Form26->EdPara2->SetText(u"1"_s);
        Form26->VypocetParaRoz->Click();
        Ulozit_do_tab_paraClick();
    }

    TStringGrid grid;
    GroupVariableSources sources;
    SeamGuard<IGroupSources> groupSeam{&sources};
    SeamGuard<IGroupVariableRebuild> rebuildSeam{&sources};
};

TEST_F(GroupSources_, LoadingTheGroupMakesAParametricVariableAgainFromItsDefinition)
{
    StoreParametricVariable();
    ProjectData& P = Project();
    ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    ASSERT_FALSE(P.PoleParRozGP[1][1][2].isEmpty()) << "the definition is stored";
    const tPoleP hist = P.PoleHistGrupy[1];
    const tPolePP para = P.PoleParaGrupy[1][1];
    ASSERT_GT(para[1], 1);

    // Another group's working histograms overwrite the row; a later load restores it.
    P.PoleHistGrupy[1] = tPoleP{};
    P.PoleParaGrupy[1][1] = tPolePP{};
    P.BolParaKombSuma = false;
    GroupSources().ReloadGroupVariables(1);

    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(P.PoleParaGrupy[1][1][1], para[1]);
    EXPECT_DOUBLE_EQ(P.PoleParaGrupy[1][1][2], para[2]);
    EXPECT_DOUBLE_EQ(P.PoleParaGrupy[1][1][3], para[3]);
    for (int i = 1; i <= int(para[1]); ++i)
        EXPECT_NEAR(P.PoleHistGrupy[1][i], hist[i], 1e-12) << "class " << i;
    EXPECT_EQ(grid.Cells(1, 1), u"U"_s);
    EXPECT_FALSE(P.OpenGrupa);
    EXPECT_FALSE(P.BolParaKombSuma) << "the caller's mode comes back; type lists open their windows again";
}

// A raw-data group variable binned (and one fitted) in the raw-data window is made again,
// equal, from its stored definition when the group is loaded.
TEST_F(GroupSources_, LoadingTheGroupMakesARawDataVariableAgainFromItsDefinition)
{
    ProjectData& P = Project();
    const QString data = testsupport::dataPath(u"project/raw.txt"_s);
    P.PrvotDataPathName = QFileInfo(data).absolutePath();
    for (const bool fitted : {false, true}) {
        SCOPED_TRACE(fitted ? "fitted" : "binned");
        grid.SetCells(1, 1, u"W"_s);
        grid.SetCells(2, 1, TextCis(115));
        P.PolePromGrupy[1][1][1] = u"W"_s;
        P.PolePromGrupy[1][1][2] = TextCis(115);
        P.AktRowGP = 1;
        P.OpenGrupa = true;
        P.BolPrvData = true;
        Form28->Show();
        Dialogs::FileAnswer a;
        a.accepted = true;
        a.fileName = data;
        dialogs.fileAnswers.push_back(a);
        OpenDataClick();
        Button2Click();
        if (fitted) {
            BuParamClick();
            Form33->Close();
        }
        VlozitClick28();
        ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
        ASSERT_EQ(P.PoleParRozGP[1][1][8], fitted ? u"Param"_s : u"Histogram"_s);
        const tPoleP hist = P.PoleHistGrupy[1];
        const tPolePP para = P.PoleParaGrupy[1][1];
        ASSERT_GT(para[1], 1);

        P.PoleHistGrupy[1] = tPoleP{};
        P.PoleParaGrupy[1][1] = tPolePP{};
        P.BolParaKombSuma = false;
        GroupSources().ReloadGroupVariables(1);
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
        for (int e = 1; e <= 6; ++e)
            EXPECT_DOUBLE_EQ(P.PoleParaGrupy[1][1][e], para[e]) << "parameter " << e;
        for (int i = 1; i <= int(para[1]); ++i)
            EXPECT_NEAR(P.PoleHistGrupy[1][i], hist[i], 1e-12) << "class " << i;
    }
}

TEST_F(GroupSources_, TheGroupWindowOpensTheParametricWindowOnDefaultsOrOnTheStoredRow)
{
    ProjectData& P = Project();
    P.EpsPruPZ = u"0.001"_s;
    Form26->EdPara1->SetText(u"77"_s);
    // A row of another type double-clicked: the window as it is, no defaults.
    GroupSources().OpenParametric(1, false, false);
    EXPECT_TRUE(Form26->Visible());
    EXPECT_EQ(Form26->EdPara1->Text(), u"77"_s);
    EXPECT_FALSE(Form26->ChB_TypHist->Visible());
    Form26->Hide();

    GroupSources().OpenParametric(1, false, true);
    EXPECT_TRUE(Form26->Visible());
    EXPECT_EQ(Form26->EdPara1->Text(), u"10"_s);
    EXPECT_EQ(Form26->EdPara2->Text(), u"1"_s);
    EXPECT_EQ(Form26->EdEps->Text(), u"0.001"_s);
    EXPECT_EQ(Form26->CBTypRozdeleni->ItemIndex(), 0);
    EXPECT_FALSE(Form26->ChB_TypHist->Visible());
    EXPECT_GT(P.nx2, 0) << "the default distribution is computed";

    // A stored row: the window shows its entries and its histogram.
    StoreParametricVariable();
    Form26->EdPara1->SetText(u"0"_s);
    Form26->EdPocetIntervalu->SetText(u"5"_s);
    P.OpenGrupa = true;
    GroupSources().OpenParametric(1, true, true);
    EXPECT_EQ(Form26->EdPara1->Text(), u"10"_s);
    EXPECT_EQ(Form26->EdPocetIntervalu->Text(), P.PoleParRozGP[1][1][2]);
    EXPECT_EQ(P.nx2, int(P.PoleParaGrupy[1][1][1]));
    EXPECT_DOUBLE_EQ(P.PoleA2[2], P.PoleHistGrupy[1][2]);
    // A computed group row is always widened by half a class.
    EXPECT_DOUBLE_EQ(P.MinX2, P.PoleParaGrupy[1][1][2] - P.PoleParaGrupy[1][1][5] / 2);
}

// A raw-data row opened by a double click shows the please-wait notice while the raw-data
// window is shown and loaded; opened by a change of type, it does not.
TEST_F(GroupSources_, ADoubleClickShowsTheWaitNoticeWhileTheRawDataWindowOpens)
{
    TForm32 notice;
    Form32 = &notice;
    for (const bool doubleClick : {true, false}) {
        SCOPED_TRACE(doubleClick ? "double click" : "change");
        bool noticeUp = false;
        Form28->Hide();
        Form28->OnShow = [&](TObject*) { noticeUp = notice.Visible(); };
        GroupSources().OpenRawData(1, false, doubleClick);
        EXPECT_TRUE(Form28->Visible());
        EXPECT_EQ(noticeUp, doubleClick);
        EXPECT_FALSE(notice.Visible());
    }
    Form28->OnShow = nullptr;
    Form32 = nullptr;
}

}  // namespace
