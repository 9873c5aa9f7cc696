/*
 * Builds the main window in code: the menu, the tool row, the input group with its keypad, the
 * tables and last the texts. The builders store what they make in the window's members, and later
 * ones read those members, so the order of calls in the constructor matters. Two lists are filled
 * on the way: toolbar_ pairs tool buttons with menu items, and keypad_ holds the formula keys.
 * Handlers are not connected here. After construction, PlaceVariablePanel() moves the variable
 * panel by resizing the gaps beside it.
 */
#include "core/forms/TForm1.h"

#include <algorithm>

// The constructor does not set this pointer; the destructor clears it.
TForm1* Form1 = nullptr;

namespace {

// Makes a control owned by the window and shown inside `parent`, so `left` and `top` count from
// the parent's corner, not the window's. The owner decides its lifetime, the parent its place.
// Callers set an alignment afterwards, which may then replace the bounds given here.
template <class T>
T* make(TForm* owner, TWinControl* parent, const char* name, int left, int top, int width, int height)
{
    auto* c = new T(owner);
    c->SetName(QString::fromLatin1(name));
    // The bounds are set before the parent, so the control joins its parent with its design size
    // already in place.
    c->SetBounds(left, top, width, height);
    c->SetParent(parent);
    return c;
}

// Makes a menu item and adds it under `parent` when its name, caption and shortcut are set. Items
// appear in the order of the calls, so moving a call in createMenu() moves the entry on screen. An
// "&" in a caption marks the access key of the next letter.
TMenuItem* item(TForm* owner, TMenuItem* parent, const char* name, const QString& caption,
                const QString& shortCut = QString())
{
    auto* i = new TMenuItem(owner);
    i->SetName(QString::fromLatin1(name));
    i->SetCaption(caption);
    i->SetShortCut(shortCut);
    parent->Add(i);
    return i;
}

// Turns the items into one radio group under a shared number. It checks none of them; createMenu()
// picks the initial choice afterwards. The groups of one submenu need different numbers to stay
// independent, which is why createMenu() numbers them 1 to 8 without repeats.
void radio(std::initializer_list<TMenuItem*> items, int group)
{
    for (TMenuItem* i : items) {
        i->SetRadioItem(true);
        i->SetGroupIndex(group);
    }
}

// Takes rows before columns, the opposite of SetGridShape() in MakeControl.h, so a call copied
// from one to the other must have its two counts swapped. The fixed rows and columns are not
// touched; a grid that needs other ones sets them after this call.
void gridShape(TStringGrid* g, int rows, int cols, std::initializer_list<int> widths)
{
    // Row count before column count, as the start-up does.
    g->SetRowCount(rows);
    g->SetColCount(cols);
    // The buttons laid over grid cells are made 18 by 18 to match this row height, so change both
    // together.
    g->SetDefaultRowHeight(18);
    // Widths go to columns 0, 1, 2 and so on: {28, 110, 262} makes column 0 28 wide and column 2
    // 262 wide. A shorter list leaves the remaining columns at their default width. The list is
    // not checked against `cols`, so it must not be longer.
    int c = 0;
    for (int w : widths)
        g->SetColWidths(c++, w);
}

}  // namespace

// The aligned parts stack from the top: the tool row takes 0 to 30 and the input group 30 to 238,
// which is why the tables are designed to start at 238.
TForm1::TForm1(TComponent* AOwner) : TForm(AOwner)
{
    SetName("Form1");
    SetBounds(0, 0, 800, 600);
    // Switches on the pop-up hints for the window; the texts come from setEnglishTexts().
    SetShowHint(true);
    SetCaption("O r m e t a");
    // Must run before createToolRow(), which copies the menu item pointers into its table and into
    // toolbar_. In the other order those pairs would not point at the items made here.
    createMenu();
    createToolRow();
    createInputGroup();
    createKeypad();
    createTables();
    // Runs last, because it copies member pointers into its tables and calls the controls through
    // them, so all of those controls must exist by now.
    setEnglishTexts();
}

// This body runs before the base class destructor, so the pointer is already cleared when the base
// class tears the window down. The comparison keeps the pointer when the object destroyed is a
// different TForm1.
TForm1::~TForm1()
{
    // Code that runs while the windows go (close handlers, hooks) must not find a dead
    // main window through the global pointer.
    if (Form1 == this)
        Form1 = nullptr;
}

