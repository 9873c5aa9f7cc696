/*
 * Runs the histogram window from its creation to its closing. EnsureForm2 creates the window on
 * first use, connects its controls and then loads position, colours and texts. The handlers either
 * re-run the command that made the chart, through VykresliGraf, or work on the bars and tables
 * already there. Size limits, layout and redraw memory are shared through HistWindow, so the
 * limits have to be set there before the window is resized. Closing takes the extra panel and the
 * compact layout away first and stores the position afterwards.
 */
#include "ui/HistogramWindowForm.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/ConfigCommands.h"
#include "core/HistogramLabels.h"
#include "core/HistogramStats.h"
#include "core/JazykAnglicky.h"
#include "core/JazykCestina.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/MainWindowParts.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "engine/RunState.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCommon.h"
#include "ui/ChartCommandBars.h"
#include "ui/HistogramFileWriter.h"
#include "ui/HistogramWindow.h"
#include "ui/HistogramWindowParts.h"
#include "ui/LookUps.h"
#include "ui/PictureExport.h"
#include "ui/ResultAssessment.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The height a window can have on the screen: the panels of the window manager are not
// the window's.
int ScreenHeight() { return Screen ? std::min(Screen->Height(), Screen->WorkAreaRect().Height()) : 768; }


// Changes the size and keeps the position. The limits come from HistWindow, so a caller that needs
// other limits sets MinHeight and MaxHeight there first, as Form2Create and Form2Close do.
void SizeWindow(TForm2* f, int width, int height)
{
    const HistogramWindowState& s = HistWindow();
    // The limits hold on screen too (the compact layout lifts the minimum height).
    f->SetConstraints({TForm2::MinWidth, s.MinHeight, 0, s.MaxHeight});
    f->SetBounds(f->Left(), f->Top(), width, height);
}

// A number read back from a cell: blanks dropped, a decimal comma taken as a point, 0 when
// the text is no number.
double CellNumber(const QString& text)
{
    // TabVysDisPur writes numbers with leading blanks, so a cell such as "   0,25" has to come
    // back as 0.25.
    QString t = text;
    t.remove(u' ');
    t.replace(u',', u'.');
    double v = 0;
    return LookUpNumber(t, v) ? v : 0;
}

// Re-runs the chart command selected by GrafMark. A mark outside 1 to 12 or an empty entry does
// nothing.
void RunRedrawCommand()
{
    const int mark = RunGlobals().GrafMark;
    if (mark < 1 || mark > 12)
        return;
    // A copy of the function is called, so it stays valid even if the entry is replaced while the
    // command runs.
    const std::function<void()> command = RedrawCommand(mark);
    if (command)
        command();
}

// Lets Enter (13) and Tab (9) move the focus from one control to the next. The handler keeps the
// plain pointer, so the target has to live as long as the handler can be called.
void FocusChain(TWinControl* from, TWinControl* to)
{
    if (!from)
        return;
    from->OnKeyDown = [to](TObject*, TKey& key, TShiftState) {
        if ((key == 13 || key == 9) && to && to->CanFocus())
            to->SetFocus();
    };
}

}  // namespace

// Returns the window ready for use, or null when it does not exist and there is no Application to
// create it.
TForm2* EnsureForm2()
{
    if (!Form2 && Application)
        Application->CreateForm(Form2);
    // A window without its exit handler has not been wired yet.
    if (Form2 && !Form2->ExitBtn->OnClick) {
        // Wiring comes first: it sets the exit handler tested above, so a nested call during
        // Form2Create finds the window wired and does not start the creation again.
        WireForm2(*Form2);
        Form2Create();
    }
    return Form2;
}

// Shows or hides the command bar and fits it above the chart and the class table. With open false
// it is hidden; onResize only selects which rule decides whether the bar is shown.
void PlaceCommandBar(TForm2* f, bool open, bool onResize)
{
    if (!f || !f->Panel4)
        return;
    // If the higher of the chart and the table starts at 32, the bar gets 32 - 2 = 30; from 35 on
    // it gets its full 33. A start of 3 or less leaves a height of 1.
    constexpr int top = 2, designedHeight = 33;
    // No lower than the chart and the class table start: the bar covers neither.
    const int height = std::clamp(std::min(f->Chart1->Top(), f->StringGrid2->Top()) - top, 1, designedHeight);
    const bool show =
        open && CommandBarShown(f, onResize ? CommandBarRule::ScreenHigh : CommandBarRule::ScreenWide);
    PlaceCommandBarAt(f->Panel4, f->DuzCommander1, f->Chart1->Width() - 300, top, height, show);
    f->Refresh();
}

