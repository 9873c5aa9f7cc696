// The main window's formula commands: inserting and updating models and groups, the
// variable table built from the formulas, empty rows, the keypad and the formula line,
// and the names normalised after a file was read.
#include "ui/ModelTableCommands.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "engine/ModelTable.h"
#include "engine/ModelTableFixture.h"
#include "core/Journal.h"
#include "platform/ui/Controls.h"
#include "support/RunWindowsRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using modeltabletest::ModelTableTest;

// Each test gets its own TForm1, reached by the commands through the global Form1. The helpers put
// text in EditVstupu1 and call the command functions directly, so no key or button wiring is
// needed; the one test that types keys installs the wiring itself. Refusals come back as message
// numbers, read with shown().
class ModelCommands : public ModelTableTest {
protected:
    void SetUp() override
    {
        ModelTableTest::SetUp();
        window = std::make_unique<TForm1>(nullptr);
        // The command functions take no form argument and the helpers use Form1 as well, so it
        // must point at the new window before anything else runs.
        Form1 = window.get();
        // The window comes with its grids in the shapes the tables need.
        Form1->RadButModel->SetChecked(true);
    }
    void TearDown() override
    {
        // Form1 does not own the window, so it is cleared first and never points at a destroyed
        // form.
        Form1 = nullptr;
        window.reset();
    }
    // Goes to the model table only while RadButModel is checked, as SetUp leaves it. Nothing is
    // returned: a refused line shows only in the messages and in the unchanged tables.
    void insert(const QString& line)
    {
        Form1->EditVstupu1->SetText(line);
        InsertModelClick();
    }
    // The command works on the current row, so AktRowM (counted from 1) is set before the call.
    // Group formulas use AktRowG instead, and those tests call UpdateModelClick themselves.
    void update(int row, const QString& line)
    {
        Project().AktRowM = row;
        Form1->EditVstupu1->SetText(line);
        UpdateModelClick();
    }
    // Gives the variable names in row order and checks on the way that the grid agrees with the
    // project's array. The two are indexed the opposite way round: Cells takes column then row,
    // PoleProm row then column.
    QStringList variables() const
    {
        QStringList names;
        for (int r = 1; r <= Project().CelRowP; ++r) {
            names << Project().PoleProm[r][1];
            EXPECT_EQ(Form1->StrGrProm->Cells(1, r), Project().PoleProm[r][1]);
        }
        return names;
    }
    std::unique_ptr<TForm1> window;
};

