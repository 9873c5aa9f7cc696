// The main window's tables driven headless on a small project: what a selection makes
// current and enables, which floating control lands over which cell, the double-click
// commands, the mode buttons, the command sets, the splitter and the status bar.
#include "core/MainWindowState.h"

#include "ui/ProgramStart.h"
#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm7.h"
#include "core/forms/TForm8.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "ui/MainWindowGrids.h"
#include "ui/MainWindowStatus.h"
#include "engine/Groups.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Peer.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCommon.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the handlers of the main window's tables, directly or through the events of its controls,
// and checks what they leave in the controls and the project data. SetUp installs the grid and
// status commands on new main windows and fills a project with three variables, two models and one
// group. The CelRow counts say how many rows are in use, while the AktRow and AktCol values hold
// the current selection. Warnings go to the scripted responder, which answers OK and keeps them
// for the checks. Forms and project data are shared state, so TearDown destroys the forms and
// resets the application after every test.
class MainWindowGridsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::CreateMainWindows();
        responder.defaultMessageAnswer = Dialogs::mrOk;
        MainWindow::InstallGridCommands();
        MainWindow::InstallStatusCommands();
        F = Form1;
        F->SetBounds(0, 0, 1000, 720);

        // Three variables: a histogram file, a constant, one without a type yet.
        ProjectData& P = Project();
        const char* rows[][4] = {{"R", "Histogram", "resistance.dis", "16"},
                                 {"q", "Const", "Konstanta", "1"},
                                 {"E", "", "", ""}};
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 4; ++c) {
                const QString text = QString::fromUtf8(rows[r - 1][c - 1]);
                // The fourth text is the class count, which belongs in column 6; column 4 is left
                // for the minimum, which another test fills.
                const int col = c == 4 ? 6 : c;
                F->StrGrProm->SetCells(col, r, text);
                // The project keeps its own copy of the cell texts, so both are filled alike.
                P.PoleProm[r][col] = text;
            }
        }
        P.PolePara[1][1] = 16;
        P.CelRowP = 3;
        // Two models and one group.
        model(1, u"Z"_s, u"R - E"_s);
        model(2, u"Y"_s, u"R * q - E"_s);
        P.CelRowM = 2;
        F->StrGrGrupy->SetCells(1, 1, u"G"_s);
        F->StrGrGrupy->SetCells(2, 1, u"a + b"_s);
        P.CelRowG = 1;
    }
    void TearDown() override
    {
        DestroyForms();
        ResetApplication();
    }
    void model(int row, const QString& name, const QString& expression)
    {
        F->StrGrModel->SetCells(1, row, name);
        F->StrGrModel->SetCells(2, row, expression);
    }
    // Starts from true, so a false result was written by the handler.
    bool selectVariable(int col, int row)
    {
        bool can = true;
        MainWindow::StrGrPromSelectCell(col, row, can);
        return can;
    }

    TForm1* F = nullptr;
    Dialogs::ScriptedResponder responder;
    // Declared after the responder, so it is destroyed before the object it points to.
    Dialogs::ResponderGuard guard{&responder};
};

TEST_F(MainWindowGridsTest, VariableCellsPlaceTheirControlAndOnlyTheNoteColumnIsSelectable)
{
    // A selection shows at most one of the floating controls, so a single value per case settles
    // all three visibility checks.
    enum Shown { None, Chart, Type, Open };
    const struct {
        int col, row;
        bool selectable;
        Shown shown;
    } cases[] = {
        {8, 1, true, None},   // the note is edited in place
        {1, 1, false, Chart}, {2, 1, false, Type}, {3, 1, false, Open},
        {3, 2, false, None},  // a constant has no file to open
        {3, 3, false, Open},  // no type yet: a file may be opened
        {4, 1, false, None},  {8, 4, false, None},  // beyond the variables
        {1, 4, false, None},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << k.col << "," << k.row);
        // Hidden first, so that a control left from the previous case cannot pass for one shown
        // now.
        for (TControl* c : std::initializer_list<TControl*>{F->GrafHist, F->CBTypProm, F->OtevHist})
            c->SetVisible(false);
        EXPECT_EQ(selectVariable(k.col, k.row), k.selectable);
        // The clicked cell becomes the current one even when the handler refuses to select it, and
        // even in row 4, past the last variable.
        EXPECT_EQ(Project().AktRowP, k.row);
        EXPECT_EQ(Project().AktColP, k.col);
        EXPECT_TRUE(F->RadButPro->Checked());
        EXPECT_EQ(F->GrafHist->Visible(), k.shown == Chart);
        EXPECT_EQ(F->CBTypProm->Visible(), k.shown == Type);
        EXPECT_EQ(F->OtevHist->Visible(), k.shown == Open);
    }
}