// Connects the controls to their handlers. Several of the functions called work on the global
// Form2 and not on the form passed in, so both have to be the same window, as they are in
// EnsureForm2.
void WireForm2(TForm2& form)
{
    TForm2* f = &form;
    f->ExitBtn->OnClick = [](TObject*) { ExitBtnClick(); };
    f->Posudek->OnClick = [](TObject*) { PosudekClick(); };
    f->CBNorma->OnChange = [](TObject*) { CBNormaClick(); };
    f->Pf->OnClick = [](TObject*) { CBNormaClick(); };
    f->Pd->OnClick = [](TObject*) { CBNormaClick(); };
    f->Button1->OnClick = [](TObject*) { Button1Click(); };
    f->BChar->OnClick = [](TObject*) { BCharClick(); };
    f->ChB_TypHist->OnClick = [](TObject*) { ChB_TypHistClick(); };
    // The quiet state lets the tick be changed without CheckBox1Click and the redraw it may start.
    f->CheckBox1->OnClick = [](TObject*) {
        if (!DataLabelsBoxQuiet())
            CheckBox1Click();
    };
    f->CBMarks->OnChange = [](TObject*) { CBMarksChange(); };
    f->SpinEdAngle->OnChange = [](TObject*) { SpinEdAngleChange(); };
    f->SpinEdAngle->OnExit = [](TObject*) { SpinEdAngleExit(); };
    f->CBValInd->OnChange = [](TObject*) { CBValIndChange(); };
    FocusChain(f->CBValInd, f->CBMarks);
    FocusChain(f->CBMarks, f->SpinEdAngle);
    FocusChain(f->SpinEdAngle, f->CheckBox1);
    f->StringGrid2->OnDrawCell = [f](TObject*, TControlCanvas* canvas, int col, int row, TRect rect,
                                     TGridDrawState) {
        const TColor brush = ClassTableBrush(col, row);
        // clNone leaves the cell as the grid drew it.
        if (brush == clNone || !canvas)
            return;
        canvas->Brush.Color = brush;
        canvas->FillRect(rect);
        // FillRect has covered the cell's text, so it is written again on the new background.
        canvas->TextOut(rect.Left, rect.Top, f->StringGrid2->Cells(col, row));
    };
    f->OnResize = [](TObject*) { Form2Resize(); };
    f->OnClose = [](TObject*, TCloseAction&) { Form2Close(); };
    WireLookUpBoxes(form);

    f->UlozHist->OnClick = [](TObject*) { UlozHistClick(); };
    WireChartPictureCommands(f->UlozGraf, {f->Chart1, {f->Schranka, f->Bitmapa, f->Metafile, f->JPGFile},
                                           u"Graf Histogramu : Uložení grafu"_s, 200, true, 1});
    f->SpeedButton1->OnClick = [f](TObject*) { ScreenCopy(f); };
}

