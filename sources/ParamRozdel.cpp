/*
 * Runs the window in which a histogram is generated from a parametric distribution, drawn, and
 * stored into a model row. WireForm26 connects the controls; an edited entry raises BylaZmenaPD,
 * and leaving the entry then leads to VypocetParaRozClick, which checks the class count, has
 * RunParametricGeneration build the classes and lets VykresliPara26 show them. The classes, range
 * and step live in the project and not in the window, so drawing, storing and the characteristics
 * work on the last generation. RunParametricGeneration also serves the raw-data fitting while the
 * window is hidden, and then takes its inputs from Form28 and the project.
 */
#include "sources/ParamRozdel.h"
#include "core/HistogramLabels.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/HistogramStats.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/ChartCommander.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm8.h"
#include "engine/RunSeams.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/ParamTypes.h"
#include "sources/SourceCharts.h"
#include "sources/SourceCommon.h"
#include "sources/VypParaRoz.h"

#include <cmath>
#include <iterator>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// WireForm26 creates the series and UnwireForm26 drops it; in between it can still be null, so the
// drawing code tests it each time.
struct Form26State {
    std::unique_ptr<IHistogramSeries> series;
    QString baseCaption;  // the parameter box caption before drawing frames it with blanks
};

Form26State& S() { return WindowState<Form26State>(); }

// Slots run from 1 to 4 and are not checked here. The array is built on each call, so it follows
// the current Form26.
TEdit* ParamEdit(int slot)
{
    TForm26* F = Form26;
    TEdit* e[4] = {F->EdPara1, F->EdPara2, F->EdPara3, F->EdPara4};
    return e[slot - 1];
}

TLabel* ParamLabelCtl(int slot)
{
    TForm26* F = Form26;
    TLabel* l[4] = {F->LabPara1, F->LabPara2, F->LabPara3, F->LabPara4};
    return l[slot - 1];
}

int TypeIndex() { return Form26->CBTypRozdeleni->ItemIndex(); }

// The list's own item is preferred; an index outside the list, such as -1 with nothing selected,
// is passed on to ListText.
QString TypeListText(int type)
{
    const TStrings* items = Form26->CBTypRozdeleni->Items();
    if (type >= 0 && type < items->Count())
        return items->Strings(type);
    return paramdist::ListText(type);
}

void ShowError(const QString& text, int title = 3)
{
    DefMessageDlg(TextCis(title), text, Dialogs::mtError, Dialogs::mbOK, 1);
}

// Shows the entries the type uses (before a generation).
void LayoutFor(int type)
{
    TForm26* F = Form26;
    const bool eps = !paramdist::SpanByParams(type);
    F->EdEps->SetVisible(eps);
    F->Label6->SetVisible(eps);
    // Slot 1 is left out because this layout never changes its visibility. ApplyResult sets the
    // Eps entry once more after the generation, when the parameter values are known.
    for (int slot = 2; slot <= 4; ++slot) {
        const bool v = paramdist::SlotVisible(type, slot);
        ParamEdit(slot)->SetVisible(v);
        ParamLabelCtl(slot)->SetVisible(v);
    }
}

void ApplyResult(const paramdist::GenerationResult& r, int type)
{
    TForm26* F = Form26;
    for (int slot = 1; slot <= 4; ++slot) {
        // These edits have EntryChanged as their OnChange, which hides the chart and marks the
        // entries as changed. Leaving an identical text alone keeps that from happening for
        // nothing.
        if (ParamEdit(slot)->Text() != r.texts[slot - 1])
            ParamEdit(slot)->SetText(r.texts[slot - 1]);
        ParamLabelCtl(slot)->SetCaption(r.labels[slot - 1]);
    }
    // The plain caption is kept aside because VykresliPara26 puts blanks around it on each
    // drawing; taking it from the box again would make the blanks pile up.
    S().baseCaption = r.caption;
    F->GBParametry->SetCaption(r.caption);
    // Slot 0 means that nothing was refused over a parameter. The edit is enabled first, since a
    // disabled control cannot take the focus and Nastav_Enabled_Form26 may have disabled it.
    if (r.focusSlot >= 1 && r.focusSlot <= 4 && F->Visible()) {
        ParamEdit(r.focusSlot)->SetEnabled(true);
        ParamEdit(r.focusSlot)->SetFocus();
    }
    // The Weibull and the beta at zero show Eps only where their search uses it.
    const auto p1 = paramdist::ReadParam(r.texts[0]).value_or(0);
    const auto p2 = paramdist::ReadParam(r.texts[1]).value_or(0);
    const bool eps = paramdist::EpsVisible(type, p1, p2);
    F->EdEps->SetVisible(eps);
    F->Label6->SetVisible(eps);
}

void JournalDetails(bool withBlankLine)
{
    TForm26* F = Form26;
    const int type = TypeIndex();
    // The line reads like "F ( x | 10 , 2 )": the first parameter stands without a test, the
    // others only if their edits are visible.
    QString line = u"\t"_s + TypeListText(type) + u"\tF ( x | "_s + F->EdPara1->Text();
    for (int slot = 2; slot <= 4; ++slot)
        if (ParamEdit(slot)->Visible())
            line += u" , "_s + ParamEdit(slot)->Text();
    line += u" )"_s;
    srcwin::JournalRaw(line);
    if (withBlankLine)
        srcwin::JournalRaw(u" "_s);
    srcwin::JournalRaw(u"\t"_s + F->Label4->Caption() + u"\t  "_s + F->EdPocetIntervalu->Text());
    srcwin::JournalRaw(u"\t"_s + F->Label6->Caption() + u" "_s + F->EdEps->Text());
    srcwin::JournalRaw(u"\tMin\t\t "_s + F->EdMin->Text());
    srcwin::JournalRaw(u"\tMax\t\t "_s + F->EdMax->Text());
    srcwin::JournalRaw(u"\tMedian\t\t "_s + F->StringGrid1->Cells(1, 2));
    srcwin::JournalRaw(u"\tMode\t\t "_s + F->StringGrid1->Cells(1, 3));
}