// A and B come from the first formula and C from the second. Y in the second formula is the result
// of a model, so it gets no variable row, and the repeated A keeps its first place. Small letters
// typed in the line are stored as capitals.
TEST_F(ModelCommands, InsertingModelsBuildsTheVariableTableInOrderOfFirstUse)
{
    insert(u"y=a*b"_s);
    insert(u"Z=C-Y+a"_s);
    const ProjectData& p = Project();
    EXPECT_TRUE(responder.asked.empty());
    EXPECT_EQ(p.CelRowM, 2);
    EXPECT_EQ(Form1->StrGrModel->Cells(1, 1), u"Y"_s);
    EXPECT_EQ(Form1->StrGrModel->Cells(2, 1), u"A*B"_s);
    EXPECT_EQ(Form1->StrGrModel->Cells(2, 2), u"C-Y+A"_s);
    EXPECT_EQ(p.PoleModel[2][2], u"C-Y+A"_s);
    EXPECT_EQ(variables(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_TRUE(Form1->EditVstupu1->Text().isEmpty());
    EXPECT_TRUE(p.BylaZmenaModelu);
    // Results of the old formulas can no longer be saved; a new model can be inserted.
    EXPECT_FALSE(Form1->SaveVysledky->Enabled());
    EXPECT_TRUE(Form1->InsertModel->Enabled());
}

// Going from A*B to B*C moves B from row 2 to row 1. Its data must be found by name and travel
// with it, while C, now in row 2, must start empty.
TEST_F(ModelCommands, ChangingAFormulaKeepsTheDataOfVariablesThatStayAndDropsTheLibrary)
{
    insert(u"Y=A*B"_s);
    ProjectData& p = Project();
    // The type is held both in the array and in the grid, so the test sets both and later checks
    // both.
    p.PoleProm[2][2] = u"Histogram"_s;
    Form1->StrGrProm->SetCells(2, 2, u"Histogram"_s);
    p.PolePara[2][1] = 3;
    p.PoleHist[2][2] = 0.5;
    Form1->StringGrid3->SetCells(1, 2, u"libMost.so"_s);
    Form1->RBDLLAno1->SetChecked(true);

    update(1, u"Y=B*C"_s);
    EXPECT_EQ(variables(), (QStringList{u"B"_s, u"C"_s}));
    EXPECT_EQ(p.PoleProm[1][2], u"Histogram"_s);
    EXPECT_EQ(Form1->StrGrProm->Cells(2, 1), u"Histogram"_s);
    EXPECT_EQ(p.PolePara[1][1], 3);
    EXPECT_EQ(p.PoleHist[1][2], 0.5);
    // Row 2 held B's data before the rebuild; without clearing, the new variable C would take over
    // B's type and parameters.
    EXPECT_TRUE(p.PoleProm[2][2].isEmpty());
    EXPECT_EQ(p.PolePara[2][1], 0);
    EXPECT_TRUE(Form1->StringGrid3->Cells(1, 2).isEmpty());
    EXPECT_TRUE(Form1->RBDLLNe1->Checked());
}

TEST_F(ModelCommands, TheSameTextChangesNothingAndKeepsTheLibrary)
{
    insert(u"Y=A*B"_s);
    Form1->StringGrid3->SetCells(1, 2, u"libMost.so"_s);
    // Cleared after the insertion, so the check below sees only what the update does.
    Project().BylaZmenaProjektu = false;
    Form1->RadButPro->SetChecked(true);
    // The spaces do not count as a difference: the line still means the stored Y=A*B, so there is
    // no rebuild and the library name survives.
    update(1, u"Y = A*B"_s);
    EXPECT_EQ(Form1->StringGrid3->Cells(1, 2), u"libMost.so"_s);
    EXPECT_FALSE(Project().BylaZmenaProjektu);
    EXPECT_EQ(variables(), (QStringList{u"A"_s, u"B"_s}));
    // The command ends with the line emptied: the option chosen stays.
    EXPECT_TRUE(Form1->EditVstupu1->Text().isEmpty());
    EXPECT_TRUE(Form1->RadButPro->Checked());
}

TEST_F(ModelCommands, MoreThanTenVariablesInAllLeaveThePreviousTable)
{
    insert(u"Y=A+B+C+D"_s);
    insert(u"Z=F+G+H+I"_s);
    // Row 5 is F, the first variable of the second model. The value marks its data, so a table
    // that was rebuilt and only got its names back would be noticed.
    Project().PoleHist[5][1] = 0.25;
    responder.asked.clear();
    // Eight variables are in the table already; J, K, L and M would make twelve, over the limit of
    // ten.
    insert(u"W=J+K+L+M"_s);
    EXPECT_EQ(shown({74}), std::vector<int>{74});
    EXPECT_EQ(variables(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"F"_s, u"G"_s, u"H"_s, u"I"_s}));
    EXPECT_EQ(Project().PoleHist[5][1], 0.25);
    // The refused model is not kept: its variables would have no rows and count as 0.
    EXPECT_EQ(Project().CelRowM, 2);
    EXPECT_TRUE(Form1->StrGrModel->Cells(1, 3).isEmpty());
    EXPECT_TRUE(Form1->StrGrModel->Cells(2, 3).isEmpty());
    // Only the name and formula cells of the refused row are emptied; column 0 keeps its row
    // number.
    EXPECT_EQ(Form1->StrGrModel->Cells(0, 3), u"3"_s);
    EXPECT_TRUE(Project().PoleModel[3][1].isEmpty());
}

// A change refused for too many variables leaves the model's old formula in place.
TEST_F(ModelCommands, AChangeToMoreThanTenVariablesKeepsTheOldFormula)
{
    insert(u"Y=A+B+C+D"_s);
    insert(u"Z=F+G+H+I"_s);
    responder.asked.clear();
    Form1->RadButPro->SetChecked(true);
    // The changed formula has seven variables, and with the four of the first model that makes
    // eleven, one too many.
    update(2, u"Z=F+G+H+I+J+K+L"_s);
    EXPECT_EQ(shown({74}), std::vector<int>{74});
    EXPECT_TRUE(Form1->RadButPro->Checked()) << "the refusal stops the command";
    EXPECT_EQ(Project().CelRowM, 2);
    EXPECT_EQ(Form1->StrGrModel->Cells(1, 2), u"Z"_s);
    EXPECT_EQ(Form1->StrGrModel->Cells(2, 2), u"F+G+H+I"_s);
    EXPECT_EQ(Project().PoleModel[2][2], u"F+G+H+I"_s);
    EXPECT_EQ(variables(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"F"_s, u"G"_s, u"H"_s, u"I"_s}));
}