// After a source window closes, the type list of the variable left without a minimum goes
// back to its first item: the reliability function's when one of its variables was being
// placed, else the model variable's, never both.
TEST_F(MainWindowGridsTest, ClosingASourceWindowResetsOneTypeList)
{
    // The function variable goes first only when it was chosen and has no minimum. In the second
    // case it has one, so the model variable is reset instead; in the third its minimum is empty,
    // but it was not chosen and is passed over.
    const struct {
        const char* what;
        bool fsChosen;
        bool fsMinimumEmpty;
        bool variableMinimumEmpty;
        bool fsReset, variableReset;
    } cases[] = {
        {"function variable without minimum", true, true, true, true, false},
        {"function variable with minimum", true, false, true, false, true},
        {"model variable without minimum", false, true, true, false, true},
        {"model variable with minimum", false, true, false, false, false},
    };
    ProjectData& P = Project();
    // These are the rows whose minimum, in column 4, is set in each case below.
    P.AktRowP = 3;
    P.AktRowFS = 1;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        P.BolVyb_FS = k.fsChosen;
        F->StrGrFunSpoProm->SetCells(4, 1, k.fsMinimumEmpty ? QString() : u"1"_s);
        F->StrGrProm->SetCells(4, 3, k.variableMinimumEmpty ? QString() : u"1"_s);
        // Both lists start away from their first item, so a reset to 0 can be told from no change.
        F->CBTypPromFS->SetItemIndex(2);
        F->CBTypProm->SetItemIndex(2);
        srcwin::TestNaClose();
        EXPECT_EQ(F->CBTypPromFS->ItemIndex(), k.fsReset ? 0 : 2);
        EXPECT_EQ(F->CBTypProm->ItemIndex(), k.variableReset ? 0 : 2);
    }
}

TEST_F(MainWindowGridsTest, FloatingControlsSitOverTheirCellWithButtonsAtItsRightEnd)
{
    selectVariable(2, 1);
    const TRect typeCell = MainWindow::CellOnForm(F->StrGrProm, 2, 1);
    EXPECT_EQ(F->CBTypProm->BoundsRect(), typeCell);
    EXPECT_EQ(F->CBTypProm->Text(), u"Histogram"_s);
    // The list takes the focus as soon as it is placed, because losing the focus later is what
    // writes the choice into the cell.
    EXPECT_TRUE(F->CBTypProm->Focused());
    // Its list opens wide enough for every type, the box keeping the cell's width.
    for (int i = 0; i < F->CBTypProm->Items()->Count(); ++i)
        EXPECT_GT(F->CBTypProm->DropDownWidth(), TextWidthOf(F->CBTypProm->Font(), F->CBTypProm->Items()->Strings(i)));

    selectVariable(1, 1);
    const TRect nameCell = MainWindow::CellOnForm(F->StrGrProm, 1, 1);
    EXPECT_EQ(F->GrafHist->Left() + F->GrafHist->Width(), nameCell.Right);
    EXPECT_EQ(F->GrafHist->Top(), nameCell.Top);
    // The button covers only the right end, so part of the name cell stays in view.
    EXPECT_GT(F->GrafHist->Left(), nameCell.Left);

    // The cell in window coordinates: the grid's own position plus its panel's.
    const TRect inGrid = F->StrGrProm->CellRect(1, 1);
    EXPECT_EQ(nameCell.Left, inGrid.Left + F->StrGrProm->Left() + F->GroupPROM->Left());
    EXPECT_EQ(nameCell.Top, inGrid.Top + F->StrGrProm->Top() + F->GroupPROM->Top());
}

