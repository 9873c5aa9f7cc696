/*
 * Keeps the program's window and chart colours as numbered slots, and puts windows back to their
 * standard sizes. A colour picked in the colour window goes through ZmenaBarvy, which stores it as
 * the slot's sample and hands it to ApplySlot; that paints the open windows or stores the value in
 * the project or the configuration. CurrentColour is the way back, reading a slot from a
 * representative control or from the stored value, and NastavBarvyClick uses it to refill the
 * samples before the window shows. The setters do not touch the samples, so whoever calls them
 * directly must bring the samples in step, as ResetColours does.
 */
#include "ui/Colours.h"

#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm9.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <array>
#include <functional>

namespace Colours {

namespace {

// Indexed by slot number, so the order must match the cases of ApplySlot and CurrentColour.
// ResetColours repeats these values as literals: change a default in both places, or the sample
// fields will show a colour that was not applied.
constexpr std::array<TColor, SlotCount> kDefaults = {
    clBtnFace, 0, 0, clWindow, 0, 0xFF0000, 0xFFFFFF, 0x00FFFF, 0xFFFFFF, 0xF0CAA6, 0x0000FF,
    0xFF0000, 0xF0FBFF, 0xFFFFFF, 0x00FFFF, 0xFFFFFF, 0xC0DCC0, 0xFFFFFF, 0xF0CAA6, 0xFFFFFF, 0x0000FF,
};

// What the colour window currently shows for each slot. It starts at the defaults and takes on the
// real colours when NastavBarvyClick reads them.
struct ColourSamples {
    std::array<TColor, SlotCount> colours = kDefaults;
};

// Hands out a reference, so callers write through it; the array can even be assigned whole, as
// ResetColours does.
std::array<TColor, SlotCount>& samples() { return WindowState<ColourSamples>().colours; }

// The colour window's sample fields show the slots' colours.
void showSamples()
{
    if (!Form9)
        return;
    for (int slot = 0; slot < SlotCount; ++slot)
        if (TEdit* e = Form9->Samples[size_t(slot)])
            e->SetColor(samples()[size_t(slot)]);
}

// Every control under a parent, depth first.
void forEachControl(TWinControl* parent, const std::function<void(TControl*)>& fn)
{
    // The null test lets callers pass a window that does not exist, as NastavBarvu_1 does with
    // Form1 and Form2.
    if (!parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        // The parent is handled before its children, and the child count is read again on each
        // turn. The callback should only change properties: adding or removing controls would
        // shift the indexes under the loop.
        fn(c);
        if (auto* w = dynamic_cast<TWinControl*>(c))
            forEachControl(w, fn);
    }
}

// Windows 1 to 34 that exist.
void forEachForm(const std::function<void(int, TForm*)>& fn)
{
    // The callback gets the number as well as the window, so that a caller can leave some windows
    // out by number.
    for (int n = 1; n <= 34; ++n)
        if (TForm* f = FormByNumber(n))
            fn(n, f);
}

// True when the control is one of the listed types or derives from one. A null control gives
// false, since dynamic_cast of null is null.
template <class... Ts>
bool isOneOf(TControl* c)
{
    return (... || (dynamic_cast<Ts*>(c) != nullptr));
}

// The main window's mode buttons and option buttons that share the window colours.
std::vector<TControl*> mainButtons(TForm1* F)
{
    // Without a main window the list is empty, so the callers' loops simply do nothing. The
    // entries themselves are not tested for null.
    if (!F)
        return {};
    return {F->RadButModel, F->RadButPro,     F->RadButGrup,   F->RadButProGrupy, F->ChBRunRozdeleni,
            F->ChBRunSpojeni, F->RBDLLAno1,  F->RBDLLNe1,     F->RadButDegre1,   F->RadButRadian2};
}

// Gives a chart and the two entry fields that belong with it one background. Each of the three may
// be null and is then skipped.
void colourChart(TChartSlot* chart, TComboBox* marks, TSpinEdit* angle, TColor colour)
{
    if (chart)
        chart->SetColor(colour);
    if (marks)
        marks->SetColor(colour);
    if (angle)
        angle->SetColor(colour);
}

// The background is kept in the project, not in the configuration as for slots 13, 15, 17 and 19.
// The chart argument is null because only the marks box and the angle box are coloured directly
// here.
void setSlot6(TColor colour)
{
    Project().ColorPozadi = colour;
    if (Form2)
        colourChart(nullptr, Form2->CBMarks, Form2->SpinEdAngle, colour);
}
// Stores the colour first, whether or not the window exists: CurrentColour falls back on the
// stored value while Form17 is missing. Slots 15, 17 and 19 follow the same pattern.
void setSlot13(TColor colour)
{
    ConfigWindowColours().HistogramOptPozadi = colour;
    if (Form17)
        Form17->Chart2->SetColor(colour);
}
void setSlot15(TColor colour)
{
    ConfigWindowColours().HistogramKtzPozadi = colour;
    if (Form23)
        colourChart(Form23->Chart1L, Form23->CBMarks, Form23->SpinEdAngle, colour);
}
// One stored colour serves two windows. CurrentColour reads it back from Form26 alone, so both
// must be painted together to stay the same.
void setSlot17(TColor colour)
{
    ConfigWindowColours().HistogramPrPozadi = colour;
    if (Form26)
        colourChart(Form26->Chart1L, Form26->CBMarks, Form26->SpinEdAngle, colour);
    if (Form28)
        colourChart(Form28->Chart1L, Form28->CBMarks, Form28->SpinEdAngle, colour);
}
void setSlot19(TColor colour)
{
    ConfigWindowColours().HistogramDpPozadi = colour;
    if (Form20) {
        colourChart(Form20->Chart1, Form20->CBMarks, Form20->SpinEdAngle, colour);
        Form20->CheckBox1->SetColor(colour);
    }
}

}  // namespace

void NastavBarvu_0(TColor colour)
{
    forEachForm([&](int n, TForm* f) {
        // Windows 30, 31, 32 and 34 keep their own background.
        if (n <= 29 || n == 33)
            f->SetColor(colour);
    });
    for (TControl* c : mainButtons(Form1))
        c->SetColor(colour);
}

namespace {
// The windows whose controls follow the table, edit and panel-text colours (the others keep
// their own colours): the description, profile, class-count, group, combination, estimate,
// progress, list, optimisation, summation, distribution-function, parametric, raw-data,
// divided-RUN and fit-table windows for the tables; the main window's edit boxes and the
// class-count, library, profile, optimisation, constant, parametric, raw-data and
// divided-RUN windows for the edits; for the panel texts the main, histogram, about,
// library, profile, class-count, group, colour, combination, summation, optimisation,
// constant, progress, notice, continuation, distribution-function, parametric, raw-data,
// divided-RUN and fit-table windows.
constexpr int kTableWindows[] = {3, 6, 7, 8, 10, 11, 12, 13, 15, 19, 21, 23, 26, 28, 29, 33};
constexpr int kEditWindows[] = {5, 6, 7, 15, 16, 26, 28, 29};
constexpr int kTextWindows[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 15, 16, 19, 23, 24, 25, 26, 28, 29, 33};

template <std::size_t N>
void forEachListedControl(const int (&windows)[N], const std::function<void(TControl*)>& fn)
{
    for (int n : windows)
        if (TForm* f = FormByNumber(n))
            forEachControl(f, fn);
}
}  // namespace

// Text colour of slot 2. The function numbers do not follow the slot numbers: slot 1 goes to
// NastavBarvu_5, slot 2 to NastavBarvu_1, slot 3 to NastavBarvu_2. ApplySlot holds the full
// mapping.
void NastavBarvu_1(TColor colour)
{
    // The main and histogram windows: their tables only.
    for (TForm* f : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2)})
        forEachControl(f, [&](TControl* c) {
            // Windows 1 and 2 are absent from kTableWindows because the wider test below would
            // also recolour their memos and combo boxes.
            if (isOneOf<TStringGrid>(c))
                c->SetFontColor(colour);
        });
    forEachListedControl(kTableWindows, [&](TControl* c) {
        if (isOneOf<TStringGrid, TMemo, TComboBox>(c))
            c->SetFontColor(colour);
    });
    for (TControl* c : mainButtons(Form1))
        c->SetFontColor(colour);
}

