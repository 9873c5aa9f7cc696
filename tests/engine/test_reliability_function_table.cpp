// The reliability function's table on the main window: creating it from the edit line,
// deleting it, the cell controls and the type list's hand-over into the edited cell.
#include "engine/ReliabilityFunctionTable.h"

#include "core/Catalogue.h"
#include "core/FolderPaths.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

class FunctionTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        dialogs.asked.clear();
        dialogs.messageAnswers.clear();
        dialogs.defaultMessageAnswer = mrOk;
        window = std::make_unique<TForm1>(nullptr);
        Form1 = window.get();
        // The window comes with its grids in the shapes the tables need.
        WireReliabilityFunctionTable(*Form1);
        // Two models; the last one, Z, carries a three-class result.
        ProjectData& p = Project();
        const char* models[][2] = {{"Y", "A*B"}, {"Z", "Y-C"}};
        for (int m = 1; m <= 2; ++m) {
            Form1->StrGrModel->SetCells(1, m, QString::fromLatin1(models[m - 1][0]));
            Form1->StrGrModel->SetCells(2, m, QString::fromLatin1(models[m - 1][1]));
            p.PoleModel[m][1] = QString::fromLatin1(models[m - 1][0]);
            p.PoleModel[m][2] = QString::fromLatin1(models[m - 1][1]);
        }
        p.CelRowM = 2;
        p.AktRowM = 1;
        p.VyslHist = true;
        tPolePP& para = p.PoleParaVysl[2];
        para[1] = 3;
        para[2] = -1;
        para[3] = 1;
        para[5] = 1;
        para[6] = 100;
        p.PoleVysl[2][1] = 0.25;
        p.PoleVysl[2][2] = 0.5;
        p.PoleVysl[2][3] = 0.25;
    }
    void TearDown() override
    {
        Form1 = nullptr;
        window.reset();
    }
    void create(const QString& line)
    {
        Form1->EditVstupu1->SetText(line);
        VytvorFunSpoClick();
    }
    bool shown(int text) const
    {
        for (const auto& m : dialogs.messages())
            if (m.text.startsWith(TextCis(text).left(20)))
                return true;
        return false;
    }
    QString fsCell(int c, int r) const { return Form1->StrGrFunSpoProm->Cells(c, r); }

    std::unique_ptr<TForm1> window;
    Dialogs::ScriptedResponder dialogs;
    Dialogs::ResponderGuard guard{&dialogs};
};

TEST_F(FunctionTableTest, CreatingTakesTheLastModelsResultIntoItsVariableRow)
{
    const struct {
        const char* line;
        int rows, modelRow;
        const char* other;
    } cases[] = {
        {"G=Z*R", 2, 1, "R"},
        {"G = R - Z", 2, 2, "R"},
        {"G=2*Z", 1, 1, ""},
    };
    for (const auto& c : cases) {
        SetUp();
        create(QString::fromLatin1(c.line));
        ProjectData& p = Project();
        ASSERT_TRUE(dialogs.messages().empty()) << c.line;
        EXPECT_EQ(Form1->StrGrFunSpo->Cells(1, 1), u"G"_s) << c.line;
        EXPECT_EQ(p.CelRowFS, c.rows) << c.line;
        EXPECT_EQ(p.AktRowFSV, c.modelRow) << c.line;
        EXPECT_EQ(p.AktRowFS, c.modelRow) << c.line;
        const int r = c.modelRow;
        EXPECT_EQ(fsCell(1, r), u"Z"_s) << c.line;
        EXPECT_EQ(fsCell(3, r), TextCis(119)) << c.line;
        EXPECT_EQ(fsCell(6, r), u"3"_s) << c.line;
        EXPECT_EQ(fsCell(8, r), u"Z : Y-C"_s) << c.line;
        EXPECT_DOUBLE_EQ(p.PoleHistFS[r][2], 0.5) << c.line;
        EXPECT_EQ(p.PoleParaFS[r][1], 3) << c.line;
        EXPECT_EQ(p.PolePromFS[r][3], TextCis(119)) << c.line;
        EXPECT_EQ(fsCell(1, 3 - r), QString::fromLatin1(c.other)) << c.line;
        EXPECT_TRUE(Form1->RunFunSpo->Enabled()) << c.line;
        EXPECT_TRUE(Form1->DelFS->Enabled()) << c.line;
        EXPECT_FALSE(Form1->ChB_FS->Enabled()) << c.line;
        EXPECT_TRUE(Form1->EditVstupu1->Text().isEmpty()) << c.line;
        TearDown();
    }
}