// The entries changed: the shown histogram no longer matches them.
void EntryChanged()
{
    Form26->Chart1L->Hide();
    // The exit handlers test this flag to decide whether leaving an entry needs a new computation.
    // A successful VypocetParaRozClick or RangeExit lowers it again.
    Project().BylaZmenaPD = true;
}

void ClearRangeAndCharacteristics()
{
    TForm26* F = Form26;
    // The chart is hidden along with the disabled entries, since it belongs to the previous type.
    // Of the characteristics only Xmin and Xmax are blanked; median and mode stay until the next
    // drawing.
    Nastav_Enabled_Form26(false);
    F->EdMin->SetText(QString());
    F->EdMax->SetText(QString());
    F->StringGrid1->SetCells(1, 0, QString());
    F->StringGrid1->SetCells(1, 1, QString());
}

// Enter walks the entries in this order, skipping those that cannot take the focus.
void FocusNextEntry(TWinControl* from)
{
    TForm26* F = Form26;
    srcwin::FocusNextIn({F->CBTypRozdeleni, F->EdPocetIntervalu, F->EdEps, F->EdPara1, F->EdPara2,
                         F->EdPara3, F->EdPara4, F->EdMin, F->EdMax},
                        from);
}

// Enter moves on and is not typed; a refused key is dropped with a beep.
bool FinishKey(TObject* sender, QChar& key, bool accepted)
{
    // Enter is handled before `accepted` is looked at, so a field that allows digits alone still
    // moves on without a beep. The sender must be a windowed control, because the cast is
    // unchecked.
    if (key == u'\r') {
        key = QChar();
        FocusNextEntry(static_cast<TWinControl*>(sender));
        return true;
    }
    if (!accepted) {
        key = QChar();
        RunProgressWindows().Beep();
    }
    return accepted;
}

// Works on single characters and does not judge the number as a whole. With all three options on,
// typing "1,5e-3" leaves "1.5E-3"; without them the 'e' and the '-' become null, which the caller
// takes as refused.
void FilterKey(QChar& key, bool allowSign, bool allowExponent, bool convertE)
{
    const QChar k = key;
    if (k == u'\b' || k == u'\r')
        return;
    if (k.isDigit() || k == u'.')
        return;
    if (k == u',') {
        key = u'.';
        return;
    }
    if (allowSign && k == u'-')
        return;
    if (allowExponent && (k == u'E' || k == u'e')) {
        if (convertE)
            key = u'E';
        return;
    }
    key = QChar();  // dropped
}

void WriteParametricConfigKeys()
{
    TIniFile* ini = Config();
    TForm26* F = Form26;
    // Without a configuration nothing is saved, and the shared background colour is not updated
    // either.
    if (!ini)
        return;
    ini->WriteInteger(ConfigSection::Position, u"ParamRozdel-Form26.left"_s, F->Left());
    ini->WriteInteger(ConfigSection::Position, u"ParamRozdel-Form26.top"_s, F->Top());
    ini->WriteInteger(ConfigSection::Position, u"ParamRozdel-Form26.width"_s, F->Width());
    ini->WriteInteger(ConfigSection::Position, u"ParamRozdel-Form26.height"_s, F->Height());
    // The key names, down to the blank before "Eps", must match those in ReadParametricConfigKeys,
    // or the saved value is not found and the default returns.
    ini->WriteString(ConfigSection::Position, u"ParamRozdel-Form26. Eps"_s, F->EdEps->Text());
    ini->WriteString(ConfigSection::Position, u"ParamRozdel-Form26. PocetIntervalu"_s, F->EdPocetIntervalu->Text());
    ini->WriteInteger(ConfigSection::Setting, u"ParamRozdel-Form26.CBMarks.ItemIndex - FORM26"_s,
                      F->CBMarks->ItemIndex());
    ini->WriteInteger(ConfigSection::Setting, u"ParamRozdel-Form26.SpinEdAngle.Value - FORM26"_s,
                      F->SpinEdAngle->Value());
    // The chart's background as the user left it (colour dialog or chart editor); the
    // shut-down writes the same key again from the shared copy.
    WriteColor(*ini, ConfigSection::Setting, u"Color- Histogram PR  (pozadi)"_s, F->Chart1L->Color());
    ConfigWindowColours().HistogramPrPozadi = F->Chart1L->Color();
}