// Builds the main menu from the top level down: an item is passed as the parent of its entries, so
// it has to be made before them. Only captions and shortcuts are set here; setEnglishTexts() adds
// the hints.
void TForm1::createMenu()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    TMenuItem* root = MainMenu1->Items();

    // Items added to the root form the menu bar; those added to Soubor1 drop down from it.
    Soubor1 = item(this, root, "Soubor1", "&Project");
    Novy1 = item(this, Soubor1, "Novy1", "&New", "Ctrl+N");
    Otevrit1 = item(this, Soubor1, "Otevrit1", "&Open ...", "Ctrl+O");
    ReOpen1 = item(this, Soubor1, "ReOpen1", "&ReOpen");
    Ulozit1 = item(this, Soubor1, "Ulozit1", "&SaveAs ...", "Ctrl+S");
    // A caption of "-" makes a separator line instead of an entry, here and for N2 and N3.
    N1 = item(this, Soubor1, "N1", "-");
    Konec1 = item(this, Soubor1, "Konec1", "&Exit", "Alt+X");

    Model1 = item(this, root, "Model1", "&Model");
    // This item opens a submenu with its own open and save entries, Otevrit2 and Ulozit2. They are
    // separate from Otevrit1 and Ulozit1 of the project menu, and the tool row has a button for
    // both pairs.
    DLLknihovna1 = item(this, Model1, "DLLknihovna1", "&DLL-library");
    Otevrit2 = item(this, DLLknihovna1, "Otevrit2", "&Open ...");
    Ulozit2 = item(this, DLLknihovna1, "Ulozit2", "&Save ...");
    AnalyzaOPT = item(this, Model1, "AnalyzaOPT", "&Optimalization", "F5");
    FunkceSpol = item(this, Model1, "FunkceSpol", "Reliability &Function", "F4");
    Vypocet1 = item(this, Model1, "Vypocet1", "&Calculation", "F3");

    Vysledky2 = item(this, root, "Vysledky2", "&Results");
    OtevriVysledky1 = item(this, Vysledky2, "OtevriVysledky1", "&Open results ...");
    ReOtevreni1 = item(this, Vysledky2, "ReOtevreni1", "&ReOpen");
    Ulozitvysledky1 = item(this, Vysledky2, "Ulozitvysledky1", "&Save results ...");
    N2 = item(this, Vysledky2, "N2", "-");
    ProhlizecGrafu1 = item(this, Vysledky2, "ProhlizecGrafu1", "Viewer of &Graphic files");
    ProhlizecTextu1 = item(this, Vysledky2, "ProhlizecTextu1", "Viewer of &Text files");
    TextAdobe = item(this, Vysledky2, "TextAdobe", "Viewer of pdf files");

    Nastaveni1 = item(this, root, "Nastaveni1", "&Set up");
    Barvy1 = item(this, Nastaveni1, "Barvy1", "&Colours");
    DefaultHodnoty1 = item(this, Nastaveni1, "DefaultHodnoty1", "&Default values");
    Zasobnik1 = item(this, Nastaveni1, "Zasobnik1", "&Erase assigned values");
    N3 = item(this, Nastaveni1, "N3", "-");
    OdhadMinMax1 = item(this, Nastaveni1, "OdhadMinMax1", "E&valuation of Min-Max");
    PrikazRadek = item(this, Nastaveni1, "PrikazRadek", "Command &Line");
    KontrolaDLL1 = item(this, Nastaveni1, "KontrolaDLL1", "DLL check &Up");
    Jazyk1 = item(this, Nastaveni1, "Jazyk1", "&Language");
    Cestina = item(this, Jazyk1, "Cestina", "&Czech");
    Anglictina = item(this, Jazyk1, "Anglictina", "&English");
    INIsoubor1 = item(this, Nastaveni1, "INIsoubor1", "&INI-file statement");
    // The three languages below form radio group 2, so this item is a heading for a choice and not
    // a command of its own.
    ProcDLL_z = item(this, Nastaveni1, "ProcDLL_z", "Procedure &DLL from");
    Delphi1 = item(this, ProcDLL_z, "Delphi1", "&Delphi");
    C1 = item(this, ProcDLL_z, "C1", "&C++");
    Fortran1 = item(this, ProcDLL_z, "Fortran1", "&Fortran");
    PrubehIntOpt = item(this, Nastaveni1, "PrubehIntOpt", "Detailed &Analysis of optimalization");
    TrendOpt1 = item(this, Nastaveni1, "TrendOpt1", "&Trend optimalization");
    BolFxZon1 = item(this, Nastaveni1, "BolFxZon1", "&Frequency of zones 1 to failure area chart?");
    RunDelSpu = item(this, Nastaveni1, "RunDelSpu", "Automatic Run OrmetaD&V  ?");
    VypocetGrup = item(this, Nastaveni1, "VypocetGrup", "Automatic Run &Groups");
    Journal = item(this, Nastaveni1, "Journal", "P&rotocol ( Journal.txt )");
    // A heading as well: its two entries form radio group 3.
    TypPoruchy = item(this, Nastaveni1, "TypPoruchy", "Calculation : probability of failure");
    TypRun = item(this, TypPoruchy, "TypRun", "In the course of the RUN");
    TypInterpolace = item(this, TypPoruchy, "TypInterpolace", "Interpolation");
    OddelovacData1 = item(this, Nastaveni1, "OddelovacData1", "Date separator");
    tecka1 = item(this, OddelovacData1, "tecka1", ", (a full stop)");
    minus1 = item(this, OddelovacData1, "minus1", "- (a dash)");
    lomitko1 = item(this, OddelovacData1, "lomitko1", "/ (a divide)");
    OddelovacCasu1 = item(this, Nastaveni1, "OddelovacCasu1", "Time separator");
    tecka2 = item(this, OddelovacCasu1, "tecka2", ". (a full stop)");
    dvojtecka1 = item(this, OddelovacCasu1, "dvojtecka1", ": (a colon)");
    BarZvy = item(this, Nastaveni1, "BarZvy", "The colour highlighting histograms");
    Ano1 = item(this, BarZvy, "Ano1", "Yes");
    Ne1 = item(this, BarZvy, "Ne1", "No");
    BottomAxis = item(this, Nastaveni1, "BottomAxis", "&Labels on Bottom axis");
    index1 = item(this, BottomAxis, "index1", "&index f(z)");
    NonIndex = item(this, BottomAxis, "NonIndex", "&value f(z)");
    TcharCom = item(this, Nastaveni1, "TcharCom", "&DuzCommander - visible ?");

    Napoveda1 = item(this, root, "Napoveda1", "&Help");
    OAdresach2 = item(this, Napoveda1, "OAdresach2", "About &Directories");
    Overzi1 = item(this, Napoveda1, "Overzi1", "About &Version", "F2");
    OProgramu1 = item(this, Napoveda1, "OProgramu1", "About &Program", "F1");
    FormatNapovedy1 = item(this, Napoveda1, "FormatNapovedy1", "Help &format");
    HTML1 = item(this, FormatNapovedy1, "HTML1", "&HTML");
    WIN1 = item(this, FormatNapovedy1, "WIN1", "&WIN");

    // Options that exclude each other.
    radio({Cestina, Anglictina}, 1);
    // The groups are formed before the first SetChecked() below, so that a check is already made
    // on a radio item with its group number.
    radio({Delphi1, C1, Fortran1}, 2);
    radio({TypRun, TypInterpolace}, 3);
    radio({tecka1, minus1, lomitko1}, 4);
    radio({tecka2, dvojtecka1}, 5);
    radio({Ano1, Ne1}, 6);
    radio({index1, NonIndex}, 7);
    radio({HTML1, WIN1}, 8);
    // One entry in each of the eight groups is checked as its starting choice. A new group needs
    // its own line here, or it opens with nothing selected.
    Cestina->SetChecked(true);
    Delphi1->SetChecked(true);
    TypRun->SetChecked(true);
    tecka1->SetChecked(true);
    dvojtecka1->SetChecked(true);
    Ano1->SetChecked(true);
    NonIndex->SetChecked(true);
    HTML1->SetChecked(true);
    // The menu is attached to the window when it is complete, with its items, groups and checks in
    // place.
    SetMenu(MainMenu1);
}

// Builds the row of command buttons from a table. Each entry names the member to fill, the
// button's caption, the menu item with the same command and the width. The order of the table is
// the order on screen.
void TForm1::createToolRow()
{
    // The panel is 30 high; the buttons start at 3 and are 24 high, which leaves 3 pixels under
    // them as well.
    SpeedPanel = make<TPanel>(this, this, "SpeedPanel", 0, 0, 800, 30);
    SpeedPanel->SetAlign(alTop);
    // Each button as wide as its longer caption of the two languages.
    struct Tool {
        // The address of the window's member, not its value: the button does not exist when the
        // table is filled, and the loop writes the new pointer through this address.
        TBitBtn** field;
        const char* name;
        const char* caption;
        // Copied by value when the table is built, so the menu must exist already.
        TMenuItem* menu;
        int width;
    };
    // Widths are fixed here and not measured from the captions, so a longer caption needs a new
    // number in its row.
    const Tool tools[] = {
        {&NewProjekt, "NewProjekt", "New", Novy1, 34},
        {&OpenProjekt, "OpenProjekt", "Open", Otevrit1, 39},
        {&BitBtn38, "BitBtn38", "Reop.", ReOpen1, 41},
        {&SaveProjekt, "SaveProjekt", "Save", Ulozit1, 37},
        {&ExitProgram, "ExitProgram", "Exit", Konec1, 39},
        {&OpenDLL, "OpenDLL", "DLL", Otevrit2, 27},
        {&SaveDLL, "SaveDLL", "To DLL", Ulozit2, 42},
        {&OptimVypAnal, "OptimVypAnal", "OPT", AnalyzaOPT, 28},
        {&RunFunSpo, "RunFunSpo", "RF", FunkceSpol, 20},
        {&RunModelu, "RunModelu", "RUN", Vypocet1, 30},
        {&OpenVysledky, "OpenVysledky", "Res.", OtevriVysledky1, 32},
        {&BitBtn33, "BitBtn33", "Reop.R", ReOtevreni1, 40},
        {&SaveVysledky, "SaveVysledky", "Save R", Ulozitvysledky1, 44},
        {&VolejPicture, "VolejPicture", "Pict.", ProhlizecGrafu1, 29},
        {&BitBtn10, "BitBtn10", "Texts", ProhlizecTextu1, 35},
        {&NastavBarvy, "NastavBarvy", "Col.", Barvy1, 38},
        {&Defaul, "Defaul", "Def.", DefaultHodnoty1, 40},
        {&VymazZasobnik, "VymazZasobnik", "Erase", Zasobnik1, 37},
        {&BitBtn34, "BitBtn34", "Dirs", OAdresach2, 28},
        {&OVerzi, "OVerzi", "Ver.", Overzi1, 36},
        {&OProgramu, "OProgramu", "Help", OProgramu1, 44},
        {&BitBtn37, "BitBtn37", "PDF", TextAdobe, 27},
    };
    // All 22 in the 800 pixels of the window.
    int left = 2;
    // A button moves `left` on by its width plus 1: New is at 2, Open at 2 + 34 + 1 = 37. The
    // widths add up to 767, so with the start at 2 and 21 gaps the last button ends at 790. That
    // leaves 10 pixels for any wider caption.
    for (const Tool& t : tools) {
        *t.field = make<TBitBtn>(this, SpeedPanel, t.name, left, 3, t.width, 24);
        (*t.field)->SetCaption(t.caption);
        // Remembers which item belongs to the button. The item has no hint yet, so the text cannot
        // be copied here; setEnglishTexts() does it later by walking these pairs.
        toolbar_.emplace_back(*t.field, t.menu);
        left += t.width + 1;
    }
}