// Gives a new window its stored position, or 750 by 470 at the top left without a configuration,
// then its colours, texts and choices.
void Form2Create()
{
    TForm2* f = Form2;
    if (!f)
        return;
    SetLookUpKind(0);
    f->SetFormStyle(fsStayOnTop);
    TIniFile* ini = Config();
    if (ini)
        ReadFormPosition(*ini, 2, f);
    else
        f->SetBounds(0, 0, 750, 470);
    HistogramWindowState& s = HistWindow();
    // The limits are set before SizeWindow, which reads them from the shared state and applies
    // them to the position just loaded.
    s.MinHeight = TForm2::MinHeight;
    s.MaxHeight = 0;
    SizeWindow(f, f->Width(), f->Height());

    const TColor chartColour = f->Chart1->Color();
    f->CBMarks->SetColor(chartColour);
    f->SpinEdAngle->SetColor(chartColour);
    const QString& set = ConfigSection::Setting;
    f->CBMarks->SetItemIndex(ini ? ini->ReadInteger(set, u"Histogram-Form2.CBMarks.ItemIndex"_s, 2) : 2);
    f->SpinEdAngle->SetValue(ini ? ini->ReadInteger(set, u"Histogram-Form2.SpinEdAngle.Value"_s, 90) : 90);
    s.BylaZonOpt = f->Height() < TForm2::MinHeight;
    f->CheckBox1->SetChecked(false);

    // Colours.
    const ProjectData& P = Project();
    const WindowColours& w = ConfigWindowColours();
    if (Form1) {
        f->SetColor(Form1->Color());
        if (Form1->SpeedPanel)
            f->SpeedPanel->SetColor(Form1->SpeedPanel->Color());
    }
    const TColor panelText = w.Form2PanelText;
    f->EditXY->SetColor(w.Form2XPozadi);
    f->EditXY->SetFontColor(P.ColorFceVysl);
    f->EditXY->SetFontStyle(fsBold);
    f->EditP->SetColor(w.Form2XPozadi);
    f->EditP->SetFontColor(P.ColorKvantil);
    f->EditP->SetFontStyle(fsBold);
    f->Panel1->SetColor(w.Form2Panely);
    for (TControl* c : std::initializer_list<TControl*>{f->Panel3, f->Panel2, f->Pf, f->Pd})
        c->SetColor(w.Form2Panely);
    for (TControl* c : std::initializer_list<TControl*>{f->GroupBox1, f->Pf, f->Pd, f->Edit1, f->Edit2,
                                                        f->Edit3, f->Edit8, f->Label1, f->Label2,
                                                        f->Label3, f->Label4, f->Label5})
        c->SetFontColor(panelText);
    for (TControl* c : std::initializer_list<TControl*>{f->Edit1, f->Edit2, f->Edit3, f->Edit8, f->Edit9,
                                                        f->Edit10, f->Edit11})
        c->SetColor(w.Form2PosudekPozadi);
    for (TControl* c : std::initializer_list<TControl*>{f->Edit1, f->Edit2, f->Edit3, f->Edit9, f->Edit10,
                                                        f->Edit11})
        c->SetColor(TColor(0xFFFFD2));
    if (Form1 && Form1->StrGrProm)
        for (TControl* c : std::initializer_list<TControl*>{f->StringGrid1, f->StringGrid2, f->StringGrid3,
                                                            f->StringGrid6})
            c->SetFontColor(Form1->StrGrProm->Font().Color);

    f->StringGrid5->SetCells(0, 0, u"   P(x)"_s);
    f->StringGrid6->SetCells(0, 0, u"     x"_s);
    if (IsCzech())
        NaplnCestinu(2);
    else
        NaplnAnglictinu(2);
    // Item 0 labels the bars by index, item 1 by value; CBValIndChange reads the choice the same
    // way.
    f->CBValInd->SetItemIndex(histwin::LabelsByIndex() ? 0 : 1);
    PlaceCommandBar(f, true);
}

void Form2Resize()
{
    TForm2* f = Form2;
    if (!f)
        return;
    // The chart and the tables are arranged first, because PlaceCommandBar takes its place from
    // their positions and the chart's width.
    f->ArrangeChartArea();
    PlaceCommandBar(f, true, true);
}

void ExitBtnClick()
{
    if (!Form2)
        return;
    Form2->Posudek->SetEnabled(true);
    Form2->Close();
}