// The rebuild journals itself and the table it built before the refusal, as the table
// button does.
TEST_F(ModelCommands, TheRefusedRebuildIsJournalled)
{
    testsupport::TempHome home;
    Form1->Journal->SetChecked(true);
    // The folder is set before the journal is started, so that Journal.txt is written in the
    // temporary home.
    SetJournalFolder(home.path());
    ZahajJournal();
    insert(u"Y=A+B+C+D"_s);
    insert(u"Z=F+G+H+I"_s);
    // The accepted insertions may journal the same headings, so the text so far is remembered and
    // only what the refused insertion adds is searched.
    const QString before = QString::fromUtf8(testsupport::readFile(home.file(u"Journal.txt"_s)));
    insert(u"W=J+K+L+M"_s);
    ZavriJournal();
    Form1->Journal->SetChecked(false);
    ASSERT_EQ(shown({74}), std::vector<int>{74});
    const QString after = QString::fromUtf8(testsupport::readFile(home.file(u"Journal.txt"_s))).mid(before.size());
    EXPECT_TRUE(after.contains(u"Vytvoření tabulky proměnných modelů"_s)) << after.toStdString();
    EXPECT_TRUE(after.contains(u"Rozbal parametry modelů"_s)) << after.toStdString();
}

TEST_F(ModelCommands, ADuplicateIsRefusedAndTheTableStays)
{
    insert(u"Y=A*B"_s);
    responder.asked.clear();
    // A duplicate is judged by the name left of the equals sign, as the formulas differ. C must
    // not reach the variable table.
    insert(u"Y=A*C"_s);
    EXPECT_EQ(shown({35}), std::vector<int>{35});
    EXPECT_EQ(Project().CelRowM, 1);
    EXPECT_EQ(variables(), (QStringList{u"A"_s, u"B"_s}));
}

TEST_F(ModelCommands, AnEmptyRowOpensAtTheCurrentRowAndIsFilledByAnUpdate)
{
    insert(u"Y=A*B"_s);
    insert(u"Z=2*Y"_s);
    // With row 1 current the empty row opens there, and Y and Z move down to rows 2 and 3.
    Project().AktRowM = 1;
    VlozPrazdnyRadekClick();
    EXPECT_EQ(Project().CelRowM, 3);
    EXPECT_TRUE(Form1->StrGrModel->Cells(1, 1).isEmpty());
    EXPECT_EQ(Form1->StrGrModel->Cells(1, 2), u"Y"_s);
    EXPECT_EQ(Form1->StrGrModel->Cells(1, 3), u"Z"_s);

    VlozPrazdnyRadekClick();  // one unedited empty row at a time
    EXPECT_EQ(shown({84}), std::vector<int>{84});
    EXPECT_EQ(Project().CelRowM, 3);

    update(1, u"X=C/2"_s);
    EXPECT_EQ(Form1->StrGrModel->Cells(1, 1), u"X"_s);
    // The order follows the model rows, not the time of typing: X in row 1 brings C first, then Y
    // brings A and B, and Z adds nothing new.
    EXPECT_EQ(variables(), (QStringList{u"C"_s, u"A"_s, u"B"_s}));
}