void ReadParametricConfigKeys()
{
    TForm26* F = Form26;
    TIniFile* ini = Config();
    // The fallback without a configuration equals the default for a missing key, so both cases
    // open the window in the same way.
    const int left = ini ? ini->ReadInteger(ConfigSection::Position, u"ParamRozdel-Form26.left"_s, 0) : 0;
    const int top = ini ? ini->ReadInteger(ConfigSection::Position, u"ParamRozdel-Form26.top"_s, 0) : 0;
    const int width = ini ? ini->ReadInteger(ConfigSection::Position, u"ParamRozdel-Form26.width"_s, 886) : 886;
    const int height = ini ? ini->ReadInteger(ConfigSection::Position, u"ParamRozdel-Form26.height"_s, 600) : 600;
    F->SetBounds(left, top, width, height);
    F->EdEps->SetText(ini ? ini->ReadString(ConfigSection::Position, u"ParamRozdel-Form26. Eps"_s, u"1E-7"_s)
                          : u"1E-7"_s);
    F->EdPocetIntervalu->SetText(
        ini ? ini->ReadString(ConfigSection::Position, u"ParamRozdel-Form26. PocetIntervalu"_s, u"128"_s)
            : u"128"_s);
    F->CBMarks->SetItemIndex(
        ini ? ini->ReadInteger(ConfigSection::Setting, u"ParamRozdel-Form26.CBMarks.ItemIndex - FORM26"_s, 2) : 2);
    F->SpinEdAngle->SetMaxValue(360);
    F->SpinEdAngle->SetIncrement(15);
    F->SpinEdAngle->SetValue(
        ini ? ini->ReadInteger(ConfigSection::Setting, u"ParamRozdel-Form26.SpinEdAngle.Value - FORM26"_s, 90) : 90);
    const TColor background =
        ini ? ReadColor(*ini, ConfigSection::Setting, u"Color- Histogram PR  (pozadi)"_s, TColor(0xFFFFFF))
            : TColor(0xFFFFFF);
    // The marks' choices wear the chart's colour, as the colour dialog gives it them.
    F->Chart1L->SetColor(background);
    F->CBMarks->SetColor(background);
    F->SpinEdAngle->SetColor(background);
    ConfigWindowColours().HistogramPrPozadi = background;
}

void FormClose26()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    UlozJournal(u"Param.rozdělení : Ukončení okna"_s);
    WriteParametricConfigKeys();
    // EdEpsExit26 falls back on this text when a later entry is refused.
    P.EpsPruPZ = F->EdEps->Text();
    F->CheckBox1->SetChecked(false);
    // If Form8 is showing, it gets control back; otherwise the main window is enabled again.
    if (Form8 && Form8->Visible()) {
        Form8->SetEnabled(true);
    } else {
        srcwin::TestNaClose();
        srcwin::EnableMain();
    }
}

}  // namespace

// The window state keeps ownership, so callers must not delete the series, and must expect null
// before wiring and after UnwireForm26.
IHistogramSeries* Form26Series() { return S().series.get(); }

namespace {
// Outcome of the latest RunParametricGeneration, which overwrites both values on each run. The
// accessors below return references, so a caller can also reset them.
struct LastGeneration {
    bool mathError = false;
    bool clearedData = false;
};
}  // namespace

bool& LastGenerationMathError() { return WindowState<LastGeneration>().mathError; }

bool& LastGenerationClearedData() { return WindowState<LastGeneration>().clearedData; }

void Nastav_Enabled_Form26(bool value)
{
    TForm26* F = Form26;
    if (!F)
        return;
    F->Vlozit->SetEnabled(value);
    // The class count and Eps entries are not switched here.
    for (int slot = 1; slot <= 4; ++slot)
        ParamEdit(slot)->SetEnabled(value);
    F->EdMin->SetEnabled(value);
    F->EdMax->SetEnabled(value);
    F->Chart1L->SetVisible(value);
}

// Remembers the entries of the last accepted computation. RangeExit puts SMinX or SMaxX back after
// a bad limit, and VypocetParaRozClick puts sN back after a bad class count, so this must run only
// once the entries have proved usable.
void NastavStareHod()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    P.SMinX = F->EdMin->Text();
    P.SMaxX = F->EdMax->Text();
    P.sN = F->EdPocetIntervalu->Text();
    P.sP1 = F->EdPara1->Text();
    P.sP2 = F->EdPara2->Text();
    P.sP3 = F->EdPara3->Text();
    P.sP4 = F->EdPara4->Text();
}

// Gathers a request from the window or the raw-data fitting, lets Generate work on it and brings
// the window up to date. The answer is the project's VarExit and not a field of the result; a
// caller that handles a false has to raise the flag again, as VypocetParaRozClick does.
bool RunParametricGeneration()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    paramdist::GenerationRequest q;
    q.windowMode = F->Visible();
    q.nx2 = P.nx2;
    for (int slot = 1; slot <= 4; ++slot)
        q.texts[slot - 1] = ParamEdit(slot)->Text();
    q.newType = P.BolTypPara;
    // Hidden and not fitting (a project being rebuilt): the window's own entries count.
    const bool fitting = !q.windowMode && P.BolPrvData;
    if (!fitting) {
        // A run from the visible window is never a fit on the raw data's own limits, so a flag
        // left from an earlier fitting is cleared.
        if (q.windowMode)
            P.BolTesnost = false;
        q.eps = ReadPlainNumber(F->EdEps->Text()).value_or(P.EpsPara);
        q.type = TypeIndex();
        q.typeText = TypeListText(q.type);
    } else {
        // While fitting, Eps comes from the raw-data window and the type from the project, because
        // the hidden window's entries do not describe the type under trial.
        q.eps = Form28 ? ReadPlainNumber(Form28->EdEps->Text()).value_or(P.EpsPara) : P.EpsPara;
        q.type = P.TypStr14;
        q.typeText = paramdist::FitName(q.type);
    }
    q.fitting = fitting;
    q.closeness = q.fitting && P.BolTesnost;
    // Without Form28 the request keeps its default statistics: empty texts and zero limits.
    if (q.fitting && Form28) {
        q.rawWindowShown = Form28->Visible();
        q.meanText = Form28->StringGrid3->Cells(1, 1);
        q.sigmaText = Form28->StringGrid3->Cells(1, 2);
        q.skewText = Form28->StringGrid3->Cells(1, 3);
        q.minPD = P.MinPD;
        q.maxPD = P.MaxPD;
        q.medPD = ReadPlainNumber(P.MedPD).value_or(0);
        q.modePD = ReadPlainNumber(P.ModePD).value_or(0);
        q.kWeib = P.KWeib;
        // An unreadable Min or Max entry is replaced by the current histogram range, so the
        // request still holds a number.
        q.rawMin = ReadPlainNumber(Form28->EdMin->Text()).value_or(P.MinX2);
        q.rawMax = ReadPlainNumber(Form28->EdMax->Text()).value_or(P.MaxX2);
    }
    LayoutFor(q.type);
    const paramdist::GenerationResult r = paramdist::Generate(q);
    // The request for default parameter texts holds for one generation. Left up, it would ask for
    // the defaults again and override what the user types next.
    P.BolTypPara = false;
    ApplyResult(r, q.type);
    if (r.chartTitle)
        P.NadpisGraf5 = *r.chartTitle;
    LastGenerationClearedData() = r.dataCleared;
    LastGenerationMathError() = r.mathError;
    return P.VarExit;
}

