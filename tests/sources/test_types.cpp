// Variable types: what a type change clears and opens, the group limit, removing a group.
#include "test_combination_fixture.h"

#include "core/Catalogue.h"
#include "sources/VariableRows.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

using VariableTypes = CombinationWindowsTest;

TEST_F(VariableTypes, HistogramForACombinationRowClearsItsSource)
{
    ProjectData& P = Project();
    const QStringList row = {u"1"_s, u"x"_s, TextCis(117), TextCis(123), u"0"_s, u"1"_s, u"5"_s, u"/C"_s, u"a, b"_s};
    for (int c = 1; c <= 8; ++c) {
        Form1->StrGrProm->SetCells(c, 1, row[c]);
        P.PoleProm[1][c] = row[c];
    }
    P.PolePara[1][7] = 2;
    CBTypPromChange(u"Histogram"_s);
    for (int c = 3; c <= 8; ++c)
        EXPECT_TRUE(Form1->StrGrProm->Cells(c, 1).isEmpty()) << "column " << c;
    EXPECT_TRUE(P.PoleProm[1][8].isEmpty());
    EXPECT_EQ(P.PolePara[1][7], 0.0);
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 1), u"x"_s);

    // A row that already is a histogram keeps its file.
    Form1->StrGrProm->SetCells(3, 1, u"loads"_s);
    CBTypPromChange(u"Histogram"_s);
    EXPECT_EQ(Form1->StrGrProm->Cells(3, 1), u"loads"_s);
}