TEST_F(FunctionTableTest, RefusedFunctionsLeaveNoHalfMadeTable)
{
    const struct {
        const char* line;
        int message;  // 0: stops without a word
        bool noModels = false;
    } cases[] = {
        {"G=R*S", 97},    // the last model is not among the variables
        {"G=Z*R*S", 96},  // three variables
        {"", 0},          // nothing written
        {"G=Z-R", 0, true},  // no models yet
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.noModels)
            Project().CelRowM = 0;
        create(QString::fromLatin1(c.line));
        if (c.message)
            EXPECT_TRUE(shown(c.message)) << c.line;
        else
            EXPECT_TRUE(dialogs.messages().empty()) << c.line;
        EXPECT_TRUE(Form1->StrGrFunSpo->Cells(1, 1).isEmpty()) << c.line;
        EXPECT_TRUE(fsCell(1, 1).isEmpty()) << c.line;
        EXPECT_EQ(Project().CelRowFS, 0) << c.line;
        TearDown();
    }
}

// The function's name and expression are compared with the model table as a model's are:
// the function stands in for the current model row, so only another row's name refuses it.
TEST_F(FunctionTableTest, TheFunctionTakesThePlaceOfTheCurrentModelInTheDuplicateCheck)
{
    const struct {
        int currentModel;
        const char* line;
        bool refused;
    } cases[] = {
        {1, "Y=Z-R", false},  // Y is the current row's name
        {2, "Y=Z-R", true},   // Y names model 1, which is not the current row
        {1, "Q=Z-R", false},
    };
    for (const auto& c : cases) {
        SetUp();
        Project().AktRowM = c.currentModel;
        create(QString::fromLatin1(c.line));
        const QString duplicate = TextCisF(35, {u"Y"_s});
        bool refused = false;
        for (const auto& m : dialogs.messages())
            refused = refused || m.text.startsWith(duplicate);
        EXPECT_EQ(refused, c.refused) << c.line << " current " << c.currentModel;
        EXPECT_EQ(Form1->StrGrFunSpo->Cells(1, 1).isEmpty(), c.refused) << c.line;
        EXPECT_EQ(Project().AktRowM, c.currentModel) << c.line;
        TearDown();
    }
}

TEST_F(FunctionTableTest, DeletingAsksFirstAndThenClearsEveryTable)
{
    create(u"G=Z*R"_s);
    ProjectData& p = Project();
    p.PolePromKombFS[1][2] = u"input"_s;
    p.VyslHistFS = true;

    dialogs.messageAnswers = {mrNo};
    DelFSClick();
    EXPECT_EQ(Form1->StrGrFunSpo->Cells(1, 1), u"G"_s);
    EXPECT_DOUBLE_EQ(p.PoleHistFS[1][2], 0.5);

    dialogs.messageAnswers = {mrYes};
    DelFSClick();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().defaultResult, mrYes) << "Yes is the question's default button";
    EXPECT_TRUE(Form1->StrGrFunSpo->Cells(1, 1).isEmpty());
    EXPECT_TRUE(fsCell(1, 1).isEmpty());
    EXPECT_EQ(p.PoleHistFS[1][2], 0);
    EXPECT_EQ(p.PoleParaFS[1][1], 0);
    EXPECT_TRUE(p.PolePromFS[1][3].isEmpty());
    EXPECT_TRUE(p.PolePromKombFS[1][2].isEmpty());
    EXPECT_FALSE(p.VyslHistFS);
    EXPECT_FALSE(Form1->DelFS->Enabled());
    EXPECT_FALSE(Form1->RunFunSpo->Enabled());
    EXPECT_TRUE(Form1->ChB_FS->Enabled());
}