TEST_F(MainWindowGridsTest, ChosenTypeGoesIntoTheCellTheListWasPlacedOver)
{
    selectVariable(2, 3);
    // Choosing an item does not write the cell yet; that happens when the next selection takes the
    // focus away.
    F->CBTypProm->SetItemIndex(F->CBTypProm->Items()->IndexOf(u"Group"_s));
    // Another selection moves the current row before the list loses the focus.
    selectVariable(1, 1);
    EXPECT_FALSE(F->CBTypProm->Visible());
    // The text goes to row 3, over which the list was placed. Had it followed the current row, row
    // 1 would now read Group.
    EXPECT_EQ(F->StrGrProm->Cells(2, 3), u"Group"_s);
    EXPECT_EQ(Project().PoleProm[3][2], u"Group"_s);
    EXPECT_EQ(F->StrGrProm->Cells(1, 1), u"R"_s);
    EXPECT_EQ(F->StrGrProm->Cells(2, 1), u"Histogram"_s);
}

TEST_F(MainWindowGridsTest, VariableSelectionSwitchesTheEditCommands)
{
    // Switched on beforehand, so finding them off afterwards is the work of the selection.
    for (TControl* c : std::initializer_list<TControl*>{F->InsertModel, F->DelRow, F->UpdateModel, F->VlozPrazdnyRadek,
                                                        F->DelFS, F->DelTab})
        c->SetEnabled(true);
    F->EditVstupu1->SetText(u"Z=R-E"_s);
    F->StrGrReOpen->SetVisible(true);
    F->MaxIntervalu->SetVisible(true);
    selectVariable(8, 2);
    for (TControl* c : std::initializer_list<TControl*>{F->InsertModel, F->DelRow, F->UpdateModel, F->VlozPrazdnyRadek,
                                                        F->DelFS, F->DelTab})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(F->VytvorFunSpo->Enabled());  // no reliability function yet
    EXPECT_TRUE(F->EditVstupu1->Text().isEmpty());
    EXPECT_FALSE(F->StrGrReOpen->Visible());
    EXPECT_FALSE(F->MaxIntervalu->Visible());

    // This cell decides about the command: while it is empty a reliability function may be made,
    // and with a name in it no longer.
    F->StrGrFunSpo->SetCells(1, 1, u"Z"_s);
    selectVariable(8, 1);
    EXPECT_FALSE(F->VytvorFunSpo->Enabled());
}

TEST_F(MainWindowGridsTest, PendingEmptyModelRowStopsEverySelection)
{
    model(1, QString(), u"R - E"_s);  // the first model lost its name
    // Differs from the row 3 clicked next, so an unchanged value shows that the handler stopped
    // before it moved the selection.
    Project().AktRowP = 2;
    selectVariable(1, 3);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(Project().AktRowP, 2);
    EXPECT_FALSE(F->GrafHist->Visible());
    // The same pending row holds back the group table: no group becomes current although group 1
    // exists.
    MainWindow::StrGrGrupySelectCell(1, 1);
    EXPECT_EQ(Project().AktRowG, 0);
    EXPECT_FALSE(F->GrafGrupy->Visible());
}

TEST_F(MainWindowGridsTest, ModelChartButtonFollowsResultsZonesAndTheReliabilityFunction)
{
    // Without results there is no chart. Without zones the button shows with or without a
    // reliability function. With zones it shows only for the last model, row 2 of 2, and only
    // while no function is defined.
    const struct {
        bool results, zones, functionDefined;
        int row;
        bool shown;
    } cases[] = {
        {false, false, false, 1, false},
        {true, false, false, 1, true},
        {true, false, true, 1, true},
        {true, true, false, 1, false},  // zones: only the last model
        {true, true, false, 2, true},
        {true, true, true, 2, false},   // zones and a reliability function: none
    };
    ProjectData& P = Project();
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "results " << k.results << " zones " << k.zones << " rf "
                                        << k.functionDefined << " row " << k.row);
        // Cleared for every case, since some cases before it leave the button visible.
        F->GrafModelu->SetVisible(false);
        P.VyslHist = k.results;
        P.PoleInd[1][1] = k.zones ? 2 : 0;
        F->StrGrFunSpo->SetCells(1, 1, k.functionDefined ? u"Z"_s : QString());
        MainWindow::StrGrModelSelectCell(1, k.row);
        EXPECT_EQ(F->GrafModelu->Visible(), k.shown);
        EXPECT_EQ(P.AktRowM, k.row);
    }
}