// Computes and shows the chosen type. The order matters: the type and class count are checked
// before the project is changed, the generation fills the range and classes, the drawing reads
// them, and only then are the entries remembered and the change flag lowered.
void VypocetParaRozClick()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    P.EpsPara = ReadPlainNumber(F->EdEps->Text()).value_or(P.EpsPara);
    const int type = TypeIndex();
    if (type < 0 || type > paramdist::LastType) {
        DefMessageDlg(TextCis(2), TextCis(103), Dialogs::mtInformation, Dialogs::mbOK, 1);
        return;
    }
    // A change of type has disabled the parameter edits through ClearRangeAndCharacteristics; they
    // must be usable again, also when the generation refuses a value and wants the focus there.
    for (int slot = 1; slot <= 4; ++slot)
        ParamEdit(slot)->SetEnabled(true);
    const auto n = ReadPlainInteger(F->EdPocetIntervalu->Text());
    // Fewer than 3 classes or more than MaxTridy are refused, as is a text that is no integer. The
    // last accepted count returns to the edit and the project keeps its old nx2.
    if (!n || *n < 3 || *n > MaxTridy) {
        if (F->Visible())
            F->EdPocetIntervalu->SetFocus();
        ShowError(TextCis(319) + u"1024"_s + u" !"_s);
        F->EdPocetIntervalu->SetText(P.sN);
        return;
    }
    P.nx2 = int(*n);
    // A provisional step from the range still in the project; VykresliPara26 works it out again
    // from the range the generation leaves.
    P.dx2 = (P.MaxX2 - P.MinX2) / P.nx2;
    P.RozsahX2 = P.MaxX2 - P.MinX2;
    P.TypHist = true;
    RunParametricGeneration();
    if (!P.VarExit) {
        // The refusal ends here: the flag goes back to true so that it does not count against a
        // later step. The chart is not redrawn and the change flag is left as it was.
        P.VarExit = true;
        return;
    }
    // For this one type MaxPara and MinPara are not recomputed here. For the others MinPara is the
    // largest class times Eps: 0.02 with Eps 1E-7 gives 2E-9. Classes are numbered from 1.
    if (type != paramdist::tGumbelII) {
        P.MaxPara = 0;
        for (int i = 1; i <= P.nx2; ++i)
            P.MaxPara = std::max(P.MaxPara, P.PoleA2[i]);
        P.MinPara = P.MaxPara * P.EpsPara;
    }
    F->Chart1L->Show();
    // Both edits have EntryChanged as their OnChange, which hides the chart and raises the change
    // flag. VykresliPara26 shows the chart again, and the flag is lowered near the end, after the
    // last text has been set.
    F->EdMin->SetText(StrNaCarku(P.MinX2));
    F->EdMax->SetText(StrNaCarku(P.MaxX2));
    VykresliPara26();
    // The captions are replaced after the drawing, so the title just made has the short names.
    // ApplyResult restores the short ones at the next generation, which is why this is repeated
    // each time.
    if (F->LabPara1->Caption() == u"Mi"_s || F->LabPara1->Caption() == u"Xo"_s)
        F->LabPara1->SetCaption(TextCis(320));
    if (F->LabPara2->Caption() == u"Sigma"_s)
        F->LabPara2->SetCaption(TextCis(321));
    NastavStareHod();
    P.BylaZmenaPD = false;
    if (JournalOn()) {
        UlozJournal(u"Param.rozdělení : RUN"_s);
        Oddelovac();
        JournalDetails(true);
        Oddelovac();
    }
}

