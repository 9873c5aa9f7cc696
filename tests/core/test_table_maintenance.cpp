// Keeping tables and grids in step: cutting empty edge classes, clearing the project,
// deleting model and group rows, removing unused groups, the reliability-function slot
// and the empty-model-row check.
#include "MainWindowFixture.h"

#include "core/Catalogue.h"
#include "core/CoreCommands.h"
#include "core/MainWindowParts.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm19.h"
#include "platform/sys/Seam.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "support/CoreSeamsRecorder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

namespace {

// ---- Cutting empty edge classes -----------------------------------------------------

TEST(OrezHist, CutsEmptyClassesAtBothEndsAndMovesTheBounds)
{
    // One histogram before and after the cut: first is the position of its first class, width the
    // class width, kept the classes expected to remain, and newFirst the position of the first of
    // them.
    struct Case {
        std::vector<double> classes;
        double first, width;
        std::vector<double> kept;
        double newFirst;
    };
    // In the first case two leading classes go, so the first position moves from 10 to 10 + 2 * 1
    // = 12, and the one trailing class lowers only the count. With 3 classes kept the last
    // position is 12 + 2 * 1 = 14 and the total width 3.
    const Case cases[] = {
        {{0, 0, 0.2, 0.5, 0.3, 0}, 10, 1, {0.2, 0.5, 0.3}, 12},
        {{0.4, 0.6, 0}, -1, 0.5, {0.4, 0.6}, -1},
        {{0, 0.5, 0, 0.5}, 0, 2, {0.5, 0, 0.5}, 2},   // an inner empty class stays
        {{0.5, 0.5}, 3, 1, {0.5, 0.5}, 3},            // nothing to cut
        {{0, 0, 0}, 5, 1, {}, 8},                     // all empty: count 0
    };
    // Each case starts from reset data, because the check on places past the new count would
    // otherwise read values left by a longer histogram before it.
    for (const Case& c : cases) {
        ResetProjectData();
        tPole& hist = Project().PoleHistZal;
        tPolePara& para = Project().PoleParaZal;
        const int n = int(c.classes.size());
        for (int i = 1; i <= n; ++i)
            hist[4][i] = c.classes[size_t(i - 1)];
        // Row 4 of the parameter table describes row 4 of the histogram table: column 1 is the
        // class count, 2 the first position, 3 the last, 4 the total width and 5 the class width.
        // Classes are counted from 1, hence the i - 1 into the vector.
        para[4][1] = n;
        para[4][2] = c.first;
        para[4][5] = c.width;
        para[4][3] = c.first + (n - 1) * c.width;
        para[4][4] = n * c.width;
        // Column 7 takes no part in the cut. The 2 is there to show that it comes through
        // unchanged.
        para[4][7] = 2;
        OrezHist(hist, para, 4);
        const int m = int(c.kept.size());
        EXPECT_EQ(para[4][1], m);
        EXPECT_DOUBLE_EQ(para[4][2], c.newFirst);
        // The formula also covers the all-empty case: with m = 0, first position 8 and width 1,
        // the last position is 7, one class below the first, and the total width is 0.
        EXPECT_DOUBLE_EQ(para[4][3], c.newFirst + (m - 1) * c.width);
        EXPECT_DOUBLE_EQ(para[4][4], m * c.width);
        EXPECT_EQ(para[4][7], 2);
        for (int i = 1; i <= m; ++i)
            EXPECT_EQ(hist[4][i], c.kept[size_t(i - 1)]) << i;
        // Places past the new count keep their former contents.
        for (int i = m + 1; i <= n; ++i)
            EXPECT_EQ(hist[4][i], c.classes[size_t(i - 1)]) << "class past the new count " << i;
    }
}

// Fixture for the table commands. The helpers write a recognisable value into the parallel tables
// of a row, so that after a deletion a check can tell which original row the data came from and
// whether one table was left behind.
class MaintenanceTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first: the fixture works on Form1 throughout but does not create it
        // here.
        MainWindowTest::SetUp();
        // Row numbers and empty cells, as at start-up.
        VymazStrGrProm();
        VymazStrGrModel();
        VymazStrGrGrupy();
        VymazStrGrFunSpo();
        VymazStrGrFunSpoProm();
    }
    // One recorder stands behind both interfaces and counts the calls made to the other windows.
    // It is declared before the two guards because they take its address; members are destroyed in
    // reverse order, so the guards go while it still exists.
    testsupport::ProjectSeamsRecorder windows;
    SeamGuard<IModelDependents> windowsSeam{&windows};
    SeamGuard<IProjectReader> readerSeam{&windows};

    // The level is cumulative: it is the highest variable row enumerated by this model and the
    // ones above it. A model therefore owns the rows from the previous level + 1 up to its own.
    // With levels 2 and 4 the second model owns rows 3 and 4; a model with the same level as the
    // one above owns none.
    void addModel(int row, const QString& name, const QString& expression, int level)
    {
        Form1->StrGrModel->SetCells(1, row, name);
        Form1->StrGrModel->SetCells(2, row, expression);
        Project().PoleParaVysl[row][7] = level;
        // The count is the highest row filled so far, so adding a lower row later does not shrink
        // it.
        Project().CelRowM = std::max(Project().CelRowM, row);
    }
    // Variable row r named `name`, marked in every table of the row.
    void addVariable(int r, const QString& name)
    {
        // Numeric tables receive the row number and text tables the name. After rows move, a 3
        // found in row 2 means the data came from row 3. Column 9 is "1" for a row in use, whereas
        // a cleared row carries "-1".
        ProjectData& P = Project();
        Form1->StrGrProm->SetCells(1, r, name);
        P.PoleProm[r][1] = name;
        P.PoleProm[r][2] = QStringLiteral("Histogram");
        P.PoleProm[r][9] = QStringLiteral("1");
        P.PolePara[r][1] = r;
        P.PoleHist[r][1] = r;
        P.PoleParRoz[r][7] = name + QStringLiteral(".txt");
        P.PolePromKomb[r][1][1] = name;
        P.PoleParaKomb[r][1][1] = r;
        P.PolePromSuma[r][1][1] = name;
        P.PoleParaSuma[r][1][1] = r;
        P.CelRowP = std::max(P.CelRowP, r);
    }
    // Group position g named `name`, marked in every table of the group.
    void addGroup(int g, const QString& name)
    {
        // Groups are marked like variables: g goes into the numeric tables and the name into the
        // text ones. The expression is the name followed by "expr", so a name and an expression
        // from different groups cannot pass as a pair.
        ProjectData& P = Project();
        Form1->StrGrGrupy->SetCells(1, g, name);
        Form1->StrGrGrupy->SetCells(2, g, name + QStringLiteral("expr"));
        P.PoleParaB1[g][7] = g;
        P.PoleVyslB1[g][1] = g;
        P.VyslHistB1[g] = true;
        P.PoleRunGrup[g] = g;
        P.PolePromGrupy[g][1][1] = name;
        P.PoleParaGrupy[g][1][1] = g;
        P.PoleParRozGP[g][1][1] = name;
        P.CelRowG = std::max(P.CelRowG, g);
    }
    // The group at position g carries every table of the group named `name`.
    void expectGroupAt(int g, const QString& name, int marker)
    {
        // The marker is the position at which the group was added, not the one it holds now. A
        // group added at 3 and moved to 1 is checked with g = 1 and marker = 3.
        const ProjectData& P = Project();
        EXPECT_EQ(Form1->StrGrGrupy->Cells(1, g), name) << g;
        EXPECT_EQ(Form1->StrGrGrupy->Cells(2, g), name + QStringLiteral("expr")) << g;
        EXPECT_EQ(P.PoleParaB1[g][7], marker) << g;
        EXPECT_EQ(P.PoleVyslB1[g][1], marker) << g;
        EXPECT_TRUE(P.VyslHistB1[g]) << g;
        EXPECT_EQ(P.PoleRunGrup[g], marker) << g;
        EXPECT_EQ(P.PolePromGrupy[g][1][1], name) << g;
        EXPECT_EQ(P.PoleParaGrupy[g][1][1], marker) << g;
        EXPECT_EQ(P.PoleParRozGP[g][1][1], name) << g;
    }
    void expectGroupEmpty(int g)
    {
        // A sample of the tables is enough here: the grid name, one numeric table, the histogram
        // flag and two text tables.
        const ProjectData& P = Project();
        EXPECT_TRUE(Form1->StrGrGrupy->Cells(1, g).isEmpty()) << g;
        EXPECT_EQ(P.PoleParaB1[g][7], 0) << g;
        EXPECT_FALSE(P.VyslHistB1[g]) << g;
        EXPECT_TRUE(P.PolePromGrupy[g][1][1].isEmpty()) << g;
        EXPECT_TRUE(P.PoleParRozGP[g][1][1].isEmpty()) << g;
    }
};