TEST_F(ModelCommands, GroupFormulaRebuildsTheGroupVariablesByName)
{
    insert(u"Y=A*B"_s);
    ProjectData& p = Project();
    p.CelRowG = 1;
    p.AktRowG = 1;
    Form1->StrGrGrupy->SetCells(1, 1, u"G"_s);
    Form1->StrGrGrupy->SetCells(2, 1, u"U*V"_s);
    // The seventh value is the number of variables in the group, here U and V. It must match the
    // names filled in below.
    p.PoleParaB1[1][7] = 2;
    p.PolePromGrupy[1][1][1] = u"U"_s;
    p.PolePromGrupy[1][2][1] = u"V"_s;
    p.PolePromGrupy[1][2][3] = u"vfile"_s;
    p.PoleParaGrupy[1][2][1] = 8;
    p.PoleRunGrup[1] = 1;
    // This option sends the update to the group's row instead of the model table.
    Form1->RadButGrup->SetChecked(true);

    Form1->EditVstupu1->SetText(u"G=V-W"_s);
    UpdateModelClick();
    EXPECT_TRUE(responder.asked.empty());
    EXPECT_EQ(p.PoleRunGrup[1], 0) << "the group must be calculated again before a RUN";
    EXPECT_EQ(Form1->StrGrGrupy->Cells(2, 1), u"V-W"_s);
    EXPECT_EQ(p.PoleParaB1[1][7], 2);
    // V moves from place 2 to place 1 with its file name and its parameter 8. W takes the place V
    // left and must not inherit the file name. One name goes and one comes, so the count stays 2.
    EXPECT_EQ(p.PolePromGrupy[1][1][1], u"V"_s);
    EXPECT_EQ(p.PolePromGrupy[1][1][3], u"vfile"_s);
    EXPECT_EQ(p.PoleParaGrupy[1][1][1], 8);
    EXPECT_EQ(p.PolePromGrupy[1][2][1], u"W"_s);
    EXPECT_TRUE(p.PolePromGrupy[1][2][3].isEmpty());
    EXPECT_TRUE(Form1->RadButModel->Checked());

    // The successful update switched back to RadButModel, so the group option has to be chosen
    // again.
    Form1->RadButGrup->SetChecked(true);
    Form1->EditVstupu1->SetText(u"G=V*Y"_s);  // a model name in a group formula
    UpdateModelClick();
    EXPECT_EQ(shown({40}), std::vector<int>{40});
    EXPECT_EQ(Form1->StrGrGrupy->Cells(2, 1), u"V-W"_s);
    EXPECT_TRUE(Form1->EditVstupu1->Text().isEmpty());
}