// Switches the assessment panel: Panel3 decides the direction, so the same command opens and
// closes it. The result is assessed in both cases. Form2Close uses this to close an open panel.
void PosudekClick()
{
    TForm2* f = Form2;
    if (!f)
        return;
    ProjectData& P = Project();
    UlozJournal(u"Graf Histogramu : Posudek"_s);
    f->Posudek->SetEnabled(false);
    // The size is kept before the changes below, because the final height is counted from it.
    const int W = f->Width(), H = f->Height();
    const bool wasShown = f->Panel3->Visible();
    if (P.OpenFS1)
        P.AktRowM = 1;
    PosudekVysledku(true);
    if (P.Kvantil_od_1 > 0) {
        parts::SetVisible(f->GroupBox1, false);
        parts::SetVisible(f->Detail, false);
        parts::SetVisible(f->StringGrid3, false);
    }
    // A window that fills the screen height is returned to normal so that the sizes below can take
    // effect; it gets the screen height back afterwards.
    const bool F = f->FillsScreenHeight();
    if (F)
        f->SetWindowState(wsNormal);
    // The panel needs 140 more in height: the window goes from 470 to 610 and Panel2 from 296 to
    // 436, and closing reverses this. ChB_TypHist is disabled while the panel is shown.
    if (wasShown) {
        SizeWindow(f, 681, 470);
        f->Panel1->SetTop(30);
        f->Panel1->SetHeight(403);
        f->Panel2->SetTop(296);
        parts::SetVisible(f->Panel3, false);
        f->ChB_TypHist->SetEnabled(true);
    } else {
        // A ticked box runs its handler, which charts the histogram again and so empties
        // the assessment just made: it is made again for the panel and the journal line.
        const bool labelsWereShown = f->CheckBox1->Checked();
        f->CheckBox1->SetChecked(false);
        if (labelsWereShown)
            PosudekVysledku(true);
        SizeWindow(f, 681, 610);
        f->Panel1->SetTop(172);
        f->Panel2->SetTop(436);
        f->Panel1->SetHeight(403);
        parts::SetVisible(f->Panel3, true);
        f->ChB_TypHist->SetEnabled(false);
    }
    if (F)
        SizeWindow(f, f->Width(), ScreenHeight());
    const QString limitState = TextCis(f->Pf->Checked() ? 197 : 198);
    // Restores the user's width and adds or takes off the panel's 140, within the window's limits:
    // 750 by 500 becomes 750 by 640 and then 750 by 500 again.
    if (!F)
        SizeWindow(f, W, wasShown ? H - 140 : H + 140);
    // The panels moved: the chart and the tables follow even when the size did not change.
    f->ArrangeChartArea();
    PlaceCommandBar(f, true);
    if (f->Height() >= 470 && f->EditXY->Visible() && f->EditXY->CanFocus())
        f->EditXY->SetFocus();
    f->Refresh();
    UlozJournal(u"Graf Histogramu : Posudek "_s + limitState + u"  "_s + f->Uroven->Text() + u" ( "_s
                + f->Edit7->Text() + u" )"_s);
}

// Assesses the result again after a change of the standard or of the Pf and Pd choice. OpenFS1 is
// set by GrafFunSpoClick; while it holds, the assessment uses row 1.
void CBNormaClick()
{
    if (Project().OpenFS1)
        Project().AktRowM = 1;
    PosudekVysledku(true);
}

void Button1Click()
{
    DefMessageDlg(TextCis(406), TextCis(407), 2, Dialogs::mbOK, 1);
}

void BCharClick()
{
    TForm2* f = Form2;
    ProjectData& P = Project();
    const int n = PocetTrid(P.PoleParaGraf);
    // The characteristics are computed from PoleA2, not from the chart buffer itself.
    P.PoleA2 = P.PoleGraf;
    // The total is read back from the table's text, so it is 0 without a window or when the cell
    // holds no number.
    P.SumaCetn = f ? CellNumber(f->StringGrid1->Cells(1, 4)) : 0;
    const QString text = Charakteristiky(P.NadpisGraf1, P.PoleA2, n, P.PoleParaGraf[2], P.PoleParaGraf[3]);
    DefMessageDlg(TextCis(310), text, 2, Dialogs::mbOK, 1);
    if (Form20)
        Form20->SetWindowState(wsNormal);
}

void ChB_TypHistClick() { TabVysDisPur(); }

namespace {
// Puts the state of the tick on the series of the current chart: SerieA, Serie4 and Serie5 with
// their angle from mark 12 on, otherwise Serie1, whose angle is left to MarkStyl. It does not
// redraw, so Form2Close can use it too.
void ShowDataLabels(TForm2* f)
{
    const MainHistogramSeries& m = MainSeries();
    const bool ticked = f->CheckBox1->Checked();
    if (RunGlobals().GrafMark >= 12) {
        for (IHistogramSeries* s : {m.SerieA, m.Serie4, m.Serie5}) {
            histwin::SetMarksVisible(s, ticked);
            histwin::SetMarksAngle(s, f->SpinEdAngle->Value());
        }
    } else {
        histwin::SetMarksVisible(m.Serie1, ticked);
    }
}
}  // namespace

void CheckBox1Click()
{
    TForm2* f = Form2;
    if (!f)
        return;
    HistWindow().WinState = f->WindowState();
    const MainHistogramSeries& m = MainSeries();
    ShowDataLabels(f);
    // With a value in either look-up box only the labels of Serie1 are restyled; a redraw would
    // run the chart command, which clears the series. With both boxes empty the chart is made
    // again.
    if (!f->EditXY->Text().isEmpty() || !f->EditP->Text().isEmpty())
        MarkStyl(m.Serie1);
    else
        VykresliGraf();
}