// ---- Groups -------------------------------------------------------------------------------

TEST_F(MaintenanceTest, UnusedGroupsSideBySideAreAllRemovedAndCounted)
{
    addVariable(1, QStringLiteral("A"));
    // Sharing the name is what makes the group count as used: this variable keeps the source text
    // "Histogram" that the helper gives it.
    addVariable(2, QStringLiteral("G3"));
    addGroup(1, QStringLiteral("G1"));  // unused
    addGroup(2, QStringLiteral("G2"));  // unused, moves into place 1 when G1 goes
    addGroup(3, QStringLiteral("G3"));  // used by variable 2
    addGroup(4, QStringLiteral("G4"));  // unused
    ClearRadekGrup();
    // Removing G1 brings G2 into place 1, so that place has to be examined again before moving on;
    // otherwise G2 would survive. The count drops by three, from 4 to 1, and G3 arrives with its
    // marker 3.
    EXPECT_EQ(Project().CelRowG, 1);
    expectGroupAt(1, QStringLiteral("G3"), 3);
    for (int g = 2; g <= 4; ++g)
        expectGroupEmpty(g);
}

TEST_F(MaintenanceTest, DeletingAGroupRowMovesEveryGroupTableUp)
{
    addGroup(1, QStringLiteral("G1"));
    addGroup(2, QStringLiteral("G2"));
    addGroup(3, QStringLiteral("G3"));
    addVariable(1, QStringLiteral("G2"));
    // This text in column 2 marks a histogram taken from a group. It is set in the project table
    // and in the grid alike, since the deletion has to empty both.
    Project().PoleProm[1][2] = TextCis(120);
    Form1->StrGrProm->SetCells(2, 1, TextCis(120));
    // The radio button decides which table the delete commands work on, and AktRowG which of its
    // rows. The answer is queued beforehand because the question is asked inside DelRowClick.
    Form1->RadButGrup->SetChecked(true);
    Project().AktRowG = 2;
    dialogs.messageAnswers.push_back(Dialogs::mrYes);

    DelRowClick();

    // The size is asserted, not merely expected, because the next lines index the list.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(TextCis(45)));
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("|  2  |  G2  |  G2expr  |  ")));
    EXPECT_EQ(Project().CelRowG, 2);
    expectGroupAt(1, QStringLiteral("G1"), 1);
    // G3 has moved from 3 to 2 with all its tables, which its marker 3 shows, and the place it
    // left is empty.
    expectGroupAt(2, QStringLiteral("G3"), 3);
    expectGroupEmpty(3);
    // The variable that took its histogram from the group keeps only its name.
    EXPECT_EQ(Project().PoleProm[1][1], QStringLiteral("G2"));
    // Source and parameters go together, in the project and on screen: a variable must not keep
    // the figures of a group that no longer exists.
    EXPECT_TRUE(Project().PoleProm[1][2].isEmpty());
    EXPECT_EQ(Project().PolePara[1][1], 0);
    EXPECT_TRUE(Form1->StrGrProm->Cells(2, 1).isEmpty());
    EXPECT_EQ(windows.librariesReleased, 1);
    EXPECT_FALSE(Form1->DelRow->Enabled());
}