// Shows the project's classes over its current range without generating anything, so RangeExit can
// call it after moving one limit. It also writes back to the project: the step, the histogram kind
// and the chart title.
void VykresliPara26()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    ShowChartCommander(F->DuzCommander1, srcwin::ChartCommanderOn() && F->FillsScreenWidth());
    F->GBParametry->SetCaption(u"  "_s + S().baseCaption + u"  "_s);
    const int type = TypeIndex();
    QString line2 = TextCis(116) + u" : "_s + TypeListText(type);
    if (F->EdPara1->Visible()) {
        line2 += u"  F ( x |  "_s + F->LabPara1->Caption() + u"="_s + F->EdPara1->Text();
        for (int slot = 2; slot <= 4; ++slot)
            if (ParamEdit(slot)->Visible())
                line2 += u" , "_s + ParamLabelCtl(slot)->Caption() + u"="_s +
                         ParamEdit(slot)->Text();
        line2 += u" )"_s;
    }
    P.NadpisGraf2 = line2;
    F->Chart1L->SetFontColor(P.ColorNadpis);
    F->Chart1L->Title = QStringList{srcwin::NowText(), line2};
    F->Vlozit->SetEnabled(true);
    IHistogramSeries* series = S().series.get();
    if (series)
        series->Clear();
    // Without a series the bars and marks are skipped, while the table and the characteristics are
    // still filled.
    if (series)
        SourceCharts().SetMarks(series, {F->CBMarks->ItemIndex(), F->SpinEdAngle->Value(), F->CheckBox1->Checked(),
                                         u"#.##### E-"_s});
    F->Chart1L->BottomAxis.LabelsSeparation = 30;
    F->Chart1L->BottomAxis.Title.Caption =
        srcwin::IndexMode() ? u"Index   f(z)"_s : TextCis(415);
    SourceCharts().SetLegendTitle(F->Chart1L, u"p    pf(z)"_s);

    const int n = int(ReadPlainInteger(F->EdPocetIntervalu->Text()).value_or(P.nx2));
    const bool points = F->ChB_TypHist->Checked();
    double xmin, xmax;
    // As classes, each value stands at the middle of its interval: range 0 to 10 with 5 classes
    // gives step 2 and x from 1 to 9. As points, the values reach both limits: step 2.5 and x from
    // 0 to 10.
    if (!points) {
        P.TypHist = true;
        P.dx2 = (P.MaxX2 - P.MinX2) / n;
        xmin = P.MinX2 + P.dx2 / 2;
        xmax = P.MaxX2 - P.dx2 / 2;
    } else {
        P.TypHist = false;
        // One point has no distance to a neighbour; the test avoids dividing by zero.
        P.dx2 = n > 1 ? (P.MaxX2 - P.MinX2) / (n - 1) : 0;
        xmin = P.MinX2;
        xmax = P.MaxX2;
    }
    F->StringGrid1->SetCells(1, 0, StrNaCarku(xmin));
    F->StringGrid1->SetCells(1, 1, StrNaCarku(xmax));
    VypisVysledky(F->StringGrid2, P.PoleA2, xmin, P.dx2, P.nx2);
    if (series) {
        double x = xmin;
        for (int i = 1; i <= P.nx2; ++i, x += P.dx2)
            series->AddY(P.PoleA2[i],
                         srcwin::IndexMode() ? QString::number(i - 1) : StrBottomGraf(x),
                         P.ColorPR);
    }
    F->Chart1L->Show();
    F->BChar->SetEnabled(true);
    F->EdMin->SetEnabled(true);
    F->EdMax->SetEnabled(true);
    F->EdPocetIntervalu->SetEnabled(true);
    // Median and mode over the class values.
    F->StringGrid1->SetCells(1, 2, VypMedian(true, std::span<const double>(P.PoleA2.data(), MaxTridy), xmin, xmax, P.nx2));
    F->StringGrid1->SetCells(1, 3, VypMode(std::span<const double>(P.PoleA2.data(), MaxTridy), xmin, xmax, P.nx2));
}

// Draws from the project alone: the class count is nx2 and not the window's entry. Unlike
// VykresliPara26 it leaves the project's step and NadpisGraf2 as they are, lists bare parameter
// values in the title and hides the compute button at the end.
void Vykresli26()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    const int type = TypeIndex();
    QString line2 = TextCis(116) + u" : "_s + TypeListText(type) + u"  F ( x"_s;
    for (int slot = 1; slot <= 4; ++slot)
        if (ParamEdit(slot)->Visible())
            line2 += (slot == 1 ? u" | "_s : u" , "_s) + ParamEdit(slot)->Text();
    line2 += u" )"_s;
    F->Chart1L->SetFontColor(P.ColorNadpis);
    F->Chart1L->Title = QStringList{srcwin::NowText(), line2};
    IHistogramSeries* series = S().series.get();
    if (series) {
        series->Clear();
        SourceCharts().SetMarks(series, {F->CBMarks->ItemIndex(), F->SpinEdAngle->Value(), F->CheckBox1->Checked(),
                                         u"#.### E-"_s});
    }
    F->Chart1L->BottomAxis.LabelsSeparation = 30;
    F->Chart1L->BottomAxis.Title.Caption = srcwin::IndexMode() ? u"Index   x"_s : TextCis(415);
    // The limits keep the division by n and the class indexes valid even if the project holds no
    // usable count.
    const int n = std::clamp(P.nx2, 1, MaxTridy);
    const bool points = F->ChB_TypHist->Checked();
    const double dx = points ? (n > 1 ? (P.MaxX2 - P.MinX2) / (n - 1) : 0) : (P.MaxX2 - P.MinX2) / n;
    const double first = points ? P.MinX2 : P.MinX2 + dx / 2;
    const double last = points ? P.MaxX2 : P.MaxX2 - dx / 2;
    const std::span<const double> classes(P.PoleA2.data(), MaxTridy);
    F->StringGrid1->SetCells(1, 0, StrNaCarku(first));
    F->StringGrid1->SetCells(1, 1, StrNaCarku(last));
    F->StringGrid1->SetCells(1, 2, VypMedian(true, classes, first, last, n));
    F->StringGrid1->SetCells(1, 3, VypMode(classes, first, last, n));
    P.TypHist = !points;
    VypisVysledky(F->StringGrid2, P.PoleA2, first, dx, n);
    if (series) {
        double x = first;
        for (int i = 1; i <= n; ++i, x += dx)
            series->AddY(P.PoleA2[i], srcwin::IndexMode() ? QString::number(i - 1) : StrBottomGraf(x), P.ColorPR);
    }
    F->Vlozit->SetEnabled(true);
    F->EdMin->SetEnabled(true);
    F->EdMax->SetEnabled(true);
    F->EdPocetIntervalu->SetEnabled(true);
    F->VypocetParaRoz->Hide();
}

