/*
 * Builds the histogram and reliability window and lays out its chart area. The constructor creates
 * the menus, the tool bar, the hidden assessment panel, the chart panel and the look-up panel, in
 * that order, with fixed positions for the design size. ArrangeChartArea then recomputes the
 * positions of the chart, its table and the look-up panel from the current window size and from
 * where the chart panel starts. The three local helpers shorten the creation of tool buttons,
 * captioned labels and zone boxes.
 */
#include "core/forms/TForm2.h"

#include "core/forms/ChartCommander.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/MakeControl.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm2* Form2 = nullptr;

namespace {

// Puts a button into slot index of the tool bar, with its left edge at 2 + 26 * index; slot 6
// starts at 158. The step of 26 leaves a gap of 1 between buttons 25 wide. SpeedPanel must exist
// before the call, as it is read from the form as the parent.
TSpeedButton* ToolButton(TForm2* f, const char* name, int index, int width = 25)
{
    return MakeControl<TSpeedButton>(f, f->SpeedPanel, name, 2 + 26 * index, 2, width, 25);
}

// Makes a label one line high, 13, with its caption. A label that may need two lines gets word
// wrap and a larger height from the caller afterwards.
TLabel* MakeLabel(TForm2* f, TWinControl* parent, const char* name, int left, int top, int width,
                  const QString& caption)
{
    TLabel* l = MakeControl<TLabel>(f, parent, name, left, top, width, 13);
    l->SetCaption(caption);
    return l;
}

// Makes one coloured box of the zone legend. It is an edit box used only for display, so it is
// read-only, and it starts hidden like the Zona label beside it. The hint carries a short and a
// long text separated by a bar.
TEdit* ZoneBox(TForm2* f, const char* name, int left, TColor colour, const QString& text,
               const QString& hint)
{
    TEdit* e = MakeControl<TEdit>(f, f->SpeedPanel, name, left, 4, 26, 21);
    e->SetReadOnly(true);
    e->SetColor(colour);
    e->SetText(text);
    e->SetHint(hint);
    e->SetShowHint(true);
    e->SetVisible(false);
    return e;
}

}  // namespace