TEST_F(MaintenanceTest, AnsweringNoLeavesTheGroupsAlone)
{
    addGroup(1, QStringLiteral("G1"));
    addGroup(2, QStringLiteral("G2"));
    Form1->RadButGrup->SetChecked(true);
    Project().AktRowG = 1;
    // The text in the input line lets the check see that a refused deletion leaves the line alone,
    // too.
    Form1->EditVstupu1->SetText(QStringLiteral("G1=A+B"));
    dialogs.messageAnswers.push_back(Dialogs::mrNo);
    DelRowClick();
    EXPECT_EQ(Project().CelRowG, 2);
    expectGroupAt(1, QStringLiteral("G1"), 1);
    EXPECT_EQ(Form1->EditVstupu1->Text(), QStringLiteral("G1=A+B"));
}

// ---- Models -------------------------------------------------------------------------------

TEST_F(MaintenanceTest, DeletingAModelRemovesTheVariablesOnlyItUsed)
{
    // M1 enumerates A, B (levels 1..2); M2 adds C and D (levels 3..4); M3 names C again.
    addVariable(1, QStringLiteral("A"));
    addVariable(2, QStringLiteral("B"));
    addVariable(3, QStringLiteral("C"));
    addVariable(4, QStringLiteral("D"));
    // By these levels M1 owns variable rows 1 and 2, M2 owns 3 and 4, and M3 owns none. Deleting
    // M2 thus puts only C and D in question, and C stays because the expression of M3 names it.
    addModel(1, QStringLiteral("M1"), QStringLiteral("A+B"), 2);
    addModel(2, QStringLiteral("M2"), QStringLiteral("C*A+D"), 4);
    addModel(3, QStringLiteral("M3"), QStringLiteral("C-1"), 4);
    ProjectData& P = Project();
    // Different results in rows 2 and 3 make the move visible: after the deletion row 2 must hold
    // 0.25, not the 0.75 of the deleted model.
    P.PoleVysl[2][1] = 0.75;
    P.PoleVysl[3][1] = 0.25;
    P.PoleParaVysl[3][1] = 16;
    Form1->RadButModel->SetChecked(true);
    P.AktRowM = 2;
    dialogs.messageAnswers.push_back(Dialogs::mrYes);

    DelRowClick();

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(TextCis(44)));
    // D was named by M2 alone; C is named by M3 too.
    EXPECT_EQ(P.CelRowP, 3);
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 3), QStringLiteral("C"));
    EXPECT_TRUE(Form1->StrGrProm->Cells(1, 4).isEmpty());
    // The freed row is reset to the "-1" of an unused row, not just blanked in the grid.
    EXPECT_EQ(P.PoleProm[4][9], QStringLiteral("-1"));
    // The models below move up with their results.
    EXPECT_EQ(P.CelRowM, 2);
    EXPECT_EQ(Form1->StrGrModel->Cells(1, 2), QStringLiteral("M3"));
    EXPECT_EQ(P.PoleVysl[2][1], 0.25);
    EXPECT_EQ(P.PoleParaVysl[2][1], 16);
    EXPECT_EQ(P.PoleParaVysl[2][7], 4);
    // The helper fills only the grid, so this name shows that the model table is brought into line
    // with the grid during the deletion.
    EXPECT_EQ(P.PoleModel[2][1], QStringLiteral("M3"));
    // The current row number stays 2 but now means M3, so the input line has to show that model's
    // name and expression.
    EXPECT_EQ(P.AktRowM, 2);
    EXPECT_EQ(Form1->EditVstupu1->Text(), QStringLiteral("M3=C-1"));
    EXPECT_EQ(windows.modelUpdates, 1);
}

