// The main window as a holder of named controls: what the program layers look up.
#include "core/forms/TForm1.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Builds a real main window for each test and checks the control names, grid shapes, list entries,
// key tags, hints and layout that it has straight after construction. SetUp empties the
// application and then creates the window through it, which fills the global Form1, and the tests
// read and change everything through that pointer. Because each test gets a fresh window, changes
// such as checking a language item or resizing do not carry over to the next one.
struct MainWindow : ::testing::Test {
    void SetUp() override
    {
        ResetApplication();
        Application->CreateForm(Form1);
    }
    void TearDown() override
    {
        // The application is reset while Form1 still holds the address. Clearing the pointer
        // afterwards keeps later tests from following it to a window of this one.
        ResetApplication();
        Form1 = nullptr;
    }
};

TEST_F(MainWindow, IsTheMainFormAndOwnsItsControlsByName)
{
    // CreateForm must also register this first window as the main form, not merely construct it.
    EXPECT_EQ(Application->MainForm(), Form1);
    // A sample across every kind the other layers read and write.
    const char* names[] = {"StrGrProm", "StrGrModel", "StrGrGrupy", "StrGrFunSpo", "StrGrFunSpoProm",
                           "StrGrReOpen", "StrGrReOpenVysl", "StringGrid3", "StatusBar1", "Panel1",
                           "TabSheet1", "TabSheet2", "PageControl1", "RadButModel", "RadButPro",
                           "RadButGrup", "RadButProGrupy", "RBDLLAno1", "RBDLLNe1", "ChB_FS",
                           "ChBRunRozdeleni", "ChBRunSpojeni", "RunModelu", "RunFunSpo", "SaveVysledky",
                           "SaveProjekt", "MaxIntervalu", "CBTypProm", "CBTypPromFS", "EditVstupu1",
                           "Nazev", "BTrasnel", "Timer1", "Cestina", "Anglictina", "Journal", "NonIndex",
                           "index1", "TcharCom", "KontrolaDLL1", "Ne1", "OdhadMinMax1", "TypRun",
                           "TypInterpolace", "BolFxZon1", "VypocetGrup", "FunkceSpol", "Ulozitvysledky1",
                           "SpeedPanel", "GroupModel", "GroupPROM", "GrBoxZad", "DelTab", "BitBtn23"};
    std::set<QString> seen;
    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        const QString name = Form1->Components(i)->Name();
        if (!name.isEmpty()) {
            // insert() reports false in .second when the name is already in the set, so a
            // duplicate fails here and is printed. Unnamed components are left out because several
            // may share the empty name.
            EXPECT_TRUE(seen.insert(name).second) << "two components named " << name.toStdString();
        }
    }
    for (const char* name : names)
        EXPECT_NE(Form1->FindComponent(name), nullptr) << name;
    // The look-up by name and the class member must lead to the same object, or code using one
    // would miss changes made through the other.
    EXPECT_EQ(Form1->FindComponent("StrGrProm"), Form1->StrGrProm);
    EXPECT_EQ(Form1->MainMenu1->FindItem("Anglictina"), Form1->Anglictina);
}

TEST_F(MainWindow, LanguageItemsAreOneRadioGroupWithCzechChecked)
{
    EXPECT_TRUE(Form1->Cestina->Checked());
    EXPECT_FALSE(Form1->Anglictina->Checked());
    // Only the English item is set here. The Czech one must lose its check mark through the radio
    // group alone.
    Form1->Anglictina->SetChecked(true);
    EXPECT_FALSE(Form1->Cestina->Checked());
    EXPECT_FALSE(Form1->Journal->RadioItem());  // options stay independent
}

TEST_F(MainWindow, GridsHaveTheShapesTheTablesNeed)
{
    // The row counts include the caption row, so StrGrProm with 11 rows has 10 below its captions.
    struct Case {
        TStringGrid* grid;
        int rows, cols;
    };
    const Case cases[] = {
        {Form1->StrGrProm, 11, 9},      {Form1->StrGrModel, 31, 3},   {Form1->StrGrGrupy, 11, 3},
        {Form1->StrGrFunSpoProm, 3, 9}, {Form1->StrGrFunSpo, 2, 3},   {Form1->StringGrid3, 5, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.grid->RowCount(), c.rows) << c.grid->Name().toStdString();
        EXPECT_EQ(c.grid->ColCount(), c.cols) << c.grid->Name().toStdString();
    }
    EXPECT_EQ(Form1->StrGrProm->Cells(4, 0), " Min");
    // Both variable grids have 9 columns, and this samples that a column carries the same caption
    // in each.
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 0), Form1->StrGrFunSpoProm->Cells(1, 0));
    EXPECT_EQ(Form1->StatusBar1->PanelCount(), 2);
    EXPECT_EQ(Form1->CBTypProm->Items()->Count(), 9);
    // Entries 0 to 5 must agree in both lists, so an index in that range means the same type in
    // either. From index 6 on they may part: the shorter list has "Const" there.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Form1->CBTypPromFS->Items()->Strings(i), Form1->CBTypProm->Items()->Strings(i));
    EXPECT_EQ(Form1->CBTypPromFS->Items()->Strings(6), "Const");
}

