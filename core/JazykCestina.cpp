/*
 * Fills windows with Czech texts and then completes any window, in either language, with what the
 * text tables do not hold. Completion copies captions, hints, grid headers and list entries
 * between controls by running the rules in `kCopies`, and then makes the adjustments particular to
 * one window, such as centring labels or setting axis titles. Controls are looked up by window
 * number and component name at the moment of use, and a missing one is skipped. Because a copy
 * takes whatever text its source holds at that time, the source window must be filled, and where
 * needed completed, before the window that borrows from it.
 */
#include "core/JazykCestina.h"

#include "core/Catalogue.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/WindowTexts.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/Forms.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Peer.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

// Zero and negative numbers go to the first half and numbers above 34 to the second; the range
// check there ignores them.
void NaplnCestinu(int n)
{
    if (n <= 10)
        NaplnCestinu1(n);
    else
        NaplnCestinu2(n);
}

void NaplnCestinu1(int n)
{
    if (n >= 1 && n <= 10)
        FillWindowTexts(n, true);
}

void NaplnCestinu2(int n)
{
    if (n >= 11 && n <= 34)
        FillWindowTexts(n, true);
}

// Completes window n in the current language. Call it after the window's own texts are filled,
// since some copies have their source in the same window.
void DoplnShodne(int n)
{
    CompleteWindowTexts(n, IsCzech());
}