// The order of creation matters: the popup menus must exist before the buttons they are attached
// to, and each panel or group before its children. ToolButton and ZoneBox also rely on SpeedPanel
// being set.
TForm2::TForm2(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form2"_s);
    HelpContexts::Set(this, 107);
    SetCaption(u"  Ormeta : Graf histogramu, spolehlivost"_s);
    SetBorderIcons(biSystemMenu | biMaximize);
    // The smallest allowed size is also the starting size; the zeros in the next call leave growth
    // unlimited.
    SetBounds(0, 0, MinWidth, MinHeight);
    SetConstraints({MinWidth, MinHeight, 0, 0});

    PopupMenu1 = MakeMenu<TPopupMenu>(this, "PopupMenu1");
    Nastaven1 = MakeMenuItem(this, PopupMenu1->Items(), "Nastaven1");
    Nastaven1->SetCaption(u"&Typ souboru"_s);
    SouborText = MakeMenuItem(this, Nastaven1, "SouborText");
    SouborText->SetCaption(u"&Textový (*.txt)"_s);
    // Text is the file type marked at the start; in the second menu it is the clipboard.
    SouborText->SetChecked(true);
    SouborWord = MakeMenuItem(this, Nastaven1, "SouborWord");
    SouborWord->SetCaption(u"&Word (*.doc)"_s);
    PopupMenu2 = MakeMenu<TPopupMenu>(this, "PopupMenu2");
    Nastaven2 = MakeMenuItem(this, PopupMenu2->Items(), "Nastaven2");
    Nastaven2->SetCaption(u"&Graf do"_s);
    Schranka = MakeMenuItem(this, Nastaven2, "Schranka");
    Schranka->SetCaption(u"&Schránky"_s);
    Schranka->SetChecked(true);
    Bitmapa = MakeMenuItem(this, Nastaven2, "Bitmapa");
    Bitmapa->SetCaption(u"&Bitmapy"_s);
    Metafile = MakeMenuItem(this, Nastaven2, "Metafile");
    Metafile->SetCaption(u"&MetaFile"_s);
    JPGFile = MakeMenuItem(this, Nastaven2, "JPGFile");
    JPGFile->SetCaption(u"&JPGFile"_s);

    // ---- Tool bar ------------------------------------------------------------------------
    SpeedPanel = MakeControl<TPanel>(this, this, "SpeedPanel", 0, 0, MinWidth - 8, 30);
    SpeedPanel->SetAlign(alTop);
    KontTisk = ToolButton(this, "KontTisk", 0);
    VypisHist = ToolButton(this, "VypisHist", 1);
    UlozHist = ToolButton(this, "UlozHist", 2);
    UlozVysl = ToolButton(this, "UlozVysl", 3);
    UlozVysl->SetPopupMenu(PopupMenu1);
    OtevriWord = ToolButton(this, "OtevriWord", 4);
    UlozGraf = ToolButton(this, "UlozGraf", 5);
    UlozGraf->SetPopupMenu(PopupMenu2);
    SpeedButton1 = ToolButton(this, "SpeedButton1", 6);
    BChar = ToolButton(this, "BChar", 7, 40);
    BChar->SetCaption(u"CHAR"_s);
    // BChar is 40 wide and runs from 184 to 224, past the start of slot 8 at 210. From here on the
    // positions are therefore shifted by 42, which puts this button at 226.
    KrivkaTrvani = MakeControl<TSpeedButton>(this, SpeedPanel, "KrivkaTrvani", 2 + 26 * 7 + 42, 2, 25, 25);
    Posudek = MakeControl<TSpeedButton>(this, SpeedPanel, "Posudek", 2 + 26 * 8 + 42, 2, 25, 25);
    // This button and Graf3D start disabled, and nothing in the constructor enables them.
    Posudek->SetEnabled(false);
    Graf3D = MakeControl<TSpeedButton>(this, SpeedPanel, "Graf3D", 2 + 26 * 9 + 42, 2, 25, 25);
    Graf3D->SetEnabled(false);
    // The shift of 46 instead of 42 sets this button apart: Graf3D ends at 303 and this one starts
    // at 308.
    ExitBtn = MakeControl<TBitBtn>(this, SpeedPanel, "ExitBtn", 2 + 26 * 10 + 46, 2, 60, 25);
    Zona = MakeLabel(this, SpeedPanel, "Zona", 770, 8, 40, u"Zone"_s);
    Zona->SetVisible(false);
    // The boxes are 26 wide and 28 apart, which leaves 2 between them.
    Zona1 = ZoneBox(this, "Zona1", 812, clRed, u" 1"_s,
                    u"Zóna 1 - interval přispívá vždy  | Zóna 1 - funkce intervalu přispívá vždy ke vzniku poruchy"_s);
    Zona2 = ZoneBox(this, "Zona2", 840, clYellow, u" 2"_s,
                    u"Zóna 2 - interval přispívá někdy | Zóna 2 - funkce intervalu přispívá někdy ke vzniku poruchy"_s);
    Zona3 = ZoneBox(this, "Zona3", 868, clBlue, u" 3"_s,
                    u"Zóna 3 - interval nepřispívá nikdy | Zóna 3 - funkce intervalu nepřispívá nikdy ke vzniku poruchy"_s);
    ChB_TypHist = MakeControl<TCheckBox>(this, SpeedPanel, "ChB_TypHist", 904, 6, 116, 17);
    ChB_TypHist->SetCaption(u"Pure Discrete"_s);

    // ---- Assessment panel (hidden until the assessment is opened) -------------------------
    Panel3 = MakeControl<TPanel>(this, this, "Panel3", 0, 30, MinWidth - 8, 140);
    // This panel and Panel1 both start at 30, below the tool bar, so Panel1 has to be moved down
    // while this one is shown. ArrangeChartArea works from Panel1's current top and leaves that
    // move to its caller.
    Panel3->SetVisible(false);
    // The heading may take two lines ("Reliability assessment according standard").
    Label10 = MakeLabel(this, Panel3, "Label10", 4, 3, 226, u"Posouzení spolehlivosti dle normy"_s);
    Label10->SetWordWrap(true);
    // Auto-size is turned off before the height is set, so that the label keeps the 28.
    Label10->SetAutoSize(false);
    Label10->SetHeight(28);
    CBNorma = MakeControl<TComboBox>(this, Panel3, "CBNorma", 8, 33, 150, 21);
    CBNorma->SetStyle(csDropDownList);
    CBNorma->Items()->SetStringList({u"ČSN EN 1990"_s, u"ČSN (STN) 73 1401"_s});
    // The list is filled first, since index 0 needs an item to select.
    CBNorma->SetItemIndex(0);
    Button1 = MakeControl<TButton>(this, Panel3, "Button1", 162, 33, 36, 21);
    Button1->SetCaption(u"txt"_s);
    Label6 = MakeLabel(this, Panel3, "Label6", 8, 60, 218, u"Návrhové hodnoty pro mezní stav"_s);
    Pf = MakeControl<TRadioButton>(this, Panel3, "Pf", 8, 76, 195, 17);
    Pf->SetCaption(u"únosnosti"_s);
    Pd = MakeControl<TRadioButton>(this, Panel3, "Pd", 8, 96, 195, 17);
    Pd->SetCaption(u"použitelnosti"_s);
    // Radio buttons on the same parent exclude each other, so Pf is the initial choice and Pd is
    // off.
    Pf->SetChecked(true);

    // The three groups end inside the panel of a window shrunk to a 1024-pixel screen.
    GroupBox1 = MakeControl<TGroupBox>(this, Panel3, "GroupBox1", 232, 2, 222, 134);
    GroupBox1->SetCaption(u"Porucha"_s);
    Detail = MakeControl<TBitBtn>(this, GroupBox1, "Detail", 8, 16, 70, 22);
    Detail->SetCaption(u"&Detail"_s);
    StringGrid3 = MakeControl<TStringGrid>(this, GroupBox1, "StringGrid3", 3, 44, 216, 70);
    SetGridShape(StringGrid3, 2, 3, 1, 0);
    StringGrid3->SetDefaultRowHeight(20);  // the three rows without scrolling
    // The columns take 136 + 76 = 212 of the grid's 216.
    StringGrid3->SetColWidths(0, 136);
    StringGrid3->SetColWidths(1, 76);

    GroupBox2 = MakeControl<TGroupBox>(this, Panel3, "GroupBox2", 458, 2, 350, 134);
    GroupBox2->SetCaption(u" Návrhové hodnoty "_s);
    // Below the group's caption and frame line: the classes' heading in one line across
    // the group, then in two over the row labels, the second beside the column headings.
    Label16 = MakeLabel(this, GroupBox2, "Label16", 8, 15, 334, u"Třída spolehlivosti a následků"_s);
    Label20 = MakeLabel(this, GroupBox2, "Label20", 8, 30, 104, u"   Třída spolehlivosti "_s);
    Label15 = MakeLabel(this, GroupBox2, "Label15", 8, 45, 104, u"        a následků"_s);
    Label9 = MakeLabel(this, GroupBox2, "Label9", 112, 45, 90, u"pd"_s);
    Label8 = MakeLabel(this, GroupBox2, "Label8", 206, 45, 54, u"Beta"_s);
    Label18 = MakeLabel(this, GroupBox2, "Label18", 264, 45, 84, u"Kvantil Qpf"_s);
    Label1 = MakeLabel(this, GroupBox2, "Label1", 8, 65, 104, u"RC3/CC3"_s);
    Label2 = MakeLabel(this, GroupBox2, "Label2", 8, 88, 104, u"RC2/CC2"_s);
    // The last row's label may take two lines ("Probability P(X<=Qp)").
    Label3 = MakeLabel(this, GroupBox2, "Label3", 8, 105, 108, u"RC1/CC1"_s);
    Label3->SetWordWrap(true);
    Label3->SetAutoSize(false);
    Label3->SetHeight(28);
    // The rows are 23 apart, so boxes 21 high leave a gap of 2, and the last one ends at 128
    // inside the group's 134.
    const int rowTop[3] = {61, 84, 107};
    // These arrays hold the addresses of the member pointers, so the loop can store each new box
    // in the form itself. Copies of the pointers would leave the members null.
    TEdit** targets[3] = {&Edit1, &Edit2, &Edit3};
    TEdit** indexes[3] = {&Edit9, &Edit10, &Edit11};
    TEdit** quantiles[3] = {&Edit4, &Edit5, &Edit6};
    const char* targetNames[3] = {"Edit1", "Edit2", "Edit3"};
    const char* indexNames[3] = {"Edit9", "Edit10", "Edit11"};
    const char* quantileNames[3] = {"Edit4", "Edit5", "Edit6"};
    // The texts match the arrays above by index: row 1 gets 0.00007200 in Edit2 and 3.80 in
    // Edit10, beside the label RC2/CC2. All the arrays must be kept in the same order.
    const QString targetTexts[3] = {u"0.00000840"_s, u"0.00007200"_s, u"0.00048000"_s};
    const QString indexTexts[3] = {u"4.30"_s, u"3.80"_s, u"3.30"_s};
    // Each pass makes one row of three boxes, spanning 118 to 206, 208 to 262 and 264 to 348 in a
    // group 350 wide. The quantile boxes get no text here, only their hints switched on.
    for (int r = 0; r < 3; ++r) {
        // Wide enough for a design value such as "8.400000E-06", after a row label such as
        // "Pravděp. P(x<=Qp)".
        *targets[r] = MakeControl<TEdit>(this, GroupBox2, targetNames[r], 118, rowTop[r], 88, 21);
        (*targets[r])->SetReadOnly(true);
        (*targets[r])->SetText(targetTexts[r]);
        *indexes[r] = MakeControl<TEdit>(this, GroupBox2, indexNames[r], 208, rowTop[r], 54, 21);
        (*indexes[r])->SetReadOnly(true);
        (*indexes[r])->SetText(indexTexts[r]);
        *quantiles[r] = MakeControl<TEdit>(this, GroupBox2, quantileNames[r], 264, rowTop[r], 84, 21);
        (*quantiles[r])->SetReadOnly(true);
        (*quantiles[r])->SetShowHint(true);
    }

    // The groups are 4 apart: the first ends at 454, the second runs from 458 to 808, and this one
    // from 812 to 1012.
    GroupBox3 = MakeControl<TGroupBox>(this, Panel3, "GroupBox3", 812, 2, 200, 134);
    GroupBox3->SetCaption(u" Výsledky posouzení spolehlivosti "_s);
    Label11 = MakeLabel(this, GroupBox3, "Label11", 8, 20, 48, u"pf"_s);
    Edit7 = MakeControl<TEdit>(this, GroupBox3, "Edit7", 60, 16, 130, 21);
    Edit7->SetReadOnly(true);
    Label17 = MakeLabel(this, GroupBox3, "Label17", 8, 44, 48, u"Beta"_s);
    Edit12 = MakeControl<TEdit>(this, GroupBox3, "Edit12", 60, 40, 130, 21);
    Edit12->SetReadOnly(true);
    Label5 = MakeLabel(this, GroupBox3, "Label5", 8, 66, 182, u"Úroveň spolehlivosti"_s);
    Uroven = MakeControl<TEdit>(this, GroupBox3, "Uroven", 8, 82, 182, 21);
    Uroven->SetReadOnly(true);
    Label4 = MakeLabel(this, GroupBox3, "Label4", 8, 110, 90, u"Kvantil Qpd"_s);
    Edit8 = MakeControl<TEdit>(this, GroupBox3, "Edit8", 100, 106, 90, 21);
    Edit8->SetReadOnly(true);

    // ---- Chart area ----------------------------------------------------------------------
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 30, MinWidth - 8, 403);
    CheckBox1 = MakeControl<TCheckBox>(this, Panel1, "CheckBox1", 8, 5, 100, 17);
    CheckBox1->SetCaption(u"Popisky dat"_s);
    Label7 = MakeLabel(this, Panel1, "Label7", 112, 1, 86, u"Úhel natočení"_s);
    Label12 = MakeLabel(this, Panel1, "Label12", 112, 14, 86, u"     popisků"_s);
    SpinEdAngle = MakeControl<TSpinEdit>(this, Panel1, "SpinEdAngle", 200, 2, 50, 22);
    SpinEdAngle->SetMaxValue(360);
    SpinEdAngle->SetMinValue(0);
    SpinEdAngle->SetIncrement(15);
    // With typing turned off the value changes by the arrows only, in steps of 15: from 90 to 75
    // or 105.
    SpinEdAngle->SetEditorEnabled(false);
    SpinEdAngle->SetValue(90);
    CBValInd = MakeControl<TComboBox>(this, Panel1, "CBValInd", 256, 2, 90, 21);
    CBValInd->SetStyle(csDropDownList);
    CBValInd->Items()->SetStringList({u"Index x"_s, u"Value  x"_s, u""_s});
    CBMarks = MakeControl<TComboBox>(this, Panel1, "CBMarks", 352, 2, 90, 21);
    CBMarks->SetStyle(csDropDownList);
    CBMarks->Items()->SetStringList({u"P(x)"_s, u"x"_s, u"x & P(x)"_s, u"INT ... x"_s, u"INT & P(x)"_s});
    // Items count from 0, so index 2 is "x & P(x)".
    CBMarks->SetItemIndex(2);
    Chart1 = MakeControl<TChartSlot>(this, Panel1, "Chart1", 0, 28, 760, 236);
    Chart1->LeftAxis.Title.Caption = u"Pravděpodobnost    pf (z)"_s;
    Chart1->BottomAxis.Title.Caption = u"Index    f (z)"_s;
    Chart1->BottomAxis.LabelsSeparation = 30;
    Chart1->SetHistogramDesign(u"#,##0.#####"_s, u"#,##0.#####"_s);
    StringGrid2 = MakeControl<TStringGrid>(this, Panel1, "StringGrid2", 764, 28, 268, 370);
    // The five column widths set below add up to 398, in a table only 268 wide.
    SetGridShape(StringGrid2, 5, 12, 0, 1);
    // Number, class value, probability, frequency, distribution: the table scrolls sideways
    // rather than cut a value such as "1.783688E-05".
    for (int c = 0; const int w : {40, 78, 100, 74, 106})
        StringGrid2->SetColWidths(c++, w);
    // The right edge falls at 760, level with that of the chart.
    Panel4 = MakeControl<TPanel>(this, Panel1, "Panel4", 760 - 300, 2, 300, 33);
    Panel4->SetVisible(false);
    DuzCommander1 = MakeChartCommander(this, Panel4, "DuzCommander1", &Chart1, 0, 0, 300, 33);

    // ---- Look-up panel, over the lower part of the chart area ------------------------------
    Panel2 = MakeControl<TPanel>(this, this, "Panel2", 0, 296, 760, 137);
    // The panel ends at 296 + 137 = 433, the same bottom edge as Panel1 with 30 + 403. Its parent
    // is the form and not Panel1, so its position counts from the top of the window's client area.
    StringGrid1 = MakeControl<TStringGrid>(this, Panel2, "StringGrid1", 4, 4, 300, 108);
    SetGridShape(StringGrid1, 2, 5, 1, 0);
    StringGrid1->SetDefaultRowHeight(20);  // all five rows without scrolling
    StringGrid1->SetColWidths(0, 190);
    StringGrid1->SetColWidths(1, 105);
    Label13 = MakeLabel(this, Panel2, "Label13", 312, 4, 140, u"Hodnota  x"_s);
    EditXY = MakeControl<TEdit>(this, Panel2, "EditXY", 312, 20, 140, 21);
    StringGrid5 = MakeControl<TStringGrid>(this, Panel2, "StringGrid5", 312, 46, 200, 46);
    SetGridShape(StringGrid5, 2, 2, 1, 0);
    StringGrid5->SetDefaultRowHeight(20);
    // The columns take 195 of the grid's 200; in StringGrid6 below they take 222 of 224.
    StringGrid5->SetColWidths(0, 90);
    StringGrid5->SetColWidths(1, 105);
    Label14 = MakeLabel(this, Panel2, "Label14", 520, 4, 224, u"Pravděpodobnost P(X<=Qp)"_s);
    EditP = MakeControl<TEdit>(this, Panel2, "EditP", 520, 20, 140, 21);
    StringGrid6 = MakeControl<TStringGrid>(this, Panel2, "StringGrid6", 520, 46, 224, 24);
    SetGridShape(StringGrid6, 2, 1, 1, 0);
    StringGrid6->SetDefaultRowHeight(20);
    StringGrid6->SetColWidths(0, 117);
    StringGrid6->SetColWidths(1, 105);
}