TEST_F(FunctionTableTest, DeletingRemovesTheGroupTheFunctionCreated)
{
    create(u"G=Z*R"_s);
    ProjectData& p = Project();
    p.CelRowG = 1;
    Form1->StrGrGrupy->SetCells(1, 1, u"R"_s);
    Form1->StrGrGrupy->SetCells(2, 1, u"U+V"_s);
    p.VeFSjeGrupa = 1;
    dialogs.defaultMessageAnswer = mrYes;
    DelFSClick();
    EXPECT_EQ(p.CelRowG, 0);
    EXPECT_TRUE(Form1->StrGrGrupy->Cells(1, 1).isEmpty());
}

TEST_F(FunctionTableTest, CellControlsAreOfferedOnlyWhereTheyApply)
{
    create(u"G=Z*R"_s);  // row 1: Z (the model), row 2: R
    const struct {
        int col, row;
        bool allowed, typeList, openButton, chartButton;
    } cases[] = {
        {2, 2, false, true, false, false},   // own variable: the type list
        {2, 1, false, false, false, false},  // the model's row keeps its type
        {3, 2, false, false, true, false},   // a histogram row: the open button
        {1, 1, false, false, false, true},   // a row with a source: its chart
        {1, 2, false, false, false, false},  // nothing to chart yet
        {8, 2, true, false, false, false},   // the note column is edited in place
    };
    for (const auto& c : cases) {
        for (TControl* ctl : {static_cast<TControl*>(Form1->CBTypPromFS), static_cast<TControl*>(Form1->OtevHistFunSpo),
                              static_cast<TControl*>(Form1->GrafProFunSpo)})
            ctl->Hide();
        Form1->StrGrFunSpoProm->SetCells(2, 2, u"Histogram"_s);
        bool allowed = !c.allowed;
        StrGrFunSpoPromSelectCell(c.col, c.row, allowed);
        const std::string at = std::to_string(c.col) + "," + std::to_string(c.row);
        EXPECT_EQ(allowed, c.allowed) << at;
        EXPECT_EQ(Form1->CBTypPromFS->Visible(), c.typeList) << at;
        EXPECT_EQ(Form1->OtevHistFunSpo->Visible(), c.openButton) << at;
        EXPECT_EQ(Form1->GrafProFunSpo->Visible(), c.chartButton) << at;
        EXPECT_EQ(Project().AktRowFS, c.row) << at;
    }
}