TEST_F(VariableTypes, ComputedSourceTypesOpenTheirWindowOnANewRow)
{
    const struct {
        QString type;
        bool parametric;
    } cases[] = {{TextCis(116), true}, {TextCis(115), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        ProjectData& P = Project();
        Form26->Hide();
        Form28->Hide();
        Form1->SetEnabled(true);
        Form1->StrGrProm->SetCells(1, 1, u"x"_s);
        Form1->StrGrProm->SetCells(2, 1, u"Histogram"_s);
        Form1->StrGrProm->SetCells(3, 1, u"old"_s);
        Form26->EdPara1->SetText(u"77"_s);
        P.EpsPruPZ = u"0.0001"_s;
        CBTypPromChange(c.type);
        EXPECT_EQ(Form1->StrGrProm->Cells(2, 1), c.type);
        EXPECT_TRUE(Form1->StrGrProm->Cells(3, 1).isEmpty()) << "the old source is cleared";
        EXPECT_FALSE(Form1->Enabled());
        EXPECT_EQ(Form26->Visible(), c.parametric);
        EXPECT_EQ(Form28->Visible(), !c.parametric);
        EXPECT_EQ(P.BolPrvData, !c.parametric);
        if (c.parametric) {
            // The window's defaults, computed at once.
            EXPECT_EQ(Form26->EdPara1->Text(), u"10"_s);
            EXPECT_EQ(Form26->EdEps->Text(), u"0.0001"_s);
            EXPECT_EQ(Form26->CBTypRozdeleni->ItemIndex(), 0);
            EXPECT_GT(P.nx2, 0) << "the default distribution is computed";
        }
    }
}

// Choosing the parametric type clears the variable's earlier source. Closing the window
// then leaves a project that its file no longer describes: it counts as changed, so that
// shut-down offers the save. A row that had no source changes nothing by being opened.
TEST_F(VariableTypes, ClosingTheParametricWindowAfterItClearedAVariableMarksTheProjectChanged)
{
    const struct {
        const char* what;
        QString source;  // histogram cell before the type change
        bool store;      // the window stores a histogram before it closes
        bool changed;
    } cases[] = {
        {"a histogram cleared, nothing stored", u"loads"_s, false, true},
        {"a histogram replaced by the parametric one", u"loads"_s, true, true},
        {"a new row opened and closed", QString(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData& P = Project();
        Form26->Hide();
        Form1->SetEnabled(true);
        P.AktRowP = 1;
        P.BolVyb_FS = false;
        P.BylaZmenaProjektu = false;
        const QStringList row = {u"1"_s, u"x"_s, u"Histogram"_s, c.source, c.source.isEmpty() ? QString() : u"0"_s,
                                 c.source.isEmpty() ? QString() : u"1"_s, c.source.isEmpty() ? QString() : u"5"_s,
                                 QString(), QString()};
        for (int col = 1; col <= 8; ++col) {
            Form1->StrGrProm->SetCells(col, 1, row[col]);
            P.PoleProm[1][col] = row[col];
        }
        dialogs.asked.clear();
        CBTypPromChange(TextCis(116));
        ASSERT_TRUE(Form26->Visible());
        EXPECT_FALSE(P.BylaZmenaProjektu) << "nothing is decided while the window is open";
        // The cleared row has no definition to fill the window from: it opens on its
        // defaults, computed, without a message.
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0].text.toStdString();
        EXPECT_EQ(Form26->CBTypRozdeleni->ItemIndex(), 0);
        EXPECT_EQ(Form26->EdPara1->Text(), u"10"_s);
        if (c.store)
            Form26->Vlozit->Click();
        else
            Form26->BitBtn1->Click();
        EXPECT_FALSE(Form26->Visible());
        EXPECT_EQ(P.BylaZmenaProjektu, c.changed);
        EXPECT_EQ(Form1->StrGrProm->Cells(4, 1).isEmpty(), !c.store);
    }
}

// A stored parametric row opened again is drawn from its stored histogram, and that
// drawing hides the compute button: the window computes by itself when its entries change.
TEST_F(VariableTypes, AStoredParametricRowOpenedAgainHidesTheComputeButton)
{
    ProjectData& P = Project();
    Form1->StrGrProm->SetCells(1, 1, u"x"_s);
    P.PoleProm[1][1] = u"x"_s;
    CBTypPromChange(TextCis(116));
    ASSERT_TRUE(Form26->VypocetParaRoz->Visible());
    Form26->Vlozit->Click();
    ASSERT_FALSE(Form1->StrGrProm->Cells(4, 1).isEmpty());
    const tPoleP stored = P.PoleHist[1];

    Form1->SetEnabled(true);
    CBTypPromDblClick(TextCis(116));
    EXPECT_TRUE(Form26->Visible());
    EXPECT_FALSE(Form26->VypocetParaRoz->Visible());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(P.PoleA2[3], stored[3]);
}

// A source change clears the function's variables that are model results; the function's
// current row ends on the last one cleared, or stays where it was when none was.
TEST_F(VariableTypes, ModelResultsOfTheReliabilityFunctionAreCleared)
{
    ProjectData& P = Project();
    const struct {
        const char* name;
        QString row1, row2;
        int rowBefore, rowAfter;
        bool row1Cleared, row2Cleared;
    } cases[] = {
        {"first model in row 1", u"Z1"_s, u"x"_s, 2, 1, true, false},
        {"both models", u"Z1"_s, u"Z2"_s, 1, 2, true, true},
        {"no model", u"x"_s, u"y"_s, 2, 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P.CelRowM = 2;
        Form1->StrGrModel->SetCells(1, 1, u"Z1"_s);
        Form1->StrGrModel->SetCells(1, 2, u"Z2"_s);
        Form1->StrGrFunSpo->SetCells(1, 1, u"fs"_s);
        for (int r : {1, 2}) {
            Form1->StrGrFunSpoProm->SetCells(1, r, r == 1 ? c.row1 : c.row2);
            Form1->StrGrFunSpoProm->SetCells(4, r, u"1"_s);
        }
        Form1->FunkceSpol->SetEnabled(true);
        P.AktRowFS = c.rowBefore;
        P.VyslHistFS = true;
        VymazVeFS();
        EXPECT_EQ(P.AktRowFS, c.rowAfter);
        EXPECT_EQ(Form1->StrGrFunSpoProm->Cells(4, 1).isEmpty(), c.row1Cleared);
        EXPECT_EQ(Form1->StrGrFunSpoProm->Cells(4, 2).isEmpty(), c.row2Cleared);
        EXPECT_EQ(Form1->FunkceSpol->Enabled(), !(c.row1Cleared || c.row2Cleared));
        EXPECT_FALSE(P.VyslHistFS);
    }
}

TEST_F(VariableTypes, GroupTypeAddsAGroupUpToTheTableLimit)
{
    ProjectData& P = Project();
    Form1->StrGrProm->SetCells(1, 1, u"g1"_s);
    CBTypPromChange(TextCis(120));
    EXPECT_EQ(P.CelRowG, 1);
    EXPECT_EQ(Form1->StrGrGrupy->Cells(1, 1), u"g1"_s);
    EXPECT_TRUE(Form1->StrGrModel->Focused());
    Form1->StrGrProm->SetFocus();
    CBTypPromChange(TextCis(120));
    EXPECT_EQ(P.CelRowG, 1) << "a known group name adds no row";
    EXPECT_TRUE(Form1->StrGrModel->Focused()) << "the model grid takes the focus in both cases";

    P.CelRowG = MaxGrup;
    Form1->StrGrProm->SetCells(1, 2, u"g11"_s);
    P.AktRowP = 2;
    CBTypPromChange(TextCis(120));
    EXPECT_EQ(P.CelRowG, MaxGrup);
    EXPECT_EQ(messageTexts(), QStringList{TextCis(75)});
}

TEST_F(VariableTypes, RemovingAMiddleGroupMovesTheNextUp)
{
    ProjectData& P = Project();
    P.CelRowG = 3;
    for (int g = 1; g <= 3; ++g) {
        Form1->StrGrGrupy->SetCells(1, g, u"G%1"_s.arg(g));
        P.PoleParaB1[g][7] = g;
    }
    VymazRad(2);
    EXPECT_EQ(P.CelRowG, 2);
    EXPECT_EQ(Form1->StrGrGrupy->Cells(1, 2), u"G3"_s);
    EXPECT_EQ(P.PoleParaB1[2][7], 3.0);
    EXPECT_TRUE(Form1->StrGrGrupy->Cells(1, 3).isEmpty());
    EXPECT_EQ(P.PoleParaB1[3][7], 0.0);
    EXPECT_TRUE(P.BylaZmenaProjektu);
}

TEST_F(VariableTypes, CombinationTypeFillsTheWindowFromTheStoredInputs)
{
    ProjectData& P = Project();
    Form1->StrGrProm->SetCells(1, 1, u"z"_s);
    P.PolePara[1][7] = 2;
    P.PolePromKomb[1][1][1] = u"2"_s;
    P.PolePromKomb[1][1][2] = u"missing_a"_s;
    P.PolePromKomb[1][2][1] = u"3"_s;
    P.PolePromKomb[1][2][2] = u"missing_b"_s;
    P.BolParaKombSuma = true;  // as when a project is read: the window is not shown
    CBTypPromChange(TextCis(117));
    EXPECT_EQ(Form10->StrGrKombProm->Cells(1, 2), u"3"_s);
    EXPECT_EQ(Form10->Label2->Caption(), u"z"_s);
    EXPECT_FALSE(Form10->Visible());
    EXPECT_EQ(Form1->StrGrProm->Cells(2, 1), TextCis(117));
}

// A stored combination or summation opened again can be computed and saved at once: its
// inputs enable the commands that clearing the window had disabled.
TEST_F(VariableTypes, StoredInputsEnableTheCommandsAtOnce)
{
    const struct {
        const char* what;
        QString type;
        bool fs;
        int inputs;
        TControl* (*compute)();
        TControl* (*save)();
        TControl* (*del)();
    } cases[] = {
        {"combination", TextCis(117), false, 2, [] { return (TControl*)Form10->VypocetKomb; },
         [] { return (TControl*)Form10->SaveKomb; }, [] { return (TControl*)Form10->DelRow; }},
        {"combination of the reliability function", TextCis(117), true, 2,
         [] { return (TControl*)Form10->VypocetKomb; }, [] { return (TControl*)Form10->SaveKomb; },
         [] { return (TControl*)Form10->DelRow; }},
        {"summation", TextCis(118), false, 2, [] { return (TControl*)Form19->VypocetSuma; },
         [] { return (TControl*)Form19->SaveSuma; }, [] { return (TControl*)Form19->DelRow; }},
        {"summation of the reliability function", TextCis(118), true, 2,
         [] { return (TControl*)Form19->VypocetSuma; }, [] { return (TControl*)Form19->SaveSuma; },
         [] { return (TControl*)Form19->DelRow; }},
        {"empty summation", TextCis(118), false, 0, [] { return (TControl*)Form19->VypocetSuma; },
         [] { return (TControl*)Form19->SaveSuma; }, [] { return (TControl*)Form19->DelRow; }},
    };
    QTemporaryDir dir;
    for (const char* name : {"in1", "in2"})
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(QString::fromLatin1(name) + u".dis"_s),
                                           "[Description]\nType=Discrete\n[Parameters]\nMin=0\nMax=2\nBins=2\n"
                                           "Total=2\n[Bins]\n1\n1\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData& P = Project();
        P.DataPathNamePred = dir.path();
        P.BolParaKombSuma = true;
        P.BolVyb_FS = c.fs;
        P.AktRowFS = 1;
        (c.fs ? P.PoleParaFS[1] : P.PolePara[1])[7] = c.inputs;
        for (int k = 1; k <= c.inputs; ++k) {
            P.PolePromKomb[1][k][2] = P.PolePromKombFS[k][2] = u"in"_s + QString::number(k);
            P.PolePromSuma[1][k][2] = P.PolePromSumaFS[k][2] = u"in"_s + QString::number(k);
        }
        for (TControl* b : {c.compute(), c.save(), c.del()})
            b->SetEnabled(c.inputs == 0);
        (c.fs ? CBTypPromFSDblClick : CBTypPromDblClick)(c.type);
        for (TControl* b : {c.compute(), c.save()})
            EXPECT_EQ(b->Enabled(), c.inputs > 0) << b->Name().toStdString();
        // Clearing an empty table leaves the delete button as it was.
        EXPECT_EQ(c.del()->Enabled(), true);
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u"|"_s).toStdString();
    }
}

TEST_F(VariableTypes, DoubleClickReopensTheWindowWithoutClearingTheRow)
{
    ProjectData& P = Project();
    Form1->StrGrProm->SetCells(1, 1, u"z"_s);
    Form1->StrGrProm->SetCells(2, 1, TextCis(117));
    Form1->StrGrProm->SetCells(3, 1, TextCis(123));
    Form1->StrGrProm->SetCells(8, 1, u"a, b"_s);
    P.PolePara[1][7] = 1;
    P.PolePromKomb[1][1][1] = u"2"_s;
    CBTypPromDblClick(TextCis(117));
    EXPECT_EQ(Form1->StrGrProm->Cells(8, 1), u"a, b"_s);
    EXPECT_EQ(Form10->StrGrKombProm->Cells(1, 1), u"2"_s);
    EXPECT_TRUE(Form10->Visible());
    EXPECT_FALSE(Form1->Enabled());
}

// A double click opens the window of the chosen type again. A dependent histogram starts
// afresh only after its question and opens no file; a group opens nothing here; the
// parametric window over a row of another type clears the row and keeps its own entries.
TEST_F(VariableTypes, DoubleClickByType)
{
    const struct {
        const char* what;
        QString oldType;
        QString chosen;
        int answer;
        bool cleared;
        QStringList asked;
    } cases[] = {
        {"2D declined", u"Histogram2D"_s, u"Histogram2D"_s, 7, false, {TextCis(425)}},
        {"2D started afresh", u"Histogram2D"_s, u"Histogram2D"_s, 6, true, {TextCis(425)}},
        {"a group", TextCis(120), TextCis(120), 6, false, {}},
        {"a histogram", u"Histogram"_s, u"Histogram"_s, 6, false, {}},
        {"parametric over a histogram row", u"Histogram"_s, TextCis(116), 6, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        ProjectData& P = Project();
        P.Poc2D3D = 2;
        Form1->StrGrProm->SetCells(1, 1, u"x"_s);
        Form1->StrGrProm->SetCells(2, 1, c.oldType);
        Form1->StrGrProm->SetCells(3, 1, u"file"_s);
        P.PoleProm[1][1] = u"x"_s;
        P.PoleProm[1][2] = c.oldType;
        P.PoleProm[1][3] = u"file"_s;
        Form26->EdPara1->SetText(u"77"_s);
        dialogs.asked.clear();
        dialogs.defaultMessageAnswer = c.answer;
        CBTypPromDblClick(c.chosen);
        EXPECT_EQ(Form1->StrGrProm->Cells(3, 1).isEmpty(), c.cleared);
        EXPECT_EQ(messageTexts(), c.asked);
        for (const auto& a : dialogs.asked)
            EXPECT_NE(a.kind, Dialogs::ScriptedResponder::Asked::File) << "no file is opened";
        EXPECT_EQ(P.CelRowG, 0);
        EXPECT_EQ(Form26->EdPara1->Text(), u"77"_s);
    }
}

}  // namespace