// Fits the chart area to the window. The table keeps its width at the right, the look-up panel
// keeps its height at the bottom, and the chart gets what is left. Panel1 must already have its
// final top and be visible, or only the width of the assessment panel is adjusted. The order
// counts, because later steps read the bounds set by earlier ones. The lower limits stop sizes
// from reaching zero or going negative in a small window.
void TForm2::ArrangeChartArea()
{
    // A window narrower than its design (a small screen) keeps the assessment inside it.
    Panel3->SetWidth(std::min(MinWidth, ClientWidth()) - 8);
    // A hidden chart panel keeps its old bounds, so the method has to run again once the panel is
    // shown.
    if (!Panel1->Visible())
        return;
    // The designed layout at 470 high: the chart panel ends 37 above the window's bottom
    // edge, the look-up panel starts 174 above it.
    const int width = ClientWidth();
    // The floor moves with the panel: with a top of 30 the height counts as at least 270, with a
    // top of 170 as at least 410.
    const int height = std::max(Height(), Panel1->Top() + 240);
    // At the design height this gives 470 - 37 - 30 = 403, as in the constructor.
    Panel1->SetBounds(0, Panel1->Top(), width, height - 37 - Panel1->Top());
    // A panel 1032 wide puts the table at 1032 - 268 - 4 = 760. On a narrow window the limit of
    // 300 wins, and the table runs past the right edge so that the chart keeps its room.
    const int tableLeft = std::max(Panel1->Width() - StringGrid2->Width() - 4, 300);
    StringGrid2->SetBounds(tableLeft, StringGrid2->Top(), StringGrid2->Width(),
                           std::max(Panel1->Height() - StringGrid2->Top() - 5, 40));
    const int chartWidth = tableLeft - 4;
    // At the design height the top is 470 - 174 = 296.
    Panel2->SetBounds(0, height - 174, chartWidth, Panel2->Height());
    // Panel2's top counts from the form and the chart's from Panel1, so Panel1's top is
    // subtracted: 296 - 30 - 28 - 2 = 236. At the smallest height the result would be 36, and the
    // limit of 60 applies.
    Chart1->SetBounds(0, Chart1->Top(), chartWidth,
                      std::max(Panel2->Top() - Panel1->Top() - Chart1->Top() - 2, 60));
}

TForm2::~TForm2()
{
    // Only the current instance clears the global, so it does not point to a destroyed window.
    if (Form2 == this)
        Form2 = nullptr;
}