// Any other refusal of a group formula leaves the typed text in the line to be mended.
TEST_F(ModelCommands, ARefusedGroupFormulaStaysInTheLine)
{
    insert(u"Y=A*B"_s);
    ProjectData& p = Project();
    p.CelRowG = 1;
    p.AktRowG = 1;
    Form1->StrGrGrupy->SetCells(1, 1, u"G"_s);
    Form1->StrGrGrupy->SetCells(2, 1, u"U*V"_s);
    p.PoleParaB1[1][7] = 2;
    const struct {
        QString line;
        int text;
    } cases[] = {{u"1G=V"_s, 37}, {u"GV"_s, 38}, {u"G=V*sin"_s, 39}, {u"G=2+3"_s, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        responder.asked.clear();
        // Chosen anew for each case, so that no case depends on the option the previous one left.
        Form1->RadButGrup->SetChecked(true);
        Form1->EditVstupu1->SetText(c.line);
        UpdateModelClick();
        // All the formula refusals are listed, so a second message beside the expected one would
        // fail the test too.
        EXPECT_EQ(shown({37, 38, 39, 40, 41, 42}), std::vector<int>{c.text});
        EXPECT_EQ(Form1->EditVstupu1->Text(), c.line);
        EXPECT_EQ(Form1->StrGrGrupy->Cells(2, 1), u"U*V"_s);
    }
}

// A refusal before the row is stored (a full table, an empty line, a formula that does
// not parse) ends the insertion: the line keeps its text and its caret, the insert and
// table buttons keep their state.
TEST_F(ModelCommands, AnInsertionRefusedBeforeStoringLeavesTheLineAndButtonsAsTheyWere)
{
    const struct {
        const char* what;
        QString line;
        int text;  // 0: stopped without a message
        bool full;
    } cases[] = {
        {"no letter first", u"1Y=A"_s, 37, false},
        {"no equals sign", u"YA"_s, 38, false},
        {"a function without its parenthesis", u"Y=A*sin"_s, 39, false},
        {"no variable", u"Y=2+3"_s, 42, false},
        {"an empty line", QString(), 0, false},
        {"thirty models", u"Y=A"_s, 43, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProjectData();
        // The assignment destroys the previous form, so Form1 must be set again before any command
        // is called.
        window = std::make_unique<TForm1>(nullptr);
        Form1 = window.get();
        Form1->RadButModel->SetChecked(true);
        if (c.full) {
            // The rows are written straight into the grid. All the formulas share the one variable
            // X, and the line Y=A is itself valid, so only the full table can be the reason for
            // the refusal.
            for (int m = 1; m <= MaxModelu; ++m) {
                Form1->StrGrModel->SetCells(1, m, u"M"_s + QString::number(m));
                Form1->StrGrModel->SetCells(2, m, u"X*"_s + QString::number(m));
            }
            Project().CelRowM = MaxModelu;
            Project().AktRowM = 1;
        }
        responder.asked.clear();
        // Both buttons start disabled because an insertion that runs to its end enables
        // InsertModel, as the duplicate case below shows; still disabled means the command stopped
        // early.
        Form1->InsertModel->SetEnabled(false);
        Form1->VytvorTabProm->SetEnabled(false);
        Form1->EditVstupu1->SetText(c.line);
        // A caret inside the text shows whether the command moved it. In an empty line it can only
        // be at 0.
        Form1->EditVstupu1->SetSelStart(1);
        Project().StrEditZac.clear();

        InsertModelClick();

        EXPECT_EQ(shown({37, 38, 39, 41, 42, 43}), c.text ? std::vector<int>{c.text} : std::vector<int>{});
        EXPECT_EQ(Form1->EditVstupu1->Text(), c.line);
        EXPECT_EQ(Form1->EditVstupu1->SelStart(), c.line.isEmpty() ? 0 : 1);
        EXPECT_FALSE(Form1->InsertModel->Enabled());
        EXPECT_FALSE(Form1->VytvorTabProm->Enabled());
        EXPECT_EQ(Project().CelRowM, c.full ? MaxModelu : 0);
        // The new row is made current before the table is found full.
        EXPECT_EQ(Project().AktRowM, Project().CelRowM + 1);
    }
    // A duplicate is refused after the parse: the command ends as an insertion does.
    ResetProjectData();
    window = std::make_unique<TForm1>(nullptr);
    Form1 = window.get();
    Form1->RadButModel->SetChecked(true);
    insert(u"Y=A*B"_s);
    responder.asked.clear();
    Form1->InsertModel->SetEnabled(false);
    insert(u"Y=A+B"_s);
    EXPECT_EQ(shown({35}), std::vector<int>{35});
    EXPECT_TRUE(Form1->InsertModel->Enabled());
    EXPECT_EQ(Project().CelRowM, 1);
}

// The hidden class-count box takes digits and backspace, swallows Enter, and beeps for
// anything else.
TEST_F(ModelCommands, TheClassCountBoxBeepsForOtherKeys)
{
    testsupport::RunWindowsRecorder runWindows;
    const struct {
        QChar key;
        bool kept;
        int beeps;
    } cases[] = {{u'7', true, 0}, {u'\b', true, 0}, {u'\r', false, 0}, {u'x', false, 1}, {u',', false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key.unicode()));
        runWindows.record.beeps = 0;
        QChar key = c.key;
        // The handler takes the key by reference and swallows it by setting it to a null
        // character. Enter is swallowed without a beep, other refused keys with one.
        MaxIntervaluKeyPress(key);
        EXPECT_EQ(key, c.kept ? c.key : QChar());
        EXPECT_EQ(runWindows.record.beeps, c.beeps);
    }
}

TEST_F(ModelCommands, AFullGroupCannotTakeANewNameBeforeItsOldOnesGo)
{
    insert(u"Y=A*B"_s);
    ProjectData& p = Project();
    p.CelRowG = 1;
    p.AktRowG = 1;
    const QString ten = u"A1+A2+A3+A4+A5+A6+A7+A8+A9+B1"_s;
    Form1->StrGrGrupy->SetCells(1, 1, u"G"_s);
    Form1->StrGrGrupy->SetCells(2, 1, ten);
    p.PoleParaB1[1][7] = 10;
    for (int v = 1; v <= 10; ++v)
        p.PolePromGrupy[1][v][1] = ten.split(u'+')[v - 1];
    Form1->RadButGrup->SetChecked(true);
    // The new formula needs only two variables, but Z9 would have to be added while all ten old
    // names still hold their places, so it is refused although the final count would fit.
    Form1->EditVstupu1->SetText(u"G=Z9+A1"_s);
    UpdateModelClick();
    EXPECT_EQ(shown({75}), std::vector<int>{75});
    EXPECT_EQ(Form1->StrGrGrupy->Cells(2, 1), ten);
    EXPECT_EQ(p.PoleParaB1[1][7], 10);
}

TEST_F(ModelCommands, KeypadAndEditLineBuildTheFormula)
{
    Form1->RadButDegre1->SetChecked(true);
    Form1->EditVstupu1->SetText(u"Y="_s);
    Form1->EditVstupu1->SetSelStart(2);
    // Leaving the line records the text before and after the caret, here "Y=" and nothing, which
    // the keypad then builds on.
    EditVstupu1Exit();
    // With degrees chosen the key writes the conversion as well, "sin(pi/180*"; the digits 3 and 0
    // and the closing parenthesis complete it.
    KalkulackaClick(23);  // sin
    KalkulackaClick(3);
    KalkulackaClick(0);
    KalkulackaClick(18);  // )
    EXPECT_EQ(Form1->EditVstupu1->Text(), u"Y=sin(pi/180*30)"_s);
    KalkulackaClick(23);  // sin right after ")" needs an operator
    EXPECT_EQ(shown({71}), std::vector<int>{71});
    EXPECT_EQ(Form1->EditVstupu1->Text(), u"Y=sin(pi/180*30)"_s);
}

// Typed keys go through the line's filter; only a key that leaves the line empty clears
// the caret split, and a refused character is named and swallowed.
TEST_F(ModelCommands, TheEditLineClearsItsSplitOnlyWhenAKeyEmptiesIt)
{
    // TypeChar passes the key to the handlers connected here; the other tests call the command
    // functions directly and do not need them.
    InstallFormulaCommands(*Form1);
    const struct {
        const char* what;
        QString line;
        int caret;
        QChar key;
        QString after;
        bool splitCleared;
        int message;
    } cases[] = {
        {"backspace after the only character", u"A"_s, 1, u'\b', QString(), true, 0},
        {"backspace before the only character", u"A"_s, 0, u'\b', u"A"_s, false, 0},
        {"backspace on a longer line", u"AB"_s, 2, u'\b', u"A"_s, false, 0},
        {"a control character", u"A"_s, 1, QChar(3), u"A"_s, false, 432},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        responder.asked.clear();
        Form1->EditVstupu1->SetText(c.line);
        Form1->EditVstupu1->SetSelStart(c.caret);
        // Fills the split first, so there is something to clear: for "A" with the caret at 1 it is
        // "A" and nothing. The third case shows that shortening the line is not enough to clear
        // it.
        EditVstupu1Exit();
        const QString before = Project().StrEditZac, after = Project().StrEditKon;
        Form1->EditVstupu1->TypeChar(c.key);
        EXPECT_EQ(Form1->EditVstupu1->Text(), c.after);
        EXPECT_EQ(Project().StrEditZac, c.splitCleared ? QString() : before);
        EXPECT_EQ(Project().StrEditKon, c.splitCleared ? QString() : after);
        EXPECT_EQ(shown({432}), c.message ? std::vector<int>{c.message} : std::vector<int>{});
    }
}

// Variable and model names become capitals while function names such as arcsin and power stay
// small. The variable name is put in the grid and in the array, as both must be converted.
TEST_F(ModelCommands, NamesAreNormalisedAfterAFileWasRead)
{
    ProjectData& p = Project();
    p.CelRowM = 1;
    p.CelRowP = 1;
    Form1->StrGrModel->SetCells(1, 1, u"y"_s);
    Form1->StrGrModel->SetCells(2, 1, u"arcsin(x)*power(x,2)"_s);
    Form1->StrGrProm->SetCells(1, 1, u"x"_s);
    p.PoleProm[1][1] = u"x"_s;
    Form1->StrGrFunSpo->SetCells(2, 1, u"y-r"_s);
    PrevodStr();
    EXPECT_EQ(Form1->StrGrModel->Cells(1, 1), u"Y"_s);
    EXPECT_EQ(Form1->StrGrModel->Cells(2, 1), u"arcsin(X)*power(X,2)"_s);
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 1), u"X"_s);
    EXPECT_EQ(p.PoleProm[1][1], u"X"_s);
    EXPECT_EQ(Form1->StrGrFunSpo->Cells(2, 1), u"Y-R"_s);
}

}  // namespace