// A click on the expression scrolls the model grid sideways past the names; the name's
// chart button still comes back, whole, at the end of the name cell on every later click.
TEST_F(MainWindowGridsTest, ModelChartButtonComesBackAfterTheGridScrolledSideways)
{
    Project().VyslHist = true;
    TStringGrid* grid = F->StrGrModel;
    // With the expression column as wide as the view, moving to it has to scroll the name column
    // away.
    grid->SetColWidths(2, grid->ClientWidth());
    grid->MoveTo(1, 1);
    ASSERT_TRUE(F->GrafModelu->Visible());
    // Taken before any scrolling, so a button cut narrower while the names were out of view would
    // fail the comparison in the loop.
    const int width = F->GrafModelu->Width();
    ASSERT_GT(width, 0);
    // The second round starts from a grid that has already been scrolled and brought back, so a
    // button that returned only once would be caught.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Taking the focus to the grid hides the button, so its return below must come from the
        // move to the name cell.
        grid->SetFocus();
        EXPECT_FALSE(F->GrafModelu->Visible());
        grid->MoveTo(2, 1);
        ASSERT_EQ(grid->LeftCol(), 2);  // the names are scrolled away
        // Goes to another row while the names are still out of view, then back to the name cell,
        // which has to scroll into view for the button to be placed over it.
        grid->MoveTo(2, 2);
        grid->MoveTo(1, 1);
        const TRect cell = MainWindow::CellOnForm(grid, 1, 1);
        EXPECT_TRUE(F->GrafModelu->Visible());
        EXPECT_EQ(F->GrafModelu->Width(), width);
        EXPECT_EQ(F->GrafModelu->BoundsRect(), Rect(cell.Right - width, cell.Top, cell.Right, cell.Bottom));
    }
}

TEST_F(MainWindowGridsTest, ModelExpressionGoesIntoTheFormulaLineWithoutBlanks)
{
    // Switched on first, so that the check further down shows the selection turning it off: a
    // chosen expression is for updating, not for inserting.
    F->InsertModel->SetEnabled(true);
    MainWindow::StrGrModelSelectCell(2, 2);
    EXPECT_TRUE(F->RadButModel->Checked());
    EXPECT_EQ(Project().AktRowM, 2);
    // Name and expression are joined by an equals sign and the blanks are dropped: Y and R * q - E
    // give Y=R*q-E. The project keeps the same text in StrEditZac.
    EXPECT_EQ(F->EditVstupu1->Text(), u"Y=R*q-E"_s);
    EXPECT_EQ(Project().StrEditZac, u"Y=R*q-E"_s);
    EXPECT_FALSE(F->InsertModel->Enabled());
    for (TControl* c : std::initializer_list<TControl*>{F->UpdateModel, F->VlozPrazdnyRadek, F->DelRow, F->DelTab})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();

    // A row below the models changes nothing.
    MainWindow::StrGrModelSelectCell(2, 3);
    EXPECT_EQ(Project().AktRowM, 2);
    EXPECT_EQ(F->EditVstupu1->Text(), u"Y=R*q-E"_s);
}