namespace {
// The histogram window's look-up and design-value boxes have slots of their own.
void colourEdits(TColor colour, bool font)
{
    const auto paint = [&](TControl* c) { font ? c->SetFontColor(colour) : c->SetColor(colour); };
    if (Form1)
        for (TControl* c : std::initializer_list<TControl*>{Form1->Nazev, Form1->EditVstupu1, Form1->MaxIntervalu})
            if (c)
                paint(c);
    // The main window is not in kEditWindows, so just the three boxes named above change there and
    // its other edit boxes keep their colours.
    forEachListedControl(kEditWindows, [&](TControl* c) {
        if (isOneOf<TEdit, TSpinEdit>(c))
            paint(c);
    });
}
}  // namespace

void NastavBarvu_2(TColor colour) { colourEdits(colour, false); }
void NastavBarvu_3(TColor colour) { colourEdits(colour, true); }

void NastavBarvu_5(TColor colour)
{
    // Window 2 is in this list too, so its labels change here and the block below adds only its
    // buttons.
    forEachListedControl(kTextWindows, [&](TControl* c) {
        if (isOneOf<TLabel, TCheckBox, TRadioButton, TGroupBox>(c))
            c->SetFontColor(colour);
    });
    // The assessment panel's buttons of the histogram window go with its labels.
    if (Form2)
        forEachControl(Form2, [&](TControl* c) {
            if (dynamic_cast<TButton*>(c))
                c->SetFontColor(colour);
        });
}