void CBMarksChange()
{
    TForm2* f = Form2;
    if (!f)
        return;
    HistWindow().WinState = f->WindowState();
    // Without the tick no labels are shown, so the new choice waits for the next drawing.
    if (f->CheckBox1->Checked())
        VykresliGraf();
}

// A changed angle takes the labels off; the new angle is read when they are ticked again.
void SpinEdAngleChange()
{
    if (Form2)
        Form2->CheckBox1->SetChecked(false);
}

void SpinEdAngleExit()
{
    if (!Form2)
        return;
    const MainHistogramSeries& m = MainSeries();
    // These are the three series ShowDataLabels handles from mark 12 on; Serie1 is not changed
    // here.
    for (IHistogramSeries* s : {m.SerieA, m.Serie4, m.Serie5})
        histwin::SetMarksAngle(s, Form2->SpinEdAngle->Value());
}

void CBValIndChange()
{
    TForm2* f = Form2;
    if (!f)
        return;
    // The main window's own switch: it also moves the choice of the other chart windows.
    if (f->CBValInd->ItemIndex() == 1)
        NonIndexClick();
    else
        index1Click();
    // The bars are cleared and the active look-up, kind 1 by value or kind 2 by probability, is
    // made again before the chart is drawn with the new labels.
    Serie_1_2_3_D_Clear();
    if (LookUpKind() == 1 && !f->EditXY->Text().isEmpty())
        EditXYExit();
    else if (LookUpKind() == 2 && !f->EditP->Text().isEmpty())
        EditPExit();
    // A copy is needed because GrafHistogramu takes the titles by reference and stores its own
    // redraw memory in the same state. Calling it directly draws the present buffer again without
    // re-running the chart command.
    const HistogramWindowState s = HistWindow();
    GrafHistogramu(s.ZPosud, s.ZNadpis1, s.ZNadpis2, s.ZBarva, s.ZBarva1);
}

// Returns the window to its normal layout, stores it and decides whether the main window can be
// used again. The order matters: a size written before the panel and the compact layout are gone
// would be loaded by the next Form2Create.
void Form2Close()
{
    TForm2* f = Form2;
    if (!f)
        return;
    ProjectData& P = Project();
    HistogramWindowState& s = HistWindow();
    UlozJournal(u"Graf Histogramu : Ukončení okna"_s);
    SetLookUpKind(0);
    // The bar goes with the window, and any row it took with it.
    PlaceCommandBar(f, false);
    f->Chart1->SetTop(35);
    // With the panel open this call closes it and takes its height off.
    if (f->Panel3->Visible())
        PosudekClick();
    if (s.BylaZonOpt) {
        s.BylaZonOpt = false;
        // The normal limits come back before SizeWindow, which would otherwise hold the window to
        // those of the compact layout. Panel sizes of 0 were not stored and are passed over.
        s.MinHeight = TForm2::MinHeight;
        s.MaxHeight = 0;
        SizeWindow(f, s.Form2Sirka, s.Form2Vyska);
        if (s.Form2Panel1Height > 0)
            f->Panel1->SetHeight(s.Form2Panel1Height);
        if (s.Form2Panel2Top > 0)
            f->Panel2->SetTop(s.Form2Panel2Top);
        if (s.Form2Chart1Height > 0)
            f->Chart1->SetHeight(s.Form2Chart1Height);
        f->Panel1->SetTop(30);
        f->Chart1->SetTop(32);
        parts::SetVisible(f->Panel1, true);
        parts::SetVisible(f->Panel2, true);
        parts::SetVisible(f->SpeedPanel, true);
    }
    // Unticked without the redraw: charting again now would bring back the compact layout
    // whose size would then be stored as the window's.
    UntickDataLabelsBox();
    // The quiet untick did not run CheckBox1Click, so the labels are taken off the series here.
    ShowDataLabels(f);
    f->ChB_TypHist->SetEnabled(true);
    f->Panel2->SetEnabled(true);
    f->Graf3D->SetEnabled(false);
    HelpContexts::Set(f, 107);
    if (TIniFile* ini = Config()) {
        WriteFormPosition(*ini, 2, f);
        ini->WriteInteger(ConfigSection::Setting, u"Histogram-Form2.CBMarks.ItemIndex"_s, f->CBMarks->ItemIndex());
        ini->WriteInteger(ConfigSection::Setting, u"Histogram-Form2.SpinEdAngle.Value"_s, f->SpinEdAngle->Value());
    }
    parts::SetVisible(f->Panel3, false);
    if (Form19 && Form19->Visible())
        Form19->SetEnabled(true);
    if (Form18 && Form18->Visible())
        Form18->Close();
    if (Form17 && Form17->Visible())
        Form17->Close();
    // While the optimisation is visible the main window stays disabled, and the series of the
    // zones are emptied.
    if (histwin::OptimisationVisible()) {
        const MainHistogramSeries& m = MainSeries();
        for (IHistogramSeries* z : {m.SerieA, m.Serie5, m.Serie4})
            if (z)
                z->Clear();
        histwin::EnableMain(false);
        return;
    }
    // If one of these is in use, the main window's enabled state is left as it is.
    if (histwin::CombinationShown() || histwin::SummationShown() || histwin::GroupVariableRadio()
        || histwin::GroupTableVisible() || histwin::ClassCountVisible())
        return;
    if (!histwin::NoticeVisible())
        histwin::EnableMain(true);
    (void)P;
}