TEST_F(MainWindowGridsTest, GroupSelectionAllowsTenGroupsAndSizesTheClassCountBox)
{
    ProjectData& P = Project();
    // Group 1 has three variables; the widest has 64 classes, a bad count is passed over.
    const char* counts[] = {"16", "64", "x"};
    // The class counts are texts in column 6. The x is not a number and is skipped, which leaves
    // 64 as the larger of 16 and 64.
    for (int r = 1; r <= 3; ++r)
        P.PolePromGrupy[1][r][6] = QString::fromLatin1(counts[r - 1]);
    // Entry 7 gives the number of variables in the group, so all three rows above are looked at.
    P.PoleParaB1[1][7] = 3;

    MainWindow::StrGrGrupySelectCell(2, 1);
    EXPECT_TRUE(F->RadButGrup->Checked());
    EXPECT_EQ(P.AktRowG, 1);
    EXPECT_TRUE(F->MaxIntervalu->Visible());
    // The widest histogram sets the lower limit and the starting value, so the box cannot go below
    // 64 classes for this group.
    EXPECT_EQ(F->MaxIntervalu->MinValue(), 64);
    EXPECT_EQ(F->MaxIntervalu->Value(), 64);
    EXPECT_EQ(F->MaxIntervalu->MaxValue(), MaxTridy);
    EXPECT_EQ(F->EditVstupu1->Text(), u"G=a+b"_s);
    EXPECT_TRUE(F->UpdateModel->Enabled());
    EXPECT_FALSE(F->InsertModel->Enabled());

    // The project reader sizes the box the same way.
    F->MaxIntervalu->SetVisible(false);
    NastavVelikostGrupy();
    EXPECT_TRUE(F->MaxIntervalu->Visible());

    // Column 1 is the name and column 2 the expression: the name offers the chart and inserting,
    // the expression offers updating.
    MainWindow::StrGrGrupySelectCell(1, 1);
    EXPECT_TRUE(F->GrafGrupy->Visible());
    EXPECT_TRUE(F->InsertModel->Enabled());
    EXPECT_FALSE(F->UpdateModel->Enabled());

    // With all MaxGrup rows taken, the name column no longer offers inserting, as it did with a
    // single group.
    for (int g = 1; g <= MaxGrup; ++g)
        F->StrGrGrupy->SetCells(1, g, u"G%1"_s.arg(g));
    P.CelRowG = MaxGrup;
    MainWindow::StrGrGrupySelectCell(1, 2);
    EXPECT_FALSE(F->InsertModel->Enabled());
    EXPECT_FALSE(F->MaxIntervalu->Visible());  // group 2 has no class counts
}

TEST_F(MainWindowGridsTest, VariableDoubleClickOpensTheClassCountWindowOnlyForAFileHistogram)
{
    // The type text decides, not the row: row 1 opens the window as Histogram but is refused as
    // Histogram2D or Histogram3D with the same text as a constant. An empty type has a warning of
    // its own.
    const struct {
        int row;
        const char* type;
        int message;  // catalogue text of the warning, 0 none
    } cases[] = {
        {1, "Histogram", 0}, {2, "Const", 428}, {1, "Histogram2D", 428}, {1, "Histogram3D", 428}, {3, "", 81},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        // A case that opens the window leaves it visible and the main window disabled, and one
        // that warns leaves a message, so all three are set back before each case.
        responder.asked.clear();
        Form7->SetVisible(false);
        F->SetEnabled(true);
        F->StrGrProm->SetCells(2, k.row, QString::fromUtf8(k.type));
        Project().AktRowP = k.row;
        MainWindow::StrGrPromDblClick();
        const auto messages = responder.messages();
        if (k.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, TextCis(k.message));
            EXPECT_FALSE(Form7->Visible());
            EXPECT_TRUE(F->Enabled());
            continue;
        }
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(Form7->Visible());
        EXPECT_FALSE(F->Enabled());
        EXPECT_EQ(Form7->StrGrPro2->Cells(1, 1), u"R"_s);
        EXPECT_EQ(Form7->StrGrPro2->Cells(6, 1), u"16"_s);
        // Row 0 holds the headings, which are taken over from the main table.
        EXPECT_EQ(Form7->StrGrPro2->Cells(4, 0), F->StrGrProm->Cells(4, 0));
        // The present class count is both the limit and the starting value, so from here the box
        // can only go down.
        EXPECT_EQ(Form7->MaxIntPro->MaxValue(), 16);
        EXPECT_EQ(Form7->MaxIntPro->Value(), 16);
        EXPECT_EQ(Form7->MaxIntPro->Increment(), 8);
        F->StrGrProm->SetCells(2, k.row, u"Histogram"_s);
    }
}