TEST_F(MaintenanceTest, AVariableWhoseNameIsPartOfAnotherExpressionCountsAsUsed)
{
    // M1 enumerates A and Q; M2 adds Q1. Deleting M1 keeps Q: "Q1*A" contains "Q".
    addVariable(1, QStringLiteral("A"));
    addVariable(2, QStringLiteral("Q"));
    addVariable(3, QStringLiteral("Q1"));
    // M1 owns rows 1 and 2, so A and Q are the candidates for removal. A is named outright in
    // "Q1*A", and Q is found there as the start of Q1. The search is for plain text, not for whole
    // names, so it keeps a variable rather than dropping one that may be needed.
    addModel(1, QStringLiteral("M1"), QStringLiteral("A+Q"), 2);
    addModel(2, QStringLiteral("M2"), QStringLiteral("Q1*A"), 3);
    Form1->RadButModel->SetChecked(true);
    Project().AktRowM = 1;
    dialogs.messageAnswers.push_back(Dialogs::mrYes);

    DelRowClick();

    ASSERT_EQ(Project().CelRowP, 3);
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 1), QStringLiteral("A"));
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 2), QStringLiteral("Q"));
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 3), QStringLiteral("Q1"));
}

TEST_F(MaintenanceTest, DeletingAModelKeepsEveryVariableAnotherModelNames)
{
    // An empty row inserted before Z still carries Z's evaluation level: deleting it must
    // not take R or E, which Z names (only the deleted model's own use does not count).
    addVariable(1, QStringLiteral("R"));
    addVariable(2, QStringLiteral("E"));
    // With level 2 on both rows, the empty row owns R and E, and Z owns nothing although it names
    // both. The level alone would condemn them; the search through the remaining expressions keeps
    // them.
    addModel(1, QString(), QString(), 2);
    addModel(2, QStringLiteral("Z"), QStringLiteral("R-E"), 2);
    Form1->RadButModel->SetChecked(true);
    Project().AktRowM = 1;
    dialogs.messageAnswers.push_back(Dialogs::mrYes);

    DelRowClick();

    ASSERT_EQ(Project().CelRowP, 2);
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 1), QStringLiteral("R"));
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 2), QStringLiteral("E"));
    // The marker shows that the variable's data stayed as well, not just its name in the grid.
    EXPECT_EQ(Project().PoleHist[1][1], 1);
    EXPECT_EQ(Project().CelRowM, 1);
    EXPECT_EQ(Form1->StrGrModel->Cells(1, 1), QStringLiteral("Z"));
}

TEST_F(MaintenanceTest, VariableRowsMovingUpTakeAllTheirTablesAlong)
{
    addVariable(1, QStringLiteral("A"));
    addVariable(2, QStringLiteral("X"));
    addVariable(3, QStringLiteral("B"));
    // M1 owns all three variables. M2 names A and B, so X alone goes, from the middle of the
    // table, and B has to move from row 3 to row 2.
    addModel(1, QStringLiteral("M1"), QStringLiteral("A+X+B"), 3);
    addModel(2, QStringLiteral("M2"), QStringLiteral("A*B"), 3);
    // Deleting M1 would leave X unused; here X lies in M1's level range 1..3.
    ProjectData& P = Project();
    Form1->RadButModel->SetChecked(true);
    P.AktRowM = 1;
    dialogs.messageAnswers.push_back(Dialogs::mrYes);

    DelRowClick();

    ASSERT_EQ(P.CelRowP, 2);
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 2), QStringLiteral("B"));
    EXPECT_EQ(P.PoleProm[2][1], QStringLiteral("B"));
    // The 3 is the row where B was added. Finding it in every table of row 2 shows that none
    // stayed behind, which would pair B with the figures of X.
    EXPECT_EQ(P.PolePara[2][1], 3);
    EXPECT_EQ(P.PoleHist[2][1], 3);
    EXPECT_EQ(P.PoleParRoz[2][7], QStringLiteral("B.txt"));
    EXPECT_EQ(P.PoleParaKomb[2][1][1], 3);
    EXPECT_EQ(P.PoleParaSuma[2][1][1], 3);
    EXPECT_EQ(P.PoleProm[2][9], QStringLiteral("1"));
    // The row left free is a cleared row.
    EXPECT_TRUE(Form1->StrGrProm->Cells(1, 3).isEmpty());
    // Row 3 must not keep a second copy of B after the move, so name, source file and histogram
    // are checked along with the "-1".
    EXPECT_EQ(P.PoleProm[3][9], QStringLiteral("-1"));
    EXPECT_TRUE(P.PoleParRoz[3][7].isEmpty());
    EXPECT_EQ(P.PoleHist[3][1], 0);
}