// Background of the two look-up boxes, slot 8. Their text colours are separate: slot 10 for EditXY
// and slot 11 for EditP. CurrentColour reads the background from EditXY, which works because both
// boxes are set together.
void NastavBarvu_7(TColor colour)
{
    ConfigWindowColours().Form2XPozadi = colour;
    if (Form2) {
        Form2->EditP->SetColor(colour);
        Form2->EditXY->SetColor(colour);
    }
}

void NastavBarvu_9(TColor colour)
{
    Project().ColorFceVysl = colour;
    if (Form2)
        Form2->EditXY->SetFontColor(colour);
}

void NastavBarvu_10(TColor colour)
{
    Project().ColorKvantil = colour;
    if (Form2)
        Form2->EditP->SetFontColor(colour);
}

// The four boxes share slot 12, and CurrentColour takes Edit1 as the representative of them.
void NastavBarvu_11(TColor colour)
{
    ConfigWindowColours().Form2PosudekPozadi = colour;
    if (Form2)
        for (TEdit* e : {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit8})
            e->SetColor(colour);
}

TColor DefaultColour(int slot)
{
    // A slot out of range gives 0, which is also a real colour here (the default of slots 1, 2 and
    // 4), so the result cannot tell a caller that the slot was wrong.
    return slot >= 0 && slot < SlotCount ? kDefaults[size_t(slot)] : TColor(0);
}

TColor Sample(int slot)
{
    return slot >= 0 && slot < SlotCount ? samples()[size_t(slot)] : TColor(0);
}

// Puts a colour into effect without recording it as a sample. Slots 5, 7, 9, 14, 16, 18 and 20
// only store it in the project; this function repaints nothing for them. Each case needs its
// counterpart in CurrentColour, or the colour window would show something other than what was
// applied.
void ApplySlot(int slot, TColor colour)
{
    ProjectData& P = Project();
    switch (slot) {
    case 0: NastavBarvu_0(colour); break;
    case 1: NastavBarvu_5(colour); break;
    case 2: NastavBarvu_1(colour); break;
    case 3: NastavBarvu_2(colour); break;
    case 4: NastavBarvu_3(colour); break;
    case 5: P.ColorNadpis = colour; break;
    case 6: setSlot6(colour); break;
    case 7: P.ColorChart = colour; break;
    case 8: NastavBarvu_7(colour); break;
    case 9: P.ColorChartVysl = colour; break;
    case 10: NastavBarvu_9(colour); break;
    case 11: NastavBarvu_10(colour); break;
    case 12: NastavBarvu_11(colour); break;
    case 13: setSlot13(colour); break;
    case 14: P.ColorChartOpt = colour; break;
    case 15: setSlot15(colour); break;
    case 16: P.ColorKTZ = colour; break;
    case 17: setSlot17(colour); break;
    case 18: P.ColorPR = colour; break;
    case 19: setSlot19(colour); break;
    case 20: P.ColorPor = colour; break;
    default: return;
    }
}