// A click on the function's cells puts the function into the edit line; on the name cell
// of a calculated function it also leaves the result chart button shown and focused, until
// the focus moves on.
TEST_F(FunctionTableTest, AClickOnTheNameCellOfACalculatedFunctionLeavesItsChartButtonShown)
{
    create(u"G=Z*R"_s);
    const struct {
        const char* what;
        int col;
        bool calculated;
        bool button;
    } cases[] = {
        {"the name cell, calculated", 1, true, true},
        {"the name cell, not calculated", 1, false, false},
        {"the expression cell", 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form1->GrafFunSpo->Hide();
        Form1->EditVstupu1->SetText(QString());
        Form1->StrGrModel->SetFocus();
        Project().VyslHistFS = c.calculated;

        Form1->StrGrFunSpo->ClickCell(c.col, 1);

        EXPECT_EQ(Form1->EditVstupu1->Text(), u"G=Z*R"_s);
        EXPECT_EQ(Project().StrEditZac, u"G=Z*R"_s);
        EXPECT_EQ(Form1->EditVstupu1->SelStart(), 5);
        EXPECT_EQ(Form1->GrafFunSpo->Visible(), c.button);
        EXPECT_EQ(Form1->GrafFunSpo->Focused(), c.button);
        EXPECT_EQ(Form1->EditVstupu1->Focused(), !c.button);
        // The button hides when the focus leaves it.
        Form1->EditVstupu1->SetFocus();
        EXPECT_FALSE(Form1->GrafFunSpo->Visible());
    }
}

TEST_F(FunctionTableTest, LeavingTheTypeListWritesItsChoiceIntoTheEditedCell)
{
    create(u"G=Z*R"_s);
    ProjectData& p = Project();
    bool allowed = false;
    StrGrFunSpoPromSelectCell(2, 2, allowed);
    TComboBox* list = Form1->CBTypPromFS;
    const int last = list->Items()->Count() - 1;
    ASSERT_GT(last, 0);
    list->SetItemIndex(last);
    CBTypPromFSExit();
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(fsCell(2, 2), list->Items()->Strings(last));
    EXPECT_EQ(p.PolePromFS[2][2], list->Items()->Strings(last));

    // No choice: the cell keeps its text.
    list->Show();
    list->SetItemIndex(-1);
    CBTypPromFSExit();
    EXPECT_EQ(fsCell(2, 2), list->Items()->Strings(last));
}

// A histogram file read into a variable row: the columns the reader filled stay as read
// (the trimmed classes are the tables'), and the folder is kept from its "Histograms" on,
// wherever that lies, or else relative to the documents tree the project reader starts from.
TEST_F(FunctionTableTest, AFileReadIntoAVariableRowKeepsTheReadersColumns)
{
    testsupport::TempHome home;
    const QString start = home.file(u"start"_s);
    QDir().mkpath(start);
    SetFolderPaths(start, home.file(u"Documents"_s));
    create(u"G=Z*R"_s);
    ProjectData& p = Project();
    const struct {
        const char* what;
        QString file;
        QString folder;
    } cases[] = {
        {"under the documents tree", p.DataPathName + u"/Loads/Load.dis"_s, u"Histograms\\Loads"_s},
        {"a Histograms folder elsewhere", home.file(u"other/Histograms/Wind/Load.dis"_s), u"Histograms\\Wind"_s},
        {"another folder of the documents tree", p.DataPathNamePred + u"Ormeta/Examples/Load.dis"_s,
         u"Ormeta\\Examples"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Five classes of which the outer two are empty.
        ASSERT_TRUE(testsupport::writeFile(c.file, "[Description]\nIdentification=test\nType=Discrete\nForm=Frequency\n"
                                                   "[Parameters]\nMin=0\nMax=5\nBins=5\nTotal=4\n[Bins]\n0\n1\n2\n1\n0\n"));
        p.AktRowFS = 2;
        dialogs.fileAnswers.push_back({true, c.file, {}});
        OtevHistFunSpoClick();
        ASSERT_TRUE(p.NeniChybaDat);
        EXPECT_EQ(fsCell(3, 2), u"Load"_s);
        EXPECT_EQ(fsCell(7, 2), c.folder);
        EXPECT_EQ(fsCell(6, 2), u"5"_s);
        EXPECT_EQ(p.PolePromFS[2][6], u"5"_s);
        EXPECT_EQ(p.PoleParaFS[2][1], 3);
    }
}

// A keypad comma is read as a point: the line keeps what was checked, so the same
// function made again keeps the library choice.
TEST_F(FunctionTableTest, TheCheckedLineIsTheOneJournalledAndCompared)
{
    create(u"G=Z*1,5"_s);
    ASSERT_EQ(Form1->StrGrFunSpo->Cells(2, 1), u"Z*1.5"_s);
    Form1->StringGrid3->SetCells(1, 2, u"Model.so"_s);
    create(u"G=Z*1,5"_s);
    EXPECT_EQ(Form1->StringGrid3->Cells(1, 2), u"Model.so"_s);
}

TEST_F(FunctionTableTest, OpeningAFileWithoutANamedRowIsRefused)
{
    Project().AktRowFS = 2;
    OtevHistFunSpoClick();
    EXPECT_TRUE(shown(98));
    EXPECT_TRUE(dialogs.asked.size() == 1);
}

}  // namespace