TEST_F(MaintenanceTest, DeletingTheOnlyModelClearsTheWholeProject)
{
    addVariable(1, QStringLiteral("A"));
    addModel(1, QStringLiteral("M1"), QStringLiteral("A*2"), 1);
    // This cell belongs to neither the model nor the variable table. It shows that deleting the
    // last model clears the project as a whole and does not stop at one row.
    Form1->StringGrid3->SetCells(1, 0, QStringLiteral("p.dAN"));
    Form1->RadButModel->SetChecked(true);
    Project().AktRowM = 1;
    dialogs.messageAnswers.push_back(Dialogs::mrYes);
    DelRowClick();
    EXPECT_EQ(Project().CelRowM, 0);
    EXPECT_EQ(Project().CelRowP, 0);
    EXPECT_TRUE(Form1->StrGrModel->Cells(1, 1).isEmpty());
    EXPECT_TRUE(Form1->StringGrid3->Cells(1, 0).isEmpty());
    EXPECT_EQ(Project().PoleHist[1][1], 0);
}

TEST_F(MaintenanceTest, EachEmptyModelRowIsReportedAndTheLastOneDropped)
{
    // Rows 1 and 3 have an expression but no name, and that alone makes them count as empty. Row 5
    // lacks both and is the last, so it is removed without a message.
    addModel(1, QString(), QStringLiteral("A"), 1);
    addModel(2, QStringLiteral("M2"), QStringLiteral("B"), 1);
    addModel(3, QString(), QStringLiteral("C"), 1);
    addModel(4, QStringLiteral("M4"), QStringLiteral("D"), 1);
    addModel(5, QString(), QString(), 1);  // the unedited last row: dropped silently
    // Several messages appear in one call, so a standing answer is used instead of a queue.
    dialogs.defaultMessageAnswer = Dialogs::mrOk;
    EXPECT_TRUE(Test_Na_Prazdny_Radek());
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, TextCis(9).replace(QStringLiteral("%s"), QStringLiteral("1")));
    EXPECT_EQ(messages()[1].text, TextCis(9).replace(QStringLiteral("%s"), QStringLiteral("3")));
    EXPECT_EQ(messages()[1].caption, TextCis(3));
    // Only row 5 is gone; the reported rows 1 and 3 stay for the user to fill in. The current row
    // is left at 3, the last one reported, with the model table selected.
    EXPECT_EQ(Project().CelRowM, 4);
    EXPECT_EQ(Project().AktRowM, 3);
    EXPECT_TRUE(Form1->RadButModel->Checked());

    ResetProjectData();
    EXPECT_FALSE(Test_Na_Prazdny_Radek());  // no models at all
}

// ---- Whole tables ------------------------------------------------------------------------

TEST_F(MaintenanceTest, NewProjectStartsFromEmptyTables)
{
    addVariable(1, QStringLiteral("A"));
    addModel(1, QStringLiteral("M1"), QStringLiteral("A"), 1);
    addGroup(1, QStringLiteral("G1"));
    // The tables, flags and controls are given values that differ from those of a new project, so
    // that each check below sees a real change.
    ProjectData& P = Project();
    P.PoleVysl[1][5] = 0.5;
    P.PoleInd[1][1] = 2;
    P.PoleS[1] = QStringLiteral("A");
    P.PoleModel[2][1] = QStringLiteral("RF");
    P.HodnotaPoruchy = 3;
    P.BylaZmenaProjektu = true;
    P.ShowVysl = true;
    Form1->ChBRunRozdeleni->SetChecked(true);
    Form1->StrGrReOpen->SetVisible(true);

    VymazCelkovy();

    EXPECT_EQ(P.CelRowP, 0);
    EXPECT_EQ(P.CelRowM, 0);
    EXPECT_EQ(P.CelRowG, 0);
    // Clearing a grid also writes its row numbers again. The format depends on the grid: "3" here,
    // but " 2" with a leading blank in the reliability-function variables.
    EXPECT_EQ(Form1->StrGrProm->Cells(0, 3), QStringLiteral("3"));
    EXPECT_TRUE(Form1->StrGrProm->Cells(1, 1).isEmpty());
    EXPECT_TRUE(Form1->StrGrModel->Cells(1, 1).isEmpty());
    EXPECT_EQ(Form1->StrGrFunSpoProm->Cells(0, 2), QStringLiteral(" 2"));
    // Row 4 was not filled above, and still it must read "-1": the clearing is not limited to the
    // rows in use.
    EXPECT_EQ(P.PoleProm[4][9], QStringLiteral("-1"));
    EXPECT_EQ(P.PolePara[1][1], 0);
    EXPECT_EQ(P.PoleHist[1][1], 0);
    EXPECT_EQ(P.PoleVysl[1][5], 0);
    EXPECT_EQ(P.PoleInd[1][1], 0);
    EXPECT_TRUE(P.PoleS[1].isEmpty());
    EXPECT_TRUE(P.PoleModel[2][1].isEmpty());
    EXPECT_TRUE(P.PolePromGrupy[1][1][1].isEmpty());
    EXPECT_EQ(P.HodnotaPoruchy, 0);
    EXPECT_FALSE(P.BylaZmenaProjektu);
    EXPECT_FALSE(P.ShowVysl);
    // Unlike the flags around it, this one starts a new project as true.
    EXPECT_TRUE(P.BolNormVyp);
    EXPECT_FALSE(Form1->ChBRunRozdeleni->Checked());
    EXPECT_FALSE(Form1->StrGrReOpen->Visible());
    EXPECT_FALSE(Form1->OpenDLL->Enabled());
    EXPECT_EQ(Form1->StringGrid3->Cells(0, 3), TextCis(385));
    EXPECT_EQ(windows.assessmentsCleared, 1);
}