// Asks a live control first, so the answer is what the user sees, and falls back on the stored or
// default colour when the window does not exist. The control read must be one that the slot's
// setter paints.
TColor CurrentColour(int slot)
{
    const ProjectData& P = Project();
    const WindowColours& w = ConfigWindowColours();
    switch (slot) {
    case 0: return Form9 ? Form9->Color() : (Form1 ? Form1->Color() : kDefaults[0]);
    case 1:
        if (Form2)
            return Form2->Label13->Font().Color;
        return Form1 ? Form1->RadButModel->Font().Color : kDefaults[1];
    case 2: return Form1 ? Form1->StrGrModel->Font().Color : kDefaults[2];
    case 3: return Form1 ? Form1->Nazev->Color() : kDefaults[3];
    case 4: return Form1 ? Form1->Nazev->Font().Color : kDefaults[4];
    case 5: return P.ColorNadpis;
    case 6: return P.ColorPozadi;
    case 7: return P.ColorChart;
    case 8: return Form2 ? Form2->EditXY->Color() : w.Form2XPozadi;
    case 9: return P.ColorChartVysl;
    case 10: return P.ColorFceVysl;
    case 11: return P.ColorKvantil;
    case 12: return Form2 ? Form2->Edit1->Color() : w.Form2PosudekPozadi;
    case 13: return Form17 ? Form17->Chart2->Color() : w.HistogramOptPozadi;
    case 14: return P.ColorChartOpt;
    case 15: return Form23 ? Form23->Chart1L->Color() : w.HistogramKtzPozadi;
    case 16: return P.ColorKTZ;
    case 17: return Form26 ? Form26->Chart1L->Color() : w.HistogramPrPozadi;
    case 18: return P.ColorPR;
    case 19: return Form20 ? Form20->Chart1->Color() : w.HistogramDpPozadi;
    case 20: return P.ColorPor;
    default: return 0;
    }
}

void NastavBarvyClick()
{
    if (Form1) {
        Form1->StrGrReOpen->SetVisible(false);
        Form1->StrGrReOpenVysl->SetVisible(false);
    }
    // The samples are read afresh before the window shows, because colours may have changed by
    // another way since last time and ZmenaBarvy opens its dialog on the sample.
    for (int slot = 0; slot < SlotCount; ++slot)
        samples()[size_t(slot)] = CurrentColour(slot);
    showSamples();
    if (Form9)
        Form9->SetVisible(true);
}

void ZmenaBarvy(int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    Dialogs::ColorRequest request;
    request.color = samples()[size_t(slot)];
    const Dialogs::ColorAnswer answer = Dialogs::ColorDialog(request);
    // Cancelling leaves the sample, the windows and the stored colours as they were.
    if (!answer.accepted)
        return;
    samples()[size_t(slot)] = answer.color;
    showSamples();
    ApplySlot(slot, answer.color);
}

// Calls the setters directly instead of looping over ApplySlot. The setters leave the samples
// alone, hence the assignment of kDefaults at the end, followed by the refresh of the sample
// fields.
void ResetColours()
{
    NastavBarvu_0(clBtnFace);
    NastavBarvu_1(0);
    NastavBarvu_2(clWindow);
    NastavBarvu_3(0);
    ProjectData& P = Project();
    P.ColorNadpis = 0xFF0000;
    NastavBarvu_5(0);
    P.ColorChart = 0x00FFFF;
    NastavBarvu_7(0xFFFFFF);
    P.ColorChartVysl = 0xF0CAA6;
    NastavBarvu_9(0x0000FF);
    NastavBarvu_10(0xFF0000);
    NastavBarvu_11(0xF0FBFF);

    setSlot13(0xFFFFFF);
    P.ColorChartOpt = 0x00FFFF;
    setSlot15(0xFFFFFF);
    P.ColorKTZ = 0xC0DCC0;
    setSlot17(0xFFFFFF);
    P.ColorPR = 0xF0CAA6;
    setSlot19(0xFFFFFF);
    P.ColorPor = 0x0000FF;
    setSlot6(0xFFFFFF);
    samples() = kDefaults;
    showSamples();
}

void DefDoplnek(int width, int height, TForm* form)
{
    if (!form)
        return;
    // Also moves the window to the top left corner; a caller that wants it elsewhere must place it
    // afterwards.
    form->SetBounds(0, 0, width, height);
    form->SetWindowState(wsNormal);
}