TEST_F(MainWindowGridsTest, GroupDoubleClickOpensTheGroupWindowOverTheDisabledMainWindow)
{
    F->StrGrGrupy->SetRow(1);
    Project().AktRowG = 1;
    MainWindow::StrGrGrupyDblClick();
    EXPECT_TRUE(Form8->Visible());
    EXPECT_FALSE(F->Enabled());
    // The caption keeps the blanks of the expression, unlike the formula line, where the same
    // group reads G=a+b.
    EXPECT_EQ(Form8->NazGrupy->Caption(), u"G=a + b"_s);
    EXPECT_TRUE(Project().OpenGrupa);

    Form8->SetVisible(false);
    F->SetEnabled(true);
    // With no groups counted the double click does nothing, although row 1 of the grid still holds
    // its texts.
    Project().CelRowG = 0;
    MainWindow::StrGrGrupyDblClick();
    EXPECT_FALSE(Form8->Visible());
    EXPECT_TRUE(F->Enabled());
}

// The group window's grid: the chart and open-file buttons start hidden, land at the right
// end of the cell chosen with the focus, and hide again when the focus leaves them; the
// type list covers its cell.
TEST_F(MainWindowGridsTest, GroupWindowControlsSitOverTheCellChosen)
{
    ProjectData& P = Project();
    // The double click takes this count over into CelRowGP, checked below before any cell is
    // chosen.
    P.PoleParaB1[1][7] = 2;
    for (int r = 1; r <= 2; ++r) {
        P.PolePromGrupy[1][r][1] = u"V%1"_s.arg(r);
        P.PolePromGrupy[1][r][2] = u"Histogram"_s;
    }
    WireForm8(*Form8);
    MainWindow::PlaceGroupWindowControls(*Form8);
    TForm8& g = *Form8;
    g.SetBounds(0, 0, 914, 325);
    EXPECT_FALSE(g.GrafHistGrupy->Visible());
    EXPECT_FALSE(g.OtevHistGrupy->Visible());
    F->StrGrGrupy->SetRow(1);
    P.AktRowG = 1;
    MainWindow::StrGrGrupyDblClick();
    ASSERT_TRUE(g.Visible());
    ASSERT_EQ(P.CelRowGP, 2);

    TStringGrid* grid = g.StrGrGrupyProm;
    // Columns 1 to 3 each have their control; wholeCell separates the list, which fills its cell,
    // from the buttons, which take only the right end.
    const struct {
        int col;
        TWinControl* control;
        bool wholeCell;
    } cases[] = {{1, g.GrafHistGrupy, false}, {2, g.CBTypPromGrupy, true}, {3, g.OtevHistGrupy, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        bool can = true;
        // Raised through the grid's own event, so the wiring is tested together with the handler.
        grid->OnSelectCell(grid, c.col, 2, can);
        EXPECT_FALSE(can);  // only the note column takes typing
        const TRect cell = MainWindow::CellOnForm(grid, c.col, 2);
        EXPECT_TRUE(c.control->Visible());
        EXPECT_TRUE(c.control->Focused());
        EXPECT_EQ(c.control->Top(), cell.Top);
        EXPECT_EQ(c.control->Left() + c.control->Width(), cell.Right);
        if (c.wholeCell) {
            EXPECT_EQ(c.control->BoundsRect(), cell);
            // A list of the three source types, opening wider than the narrow cell.
            EXPECT_EQ(g.CBTypPromGrupy->Style(), csDropDownList);
            EXPECT_GT(g.CBTypPromGrupy->DropDownWidth(), cell.Width());
        }
        else
            EXPECT_GT(c.control->Left(), cell.Left);
        // The control hides once the grid has the focus, which also clears the way for the next
        // column.
        grid->SetFocus();
        EXPECT_FALSE(c.control->Visible());
    }
    g.SetVisible(false);
    F->SetEnabled(true);
}

TEST_F(MainWindowGridsTest, ModeButtonsWithoutRowsFallBackToTheModels)
{
    ProjectData& P = Project();
    // Each button comes twice: first with only its own count at zero, where the choice falls back,
    // then with only its own count above zero, where it stays. A button that looked at another
    // table's count would fail in both.
    const struct {
        TRadioButton* TForm1::*button;
        int variables, groups, groupVariables;
        bool stays;
    } cases[] = {
        {&TForm1::RadButPro, 0, 1, 1, false},      {&TForm1::RadButPro, 2, 0, 0, true},
        {&TForm1::RadButGrup, 2, 0, 1, false},     {&TForm1::RadButGrup, 0, 1, 0, true},
        {&TForm1::RadButProGrupy, 2, 1, 0, false}, {&TForm1::RadButProGrupy, 0, 0, 3, true},
    };
    for (const auto& k : cases) {
        TRadioButton* button = F->*(k.button);
        SCOPED_TRACE(button->Name().toStdString());
        // Every case starts in models mode, so a button that stays checked was checked by its own
        // click.
        F->RadButModel->SetChecked(true);
        P.CelRowP = k.variables;
        P.CelRowG = k.groups;
        P.CelRowGP = k.groupVariables;
        button->Click();
        EXPECT_EQ(button->Checked(), k.stays);
        EXPECT_EQ(F->RadButModel->Checked(), !k.stays);
    }
    // Back to the models: the first model, no group.
    P.CelRowP = 2;
    F->RadButPro->SetChecked(true);
    // Leftover rows that the click must replace: the model selection goes to 1 and the group
    // selection to 0.
    P.AktRowM = 5;
    P.AktRowG = 3;
    F->RadButModel->Click();
    EXPECT_EQ(P.AktRowM, 1);
    EXPECT_EQ(P.AktRowG, 0);
}

TEST_F(MainWindowGridsTest, PageChangeFollowsTheLibraryCell)
{
    // This cell drives the pair of buttons on a page change: a library name in it checks
    // RBDLLAno1, an empty cell checks RBDLLNe1.
    F->StringGrid3->SetCells(1, 2, u"Beam.dll"_s);
    MainWindow::PageControl1Change();
    EXPECT_TRUE(F->RBDLLAno1->Checked());
    EXPECT_FALSE(F->RBDLLNe1->Checked());
    F->StringGrid3->SetCells(1, 2, QString());
    MainWindow::PageControl1Change();
    EXPECT_FALSE(F->RBDLLAno1->Checked());
    EXPECT_TRUE(F->RBDLLNe1->Checked());
}

TEST_F(MainWindowGridsTest, CommandSetsSwitchTheirControls)
{
    NastavIkony(false);
    for (TControl* c : std::initializer_list<TControl*>{F->SaveProjekt, F->SaveDLL, F->OptimVypAnal, F->RunModelu,
                                                        F->SaveVysledky})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    for (TMenuItem* m : {F->Ulozit1, F->Ulozit2, F->AnalyzaOPT, F->Vypocet1, F->Ulozitvysledky1})
        EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
    NastavIkony(true);
    EXPECT_TRUE(F->RunModelu->Enabled());
    EXPECT_TRUE(F->Vypocet1->Enabled());

    // Each of these is set to the opposite of what the call must leave behind.
    F->ChB_FS->SetChecked(true);
    F->ChB_FS->SetEnabled(false);
    F->FunkceSpol->SetEnabled(true);
    // Leaves the edit commands switched off; ChB_FS is the one control enabled here, and it loses
    // its check.
    EnabledEdit();
    for (TControl* c : std::initializer_list<TControl*>{F->DelEditRow, F->InsertModel, F->UpdateModel,
                                                        F->VlozPrazdnyRadek, F->VytvorTabProm, F->VytvorFunSpo,
                                                        F->DelRow, F->DelTab, F->DelFS, F->RunFunSpo})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_FALSE(F->FunkceSpol->Enabled());
    EXPECT_TRUE(F->ChB_FS->Enabled());
    EXPECT_FALSE(F->ChB_FS->Checked());
}

TEST_F(MainWindowGridsTest, SplitterFollowsTheMouseAndStopsNearTheEdges)
{
    const int start = F->GroupModel->Width();
    MainWindow::FormMouseMove(300, 400);  // not dragging yet
    EXPECT_EQ(F->GroupModel->Width(), start);

    F->SplitBar->MouseDown(mbLeft, 0, 2, 10);
    EXPECT_TRUE(F->Dragging);
    // The bar reports x from its own left edge, so its Left is taken off to reach 300 in the
    // window. The model panel then ends at 300 - 2 = 298 and the variables begin at 300 + 2 = 302,
    // leaving a gap of 4.
    F->SplitBar->MouseMove(0, 300 - F->SplitBar->Left(), 10);  // the bar's own coordinates
    EXPECT_EQ(F->GroupModel->Width(), 298);
    EXPECT_EQ(F->GroupPROM->Left(), 302);
    EXPECT_EQ(F->GroupPROM->Left() + F->GroupPROM->Width(), F->ClientWidth() - 4);

    // The values come in pairs one pixel apart, the last position that still drags and the first
    // that ends the drag: 26 and 25 on the left, and on the right, for a window 1000 wide, 954 and
    // 955.
    const struct {
        int x;
        bool keepsDragging;
    } edges[] = {{26, true}, {25, false}, {F->Width() - 46, true}, {F->Width() - 45, false}};
    for (const auto& e : edges) {
        SCOPED_TRACE(e.x);
        // Set anew, since an earlier case may have ended the drag.
        F->Dragging = true;
        MainWindow::FormMouseMove(e.x, 300);
        EXPECT_EQ(F->Dragging, e.keepsDragging);
        if (e.keepsDragging) {
            EXPECT_EQ(F->GroupModel->Width(), e.x - 2);
            EXPECT_EQ(F->GroupPROM->Left(), e.x + 2);
            EXPECT_EQ(F->GroupPROM->Width(), F->ClientWidth() - F->GroupPROM->Left() - 4);
        }
    }
    const int kept = F->GroupModel->Width();
    // The last edge case ended the drag, so even a position well inside the limits moves nothing.
    MainWindow::FormMouseMove(400, 300);  // the drag has ended
    EXPECT_EQ(F->GroupModel->Width(), kept);

    // Pressing and releasing on the window itself must not leave a drag behind.
    MainWindow::FormMouseDown(mbLeft, 400, 300);
    MainWindow::FormMouseUp();
    EXPECT_FALSE(F->Dragging);
}

TEST_F(MainWindowGridsTest, ClockShowsTheTimeInTheChosenFormat)
{
    F->tecka2->Click();
    // The two time separators exclude each other: choosing the colon takes the mark off tecka2 and
    // puts colons into the time format.
    F->dvojtecka1->Click();
    EXPECT_TRUE(F->dvojtecka1->Checked());
    EXPECT_FALSE(F->tecka2->Checked());
    EXPECT_EQ(FormatSettings().ShortTimeFormat, u"hh:mm:ss"_s);
    // The timer is fired by hand, so the test need not wait for a tick.
    F->Timer1->Fire();
    // The hour may have one or two digits, minutes and seconds always two.
    EXPECT_TRUE(QRegularExpression(u"^\\d{1,2}:\\d\\d:\\d\\d"_s).match(F->StatusBar1->PanelText(0)).hasMatch())
        << F->StatusBar1->PanelText(0).toStdString();
}

TEST_F(MainWindowGridsTest, HighlightingCanBeSwitchedBackOn)
{
    // Starts from the opposite choice, so the click has to check Ano1 and clear Ne1 as well.
    F->Ne1->SetChecked(true);
    F->Ano1->Click();
    EXPECT_TRUE(F->Ano1->Checked());
    EXPECT_FALSE(F->Ne1->Checked());
}

}  // namespace