TEST_F(MaintenanceTest, DeletingTheGroupTableDropsTheGroupSourcesOfVariables)
{
    addVariable(1, QStringLiteral("G1"));
    addVariable(2, QStringLiteral("B"));
    addGroup(1, QStringLiteral("G1"));
    ProjectData& P = Project();
    // Variable 1 and reliability-function row 2 take their data from a group, while variable 2 has
    // its own histogram. Only the first two may lose anything when the group table goes.
    P.PoleProm[1][2] = TextCis(120);
    P.PolePromFS[2][2] = TextCis(120);
    P.PoleParaFS[2][1] = 64;
    P.VeFSjeGrupa = 1;
    Form1->RadButGrup->SetChecked(true);
    dialogs.messageAnswers.push_back(Dialogs::mrYes);

    DelTabClick();

    EXPECT_EQ(messages()[0].text, TextCis(32));
    EXPECT_EQ(P.CelRowG, 0);
    expectGroupEmpty(1);
    EXPECT_TRUE(P.PoleProm[1][2].isEmpty());
    EXPECT_EQ(P.PolePara[1][1], 0);
    EXPECT_EQ(P.PoleProm[2][2], QStringLiteral("Histogram"));  // not from a group
    EXPECT_EQ(P.PoleParaFS[2][1], 0);
    EXPECT_EQ(P.VeFSjeGrupa, 0);
    EXPECT_EQ(P.AktRowM, 1);
}

// ---- Journal lines -------------------------------------------------------------------------