void CBTypRozdeleniChange()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    // Must be raised before the computation, so that the new type starts from its default
    // parameters and not from the previous type's texts. If the class count is refused first, the
    // flag stays up until the next generation.
    P.BolTypPara = true;
    ClearRangeAndCharacteristics();
    const int type = TypeIndex();
    // The third edit takes no typing for a type that does not use it.
    F->EdPara3->SetReadOnly(!paramdist::SlotVisible(type, 3));
    VypocetParaRozClick();
}

// Checks the entered Eps, which must lie from 1E-8 to 1, so 1E-9 is refused. Each refusal shows
// its own message and restores the text remembered in EpsPruPZ; the computation then still runs,
// with the restored value.
void EdEpsExit26()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    if (!P.BylaZmenaPD)
        return;
    const QString text = F->EdEps->Text();
    const auto v = ReadPlainNumber(text);
    double eps = 0;
    if (!v) {
        ShowError(TextCis(327) + text);
        F->EdEps->SetText(P.EpsPruPZ);
        eps = ReadPlainNumber(P.EpsPruPZ).value_or(1e-7);
    } else if (!(*v > 0)) {
        // Written as a negation, so that a NaN is refused here along with zero and negative
        // values.
        ShowError(TextCis(328));
        F->EdEps->SetText(P.EpsPruPZ);
        eps = ReadPlainNumber(P.EpsPruPZ).value_or(1e-7);
    } else if (*v < 1e-8 || *v > 1) {
        ShowError(TextCis(329));
        F->EdEps->SetText(P.EpsPruPZ);
        eps = ReadPlainNumber(P.EpsPruPZ).value_or(1e-7);
    } else {
        eps = *v;
    }
    P.EpsPara = eps;
    P.EpsParaST = eps;
    VypocetParaRozClick();
}

namespace {

// Moves one limit of the range. The type is not generated again: the class values stay and only
// their x positions change, so limits 0 and 10 with 5 classes moved to 0 and 20 widen the step
// from 2 to 4.
void RangeExit(bool isMin)
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    if (!P.BylaZmenaPD)
        return;
    TEdit* edit = isMin ? F->EdMin : F->EdMax;
    const QString remembered = isMin ? P.SMinX : P.SMaxX;
    const QString text = edit->Text();
    const auto v = ReadPlainNumber(text);
    if (!v) {
        ShowError(TextCis(330) + (isMin ? u"MinX "_s : u"MaxX "_s) + text);
        edit->SetText(remembered);
        if (F->Visible())
            edit->SetFocus();
        return;
    }
    // The new limit is compared with the opposite one in the project. Equal limits are refused
    // too, since they would give a step of 0.
    if (isMin ? *v >= P.MaxX2 : *v <= P.MinX2) {
        ShowError(isMin ? u"MinX >= MaxX !"_s : u"MaxX <= MinX !"_s);
        edit->SetText(remembered);
        if (F->Visible())
            edit->SetFocus();
        return;
    }
    (isMin ? P.MinX2 : P.MaxX2) = *v;
    P.dx2 = (P.MaxX2 - P.MinX2) / std::max(P.nx2, 1);
    edit->SetText(StrNaCarku(*v));
    // The same probabilities laid over the new range.
    VykresliPara26();
    F->Chart1L->Show();
    (isMin ? P.SMinX : P.SMaxX) = edit->Text();
    // Lowered after the edit's text was rewritten above, because that can raise it again through
    // OnChange.
    P.BylaZmenaPD = false;
}

// Builds the note stored with the histogram: the type's name, then "label=value" for each visible
// parameter, separated by commas.
QString Summary()
{
    QString s = TypeListText(TypeIndex());
    for (int slot = 1; slot <= 4; ++slot)
        if (ParamEdit(slot)->Visible())
            s += u", "_s + ParamLabelCtl(slot)->Caption() + u"="_s + ParamEdit(slot)->Text();
    return s;
}

}  // namespace

void EdMinExit26() { RangeExit(true); }
void EdMaxExit26() { RangeExit(false); }

// Hands the last generated histogram to StoreIntoRow and closes the window. The two lambdas
// describe the row's numeric parameters and the entries the histogram was made from.
void Ulozit_do_tab_paraClick()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    if (JournalOn()) {
        UlozJournal(u"Param.rozdělení : Uložit histogram mezi parametry modelů"_s);
        Oddelovac();
        JournalDetails(false);
        Oddelovac();
    }
    const int n = P.nx2;
    const bool points = F->ChB_TypHist->Checked();
    const double range = P.MaxX2 - P.MinX2;
    auto params = [&](tPolePP& para, bool allowPoints) {
        para[1] = n;
        para[4] = range;
        para[6] = P.sumaX2;
        // Points are stored as such only where the target allows it; otherwise the same histogram
        // is described by class middles. For range 0 to 10 and 5 classes, that is 0, 10 and step
        // 2.5 against 1, 9 and step 2.
        if (points && allowPoints) {
            para[2] = P.MinX2;
            para[3] = P.MaxX2;
            para[5] = n > 1 ? range / (n - 1) : 0;
        } else {
            const double dx = range / n;
            para[2] = P.MinX2 + dx / 2;
            para[3] = P.MaxX2 - dx / 2;
            para[5] = dx;
        }
    };
    auto definition = [&](tParRoz& d, bool group) {
        d[1] = QString::number(TypeIndex());
        d[2] = F->EdPocetIntervalu->Text();
        d[3] = F->EdEps->Text();
        d[4] = F->GBParametry->Caption();
        d[5] = F->EdMin->Text();
        d[6] = F->EdMax->Text();
        for (int slot = 1; slot <= 4; ++slot) {
            // Texts go to elements 7 to 10 and their labels to 11 to 14, for hidden slots too, so
            // the positions do not depend on the type.
            d[6 + slot] = ParamEdit(slot)->Text();
            d[10 + slot] = ParamLabelCtl(slot)->Caption();
        }
        d[16] = F->StringGrid1->Cells(1, 2);
        d[17] = F->StringGrid1->Cells(1, 3);
        d[21] = FloatToStr(P.dx2);
        // A group's definition does not get the points mark; element 22 is left alone there.
        if (!group)
            d[22] = points ? u"1"_s : u"0"_s;
    };
    // Holds a pointer to the project's classes and lambdas that refer to this function's locals,
    // so it must not be kept beyond this call.
    srcwin::StoredHistogram stored;
    stored.classes = &P.PoleA2;
    stored.count = n;
    stored.points = points;
    stored.typeText = TextCis(116);
    stored.note = Summary();
    stored.fillParams = params;
    stored.fillDefinition = definition;
    if (srcwin::StoreIntoRow(stored) == srcwin::StoreTarget::GroupVariable) {
        P.TypStr14 = TypeIndex();
        F->ChB_TypHist->Show();
    }
    P.NeniChybaDat = true;
    // Closing runs FormClose26 through OnClose, which saves the window's settings and enables the
    // window behind.
    F->Close();
}