// Fills the upper part of the window with fixed coordinates, all counted from GrBoxZad's corner.
// The pieces are fitted closely, so a wider control usually means moving its neighbours too.
// createKeypad() adds two more boxes to the same group from 498 on.
void TForm1::createInputGroup()
{
    // Left to right in the 800 pixels of the window: the project's names and counts, the
    // active table, the library and angle choices, then the keypad over the functions; the
    // formula line and its commands under the first three.
    GrBoxZad = make<TGroupBox>(this, this, "GrBoxZad", 0, 30, 800, 208);
    // Aligned after SpeedPanel, so it takes the strip below it; the width follows the window,
    // while the controls inside keep their places.
    GrBoxZad->SetAlign(alTop);

    Nazev = make<TEdit>(this, GrBoxZad, "Nazev", 6, 16, 300, 21);
    StringGrid3 = make<TStringGrid>(this, GrBoxZad, "StringGrid3", 6, 40, 300, 96);
    gridShape(StringGrid3, 5, 2, {90, 204});  // "Doba výpočtu " in the first column
    // Row 0 of this grid holds data, the project's name, and not headings, so no row may be fixed.
    // The row captions are in column 0.
    StringGrid3->SetFixedRows(0);
    EditVstupu1 = make<TEdit>(this, GrBoxZad, "EditVstupu1", 6, 145, 398, 21);
    // The same limit that the hint of this edit line states to the user.
    EditVstupu1->SetMaxLength(255);

    Panel3 = make<TPanel>(this, GrBoxZad, "Panel3", 6, 170, 488, 30);
    struct EditCommand {
        // As in the tool row, the address of the member that receives the button.
        TBitBtn** field;
        const char* name;
        const char* caption;
    };
    const EditCommand commands[] = {
        {&DelEditRow, "DelEditRow", "Clear"},        {&InsertModel, "InsertModel", "Insert"},
        {&UpdateModel, "UpdateModel", "Update"},     {&VlozPrazdnyRadek, "VlozPrazdnyRadek", "Empty row"},
        {&VytvorTabProm, "VytvorTabProm", "Variables"}, {&VytvorFunSpo, "VytvorFunSpo", "RF"},
        {&DelRow, "DelRow", "Del row"},              {&DelTab, "DelTab", "Del table"},
        {&DelFS, "DelFS", "Del RF"},                 {&BitBtn23, "BitBtn23", "Profile"},
    };
    // Buttons are 50 wide and 51 apart. VytvorTabProm does not advance `left`, so it and
    // VytvorFunSpo are both placed at 2 + 4 * 51 = 206. The nine that show end at 2 + 8 * 51 + 50
    // = 460, inside the panel's 488.
    int left = 2;
    for (const EditCommand& c : commands) {
        *c.field = make<TBitBtn>(this, Panel3, c.name, left, 3, 50, 24);
        (*c.field)->SetCaption(c.caption);
        // The update command runs it: hidden, it takes no place in the row.
        if (c.field != &VytvorTabProm)
            left += 51;
    }
    // Has to stay hidden as long as the row is laid out this way, because VytvorFunSpo lies on the
    // same spot.
    VytvorTabProm->Hide();

    // The four buttons choose the active table. They have a box of their own because radio buttons
    // exclude those with the same parent; the yes/no and angle choices in the other boxes are
    // therefore independent of this one.
    RadioGroup1 = make<TGroupBox>(this, GrBoxZad, "RadioGroup1", 310, 8, 110, 94);
    RadButModel = make<TRadioButton>(this, RadioGroup1, "RadButModel", 6, 16, 100, 17);
    RadButPro = make<TRadioButton>(this, RadioGroup1, "RadButPro", 6, 35, 100, 17);
    RadButGrup = make<TRadioButton>(this, RadioGroup1, "RadButGrup", 6, 54, 100, 17);
    RadButProGrupy = make<TRadioButton>(this, RadioGroup1, "RadButProGrupy", 6, 73, 100, 17);
    // One button is checked from the start, so there is an active table before the user has
    // clicked anything.
    RadButModel->SetChecked(true);

    // Two check boxes side by side, not radio buttons: the controls themselves allow both, one or
    // none to be set.
    GroupBox4 = make<TGroupBox>(this, GrBoxZad, "GroupBox4", 310, 102, 110, 36);
    ChBRunRozdeleni = make<TCheckBox>(this, GroupBox4, "ChBRunRozdeleni", 6, 15, 50, 17);
    ChBRunSpojeni = make<TCheckBox>(this, GroupBox4, "ChBRunSpojeni", 56, 15, 50, 17);

    GBDLL3 = make<TGroupBox>(this, GrBoxZad, "GBDLL3", 424, 8, 70, 54);
    RBDLLAno1 = make<TRadioButton>(this, GBDLL3, "RBDLLAno1", 6, 14, 60, 17);
    RBDLLNe1 = make<TRadioButton>(this, GBDLL3, "RBDLLNe1", 6, 33, 60, 17);
    // Starts with the library switched off; the hint of the box says the calculator is used in
    // that case.
    RBDLLNe1->SetChecked(true);

    ChB_FS = make<TCheckBox>(this, GrBoxZad, "ChB_FS", 430, 64, 60, 17);
    // The tool row is full: the converter's button shows at the end of the formula line
    // when a results file cannot be read.
    BTrasnel = make<TBitBtn>(this, GrBoxZad, "BTrasnel", 408, 143, 86, 25);
    // This caption is not repeated in setEnglishTexts(), which has no entry for the button.
    BTrasnel->SetCaption("Convert date");
    BTrasnel->Hide();
    // Occupies almost the same place as BTrasnel: both start at 408 and are 86 wide, one from 143
    // to 168, the other from 145 to 167. Both start hidden, and code that shows one should see
    // that the other is not showing.
    MaxIntervalu = make<TSpinEdit>(this, GrBoxZad, "MaxIntervalu", 408, 145, 86, 22);
    MaxIntervalu->SetMinValue(2);
    MaxIntervalu->SetMaxValue(1024);
    // The limits are set before the value, so that 1024 is given to a control whose range already
    // includes it. The value starts at the upper limit; one step of 16 down from there is 1008.
    MaxIntervalu->SetIncrement(16);
    MaxIntervalu->SetValue(1024);
    MaxIntervalu->Hide();

    GroupBox3 = make<TGroupBox>(this, GrBoxZad, "GroupBox3", 424, 84, 70, 54);
    RadButDegre1 = make<TRadioButton>(this, GroupBox3, "RadButDegre1", 6, 14, 60, 17);
    RadButRadian2 = make<TRadioButton>(this, GroupBox3, "RadButRadian2", 6, 33, 60, 17);
    // These two captions are set here, while the caption of their box comes from
    // setEnglishTexts(), whose table has no entry for the two buttons.
    RadButDegre1->SetCaption("Deg");
    RadButRadian2->SetCaption("Rad");
    RadButDegre1->SetChecked(true);
}