namespace {

// Null both when the window does not exist and when it has no component of that name, so a
// misspelt name in a rule fails silently.
TComponent* find(int window, const char* name)
{
    TForm* form = FormByNumber(window);
    return form ? form->FindComponent(QString::fromLatin1(name)) : nullptr;
}

// Also null when the component exists but is of another type; callers need only one test for the
// three cases.
template <class T>
T* part(int window, const char* name)
{
    return dynamic_cast<T*>(find(window, name));
}

// What one completion step copies.
enum class Copy { Caption, Hint, Cell, Item, ItemIndex };

struct CopyRule {
    int window;       // the window being completed
    const char* to;   // its control
    Copy what;
    int from;         // the window that owns the text
    const char* src;  // its control
    // An Item rule keeps its list index in `col` and leaves `row` at 0; Caption, Hint and
    // ItemIndex rules use none of these four numbers.
    int col = 0, row = 0;        // cell or item in the target
    int srcCol = 0, srcRow = 0;  // cell or item in the source
};

constexpr CopyRule Caption(int w, const char* to, int from, const char* src)
{
    return {w, to, Copy::Caption, from, src};
}
constexpr CopyRule Hint(int w, const char* to, int from, const char* src)
{
    return {w, to, Copy::Hint, from, src};
}
// Both rows are fixed at 0, so these rules copy header cells only; the columns may differ between
// the two grids.
constexpr CopyRule Cell(int w, const char* to, int col, int from, const char* src, int srcCol)
{
    return {w, to, Copy::Cell, from, src, col, 0, srcCol, 0};
}
// The same index serves source and target, so an entry keeps its position in the list.
constexpr CopyRule Item(int w, const char* to, int index, int from, const char* src)
{
    return {w, to, Copy::Item, from, src, index, 0, index, 0};
}
// Copies the number of the selected entry, not its text, so both lists need the same order of
// entries.
constexpr CopyRule Selection(int w, const char* to, int from, const char* src)
{
    return {w, to, Copy::ItemIndex, from, src};
}

// Texts shared between windows; each is taken from a window created (and filled) earlier.
const CopyRule kCopies[] = {
    // Window 1: toolbar buttons take the hints of their menu items.
    Hint(1, "NewProjekt", 1, "Novy1"), Hint(1, "OpenProjekt", 1, "Otevrit1"),
    Hint(1, "BitBtn38", 1, "ReOpen1"), Hint(1, "SaveProjekt", 1, "Ulozit1"),
    Hint(1, "ExitProgram", 1, "Konec1"), Hint(1, "OpenDLL", 1, "Otevrit2"),
    Hint(1, "SaveDLL", 1, "Ulozit2"), Hint(1, "OptimVypAnal", 1, "AnalyzaOPT"),
    Hint(1, "RunFunSpo", 1, "FunkceSpol"), Hint(1, "RunModelu", 1, "Vypocet1"),
    Hint(1, "OpenVysledky", 1, "OtevriVysledky1"), Hint(1, "BitBtn33", 1, "ReOtevreni1"),
    Hint(1, "SaveVysledky", 1, "Ulozitvysledky1"), Hint(1, "VolejPicture", 1, "ProhlizecGrafu1"),
    Hint(1, "BitBtn10", 1, "ProhlizecTextu1"), Hint(1, "NastavBarvy", 1, "Barvy1"),
    Hint(1, "Defaul", 1, "DefaultHodnoty1"), Hint(1, "VymazZasobnik", 1, "Zasobnik1"),
    Hint(1, "BitBtn34", 1, "OAdresach2"), Hint(1, "OVerzi", 1, "Overzi1"),
    Hint(1, "OProgramu", 1, "OProgramu1"), Hint(1, "BitBtn37", 1, "TextAdobe"),
    // Window 1: keypad and grids.
    Caption(1, "RadButProGrupy", 1, "RadButPro"), Hint(1, "BitBtn22", 1, "BitBtn7"),
    Cell(1, "StrGrProm", 1, 1, "StrGrFunSpoProm", 1), Cell(1, "StrGrProm", 2, 1, "StrGrFunSpoProm", 2),
    Cell(1, "StrGrProm", 3, 1, "StrGrFunSpoProm", 3), Cell(1, "StrGrProm", 6, 1, "StrGrFunSpoProm", 6),
    Cell(1, "StrGrProm", 7, 1, "StrGrFunSpoProm", 7), Cell(1, "StrGrProm", 8, 1, "StrGrFunSpoProm", 8),
    Item(1, "CBTypPromFS", 0, 1, "CBTypProm"), Item(1, "CBTypPromFS", 1, 1, "CBTypProm"),
    Item(1, "CBTypPromFS", 2, 1, "CBTypProm"), Item(1, "CBTypPromFS", 3, 1, "CBTypProm"),
    Item(1, "CBTypPromFS", 4, 1, "CBTypProm"), Item(1, "CBTypPromFS", 5, 1, "CBTypProm"),
    // Window 7.
    Caption(7, "Vlozit", 6, "Vlozit"), Caption(7, "Cancel", 6, "Cancel"),
    // Window 8: the header and the type list of the main window's variable grid.
    Cell(8, "StrGrGrupyProm", 1, 1, "StrGrProm", 1), Cell(8, "StrGrGrupyProm", 2, 1, "StrGrProm", 2),
    Cell(8, "StrGrGrupyProm", 3, 1, "StrGrProm", 3), Cell(8, "StrGrGrupyProm", 6, 1, "StrGrProm", 6),
    Cell(8, "StrGrGrupyProm", 7, 1, "StrGrProm", 7), Cell(8, "StrGrGrupyProm", 8, 1, "StrGrProm", 8),
    Cell(8, "StrGrGrupyProm", 9, 1, "StrGrProm", 9),
    Item(8, "CBTypPromGrupy", 0, 1, "CBTypProm"), Item(8, "CBTypPromGrupy", 1, 1, "CBTypProm"),
    Item(8, "CBTypPromGrupy", 2, 1, "CBTypProm"), Item(8, "CBTypPromGrupy", 3, 1, "CBTypProm"),
    Item(8, "CBTypPromGrupy", 4, 1, "CBTypProm"), Item(8, "CBTypPromGrupy", 5, 1, "CBTypProm"),
    // Window 10.
    Cell(10, "StrGrKombProm", 2, 1, "StrGrFunSpoProm", 3), Cell(10, "StrGrKombProm", 5, 1, "StrGrFunSpoProm", 6),
    Cell(10, "StrGrKombProm", 6, 1, "StrGrFunSpoProm", 7), Cell(10, "StrGrKombProm", 7, 1, "StrGrFunSpoProm", 8),
    // Window 11.
    Cell(11, "StrGrOdhad", 1, 1, "StrGrFunSpoProm", 1), Cell(11, "StrGrOdhad", 5, 1, "StrGrFunSpoProm", 6),
    // Window 15.
    Caption(15, "BPrerus", 12, "BPrerus"), Hint(15, "GrafHistOptAn", 10, "GrafHistKomb"),
    Hint(15, "OtevriWord", 2, "OtevriWord"), Cell(15, "TabOptimalizace", 1, 1, "StrGrFunSpoProm", 1),
    // Window 17.
    Hint(17, "OtevriWord", 2, "OtevriWord"), Hint(17, "UlozGraf", 2, "UlozGraf"),
    Hint(17, "SpeedButton1", 2, "SpeedButton1"), Hint(17, "DuzCommander1", 2, "DuzCommander1"),
    Caption(17, "Nastaven2", 2, "Nastaven2"), Caption(17, "Schranka", 2, "Schranka"),
    // Window 19.
    Hint(19, "DelRow", 10, "DelRow"), Hint(19, "GrafHistSuma", 10, "GrafHistKomb"),
    Hint(19, "OtevHistSuma", 10, "OtevHistKomb"),
    Cell(19, "StrGrSumaProm", 1, 10, "StrGrKombProm", 1), Cell(19, "StrGrSumaProm", 2, 10, "StrGrKombProm", 2),
    Cell(19, "StrGrSumaProm", 5, 10, "StrGrKombProm", 5), Cell(19, "StrGrSumaProm", 6, 10, "StrGrKombProm", 6),
    Cell(19, "StrGrSumaProm", 7, 10, "StrGrKombProm", 7),
    // Window 20.
    Caption(20, "Nastaven1", 2, "Nastaven1"), Caption(20, "SouborText", 2, "SouborText"),
    Caption(20, "Nastaven2", 2, "Nastaven2"), Caption(20, "Schranka", 2, "Schranka"),
    Item(20, "CBValInd", 1, 2, "CBValInd"), Selection(20, "CBValInd", 2, "CBValInd"),
    Hint(20, "OtevriWord", 2, "OtevriWord"), Hint(20, "UlozGraf", 2, "UlozGraf"),
    Hint(20, "DuzCommander1", 2, "DuzCommander1"), Hint(20, "SpeedButton2", 2, "SpeedButton1"),
    // Window 22.
    Caption(22, "BPrerus", 12, "BPrerus"), Hint(22, "BPrerus", 15, "BPrerus"),
    // Window 23.
    Hint(23, "OtevriWord", 2, "OtevriWord"), Hint(23, "UlozGraf", 2, "UlozGraf"),
    Hint(23, "SpeedButton1", 2, "SpeedButton1"), Hint(23, "DuzCommander1", 2, "DuzCommander1"),
    Caption(23, "Nastaven2", 2, "Nastaven2"), Caption(23, "Schranka", 2, "Schranka"),
    Caption(23, "CheckBox1", 2, "CheckBox1"), Caption(23, "Label1", 2, "Label7"),
    Caption(23, "Label2", 2, "Label12"),
    // Windows 26 and 28: the chart commands of the histogram window.
    Hint(26, "UlozGraf", 2, "UlozGraf"), Caption(26, "Nastaven2", 2, "Nastaven2"),
    Caption(26, "Schranka", 2, "Schranka"), Item(26, "CBValInd", 1, 2, "CBValInd"),
    Selection(26, "CBValInd", 2, "CBValInd"), Hint(26, "SpeedButton1", 2, "SpeedButton1"),
    Hint(26, "DuzCommander1", 2, "DuzCommander1"),
    Hint(28, "UlozGraf", 2, "UlozGraf"), Caption(28, "Nastaven2", 2, "Nastaven2"),
    Caption(28, "Schranka", 2, "Schranka"), Item(28, "CBValInd", 1, 2, "CBValInd"),
    Selection(28, "CBValInd", 2, "CBValInd"), Hint(28, "SpeedButton1", 2, "SpeedButton1"),
    Hint(28, "DuzCommander1", 2, "DuzCommander1"),
};

// Combo boxes and list boxes keep their entries in separate classes; another kind of component
// gives null, and the Item rule is then skipped.
TStrings* itemsOf(TComponent* c)
{
    if (auto* combo = dynamic_cast<TComboBox*>(c))
        return combo->Items();
    if (auto* list = dynamic_cast<TListBox*>(c))
        return list->Items();
    return nullptr;
}

// Menu items are tried apart from controls because toolbar buttons borrow from them. Another kind
// of component gives an empty text, which the copy would write into the target.
QString captionOf(TComponent* c)
{
    if (auto* control = dynamic_cast<TControl*>(c))
        return control->Caption();
    if (auto* item = dynamic_cast<TMenuItem*>(c))
        return item->Caption();
    return {};
}

QString hintOf(TComponent* c)
{
    if (auto* control = dynamic_cast<TControl*>(c))
        return control->Hint();
    if (auto* item = dynamic_cast<TMenuItem*>(c))
        return item->Hint();
    return {};
}

// Carries out one rule. If either end is missing, the target keeps the text it has.
void apply(const CopyRule& rule)
{
    TComponent* to = find(rule.window, rule.to);
    TComponent* from = find(rule.from, rule.src);
    if (!to || !from)
        return;
    switch (rule.what) {
    case Copy::Caption:
        if (auto* control = dynamic_cast<TControl*>(to))
            control->SetCaption(captionOf(from));
        else if (auto* item = dynamic_cast<TMenuItem*>(to))
            item->SetCaption(captionOf(from));
        break;
    case Copy::Hint:
        if (auto* control = dynamic_cast<TControl*>(to))
            control->SetHint(hintOf(from));
        else if (auto* item = dynamic_cast<TMenuItem*>(to))
            item->SetHint(hintOf(from));
        break;
    case Copy::Cell: {
        auto* dst = dynamic_cast<TStringGrid*>(to);
        auto* src = dynamic_cast<TStringGrid*>(from);
        // Only the target cell is checked against its grid's size; the source column must be right
        // in the rule itself.
        if (dst && src && rule.col < dst->ColCount() && rule.row < dst->RowCount())
            dst->SetCells(rule.col, rule.row, src->Cells(rule.srcCol, rule.srcRow));
        break;
    }
    // Rules that fill a list must stand in rising index order. On an empty list, index 0 is
    // appended, then 1 fits as the new end, and so on; index 1 coming first would match neither
    // branch and be dropped.
    case Copy::Item: {
        TStrings* dst = itemsOf(to);
        TStrings* src = itemsOf(from);
        if (!dst || !src || rule.srcCol >= src->Count())
            break;
        // Written at its index; an index one past the end appends.
        if (rule.col < dst->Count())
            dst->SetStrings(rule.col, src->Strings(rule.srcCol));
        else if (rule.col == dst->Count())
            dst->Add(src->Strings(rule.srcCol));
        break;
    }
    case Copy::ItemIndex: {
        auto* dst = dynamic_cast<TComboBox*>(to);
        auto* src = dynamic_cast<TComboBox*>(from);
        // A selection beyond the target's entries becomes -1, no selection: index 2 against a list
        // of two entries, for example. This is why the Item rule for `CBValInd` stands before its
        // Selection rule in the table.
        if (dst && src)
            dst->SetItemIndex(src->ItemIndex() < dst->Items()->Count() ? src->ItemIndex() : -1);
        break;
    }
    }
}

// The screen the windows were laid out for: 96 pixels per inch, at least 1024 pixels
// wide. Another screen gets a warning (a tab, then the text), and the main window is asked
// to close; its close handling asks the save questions and ends the program.
void checkScreen(bool czech)
{
    if (!Screen)
        return;
    // Puts the measured value in place of "%s" in the catalogue text. The main window is asked to
    // close only after the message has been answered.
    auto warnAndClose = [czech](int text, int value) {
        QString message = TextCis(text, czech);
        message.replace(u"%s"_s, QString::number(value));
        DefMessageDlg(TextCis(4, czech), u'\t' + message, 0, Dialogs::mbOK, 1);
        if (auto* main = FormByNumber(1))
            main->Close();
    };
    // The two tests are independent: a screen of 120 pixels per inch and 800 pixels wide gets both
    // messages.
    if (Screen->PixelsPerInch() != 96)
        warnAndClose(6, Screen->PixelsPerInch());
    if (Screen->Width() < 1024)
        warnAndClose(7, Screen->Width());
}

// Keypad buttons share the hint of one button of their kind.
void shareKeypadHints()
{
    TForm* main = FormByNumber(1);
    if (!main)
        return;
    // These three supply the hints, so their own hints must be set first; the table fill and the
    // copy rules run before this function.
    auto* digit0 = part<TControl>(1, "BitBtn20");
    auto* divide = part<TControl>(1, "BitBtn42");
    auto* open = part<TControl>(1, "BitBtn18");
    // Buttons are recognised by their caption, not their name, so a changed keypad caption also
    // changes which hint the button receives.
    for (int i = 0; i < main->ComponentCount(); ++i) {
        auto* button = dynamic_cast<TButton*>(main->Components(i));
        if (!button)
            continue;
        const QString caption = button->Caption();
        TControl* model = nullptr;
        // The length test comes first, so an empty caption is never indexed. "0" is not in the
        // range and keeps its own hint.
        if (caption.size() == 1 && caption[0] >= u'1' && caption[0] <= u'9')
            model = digit0;
        else if (caption == u"+"_s || caption == u"-"_s || caption == u"*"_s)
            model = divide;
        else if (caption == u")"_s)
            model = open;
        // `model` is null for an unrecognised caption and also when the model button was not
        // found; in both cases the hint stays.
        if (model && model != button)
            button->SetHint(model->Hint());
    }
}

// A label that sizes itself to its text gets that width from the toolkit only when its
// window is first shown; centring needs it now.
void sizeToText(TLabel* label)
{
    // The "&" only marks the shortcut letter and is not drawn, so counting it would make the label
    // too wide. Labels of fixed size or with wrapped text keep their width.
    if (label->AutoSize() && !label->WordWrap())
        label->SetWidth(TextWidthOf(label->Font(), QString(label->Caption()).remove(u'&')));
}

void centreWindow2()
{
    // Pairs a label with the control it is centred over. The shift and the extra width adjust the
    // span handed to `Centr`: with `EditP` at 200 and 100 wide, `Label14` gets a span starting at
    // 179 and 138 wide.
    struct Span {
        const char* label;
        const char* over;
        int leftShift;
        int extraWidth;
    };
    constexpr Span spans[] = {
        {"Label13", "EditXY", 0, 0}, {"Label14", "EditP", -21, 38}, {"Label8", "Edit9", 0, 0},
        {"Label4", "Edit4", 0, 0},   {"Label9", "Edit1", 0, 0},
    };
    for (const Span& s : spans) {
        auto* label = part<TLabel>(2, s.label);
        auto* over = part<TControl>(2, s.over);
        if (!label || !over)
            continue;
        sizeToText(label);
        Centr(label, over->Left() + s.leftShift, over->Width() + s.extraWidth);
    }
}

void completeWindow4(bool czech)
{
    // Set before the loop, because `Label8` is measured there with the others; a later change
    // would leave it centred for its old text.
    if (auto* version = part<TLabel>(4, "Label8"))
        version->SetCaption(TextCis(211, czech) + u" :  "_s + Project().CisVerze);
    // Label5 keeps its place.
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label6", "Label7", "Label8", "Label9",
                             "Label10"})
        if (auto* label = part<TLabel>(4, name)) {
            sizeToText(label);
            // One common span, from 5 and 330 wide, lines the labels up around the same middle,
            // about 170.
            Centr(label, 5, 330);
        }
}