void BCharClick26()
{
    ProjectData& P = Project();
    TForm26* F = Form26;
    P.SumaCetn = P.sumaX2;
    const int n = int(ReadPlainInteger(F->EdPocetIntervalu->Text()).value_or(P.nx2));
    // The grid holds the x limits as last drawn, already class middles or end points, so they suit
    // the chosen histogram kind. The project's range stands in if a cell cannot be read.
    const double xmin = ReadPlainNumber(F->StringGrid1->Cells(1, 0)).value_or(P.MinX2);
    const double xmax = ReadPlainNumber(F->StringGrid1->Cells(1, 1)).value_or(P.MaxX2);
    const QString text =
        Charakteristiky(TextCis(311) + TypeListText(TypeIndex()), P.PoleA2, n, xmin, xmax);
    DefMessageDlg(TextCis(310), text, Dialogs::mtInformation, Dialogs::mbOK, 1);
}

void UlozGrafClick26()
{
    TForm26* F = Form26;
    srcwin::ExportChart(F->Chart1L, {F->Schranka, F->Bitmapa, F->Metafile, F->JPGFile});
}

// Prepares the window and connects its handlers. Settings are loaded and the lists filled before
// the entries get their OnChange, so loading does not count as a change by the user.
void WireForm26()
{
    TForm26* F = Form26;
    if (!F)
        return;
    ProjectData& P = Project();
    F->SetFormStyle(fsStayOnTop);
    S().series = NewHistogramSeries(F, u"Series1"_s);
    if (S().series)
        S().series->SetParentChart(F->Chart1L);
    ReadParametricConfigKeys();
    // Must follow the reading of the settings, as it takes the loaded Eps as the first fallback
    // text.
    P.EpsPruPZ = F->EdEps->Text();
    // Labels, edits and grids in the main window's colours: its panel text, its project
    // title line and its tables.
    if (Form1) {
        const TColor labelText = Form1->RadButModel->Font().Color;
        for (TLabel* l : {F->Label1, F->Label2, F->Label4, F->Label6, F->Label11, F->LabPara1, F->LabPara2,
                          F->LabPara3, F->LabPara4})
            if (l)
                l->SetFontColor(labelText);
        for (TEdit* e : {F->EdPocetIntervalu, F->EdEps, F->EdPara1, F->EdPara2, F->EdPara3, F->EdPara4,
                         F->EdMin, F->EdMax}) {
            e->SetColor(Form1->Nazev->Color());
            e->SetFontColor(Form1->Nazev->Font().Color);
        }
        for (TStringGrid* g : {F->StringGrid1, F->StringGrid2})
            g->SetFontColor(Form1->StrGrModel->Font().Color);
    }
    F->CBTypRozdeleni->Items()->SetStringList(paramdist::WindowListItems());
    F->StringGrid1->SetCells(0, 0, u"Xmin"_s);
    F->StringGrid1->SetCells(0, 1, u"Xmax"_s);
    F->StringGrid1->SetCells(0, 2, u"Median"_s);
    F->StringGrid1->SetCells(0, 3, u"Mode"_s);
    F->Schranka->SetChecked(true);
    F->CBValInd->SetItemIndex(srcwin::IndexMode() ? 0 : 1);
    F->CBValInd->OnChange = [](TObject*) {
        srcwin::SetValueMode(Form26->CBValInd->ItemIndex() == 1);
        // The mode affects just labels and axis titles, so a redraw is enough, and only if a chart
        // is showing.
        if (Form26->Chart1L->Visible())
            VykresliPara26();
    };

    F->VypocetParaRoz->OnClick = [](TObject*) { VypocetParaRozClick(); };
    F->Vlozit->OnClick = [](TObject*) { Ulozit_do_tab_paraClick(); };
    F->BChar->OnClick = [](TObject*) { BCharClick26(); };
    F->UlozGraf->OnClick = [](TObject*) { UlozGrafClick26(); };
    F->BitBtn1->OnClick = [](TObject*) {
        UlozJournal(u"Param.rozdělení : Storno"_s);
        Form26->Close();
    };
    F->OnDeactivate = [](TObject*) {
        // A window that is already hidden is passed over, so closing it does not journal and close
        // it a second time.
        if (!Form26->Visible())
            return;
        UlozJournal(u"Param.rozdělení : Storno"_s);
        Form26->Close();
    };
    F->OnClose = [](TObject*, TCloseAction&) { FormClose26(); };
    F->SpeedButton1->OnClick = [](TObject*) {
        UlozJournal(u"Param.rozdělení : Uložení okna"_s);
        SourceCharts().ScreenCopy(Form26->SpeedButton1);
    };
    // The handlers below copy this set and their own item, because they run long after this
    // function has returned.
    const srcwin::ExportItems items{F->Schranka, F->Bitmapa, F->Metafile, F->JPGFile};
    for (TMenuItem* item : {F->Schranka, F->Bitmapa, F->Metafile, F->JPGFile})
        item->OnClick = [items, item](TObject*) { srcwin::ToggleExportItem(items, item); };

    F->CBTypRozdeleni->OnChange = [](TObject*) { CBTypRozdeleniChange(); };
    F->CBTypRozdeleni->OnExit = [](TObject*) {
        // Leaving the list with nothing selected picks the first type, so that a valid one is
        // computed.
        if (Form26->CBTypRozdeleni->ItemIndex() < 0)
            Form26->CBTypRozdeleni->SetItemIndex(0);
        VypocetParaRozClick();
    };
    auto changed = [](TObject*) { EntryChanged(); };
    for (TEdit* e : {F->EdPocetIntervalu, F->EdEps, F->EdMin, F->EdMax, F->EdPara1, F->EdPara2,
                     F->EdPara3, F->EdPara4})
        e->OnChange = changed;
    // Walking through the entries with Enter costs no computation as long as nothing was edited.
    // The third parameter below has no such test and computes on each exit.
    auto computeWhenChanged = [](TObject*) {
        if (Project().BylaZmenaPD)
            VypocetParaRozClick();
    };
    for (TEdit* e : {F->EdPocetIntervalu, F->EdPara1, F->EdPara2, F->EdPara4})
        e->OnExit = computeWhenChanged;
    F->EdPara3->OnExit = [](TObject*) { VypocetParaRozClick(); };
    F->EdEps->OnExit = [](TObject*) { EdEpsExit26(); };
    F->EdMin->OnExit = [](TObject*) { EdMinExit26(); };
    F->EdMax->OnExit = [](TObject*) { EdMaxExit26(); };
    // Switching between classes and points generates again, because the x positions depend on the
    // kind.
    F->ChB_TypHist->OnClick = [](TObject*) { VypocetParaRozClick(); };
    F->CheckBox1->OnClick = [](TObject*) {
        if (Form26Series() && Project().nx2 > 0 && Form26->Chart1L->Visible())
            VykresliPara26();
    };
    // Changing the angle switches the marks off; leaving the spin edit applies the new angle to
    // the series without a redraw.
    F->SpinEdAngle->OnChange = [](TObject*) { Form26->CheckBox1->SetChecked(false); };
    F->StringGrid1->OnClick = [](TObject*) {
        DefMessageDlg(TextCis(1), TextCis(412), Dialogs::mtInformation, Dialogs::mbOK, 1);
    };
    srcwin::InstallClassTableColours(F->StringGrid2);

    F->EdPocetIntervalu->OnKeyPress = [](TObject* sender, QChar& key) {
        FinishKey(sender, key, key.isDigit() || key == u'\b');
    };
    auto filtered = [](TObject* sender, QChar& key, bool sign, bool exponent, bool convertE) {
        const QChar typed = key;
        FilterKey(key, sign, exponent, convertE);
        if (typed == u'\r')
            key = typed;
        // A key that FilterKey turned to null counts as refused and brings the beep; a converted
        // one, such as a comma turned into a point, is accepted.
        FinishKey(sender, key, !key.isNull());
    };
    for (TEdit* e : {F->EdMin, F->EdMax, F->EdPara1, F->EdPara2, F->EdPara3})
        e->OnKeyPress = [filtered](TObject* s, QChar& key) { filtered(s, key, true, true, true); };
    // Eps keeps a small 'e' as typed, unlike the limits and the first three parameters, where it
    // becomes 'E'.
    F->EdEps->OnKeyPress = [filtered](TObject* s, QChar& key) { filtered(s, key, true, true, false); };
    // The fourth parameter takes neither sign nor exponent: digits and a decimal point only.
    F->EdPara4->OnKeyPress = [filtered](TObject* s, QChar& key) { filtered(s, key, false, false, false); };
    // Every key in the type list computes the chosen type.
    F->CBTypRozdeleni->OnKeyPress = [](TObject* sender, QChar& key) {
        VypocetParaRozClick();
        // Enter moves the focus after the type has been computed; other keys go on to the list
        // unchanged.
        if (key == u'\r')
            FinishKey(sender, key, true);
    };
    F->CBMarks->OnChange = [](TObject*) {
        // Without visible marks the choice has nothing to show, so no redraw is made; it takes
        // effect at the next drawing.
        if (Form26->CheckBox1->Checked() && Form26->Chart1L->Visible() && Project().nx2 > 0)
            VykresliPara26();
    };
    F->SpinEdAngle->OnExit = [](TObject*) {
        if (IHistogramSeries* series = Form26Series())
            SourceCharts().SetMarks(series, {Form26->CBMarks->ItemIndex(), Form26->SpinEdAngle->Value(),
                                             Form26->CheckBox1->Checked(), u"#.##### E-"_s});
    };
}

// The window itself and its handlers stay; from here on Form26Series returns null and the drawing
// routines leave the bars out.
void UnwireForm26() { S().series.reset(); }