// Places 48 keys from one table in two boxes and then adds two blank keys. The place of a key in
// the table gives its tag, its box and its position, so inserting or moving an entry changes the
// tags of those after it and with them the tokens they insert.
void TForm1::createKeypad()
{
    // The numbers and operators in two rows, each ending in a blank; the functions under them.
    GrBoxTlacA1 = make<TGroupBox>(this, GrBoxZad, "GrBoxTlacA1", 498, 4, 296, 64);
    // The boxes end at 498 + 296 = 794 across and 70 + 134 = 204 down, just inside the group's 800
    // by 208.
    GroupBox1 = make<TGroupBox>(this, GrBoxZad, "GroupBox1", 498, 70, 296, 134);

    struct Key {
        // The address of the member to fill. The member names do not follow the captions (BitBtn20
        // is "0", BitBtn4 is "1"), so check this table before using a key by name.
        TBitBtn** field;
        const char* name;
        const char* caption;
    };
    // In tag order: the tag selects the token the key inserts.
    const Key keys[] = {
        {&BitBtn20, "BitBtn20", "0"},      {&BitBtn4, "BitBtn4", "1"},        {&BitBtn5, "BitBtn5", "2"},
        {&BitBtn8, "BitBtn8", "3"},        {&BitBtn11, "BitBtn11", "4"},      {&BitBtn12, "BitBtn12", "5"},
        {&BitBtn13, "BitBtn13", "6"},      {&BitBtn15, "BitBtn15", "7"},      {&BitBtn16, "BitBtn16", "8"},
        {&BitBtn17, "BitBtn17", "9"},      {&BitBtn14, "BitBtn14", "."},      {&BitBtn29, "BitBtn29", "π"},
        {&BitBtn19, "BitBtn19", ","},      {&BitBtn39, "BitBtn39", "+"},      {&BitBtn57, "BitBtn57", "*"},
        {&BitBtn18, "BitBtn18", "("},      {&BitBtn44, "BitBtn44", "-"},      {&BitBtn42, "BitBtn42", "/"},
        {&BitBtn58, "BitBtn58", ")"},      {&BitBtn21, "BitBtn21", "="},      {&BitBtn26, "BitBtn26", "cotg"},
        {&BitBtn35, "BitBtn35", "tg"},     {&BitBtn41, "BitBtn41", "cos"},    {&BitBtn40, "BitBtn40", "sin"},
        {&BitBtn25, "BitBtn25", "exp"},    {&BitBtn32, "BitBtn32", "log"},    {&BitBtn28, "BitBtn28", "ln"},
        {&BitBtn36, "BitBtn36", "abs"},    {&BitBtn27, "BitBtn27", "10^x"},   {&BitBtn43, "BitBtn43", "x^y"},
        {&BitBtn31, "BitBtn31", "sqrt"},   {&BitBtn30, "BitBtn30", "sqr"},    {&BitBtn9, "BitBtn9", "nul"},
        {&BitBtn6, "BitBtn6", "neg"},      {&BitBtn1, "BitBtn1", "poz"},      {&BitBtn45, "BitBtn45", "sinh"},
        {&BitBtn46, "BitBtn46", "cosh"},   {&BitBtn47, "BitBtn47", "tgh"},    {&BitBtn48, "BitBtn48", "cotgh"},
        {&BitBtn24, "BitBtn24", "e"},      {&BitBtn49, "BitBtn49", "asin"},   {&BitBtn50, "BitBtn50", "acos"},
        {&BitBtn51, "BitBtn51", "atg"},    {&BitBtn52, "BitBtn52", "acotg"},  {&BitBtn53, "BitBtn53", "asinh"},
        {&BitBtn54, "BitBtn54", "acosh"},  {&BitBtn55, "BitBtn55", "atgh"},   {&BitBtn56, "BitBtn56", "acotgh"},
    };
    // Counts the entries from 0 to 47. It is raised inside the SetTag() call at the end of the
    // loop body, so anything that needs the current key's tag has to read it before that call.
    int tag = 0;
    for (const Key& k : keys) {
        // The first 20 entries, "0" to "=", are the numbers and operators; "cotg", with tag 20, is
        // the first function. An entry added to the first part needs this limit and the one in
        // `slot` changed too.
        const bool number = tag < 20;
        // The position within the box, counted from 0 in both. "=" has tag 19 and slot 19: column
        // 9, row 1, so left 4 + 9 * 26 = 238 and top 15 + 23 = 38. "e" has tag 39 and also slot
        // 19, but with six columns that is column 1, row 3: left 4 + 48 = 52 and top 15 + 69 = 84.
        const int slot = number ? tag : tag - 20;
        TGroupBox* box = number ? GrBoxTlacA1 : GroupBox1;
        // Ten columns put the 20 number keys in two rows. Six columns put the 28 functions in five
        // rows, the last with four keys; it ends at 15 + 4 * 23 + 22 = 129 of the box's 134.
        const int columns = number ? 10 : 6;
        const int width = number ? 25 : 47;
        *k.field = make<TBitBtn>(this, box, k.name, 4 + (slot % columns) * (width + 1),
                                 15 + (slot / columns) * 23, width, 22);
        (*k.field)->SetCaption(QString::fromUtf8(k.caption));
        (*k.field)->SetTag(tag++);
        // Keys are added in tag order, so the list runs parallel to the table; the blank keys come
        // after them.
        keypad_.push_back(*k.field);
    }
    // The blank keys take the place of an eleventh column, at 4 + 10 * 26 = 264, one in each row.
    // They are 28 wide and end at 292 of 296.
    BitBtn7 = make<TBitBtn>(this, GrBoxTlacA1, "BitBtn7", 4 + 10 * 26, 15, 28, 22);
    BitBtn22 = make<TBitBtn>(this, GrBoxTlacA1, "BitBtn22", 4 + 10 * 26, 38, 28, 22);
    for (TBitBtn* blank : {BitBtn7, BitBtn22}) {
        // A tag of -1 lies outside 0 to 47, so a blank key cannot be mistaken for an entry of the
        // table. The keys are still in keypad_, so code that walks the list has to expect this
        // value.
        blank->SetTag(-1);
        keypad_.push_back(blank);
    }
}