TEST_F(MainWindow, KeypadKeysCarryTagsZeroToFortySeven)
{
    const auto keys = Form1->KeypadKeys();
    // Tags are collected in the order KeypadKeys() returns the keys and compared with 0, 1, ...
    // 47, so a gap, a duplicate or a changed order fails. Keys with a negative tag are skipped.
    std::vector<int> tags;
    for (TBitBtn* k : keys)
        if (k->Tag() >= 0)
            tags.push_back(k->Tag());
    std::vector<int> expected(48);
    for (int i = 0; i < 48; ++i)
        expected[size_t(i)] = i;
    EXPECT_EQ(tags, expected);
    // The number in a button's name does not give its tag: BitBtn20 has 0, BitBtn21 has 19 and
    // BitBtn24 has 39.
    EXPECT_EQ(Form1->BitBtn20->Tag(), 0);
    EXPECT_EQ(Form1->BitBtn21->Caption(), "=");
    EXPECT_EQ(Form1->BitBtn21->Tag(), 19);
    EXPECT_EQ(Form1->BitBtn24->Tag(), 39);
    EXPECT_EQ(Form1->BitBtn17->Hint(), Form1->BitBtn20->Hint());
}

TEST_F(MainWindow, ToolButtonsShareTheHintsOfTheirMenuCommands)
{
    EXPECT_EQ(Form1->RunModelu->Hint(), Form1->Vypocet1->Hint());
    EXPECT_EQ(Form1->BitBtn38->Hint(), Form1->ReOpen1->Hint());
    for (const auto& [button, menu] : Form1->ToolbarCommands())
        EXPECT_FALSE(button->Hint().isEmpty()) << button->Name().toStdString();
}

TEST_F(MainWindow, LayoutKeepsTheTablesInsideTheWindow)
{
    Form1->SetBounds(0, 0, 1200, 800);
    // This is a copy of the rectangle at the first size. After the later SetBounds the test has to
    // ask ClientRect() again.
    const TRect client = Form1->ClientRect();
    EXPECT_EQ(Form1->SpeedPanel->Top(), 0);
    EXPECT_EQ(Form1->StatusBar1->Top() + Form1->StatusBar1->Height(), client.Bottom);
    // The variable panel keeps its margin to the right edge as the window grows.
    const int margin = client.Right - (Form1->GroupPROM->Left() + Form1->GroupPROM->Width());
    EXPECT_GE(margin, 0);
    EXPECT_EQ(Form1->MarginBar->Width(), margin);
    // The window grows by 100 while the margin measured before stays the yardstick, so the panel's
    // right edge has to move along with the client edge.
    Form1->SetBounds(0, 0, 1300, 800);
    EXPECT_EQ(Form1->GroupPROM->Left() + Form1->GroupPROM->Width(), Form1->ClientRect().Right - margin);
    EXPECT_GT(Form1->StrGrModel->Height(), 100);
    // Widening the model panel (the splitter) narrows the variable panel.
    const int before = Form1->GroupPROM->Width();
    // Setting the width in code must trigger the same layout: 50 more for the model panel is 50
    // less for the variable panel.
    Form1->GroupModel->SetWidth(Form1->GroupModel->Width() + 50);
    EXPECT_EQ(Form1->GroupPROM->Width(), before - 50);
    // An explicit placement is taken literally, here left 500 and width 600, which puts the right
    // edge at 1100.
    Form1->PlaceVariablePanel(500, 600);
    EXPECT_EQ(Form1->GroupPROM->Left(), 500);
    EXPECT_EQ(Form1->GroupPROM->Width(), 600);
    // Nothing in this test shows these three controls, so they must start hidden and stay so
    // through all the layout changes above.
    EXPECT_FALSE(Form1->CBTypProm->Visible());
    EXPECT_FALSE(Form1->MaxIntervalu->Visible());
    EXPECT_FALSE(Form1->BTrasnel->Visible());
}

}  // namespace