// The first line of a table delete and the edge cut carry the main window's prefix; the row
// deletes and the lines that follow a confirmation do not.
TEST_F(MaintenanceTest, DeleteCommandsAndTheEdgeCutWriteTheirJournalLines)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder and the check box are set before the journal is started, and the temporary folder
    // keeps the file away from real ones.
    SetJournalFolder(folder.path());
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    const QString prefix = QStringLiteral("Main window   : ");
    Project().StrZaklOkno = prefix;
    // Two digits for each part of the time are what the pattern further down relies on to
    // recognise a journal line.
    FormatSettings().LongTimeFormat = QStringLiteral("hh:nn:ss");

    addVariable(1, QStringLiteral("A"));
    addModel(1, QStringLiteral("M1"), QStringLiteral("A*2"), 1);
    addModel(2, QStringLiteral("M2"), QStringLiteral("A+1"), 1);
    addGroup(1, QStringLiteral("G1"));
    addGroup(2, QStringLiteral("G2"));
    // The three delete commands that follow all take this answer.
    dialogs.defaultMessageAnswer = Dialogs::mrYes;

    Form1->RadButGrup->SetChecked(true);
    Project().AktRowG = 2;
    DelRowClick();
    DelTabClick();
    // M2 is the one deleted and M1 remains, so this is a plain row deletion and not the clearing
    // of the whole project that follows the loss of the only model.
    Form1->RadButModel->SetChecked(true);
    Project().AktRowM = 2;
    DelRowClick();
    tPole& hist = Project().PoleHistZal;
    tPolePara& para = Project().PoleParaZal;
    // The same classes as in the first edge-cutting case: two go in front and one at the end, so
    // the journal must report 6 before and 3 after.
    const double classes[] = {0, 0, 0.2, 0.5, 0.3, 0};
    for (int i = 1; i <= 6; ++i)
        hist[1][i] = classes[i - 1];
    para[1][1] = 6;
    para[1][2] = 10;
    para[1][5] = 1;
    OrezHist(hist, para, 1);
    // The journal is closed before it is read, so that everything written is in the file.
    ZavriJournal();

    QFile file(folder.filePath(QStringLiteral("Journal.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList texts;  // what follows the time and its three blanks
    // Lines without a time stamp are dropped, and of the others only the text after the stamp is
    // kept, so the comparison does not depend on when it runs.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d   (.*)$")).match(line);
        if (m.hasMatch())
            texts << m.captured(1);
    }
    const QStringList expected = {
        QStringLiteral("Výmaz řádku tabulky modelů (grupy)"),
        QStringLiteral("Výmaz grupy G2 = G2expr"),
        prefix + QStringLiteral("Výmaz tabulky modelů (grupy, proměnných modelů)"),
        QStringLiteral("Výmaz tabulky grup"),
        QStringLiteral("Výmaz řádku tabulky modelů (grupy)"),
        QStringLiteral("Výmaz modelu M2 = A+1"),
        prefix + QStringLiteral("Ořezání histogramu  nPův=6 nNové=3"),
    };
    // The header's own line comes first.
    ASSERT_GE(texts.size(), expected.size() + 1);
    // Only the tail is compared, which leaves the header lines out. The assertion above keeps the
    // start index of mid from going below zero when lines are missing.
    EXPECT_EQ(texts.mid(texts.size() - expected.size()), expected);
}

// ---- The reliability-function slot -------------------------------------------------------

TEST_F(MaintenanceTest, SlotTakesTheOtherReliabilityFunctionVariable)
{
    // rowFsP is the row of the reliability-function variable that is not the last model, or 0 if
    // there is none. slotFilled tells whether its data also reach the slot: with "M1" and "M2" the
    // row is 1, yet the slot stays empty because M1 is a model.
    struct Case {
        const char* var1;
        const char* var2;
        int rowFsP;
        bool slotFilled;
    };
    const Case cases[] = {
        {"M2", "R", 2, true},    // variable 1 receives the last model: row 2 fills the slot
        {"R", "M2", 1, true},
        {"M1", "M2", 1, false},  // the other one is itself a model
        {"M2", "", 0, false},
        {"X", "Y", 0, false},    // neither carries the last model's name
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole loop, so each case resets the project and lays out the
        // grids itself, and the cells of the two variables are emptied by hand below.
        ResetProjectData();
        LayOutGrids(Form1);
        addVariable(1, QStringLiteral("A"));
        addModel(1, QStringLiteral("M1"), QStringLiteral("A"), 1);
        addModel(2, QStringLiteral("M2"), QStringLiteral("A*2"), 1);
        ProjectData& P = Project();
        P.AktRowFSV = 1;
        TStringGrid* fs = Form1->StrGrFunSpoProm;
        for (int col = 1; col <= 8; ++col) {
            fs->SetCells(col, 1, QString());
            fs->SetCells(col, 2, QString());
        }
        fs->SetCells(1, 1, QString::fromLatin1(c.var1));
        fs->SetCells(1, 2, QString::fromLatin1(c.var2));
        fs->SetCells(6, 1, QStringLiteral("16"));
        fs->SetCells(6, 2, QStringLiteral("32"));
        Form1->StrGrFunSpo->SetCells(1, 1, QStringLiteral("RF"));
        Form1->StrGrFunSpo->SetCells(2, 1, QStringLiteral("M2-R"));
        // The two rows get different counts, 16 and 32, and only row 2 gets a histogram value.
        // What arrives in the slot therefore tells which row was copied.
        P.PoleParaFS[1][1] = 16;
        P.PoleParaFS[2][1] = 32;
        P.PoleHistFS[2][3] = 0.5;

        NaplnPoleMod();

        EXPECT_EQ(P.RowFsP, c.rowFsP) << c.var1 << "/" << c.var2;
        // There are two models, so the reliability function is entered as row 3, right after the
        // last one. This happens in every case, whether or not the slot is filled.
        EXPECT_EQ(P.PoleModel[3][1], QStringLiteral("RF"));
        EXPECT_EQ(P.PoleModel[3][2], QStringLiteral("M2-R"));
        if (c.slotFilled) {
            const int r = c.rowFsP;
            // One variable was added, so the slot is row 2, just past it. For "M2"/"R" the source
            // is row 2 and the slot receives "R", 32 and 0.5; for "R"/"M2" it is row 1, giving 16
            // and no histogram value.
            EXPECT_EQ(P.PoleProm[2][1], fs->Cells(1, r)) << c.var1;
            EXPECT_EQ(P.PolePara[2][1], r == 1 ? 16 : 32) << c.var1;
            EXPECT_EQ(P.PoleHist[2][3], r == 2 ? 0.5 : 0) << c.var1;
        } else {
            EXPECT_EQ(P.PolePara[2][1], 0) << c.var1;
        }
    }
}

TEST_F(MaintenanceTest, SlotIsHandedBackToTheOtherReliabilityFunctionRow)
{
    ProjectData& P = Project();
    // The slot is the last variable row, 3, and RowFsP sends its contents back to row 2 of the
    // reliability-function tables. This is the opposite direction to NaplnPoleMod.
    P.CelRowP = 3;
    P.RowFsP = 2;
    P.AktRowFSV = 1;
    P.PolePara[3][1] = 4;
    P.PolePara[3][2] = 1.5;
    P.PolePara[3][3] = 3;
    P.PoleHist[3][4] = 0.25;
    Form1->StrGrFunSpoProm->SetCells(1, 2, QStringLiteral("R"));
    NaplnFS_OPTi();
    EXPECT_EQ(P.PoleHistFS[2][4], 0.25);
    EXPECT_EQ(P.PoleParaFS[2][1], 4);
    // Index 0 of the row is the number column, so mid(4, 3) takes columns 4 to 6. They hold the
    // slot's parameters 2, 3 and 1 in that order: both bounds, then the count.
    const QStringList cells = Form1->StrGrFunSpoProm->Rows(2).mid(4, 3);
    EXPECT_EQ(cells, QStringList({"1.5", "3", "4"}));
    // The name was entered only in the grid, so finding it here shows that the text table is
    // filled from the grid row, the newly written bounds included.
    EXPECT_EQ(P.PolePromFS[2][1], QStringLiteral("R"));
    EXPECT_EQ(P.PolePromFS[2][4], QStringLiteral("1.5"));

    // Bounds far from 1 are written as every other writer of these cells writes them.
    P.PolePara[3][2] = 2.5e-7;
    P.PolePara[3][3] = 1.25e20;
    NaplnFS_OPTi();
    // The exponent has a capital E, no plus sign and no padding zeros: 2.5E-7 and 1.25E20.
    EXPECT_EQ(Form1->StrGrFunSpoProm->Rows(2).mid(4, 2), QStringList({"2.5E-7", "1.25E20"}));
}

}  // namespace