// Builds the lower part of the window: models on the left, variables on the right with the group
// and reliability pages under them, and the controls that float over the grids. The sizes given
// are design sizes; where an alignment is set, it decides the final ones.
void TForm1::createTables()
{
    // Two lines of its font: the longest hints (the file summary's) are wider than the window.
    StatusBar1 = make<TStatusBar>(this, this, "StatusBar1", 0, 544, 800, 36);
    // Two panels, 80 and 600 wide, empty until a text is set.
    StatusBar1->AddPanel(QString(), 80);
    StatusBar1->AddPanel(QString(), 600);

    GroupModel = make<TGroupBox>(this, this, "GroupModel", 0, 238, 405, 310);
    // Made and aligned first of the left-hand parts, so that SplitBar, aligned left after it, lies
    // at its right edge.
    GroupModel->SetAlign(alLeft);
    StrGrModel = make<TStringGrid>(this, GroupModel, "StrGrModel", 2, 15, 401, 293);
    StrGrModel->SetAlign(alClient);
    // A heading row and 30 models, the number the grid's hint promises.
    gridShape(StrGrModel, 31, 3, {28, 110, 262});

    // The form background shows between the two panels: the splitter is dragged there.
    SplitBar = make<TPanel>(this, this, "SplitBar", 405, 238, 4, 310);
    SplitBar->SetAlign(alLeft);
    // Without a bevel the bar looks like plain background and is noticed by its cursor. Its width
    // is the gap between the two panels, which PlaceVariablePanel() changes.
    SplitBar->SetBevelOuter(bvNone);
    SplitBar->SetCursor(crHSplit);
    MarginBar = make<TPanel>(this, this, "MarginBar", 796, 238, 4, 310);
    // The counterpart at the right edge of the window. It is 4 wide here, and widening it moves
    // the right edge of the variable panel inwards.
    MarginBar->SetAlign(alRight);
    MarginBar->SetBevelOuter(bvNone);
    MarginBar->SetCursor(crHSplit);

    GroupPROM = make<TGroupBox>(this, this, "GroupPROM", 409, 238, 391, 310);
    // Takes what the other parts leave. With the bars at 405 and 796, that is 409 to 796, so the
    // panel becomes 387 wide and not the 391 given above.
    GroupPROM->SetAlign(alClient);
    // The header and five variables; more scroll. The pages below keep room for the
    // reliability function's two tables.
    StrGrProm = make<TStringGrid>(this, GroupPROM, "StrGrProm", 2, 15, 387, 133);
    StrGrProm->SetAlign(alTop);
    // A heading row and ten variables. The columns add up to 776, about twice the 387 pixels of
    // the design, so the grid scrolls sideways unless the window is much wider.
    gridShape(StrGrProm, 11, 9, {24, 70, 110, 90, 76, 76, 60, 150, 120});  // Min, Max: "   182.50000"
    // The flags are added to the ones the grid already has; assigning them alone would switch off
    // its defaults. They allow typing in cells and dragging column borders.
    StrGrProm->SetOptions(StrGrProm->Options() | goEditing | goColSizing);

    Panel1 = make<TPanel>(this, GroupPROM, "Panel1", 2, 148, 387, 160);
    // Fills what StrGrProm leaves below itself, so the height of that grid decides how much the
    // pages get.
    Panel1->SetAlign(alClient);
    Panel1->SetBevelOuter(bvNone);
    PageControl1 = make<TPageControl>(this, Panel1, "PageControl1", 0, 0, 387, 160);
    PageControl1->SetAlign(alClient);
    // The sheets are not made with make(), because the page control gives them their place: they
    // need no bounds and join through SetPageControl(). The order of joining is the order of the
    // tabs.
    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetName("TabSheet1");
    TabSheet1->SetPageControl(PageControl1);
    TabSheet2 = new TTabSheet(this);
    TabSheet2->SetName("TabSheet2");
    TabSheet2->SetPageControl(PageControl1);
    // The group page is in front at the start, and the reliability function page is behind it.
    PageControl1->SetActivePage(TabSheet1);

    StrGrGrupy = make<TStringGrid>(this, TabSheet1, "StrGrGrupy", 0, 0, 380, 150);
    StrGrGrupy->SetAlign(alClient);
    // A heading row and ten groups, matching the limit in the grid's hint.
    gridShape(StrGrGrupy, 11, 3, {28, 110, 380});

    // One under the other across the page, however wide the splitter leaves it.
    Label1 = make<TLabel>(this, TabSheet2, "Label1", 0, 0, 380, 14);
    // The four parts of this page stack by their tops: the label to 14, the grid to 14 + 42 = 56,
    // the second label to 56 + 14 = 70, and the last grid from there. A new height for one of them
    // shifts the design tops of those below.
    Label1->SetAlign(alTop);
    StrGrFunSpo = make<TStringGrid>(this, TabSheet2, "StrGrFunSpo", 0, 14, 380, 42);
    StrGrFunSpo->SetAlign(alTop);
    // A heading and a single row, since there is one reliability function.
    gridShape(StrGrFunSpo, 2, 3, {28, 110, 236});
    Label2 = make<TLabel>(this, TabSheet2, "Label2", 0, 56, 380, 14);
    Label2->SetAlign(alTop);
    // The rest of the page: the header, a row and the horizontal scroll bar its columns
    // need at least; the second row scrolls where the window is small.
    StrGrFunSpoProm = make<TStringGrid>(this, TabSheet2, "StrGrFunSpoProm", 0, 70, 380, 78);
    StrGrFunSpoProm->SetAlign(alClient);
    // Min, Max as in the variable grid; the histogram column holds "Calculated ( Model )".
    gridShape(StrGrFunSpoProm, 3, 9, {24, 70, 110, 116, 76, 76, 60, 150, 120});
    // In-place editing is added to the grid's own options. Unlike in StrGrProm, the column sizing
    // flag is not added here.
    StrGrFunSpoProm->SetOptions(StrGrFunSpoProm->Options() | goEditing);

    // Controls placed over a grid cell when it is selected; hidden otherwise.
    CBTypProm = make<TComboBox>(this, this, "CBTypProm", 0, 0, 110, 21);
    CBTypProm->SetStyle(csDropDownList);
    CBTypPromFS = make<TComboBox>(this, this, "CBTypPromFS", 0, 0, 110, 21);
    CBTypPromFS->SetStyle(csDropDownList);
    // The 18 by 18 size covers one row's height of a grid cell.
    GrafHist = make<TBitBtn>(this, this, "GrafHist", 0, 0, 18, 18);
    OtevHist = make<TBitBtn>(this, this, "OtevHist", 0, 0, 18, 18);
    GrafModelu = make<TBitBtn>(this, this, "GrafModelu", 0, 0, 18, 18);
    GrafGrupy = make<TBitBtn>(this, this, "GrafGrupy", 0, 0, 18, 18);
    GrafFunSpo = make<TBitBtn>(this, this, "GrafFunSpo", 0, 0, 18, 18);
    GrafProFunSpo = make<TBitBtn>(this, this, "GrafProFunSpo", 0, 0, 18, 18);
    OtevHistFunSpo = make<TBitBtn>(this, this, "OtevHistFunSpo", 0, 0, 18, 18);
    // "G" marks the buttons that show a chart, "..." those that open a histogram file.
    for (TBitBtn* b : {GrafHist, GrafModelu, GrafGrupy, GrafFunSpo, GrafProFunSpo})
        b->SetCaption("G");
    for (TBitBtn* b : {OtevHist, OtevHistFunSpo})
        b->SetCaption("...");
    // The element type is written out because the list mixes combo boxes and buttons, and no
    // common type could be deduced from it.
    for (TControl* c : std::initializer_list<TControl*>{CBTypProm, CBTypPromFS, GrafHist, OtevHist, GrafModelu,
                                                        GrafGrupy, GrafFunSpo, GrafProFunSpo, OtevHistFunSpo})
        c->Hide();

    // The results list opens 300 pixels from the left: both lists end inside the window.
    StrGrReOpen = make<TStringGrid>(this, this, "StrGrReOpen", 55, 30, 496, 60);
    StrGrReOpenVysl = make<TStringGrid>(this, this, "StrGrReOpenVysl", 300, 30, 496, 60);
    for (TStringGrid* g : {StrGrReOpen, StrGrReOpenVysl}) {
        // The six columns add up to 485, so they fit the 496 pixels without scrolling sideways.
        // The grid starts with a heading row and one more row.
        gridShape(g, 2, 6, {24, 178, 124, 44, 72, 43});
        // A click marks the whole row, as a row stands for one file and its single cells are not
        // chosen separately.
        g->SetOptions(g->Options() | goRowSelect);
        g->Hide();
    }

    // The interval is in milliseconds, so the timer runs on a one-second beat. Nothing here sets
    // whether it is enabled, unlike MakeTimer(), which switches its timers off.
    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(1000);
}