// Draws the chart again by its own command. Form2 is tested afterwards because that command can
// create the window.
void VykresliGraf()
{
    RunRedrawCommand();
    if (Form2)
        HistWindow().WinState = Form2->WindowState();
}

// Gives the background of a class table cell, or clNone to leave it alone. It relies on the rows
// TabVysDisPur wrote: the last row is the sum and is coloured in columns 1 to 3 only.
TColor ClassTableBrush(int col, int row)
{
    TForm2* f = Form2;
    if (!f || histwin::HighlightOff())
        return clNone;
    const ProjectData& P = Project();
    const TStringGrid* g = f->StringGrid2;
    const int rows = g->RowCount();
    if (row == rows - 1)
        return col >= 1 && col <= 3 ? TColor(0xB3CBFF) : clNone;  // RGB FF CB B3
    const bool pure = f->ChB_TypHist->Checked();
    int classIndex = 0;
    if (pure) {
        if (row <= 0 || row >= rows - 1)
            return clNone;
        classIndex = row;
    } else {
        // Classes are on even rows from 2, so row 6 is class 3; the header and the edge rows get
        // no colour.
        if (row % 2 != 0 || row <= 1 || row >= rows - 1)
            return clNone;
        classIndex = row / 2;
    }
    const TColor plain = P.Vypis_V ? TColor(0xFFE1E1) : TColor(0xB0FFFF);  // E1 E1 FF / FF FF B0
    const int barRad = HistWindow().BarRad;
    if (barRad == 0) {
        if (!histwin::OptimisationVisible())
            return plain;
        const int opt = std::clamp(P.AktRowOpt, 1, 11);
        // A class number above MaxTridy counts as zone 0, so PoleInd is not read beyond it.
        const int zone = classIndex <= MaxTridy ? P.PoleInd[opt][classIndex] : 0;
        if (zone == 1)
            return TColor(0xB3CBFF);
        if (zone == 2)
            return TColor(0xB0FFFF);
        return TColor(0xFFE1E1);
    }
    // The class's lower edge (or its point) and the distribution below it.
    double xi = 0, Fi = 0;
    // In the pure layout the row above is the previous class, so the class width is taken off the
    // centre: centre 10 and width 2 give 8. Otherwise the row above is the lower edge, here 9, and
    // both numbers are read from it.
    if (pure) {
        xi = CellNumber(g->Cells(1, row)) - P.PoleParaGraf[5];
        Fi = CellNumber(g->Cells(4, row - 1));
    } else {
        xi = CellNumber(g->Cells(1, row - 1));
        Fi = CellNumber(g->Cells(4, row - 1));
    }
    // The comparison is strict: with a lower edge of 9 a look-up of 9.5 colours the class and a
    // look-up of 9 does not. The probability look-up below works in the same way.
    if (barRad == 1 && !f->EditXY->Text().isEmpty() && xi < CellNumber(f->EditXY->Text()))
        return TColor(0xB0D8FF);  // RGB FF D8 B0
    if (barRad == 2 && !f->EditP->Text().isEmpty() && Fi < CellNumber(f->EditP->Text()))
        return TColor(0xFFCCCC);  // RGB CC CC FF
    return plain;
}