namespace {

TEST_F(MaintenanceTest, InputTablesOfTheSourceWindowsAreNumberedAndEmptied)
{
    TForm10 komb(nullptr);
    TForm19 suma(nullptr);
    Form10 = &komb;
    Form19 = &suma;
    // The connection takes the grids from the windows, so Form10 and Form19 must be set first.
    ConnectSecondaryWindowGrids();
    komb.StrGrKombProm->SetRowCount(12);
    komb.StrGrKombProm->SetColCount(8);
    suma.StrGrSumaProm->SetRowCount(18);
    suma.StrGrSumaProm->SetColCount(9);
    // The marked cells lie in the last column, and for the second grid in the last row too, so a
    // clearing loop that stops one short would be noticed.
    komb.StrGrKombProm->SetCells(7, 3, QStringLiteral("x"));
    suma.StrGrSumaProm->SetCells(8, 17, QStringLiteral("x"));
    komb.VypocetKomb->SetEnabled(true);
    ProjectData& P = Project();
    P.CelRowKP = 4;
    P.CelRowSP = 16;

    VymazStrGrKombProm();
    VymazStrGrSumaProm();

    // Row numbers are padded to three characters, so 1 has two blanks in front and 11 has one.
    EXPECT_EQ(komb.StrGrKombProm->Cells(0, 1), QStringLiteral("  1"));
    EXPECT_EQ(komb.StrGrKombProm->Cells(0, 11), QStringLiteral(" 11"));
    EXPECT_TRUE(komb.StrGrKombProm->Cells(7, 3).isEmpty());
    EXPECT_EQ(suma.StrGrSumaProm->Cells(0, 17), QStringLiteral(" 17"));
    EXPECT_TRUE(suma.StrGrSumaProm->Cells(8, 17).isEmpty());
    EXPECT_FALSE(komb.VypocetKomb->Enabled());
    EXPECT_FALSE(suma.SaveSuma->Enabled());
    EXPECT_EQ(P.CelRowKP, 0);
    EXPECT_EQ(P.CelRowSP, 0);
    // Both windows are local objects. The connections and the global pointers are dropped before
    // they go out of scope, so that later tests do not reach them.
    SecondaryWindowGrids() = SecondaryGrids{};
    Form10 = nullptr;
    Form19 = nullptr;
}

}  // namespace

namespace {

// The tables keep no pointer into a window that is gone: clearing afterwards touches
// nothing freed.
TEST(WindowReferences, DieWithTheirWindows)
{
    {
        TForm10 komb(nullptr);
        Form10 = &komb;
        ConnectSecondaryWindowGrids();
        EXPECT_EQ(SecondaryWindowGrids().StrGrKombProm.get(), komb.StrGrKombProm);
    }
    // The end of the inner block destroyed the window, and nothing was disconnected by hand: the
    // references became null on their own.
    EXPECT_EQ(SecondaryWindowGrids().StrGrKombProm.get(), nullptr);
    EXPECT_EQ(SecondaryWindowGrids().KombCalculate.get(), nullptr);
    // With the grid reference null, the call must return without using a grid.
    VymazStrGrKombProm();

    {
        TForm1 main(nullptr);
        Form1 = &main;
        EXPECT_EQ(MainParts().StrGrModel, main.StrGrModel);
    }
    // Nothing here sets Form1 back, so the null comes from the destruction of the window, and the
    // parts of the main window follow it.
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(MainParts().StrGrModel, nullptr);
    EXPECT_EQ(MainParts().MainForm, nullptr);
}

}  // namespace