// Writes the English hints, captions and table headings. The steps depend on each other: menu
// hints come before the tool buttons that copy them, and the key hints in the table come before
// the keys that share them. In a hint, the part before "|" is the short pop-up text and the part
// after it the long one, so a hint that begins with "|" has no short text.
void TForm1::setEnglishTexts()
{
    // Menu hints.
    struct MenuText {
        TMenuItem* item;
        const char* hint;
    };
    // The pointers are read when the table is built. Items without a row here, such as VypocetGrup
    // and TcharCom, get no hint from this function.
    const MenuText menuHints[] = {
        {Novy1, "New project ( Ctrl+N )| Erases all edited objects, program will be prepared to the input of new project"},
        {Otevrit1, "Open project ( Ctrl+O )| Opens data file (.dAN) with project details"},
        {ReOpen1, "ReOpen project | Shows list of the used project files for their reopen"},
        {Ulozit1, "Save project ( Ctrl+S )| Save project details to the data file <.dAN>"},
        {Konec1, "Exit program ( Alt+X ) ?| Exit program  O r m e t a"},
        {Otevrit2, "Open DLL-libraries of projects | Shows list DLL-libraries to select dynamic library of user project and load it "},
        {Ulozit2, "Registration arithmetic expression to DLL library | Converts model definition to the DLL-library, used in case of setting DLL RadioButton on YES."},
        {AnalyzaOPT, "Optimalization analysis ( F5 ) | Analyzes optimal characteristics of input histograms."},
        {FunkceSpol, "Reliability function calculation ( F4 )| Calculates reliability function "},
        {Vypocet1, "Selected model (group) calculation ( F3 )| Before selecting calculation click to the table line (if still not), or set up correct RadioButton."},
        {OtevriVysledky1, "Read project results from the file | Results from the data file ( .Vys ) will put to the window MODELS "},
        {ReOtevreni1, "ReOpen results | Shows list of the used result files for their reopen "},
        {Ulozitvysledky1, "Save project results to the data file | Save results to the data file ( .Vys ) in directory Results"},
        {ProhlizecGrafu1, "View bitmap files | View graphics bitmap files ( extension bmp , wmf )"},
        {ProhlizecTextu1, "View text files | View text files (e.g. with probabilities) "},
        {TextAdobe, "Viewer of  pdf files | Open program Adobe Reader for reading pdf files (Examples, Docs)."},
        {Barvy1, "Setup of background and text colours | Shows the dialog window for changes of background and text colours in  O r m e t a  desktop"},
        {DefaultHodnoty1, "Setup default values ? | Default colours and window positions will be assigned to objects and texts."},
        {Zasobnik1, "Clear list of used files | List of used and re-opened files for their quick opening will be erased."},
        {OdhadMinMax1, "Min and Max Table | Shows table of evaluation Min and Max of resulting models in case of determined icon RES"},
        {PrikazRadek, "Line of StatusBar | Hides or makes visible line of StatusBar with watch and help"},
        {KontrolaDLL1, "DLL check up | Verifies definition of DLL library with models, groups and reliability function formulas"},
        {Jazyk1, "Language | Selects program users language ( Czech, English )"},
        {Cestina, "| YES - czech, NO - english"},
        {Anglictina, "| YES - english, NO - czech"},
        {INIsoubor1, "List of initial file | Shows list of initial data file for control"},
        {ProcDLL_z, "DLL procedure | Choose programming language, in which is created DLL procedure"},
        {PrubehIntOpt, "Optimalization development | In case YES will be proceeded all list of optimalization, in case NO the resulting optimum of histogram only.."},
        {TrendOpt1, "Trends optimalization ? | In case ANO will be proceeded trends optimalization, in case NO pure zone optimalization only!"},
        {BolFxZon1, "| &Frequency of zones 1: YES - fill failure area chart and failure area fractile also, NO - fill failure area fractile only"},
        {RunDelSpu, "| Run OrmetaDV: YES - run, calculate and exit OrmetaDV.exe application, NO - Display OrmetaDV desktop, next operations have to start up from program Menu"},
        {Journal, "Journal | In case YES will be proceeded control list of arrays and variables to the text file Journal.txt in programs directory."},
        {BarZvy, "The colour highlighting histograms ( Yes / No )"},
        {BottomAxis, "&Labels on Bottom axis  ( index f(z) / value f(z) "},
        {Delphi1, "| Procedure DLL will be compiled in DELPHI platform"},
        {C1, "| Procedure DLL will be compiled in C++ platform"},
        {Fortran1, "| Procedure DLL will be compiled in FORTRAN platform"},
        {OAdresach2, "Help : about Directories| Shows directories of : Ormeta, Histograms, DLL, Profiles, Examples, Documents, Graphs and prints, Raw datas"},
        {Overzi1, "Help : about version ( F2 )| Shows window with number of edition and internet contacts to developers"},
        {OProgramu1, "Help : about program ( F1 )| Shows help of program  O r m e t a"},
    };
    // Has to finish before the loop over toolbar_ below, which reads the hints back from the
    // items. All 22 items paired with a tool button have a row in the table.
    for (const MenuText& m : menuHints)
        m.item->SetHint(QString::fromUtf8(m.hint));
    // Each tool button shows the hint of the menu item with the same command.
    for (const auto& [button, menu] : toolbar_)
        button->SetHint(menu->Hint());

    // One row can set a caption, a hint or both; nullptr means leave that property as it is, which
    // differs from setting it to an empty text.
    struct ControlText {
        TControl* control;
        const char* caption;  // nullptr: leave the caption
        const char* hint;     // nullptr: no hint
    };
    // Keys of the keypad have no caption in this table, since createKeypad() has already given
    // them one. Rows are independent of each other, so their order does not matter.
    const ControlText texts[] = {
        {StrGrReOpenVysl, nullptr, "Data stack for results ReOpen | ReOpen results data file after selection. Click on tools panel (icons) for exit!"},
        {StrGrReOpen, nullptr, "Data stack for histograms ReOpen | ReOpen histogram data file after selection. Click on tools panel (icons) for exit"},
        {GrBoxZad, "  A s s i g n  ", "Panel : Input | "},
        {RadioGroup1, "  A c t i v e  ", "Active table ? | Switch on RadioButton represents, which table is active - models, model variables, groups or group variables. "},
        {RadButModel, "Model", "Active model table ? |ZSwitch on RadioButton represents, which table is active model table"},
        {RadButGrup, "Group", "Active groups table ? |Switch on RadioButton represents, which table is active groups table"},
        {RadButPro, "   Variable", "Active model variables table ? |Switch on RadioButton represents, which table is active model variables table"},
        {RadButProGrupy, "   Variable", "Aktive group variables table ? |Switch on RadioButton represents, table is active group variables table"},
        {GroupBox3, "Angles", "Angles - DEG / RAD ? | Input of angles : DEG - in degrees, RAD - in angular radians. "},
        {GrBoxTlacA1, "  Num.values,arit.oper.  ", "Edit symbols -  part 1 | Includes numerical and arithmetic operations for arithmetic expression input. "},
        {GroupBox1, "  Arit. and log.functions  ", "Formula details - part 2 | Includes arithmetic, goniometric and logical functions for formulas input. "},
        {ChBRunRozdeleni, "Sep", "RUN - Separe ? | YES : calculation will be divided to selected number of parts after clicking RUN.  NO : claculation will be proceed in a whole. "},
        {ChBRunSpojeni, "Con", "RUN - Connect ? | YES : calculation will be linked from calculated parts to a whole after clicking RUN.  NO : claculation will be proceed in a whole. "},
        {RBDLLAno1, " Yes", nullptr},
        {RBDLLNe1, " No", nullptr},
        {BitBtn23, "Profile", "Profiles table | Calls table of steel rolled profiles to using constant values in arithmetic expression of edit line. "},
        {Nazev, nullptr, "Project name with description | Edit box for entry of project name decription"},
        {StringGrid3, nullptr, "|1: Project name with <.dAN> extension, saved in <Projects> directory; 2: Project results name (<.Vys> dir.<Results>), 3: Dynamic library name (<.DLL> dir.<DLL>), 4,5: Number of computational steps. (RUN and FS)"},
        {DelEditRow, nullptr, "Edit line erase | Makes clean the edit line without its saving. ( preparation to the new edit )"},
        {InsertModel, nullptr, "New model edit | Adds edit item to the first empty line in model table. "},
        {UpdateModel, nullptr, "Selected model (group) modification | Rewrites line in model (group) table using edit items according to active RadioButton. "},
        {VlozPrazdnyRadek, nullptr, "Model line insert | Inserts empty line before beforehand selected models line. "},
        {VytvorFunSpo, nullptr, "Reliability function edit | Rewrites definition of reliability function in its table. "},
        {DelRow, nullptr, "Line of model (group) table erase | Erases line in model (group) table. Necessary to select line in table before! "},
        {DelTab, nullptr, "Model (group) table erase | Erases the whole table ( models, groups )! Necessary to select table before! "},
        {DelFS, nullptr, "Reliability function table erase | Erases the whole table of reliability function ( definition and parameters ) !"},
        {GroupBox4, nullptr, "RUN - Separe / Connect ? | Calculation will be divided to the selected number of parts (or will be proceeded in a whole otherwise). "},
        {GBDLL3, nullptr, "DLL library - YES / NO ?| Calculation of model (group) will be proceed using DLL library in YES case (or using calculator otherwise). "},
        {MaxIntervalu, nullptr, "Number of intervals change | Changes number of intervals in group variables. "},
        {Panel3, nullptr, "Panel : MENU edit | "},
        {BitBtn20, nullptr, "Number | Input of constant in arithmetics expression. "},
        {BitBtn14, nullptr, "Decimal point | Decimal point of real numbers. "},
        {BitBtn21, nullptr, "Separate symbol | Symbol separating model name from arithmetics expression. "},
        {BitBtn42, nullptr, "Arithmetic operator | Symbol of arithmetic operator. "},
        {BitBtn19, nullptr, "Comma | Symbol to punctuation of function parameters. "},
        {BitBtn29, nullptr, "Pi ( Ludolphs number ) |  Input pi ( Ludolphs number ), approximately equal to 3,14159. "},
        {BitBtn24, nullptr, "e ( Eulers number ) | Input e ( Eulers number ) as the exp(1.0) function, the base of the natural logarithm approximately equal to 2,71828. "},
        {BitBtn18, nullptr, "Parenthesis | \"(\" or \")\" symbol to determine priority of operations in arithmetics expression. "},
        {BitBtn40, nullptr, "sin ( x ) - sine of angle | sin(x) ... The sine of an angle x according to radiobuttons setup. "},
        {BitBtn41, nullptr, "cos ( x ) - cosine of angle | cos(x) ... The cosine of an angle x according to radiobuttons setup. "},
        {BitBtn35, nullptr, "tg ( x ) - tangent of angle | tg (x) ... The tangent of an angle x according to radiobuttons setup. "},
        {BitBtn26, nullptr, "cotg ( x ) - cotangent of angle | cotg (x) ... The cotangent of an angle x according to radiobuttons setup. "},
        {BitBtn45, nullptr, "sinh ( x ) - hyperbolic sine of angle | sinh (x) ... The hyperbolic sine of an angle x according to radiobuttons setup. "},
        {BitBtn46, nullptr, "cosh ( x ) - hyperbolic cosine of angle | cosh (x) ... The hyperbolic cosine of an angle x according to radiobuttons setup. "},
        {BitBtn47, nullptr, "tgh ( x ) - hyperbolic tangent of angle | tgh (x) ... The hyperbolic tangent of an angle x according to radiobuttons setup. "},
        {BitBtn48, nullptr, "cotgh ( x ) - hyperbolic cotangent of angle | cotgh (x) ... The hyperbolic cotangent of an angle x according to radiobuttons setup. "},
        {BitBtn36, nullptr, "abs ( x ) - absolute value | Absolute value of a number x, its value without regard to sign; its magnitude. "},
        {BitBtn28, nullptr, "ln ( x ) - natural logarithm | Natural logarithm of the number x ( x>0 )"},
        {BitBtn32, nullptr, "log ( x ) - common logarithm |  Common logarithm of the number x ( x>0 )"},
        {BitBtn25, nullptr, "exp ( x ) - exponential function | x power of the base of the natural logarithm, which equals approximately 2.718281828 (Eulers number)"},
        {BitBtn30, nullptr, "sqr ( x ) - square power of x |  Squares x"},
        {BitBtn31, nullptr, "sqrt ( x ) - square root of x |  Extracts the root of x"},
        {BitBtn43, nullptr, "x^y - raising to a higher power | Form of notation : power ( x , y )"},
        {BitBtn27, nullptr, "10^x - raising to a higher power |Form of notation : power ( 10 , x )"},
        {BitBtn1, nullptr, "poz ( x ) - logical function |  Logical function : function gives for poz (x) > 0 result 1, otherwise 0"},
        {BitBtn6, nullptr, "neg ( x ) - logical function |  Logical function : function gives for neg (x) < 0 result 1, otherwise 0"},
        {BitBtn9, nullptr, "nul ( x ) - logical function |  Logical function : function gives for nul (x) = 0 result 1, otherwise 0"},
        {BitBtn7, nullptr, "Blank  | "},
        {BitBtn49, nullptr, "arcsin ( x ) - arcussin of angle | arcsin (x) ... The sine of an angle x according to radiobuttons setup."},
        {BitBtn50, nullptr, "arccos ( x ) - arcuscos of angle | arccos (x) ... The sine of an angle x according to radiobuttons setup."},
        {BitBtn51, nullptr, "arctg ( x ) - arcustangents of angle | arctg (x) ... The sine of an angle x according to radiobuttons setup."},
        {BitBtn52, nullptr, "arccotg ( x ) - arcuscotangents of angle | arccotg (x) ... The sine of an angle x according to radiobuttons setup."},
        {BitBtn53, nullptr, "arcsinh ( x ) - hyperbolic arcussin of angle | arcsinh (x) ... The sine of an angle x according to radiobuttons setup."},
        {BitBtn54, nullptr, "arccosh ( x ) - hyperbolic arcuscos of angle | arccosh (x) ... The sine of an angle x according to radiobuttons setup."},
        {BitBtn55, nullptr, "arctgh ( x ) - hyperbolic arcustangents of angle | arctgh (x) ... The sine of an angle x according to radiobuttons setup."},
        {BitBtn56, nullptr, "arccotgh ( x ) - hyperbolic arcuscotangents of angle | arccotgh (x) ... The sine of an angle x according to radiobuttons setup."},
        {EditVstupu1, nullptr, "Edit box for entry of model, group and Reliability function| Edit box for entry of model, group and Reliability function arithmetic expression ( max. length of string = 255 characters). Number values with decimal point!"},
        {TabSheet1, "Group", nullptr},
        {TabSheet2, "Reliability function", "Group / Reliability function | Descriptions : 1/ Group ,  2/ Reliability function "},
        {Label1, "RF registration:", nullptr},
        {Label2, "RF variables:", nullptr},
        {PageControl1, nullptr, "Desktop : Group and Reliabily function | "},
        {StrGrGrupy, nullptr, "Table of groups (max 10) | Columns: 1st click/graph, 2nd click/edit of arithmetic expression, double click/group edit. "},
        {GrafGrupy, nullptr, "Chart of selected group | Shows histogram of selected group, if exists. "},
        {StrGrFunSpo, nullptr, "Details of reliability function | Columns: 1st click/graph, 2nd clcik/selected arithmetic expression edit. "},
        {GrafFunSpo, nullptr, "Chart of reliability function | Shows histogram of reliability function, if exists. "},
        {StrGrFunSpoProm, nullptr, "Table of reliability function variables | Columns: 1st click/graph, 2nd click/input of histogram, 7th click/note edit "},
        {GrafProFunSpo, nullptr, "chart of the selected variables histogram | Columns: 1st click/graph, 2nd click/input of histogram, 7th click/note edit "},
        {OtevHistFunSpo, nullptr, "Open histogram of selected variable | Opens histogram of selected variable ( data file includes parameters of histogram)"},
        {GroupModel, "  M o d e l  ", "Model | Table of models ( table is able to resize using mouse moving of right border to the right side ). "},
        {ChB_FS, "RF", nullptr},
        {StrGrModel, nullptr, "Table of models (max 30) | Columns: 1st click/graph, 2nd click/arithmetic expression edit. "},
        {GrafModelu, nullptr, "chart of selected model | Shows histogram of selected model, if exists. "},
        {GroupPROM, "  M o d e l   v a r i a b l e s  ", "Model variables | Table of model variables ( table is able to resize using mouse moving of left border to the left side ). "},
        {StrGrProm, nullptr, "Table of the model variables (max 10) | Columns:1st click/graph, 2nd click/choice, double click/table of combinations, 3rd click/input, 4-7th doble click/changes of intervals, 8th click/note edit. "},
        {GrafHist, nullptr, "chart of the selected variables histogram | Shows histogram of the selected table line, if exists. "},
        {OtevHist, nullptr, "Open histogram of selected variable | Opens histogram of selected variable ( data file includes parameters of histogram ). "},
        {CBTypProm, nullptr, "Type of variable | Determines type of variable : Histogram, Group, Combination, Summation histogram or Parametric distribution. "},
        {SpeedPanel, nullptr, "| Panel of functional keys"},
    };
    for (const ControlText& t : texts) {
        // Tested separately, so a missing caption does not stop the hint: Nazev gets a hint only,
        // Label1 a caption only.
        if (t.caption)
            t.control->SetCaption(QString::fromUtf8(t.caption));
        if (t.hint)
            t.control->SetHint(QString::fromUtf8(t.hint));
    }
    // Keys that share the hint of their kind.
    for (TBitBtn* digit : {BitBtn4, BitBtn5, BitBtn8, BitBtn11, BitBtn12, BitBtn13, BitBtn15, BitBtn16, BitBtn17})
        digit->SetHint(BitBtn20->Hint());
    // The keys "+", "-" and "*" take the text of "/", which the table above has just set. Before
    // that loop there would be nothing to copy.
    for (TBitBtn* op : {BitBtn39, BitBtn44, BitBtn57})
        op->SetHint(BitBtn42->Hint());
    // ")" shares the hint of "(", whose text speaks of both.
    BitBtn58->SetHint(BitBtn18->Hint());
    BitBtn22->SetHint(BitBtn7->Hint());

    // One caption for each of the five rows given to StringGrid3 in createInputGroup(); the array,
    // the loop limit and that row count must change together. By the grid's hint the last two rows
    // are both numbers of computational steps, for RUN and for FS.
    const char* fileRows[] = {"Project", "Results", "DLL", "Comp.steps", ""};
    for (int r = 0; r < 5; ++r)
        StringGrid3->SetCells(0, r, QString::fromLatin1(fileRows[r]));
    // Row 0 is the heading row. Column 0 is left without a heading in these grids.
    StrGrGrupy->SetCells(1, 0, " Name of group");
    StrGrGrupy->SetCells(2, 0, "   Arithmetic expression");
    StrGrFunSpo->SetCells(1, 0, " Name of RF");
    StrGrFunSpo->SetCells(2, 0, "    Arithmetic expression");
    StrGrModel->SetCells(1, 0, " Name of model");
    StrGrModel->SetCells(2, 0, "   Arithmetic expression");
    // Headings that both variable grids share, as pairs of column and text, because columns 0, 4
    // and 5 are left out. Min and Max follow separately, since their leading blanks differ between
    // the two grids.
    const std::pair<int, const char*> variableHeaders[] = {
        {1, "Variable"}, {2, "  Type"}, {3, "Histogram"}, {6, " Intervals"}, {7, "   File address"}, {8, "   Note"}};
    for (const auto& [col, text] : variableHeaders) {
        StrGrFunSpoProm->SetCells(col, 0, QString::fromLatin1(text));
        StrGrProm->SetCells(col, 0, QString::fromLatin1(text));
    }
    StrGrProm->SetCells(4, 0, " Min");
    StrGrProm->SetCells(5, 0, " Max");
    StrGrFunSpoProm->SetCells(4, 0, "  Min");
    StrGrFunSpoProm->SetCells(5, 0, "  Max");

    // The six types both lists begin with. As they come first, an index from 0 to 5 means the same
    // type in both boxes.
    const QStringList types = {"Histogram", "Group", "Combination", "Summation histogram", "Parametric distribution",
                               "Raw data"};
    // "Const" has index 6 in both lists; indexes 7 and 8, the two histogram types of more
    // dimensions, exist for model variables only. Adding a type to the shared part would move all
    // three.
    CBTypProm->Items()->SetStringList(types + QStringList{"Const", "Histogram2D", "Histogram3D"});
    CBTypPromFS->Items()->SetStringList(types + QStringList{"Const"});
}

// Puts the variable panel at `left` with the given width, as far as the model panel and the window
// allow. It changes the two bars only; the model panel keeps its width. In the 800 pixel design
// with the model panel ending at 405, (409, 387) gives bars of 409 - 405 = 4 and 800 - 409 - 387 =
// 4.
void TForm1::PlaceVariablePanel(int left, int width)
{
    // The panels are aligned, so the place is given by the two gaps beside the variable panel.
    SplitBar->SetWidth(std::max(0, left - GroupModel->Left() - GroupModel->Width()));
    // A gap cannot be negative. For (380, 420) both differences end at 0 (the left one would be
    // -25), so the panel starts at 405 and fills the rest, 395 pixels instead of 420.
    MarginBar->SetWidth(std::max(0, ClientWidth() - left - width));
}