// The text follows the `czech` argument, not the current language setting; a window without that
// chart is left alone.
void setLeftAxisTitle(int window, const char* chart, bool czech)
{
    if (auto* c = part<TChartSlot>(window, chart))
        c->LeftAxis.Title.Caption = TextCis(414, czech);
}

}  // namespace

void CompleteWindowTexts(int n, bool czech)
{
    // A window not yet created has nothing to complete, so it must be completed again once it
    // exists.
    if (!FormByNumber(n))
        return;
    // Runs each time window 1 is completed, not just the first time.
    if (n == 1)
        checkScreen(czech);
    // Rules run in table order, and some chains cross windows: column 2 of `StrGrSumaProm` in
    // window 19 comes from column 2 of `StrGrKombProm` in window 10, which itself came from column
    // 3 of `StrGrFunSpoProm` in window 1. Window 10 must therefore be completed before window 19,
    // or the older header is passed on.
    for (const CopyRule& rule : kCopies)
        if (rule.window == n)
            apply(rule);
    // These steps follow the copies because some build on them: the keypad hints, for instance,
    // are spread only once the hints of window 1 are in place.
    switch (n) {
    case 1:
        shareKeypadHints();
        // Kept in the project data rather than written to a control, so it has to be rebuilt
        // whenever the language changes.
        Project().StrZaklOkno = TextCis(5, czech) + u"   : "_s;
        break;
    case 2:
        centreWindow2();
        break;
    case 4:
        completeWindow4(czech);
        break;
    case 12:
        // Cells are addressed column first: the header of column 1 in row 0 is repeated in the row
        // below it.
        if (auto* grid = part<TStringGrid>(12, "StringGrid2"))
            grid->SetCells(1, 1, grid->Cells(1, 0));
        break;
    case 20:
        setLeftAxisTitle(20, "Chart1", czech);
        break;
    case 26:
        setLeftAxisTitle(26, "Chart1L", czech);
        break;
    case 28:
        setLeftAxisTitle(28, "Chart1L", czech);
        // This caption comes from the text catalogue, so it needs `czech` passed on like the axis
        // title.
        if (auto* box = part<TGroupBox>(28, "GroupBox3"))
            box->SetCaption(TextCis(396, czech));
        // The entry panel's two buttons have no texts of their own in the tables.
        if (auto* save = part<TButton>(28, "BSave"))
            save->SetCaption(czech ? u"&Uložit"_s : u"&Save"_s);
        if (auto* cancel = part<TButton>(28, "Bcancel"))
            cancel->SetCaption(czech ? u"&Storno"_s : u"&Cancel"_s);
        break;
    default:
        break;
    }
}