// Besides sizes and positions this overwrites some entry fields in windows 18, 26 and 28, so
// values typed there are lost.
void Minim(MinimScope scope)
{
    // Number, width and height of each window. Number 31 has no entry and keeps its size. A
    // negative width stands for the full screen width: window 33 becomes 1920 by 600 on a screen
    // 1920 wide, and 1024 by 600 when there is no Screen object.
    static const struct {
        int n, w, h;
    } sizes[] = {
        {1, 795, 600},  {2, 1044, 470}, {3, 414, 384},  {4, 342, 539},  {5, 610, 600},
        {6, 900, 600},   {7, 820, 131},  {8, 914, 325},  {9, 590, 425},  {10, 750, 322},
        {11, 720, 310},  {12, 450, 245}, {13, 575, 600}, {14, 500, 355}, {15, 805, 600},
        {16, 300, 80},   {17, 800, 399}, {18, 696, 475}, {19, 770, 440}, {20, 820, 644},
        {21, 565, 600},  {22, 337, 99},  {23, 683, 400}, {24, 450, 170}, {25, 560, 265},
        {26, 886, 600},  {27, 200, 384}, {28, 1010, 590}, {29, 415, 345}, {30, 605, 205},
        {32, 345, 87},   {33, -1, 600},  {34, 350, 150},
    };
    for (const auto& s : sizes) {
        if (s.n == 1 && scope == MinimScope::AllButMainWindow)
            continue;
        const int width = s.w < 0 ? (Screen ? Screen->Width() : 1024) : s.w;
        DefDoplnek(width, s.h, FormByNumber(s.n));
    }
    // Has to come after the loop, which has just put this window at 0, 0.
    if (Form12) {
        Form12->SetTop(89);
        Form12->SetLeft(424);
    }
    if (Form18) {
        Form18->EdDX->SetText(QStringLiteral("10"));
        Form18->EdDY->SetText(QStringLiteral("10"));
    }
    // Takes the same two fields from both windows; a missing window yields a pair of nulls, which
    // the tests in the body skip.
    for (auto [eps, count] : {std::pair{Form26 ? Form26->EdEps : nullptr, Form26 ? Form26->EdPocetIntervalu : nullptr},
                              std::pair{Form28 ? Form28->EdEps : nullptr, Form28 ? Form28->EdPocetIntervalu : nullptr}}) {
        if (eps)
            eps->SetText(QStringLiteral("0.0000001"));
        if (count)
            count->SetText(QStringLiteral("128"));
    }
}

// Wires the colour window. Form9 must exist by now, otherwise nothing is installed; Form1 should
// exist too if the window is to take over its colours.
void InstallColourWindow()
{
    TForm9* W = Form9;
    if (!W)
        return;
    W->SetFormStyle(fsStayOnTop);
    // The position in this array is the slot number, one less than the button's: Button1 changes
    // slot 0 and Button21 slot 20.
    TButton* buttons[SlotCount] = {W->Button1,  W->Button2,  W->Button3,  W->Button4,  W->Button5,
                                   W->Button6,  W->Button7,  W->Button8,  W->Button9,  W->Button10,
                                   W->Button11, W->Button12, W->Button13, W->Button14, W->Button15,
                                   W->Button16, W->Button17, W->Button18, W->Button19, W->Button20,
                                   W->Button21};
    for (int slot = 0; slot < SlotCount; ++slot) {
        TButton* b = buttons[slot];
        b->SetTag(slot);
        // Captures the button pointer by value, as the local array is gone by the time of a click.
        // The slot is read from the tag at that moment, so the tag must stay the slot number.
        b->OnClick = [b](TObject*) { ZmenaBarvy(b->Tag()); };
    }
    if (Form1) {
        W->SetColor(Form1->Color());
        W->Panel1->SetColor(Form1->Panel1->Color());
        const TColor text = Form1->RadButModel->Font().Color;
        for (int slot = 0; slot < SlotCount; ++slot)
            if (slot != 7)  // Button8 keeps its own text colour
                buttons[slot]->SetFontColor(text);
    }
    // Losing the focus closes the window, and closing it runs the handler below, which saves the
    // position; leaving this way therefore writes both journal entries.
    W->OnDeactivate = [W](TObject*) {
        UlozJournal(QStringLiteral("Nastavení barev : Ukončení okna"));
        W->Close();
    };
    W->OnClose = [W](TObject*, TCloseAction&) {
        UlozJournal(QStringLiteral("Změna barev     : Ukončení okna"));
        // Without a configuration file the position is simply not saved. The 9 is the window's
        // number, as in FormByNumber.
        if (TIniFile* ini = Config())
            WriteFormPosition(*ini, 9, W);
    };
}

}  // namespace Colours
