/*
 * Takes the histogram classes up to the assessed limit and shows them as a chart, a point table, a
 * value list and journal lines. CurrentFailureDetail gathers the project globals into one input,
 * from which the functions without window access derive the class count K, the failure probability
 * and the table rows. DetailClick passes the same input and K to the chart, the tables and the
 * list, or shows a message when there is no result histogram; TabVysClick gathers its own input
 * for the description table. InstallFailureDetail connects the commands to Form20. The histogram
 * window Form2 is disabled while the detail is open, and the close handler of Form20 enables it
 * again.
 */
#include "ui/FailureDetail.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/ConfigCommands.h"
#include "core/HistogramLabels.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/MainWindowParts.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm3.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCharts.h"
#include "sources/SourceCommon.h"
#include "ui/ChartBridge.h"
#include "ui/ChartCommandBars.h"
#include "ui/DataLabelOptions.h"
#include "ui/HistogramFileWriter.h"
#include "ui/HistogramWindowForm.h"
#include "ui/HistogramWindowParts.h"
#include "ui/PictureExport.h"
#include "ui/ResultReport.h"

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// TColor keeps blue in the high byte and red in the low one, hence the reversed byte order.
constexpr TColor HighlightColour = 0xE1EBFF;  // RGB FF EB E1

QString IntCell(int k) { return u"       "_s + QString::number(k); }
QString PCell(double p) { return u"    "_s + StrNaCarku(p); }
QString FCell(double F) { return u"      "_s + StrNaCarku(F); }

// Classes count from 1. A missing buffer or a class outside 1 to MaxTridy yields 0, so callers may
// ask for class K even when K is 0.
double ClassP(const FailureDetailInput& in, int k)
{
    return in.p && k >= 1 && k <= MaxTridy ? (*in.p)[k] : 0.0;
}

}  // namespace

// The upper bound of class K is c1 + (K - 0.5) * w. With c1 = 10, w = 2 and pn0 = 3 it is 15: a
// limit of 15.4 gives four classes, while a limit of exactly 15 keeps three.
int FailureClassCount(const FailureDetailInput& in)
{
    int K = int(in.r.pn0);
    // The limit (not 0: an optimisation moves it) decides whether the next class is shown.
    if (in.c1 + (K - 0.5) * in.w < in.r.ff0 && !in.pureDiscrete)
        ++K;
    // The result is used as a loop end over the class buffer, so it must stay within its classes;
    // 0 means that no class is shown.
    return std::clamp(K, 0, MaxTridy);
}

double FailureProbability(const FailureDetailInput& in) { return in.r.ppx + in.kvantilOd1; }

// Rows 1 and 4 normally hold the two ends of the bracket, and the class centre and the limit stand
// between them in order of x. With ffb = 15 and w = 2 the centre is 14: a limit of 14.6 follows
// the class row, a limit of 13.5 precedes it and moves RadPor to 3. Where the limit coincides with
// one of the other points it gets no row of its own, and row 4 stays empty.
FailurePointTable FailurePointRows(const FailureDetailInput& in, bool czech)
{
    FailurePointTable t;
    const FailureBracket& r = in.r;
    t.cells[0] = {u"      INT"_s, u"             x"_s, u"  "_s + TextCis(193, czech),
                  u"  "_s + TextCis(213, czech)};
    t.cells[1] = {QString(), StrNaCarku(r.ffa), QString(), FCell(r.ppa)};

    const int K = FailureClassCount(in);
    // The centre is measured back from the right end of the bracket by half a class width.
    const double xm = r.ffb - in.w / 2;
    const double limit = r.ff0;
    const bool classExists = K >= 1;
    // F at the centre is F at the left end plus half the class probability: 0.10 and a class of
    // 0.04 give 0.12. With K = 0 the P cell is left blank.
    const auto classRow = [&](bool withF) {
        return std::array<QString, 4>{IntCell(K), StrNaCarku(xm),
                                      classExists ? PCell(ClassP(in, K)) : QString(),
                                      withF ? FCell(r.ppa + ClassP(in, K) / 2) : QString()};
    };
    const std::array<QString, 4> failureRow{QString(), StrNaCarku(limit), QString(),
                                            FCell(FailureProbability(in))};
    const std::array<QString, 4> rightRow{QString(), StrNaCarku(r.ffb), QString(), FCell(r.ppb)};
    const std::array<QString, 4> empty{};

    // An exact comparison: the limit is one of the bracket ends, whose row already shows it. The
    // class row then goes without its F value.
    if (r.ffa == limit || r.ffb == limit) {
        t.RadPor = 2;
        t.cells[2] = classRow(false);
        t.cells[3] = rightRow;
        t.cells[4] = empty;
    } else if (xm == limit) {
        t.RadPor = 2;
        t.cells[2] = classRow(true);
        t.cells[3] = rightRow;
        t.cells[4] = empty;
    } else if (xm < limit) {
        t.RadPor = 2;
        t.cells[2] = classRow(true);
        t.cells[3] = failureRow;
        t.cells[4] = rightRow;
    } else {
        t.RadPor = 3;
        t.cells[2] = failureRow;
        t.cells[3] = classRow(true);
        t.cells[4] = rightRow;
    }
    return t;
}

// L, 0 and P label the left end, the limit and the right end. The F shown for 0 is ppx alone;
// kvantilOd1 has its own figure at the top and is added only in the last one. The point table
// differs here, as its limit row already shows the sum.
QString FailureMessageText(const FailureDetailInput& in, bool czech)
{
    const auto num = [](double v) { return FloatToStrF(v, ffFixed, 14, 12); };
    const FailureBracket& r = in.r;
    const QString t201 = TextCis(201, czech);
    return QString(31, u' ') + t201 + u"1 (0) "_s + TextCis(203, czech) + u" = "_s
           + num(in.kvantilOd1) + u"\r\n\r\n"_s
           + u"x (L) = "_s + num(r.ffa) + u"     "_s + t201 + u" (L) = "_s + num(r.ppa) + u"\r\n"_s
           + u"x (0) =  "_s + num(r.ff0) + u"     "_s + t201 + u" (0) = "_s + num(r.ppx) + u"\r\n"_s
           + u"x (P) =  "_s + num(r.ffb) + u"     "_s + t201 + u" (P) = "_s + num(r.ppb)
           + u"\r\n\r\n"_s + TextCis(207, czech) + num(FailureProbability(in));
}

// The class buffer is referred to by pointer, not copied, so the input is valid only as long as
// PoleGraf keeps its contents. The assessment and the other figures are taken as they are now.
FailureDetailInput CurrentFailureDetail()
{
    ProjectData& P = Project();
    FailureDetailInput in;
    in.p = &P.PoleGraf;
    in.c1 = P.PoleParaGraf[2];
    in.w = P.PoleParaGraf[5];
    in.N = PocetTrid(P.PoleParaGraf);
    // Without the histogram window or its tick box the classes count as intervals.
    in.pureDiscrete = Form2 && Form2->ChB_TypHist && Form2->ChB_TypHist->Checked();
    in.r = LastAssessment();
    in.kvantilOd1 = P.Kvantil_od_1;
    return in;
}

namespace {

struct FailureDetailWindow {
    std::vector<FailureDetailBar> bars;
    int lastStyle = 2;
};

std::vector<FailureDetailBar>& Bars() { return WindowState<FailureDetailWindow>().bars; }

}  // namespace

const std::vector<FailureDetailBar>& FailureDetailBars() { return Bars(); }

namespace {

QString CaptionOf(TControl* l) { return l ? l->Caption() : QString(); }
// A label of the histogram window by name (the assessment panel's labels vary by layout).
QString Form2Caption(const char* name)
{
    if (!Form2)
        return QString();
    // A name the layout lacks, or a component that is not a control, becomes null here and so an
    // empty caption.
    return CaptionOf(dynamic_cast<TControl*>(Form2->FindComponent(QString::fromLatin1(name))));
}

// Data labels of the detail series: content by CBMarks (no selection keeps the last one),
// angle by the spin edit, shown while "Marks of data" is ticked.
DataLabelControls LabelControls(TForm20* f) { return {f->CheckBox1, f->CBMarks, f->SpinEdAngle, f->CBValInd}; }

void ApplyMarks(TForm20* f, IHistogramSeries* series)
{
    ApplyDataLabels(LabelControls(f), series, WindowState<FailureDetailWindow>().lastStyle);
}

// Fills the bar list even when there is no series, so FailureDetailBars matches the last build
// either way. The series comes from MainSeries and is attached to this chart on every build.
void BuildChart(TForm20* f, const FailureDetailInput& in, int K)
{
    ProjectData& P = Project();
    f->Chart1->SetFontColor(P.ColorNadpis);
    // A window being opened starts without data labels. A rebuild while it is open, as after a
    // label option change, keeps the tick; this is why DetailClick builds the chart before it
    // shows the window.
    if (!f->Visible())
        UntickQuietly(f->CheckBox1);
    f->Chart1->Title = QStringList{P.NadpisGraf1, P.NadpisGraf2};
    f->SpeedButton2->SetHint(TextCis(121) + f->Caption());
    f->Chart1->BottomAxis.LabelsSeparation = 30;
    f->Chart1->BottomAxis.Title.Caption =
        Form1 && parts::Checked(Form1->NonIndex) ? TextCis(415) : u"Index   x"_s;
    const bool byIndex = Form1 && parts::Checked(Form1->index1);
    IHistogramSeries* series = MainSeries().Serie7;
    if (series) {
        series->Clear();
        series->SetParentChart(f->Chart1);
    }
    histwin::SetSeriesCursor(series, crCross);
    Bars().clear();
    for (int i = 1; i <= K; ++i) {
        // The label is the index counted from 0 or the class centre: for class 3 with c1 = 10 and
        // w = 2 it is 2 or 14.
        Bars().push_back({ClassP(in, i), byIndex ? QString::number(i - 1)
                                                 : StrBottomGraf(in.c1 + (i - 1) * in.w)});
        if (series)
            series->AddY(Bars().back().p, Bars().back().label, P.ColorPor);
    }
    if (series)
        series->Filled();
    ApplyMarks(f, series);
    SyncChartTexts(f->Chart1);
    f->Chart1->Invalidate();
}

void FillTables(TForm20* f, const FailureDetailInput& in, int K)
{
    const double xm = in.r.ffb - in.w / 2;
    TStringGrid* g3 = f->StringGrid3;
    g3->SetCells(0, 1, u" Min  x(1)"_s);
    g3->SetCells(1, 1, u"  "_s + StrNaCarku(in.c1));
    g3->SetCells(0, 2, u" Max x("_s + QString::number(K) + u")"_s);
    g3->SetCells(1, 2, u"  "_s + StrNaCarku(xm));
    g3->SetCells(1, 0, u"   "_s + QString::number(K) + u" / "_s + QString::number(in.N));
    f->GroupBox1->SetCaption(u"  "_s + TextCis(201) + QString::number(K) + u"  "_s);
    // The caption repeats Label5 in front of the value. JournalDetail reads it from the label, so
    // the tables must be filled before the journal is written.
    f->Label7->SetCaption(f->Label5->Caption() + u"   :   "_s
                          + StrNaCarku1(FailureProbability(in)));

    const FailurePointTable t = FailurePointRows(in, IsCzech());
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col)
            f->StringGrid1->SetCells(col, row, t.cells[size_t(row)][size_t(col)]);
    // The tag carries the row of the limit's class to the grid's draw handler, which highlights
    // it.
    f->StringGrid1->SetTag(t.RadPor);
}

void JournalDetail(TForm20* f)
{
    if (!JournalOn() || !Form2)
        return;
    UlozJournal(u"Graf Histogramu : Detail poruchy "_s);
    Oddelovac1();
    WriteJournalLine(u"     "_s + Form2Caption("Label6") + u"   "_s + Form2Caption("Label1"));
    WriteJournalLine(u"     "_s + CaptionOf(f->Label5) + u"         "_s + CaptionOf(f->Label7));
    WriteJournalLine(u"     "_s);
    WriteJournalLine(u"     "_s + Form2Caption("Label3") + u"   "_s + Form2Caption("Label11")
                     + u"   "_s + Form2Caption("Label17") + u"   "_s + Form2Caption("Label20"));
    Oddelovac();
}

// TypHist is a project-wide flag, set here from the input; the draw handler of StringGrid2 reads
// it later to tell class rows from bound rows. Three classes need 8 rows as intervals and 4 as
// points.
void ShowList(TForm20* f, const FailureDetailInput& in, int K)
{
    ProjectData& P = Project();
    P.TypHist = !in.pureDiscrete;
    VypisVysledky(f->StringGrid2, P.PoleGraf, in.c1, in.w, K);
    f->StringGrid2->SetRowCount(P.TypHist ? 2 * K + 2 : K + 1);
}

}  // namespace

// Also runs as the callback of the data label options, so it must work on a window that is already
// open.
void DetailClick()
{
    ProjectData& P = Project();
    UlozJournal(u"Graf Histogramu : Detail"_s);
    const FailureDetailInput in = CurrentFailureDetail();
    const int K = FailureClassCount(in);
    if (Form2 && Form2->CheckBox1)
        Form2->CheckBox1->SetChecked(false);

    // The message path returns before Form2 is disabled, since no detail window is opened whose
    // close would enable it again.
    if (!(P.OpenFS1 || P.VyslHist)) {
        DefMessageDlg(TextCis(2) + TextCis(181), FailureMessageText(in, IsCzech()), 2,
                      Dialogs::mbOK, 1);
        if (Form2)
            PlaceCommandBar(Form2, true);
        return;
    }
    TForm20* f = Form20;
    if (!f)
        return;
    BuildChart(f, in, K);
    FillTables(f, in, K);
    f->SetVisible(true);
    ShowList(f, in, K);
    JournalDetail(f);
    if (Form2) {
        PlaceCommandBar(Form2, true);
        // Only the close handler of Form20 undoes this.
        Form2->SetEnabled(false);
    }
}

// In the interval table row 2i holds class i and row 2i + 1 its upper bound, while row 1 holds the
// lower bound of the first class with F = 0. The point table has one row per class and no bounds.
void TabVysClick()
{
    ProjectData& P = Project();
    UlozJournal(u"Detail poruchy  : Tabulka popisu výsledků  \""_s + LongTitle() + u"\""_s);
    const FailureDetailInput in = CurrentFailureDetail();
    const tPoleP& p = P.PoleGraf;
    const double S = P.PoleParaGraf[6];
    const QString title = TextCis(196) + LongTitle();
    if (!in.pureDiscrete) {
        TForm21* w = Form21;
        if (!w)
            return;
        const int K = FailureClassCount(in);
        w->SetCaption(title);
        w->SetHint(title);
        w->SetVisible(true);
        TStringGrid* g = w->StringGrid1;
        g->SetColCount(5);
        g->SetRowCount(2 * K + 2);
        const QStringList header{u"  INT"_s, u"      x"_s, TextCis(193), TextCis(194), TextCis(213)};
        for (int c = 0; c < 5; ++c)
            g->SetCells(c, 0, header[c]);
        for (int c = 0; c < 5; ++c)
            g->SetCells(c, 1, QString());
        g->SetCells(1, 1, StrNaCarku(in.c1 - in.w / 2));
        g->SetCells(4, 1, u"    "_s + StrNaCarku(0));
        double F = 0;
        for (int i = 1; i <= K; ++i) {
            const int row = 2 * i;
            g->SetCells(0, row, TCetnost(5, i));
            g->SetCells(1, row, StrNaCarku(in.c1 + (i - 1) * in.w));
            g->SetCells(2, row, u"   "_s + StrNaCarku(p[i]));
            g->SetCells(3, row, TCetnost(12, p[i] * S));
            // F still excludes class i here, so the centre gets half of it and the bound row the
            // whole. Probabilities 0.2 and 0.3 give 0.1, 0.2, 0.35 and 0.5 down the column.
            g->SetCells(4, row, u"    "_s + StrNaCarku(F + p[i] / 2));
            F += p[i];
            // A bound has only x and F; the other cells are emptied in case the grid still holds
            // earlier text.
            for (int c : {0, 2, 3})
                g->SetCells(c, row + 1, QString());
            g->SetCells(1, row + 1, StrNaCarku(in.c1 + (i - 0.5) * in.w));
            g->SetCells(4, row + 1, u"    "_s + StrNaCarku(F));
        }
        return;
    }
    TForm3* w = Form3;
    if (!w)
        return;
    // The same count FailureClassCount gives for pure discrete data, where the extra class for the
    // limit does not apply.
    const int K = std::clamp(int(in.r.pn0), 0, MaxTridy);
    w->SetCaption(title + u" (Pure discrete)"_s);
    w->SetHint(title);  // the hint the discrete table gets
    w->SetVisible(true);
    TStringGrid* g = w->StringGrid1;
    g->SetColCount(5);
    g->SetRowCount(std::max(K + 1, 2));  // the header row stays fixed
    const QStringList header{u" INT"_s, TextCis(209), TextCis(193), TextCis(194), TextCis(213)};
    for (int c = 0; c < 5; ++c)
        g->SetCells(c, 0, header[c]);
    double F = 0;
    for (int i = 1; i <= K; ++i) {
        // Added before the row is written: a point class counts in full at its own x, so 0.2 and
        // 0.3 give 0.2 and 0.5.
        F += p[i];
        g->SetCells(0, i, TCetnost(5, i));
        g->SetCells(1, i, StrNaCarku(in.c1 + (i - 1) * in.w));
        g->SetCells(2, i, u"    "_s + StrNaCarku(p[i]));
        g->SetCells(3, i, TCetnost(12, p[i] * S));
        g->SetCells(4, i, u"      "_s + StrNaCarku(F));
    }
}

namespace {

// The fill covers the whole cell, so the text has to be drawn again after it.
void PaintRow(TStringGrid* g, TControlCanvas* canvas, int col, int row, const TRect& rect)
{
    canvas->Brush.Color = HighlightColour;
    canvas->FillRect(rect);
    canvas->TextRect(rect, rect.Left, rect.Top, g->Cells(col, row));
}

}  // namespace

// Needs Form20; Form1, Form2 and the configuration are optional, and settings that depend on a
// missing one are skipped.
void InstallFailureDetail()
{
    TForm20* f = Form20;
    if (!f)
        return;
    f->SetFormStyle(fsStayOnTop);
    TIniFile* ini = Config();
    if (ini) {
        ReadFormPosition(*ini, 20, f);
        f->Chart1->SetFontColor(ReadColor(*ini, ConfigSection::Setting, u"Color- FORM20 Graf - text - záhlaví"_s,
                                          TColor(0x20000000)));
        f->Chart1->SetColor(ReadColor(*ini, ConfigSection::Setting, u"Color- Histogram DP  (pozadí)"_s,
                                      ConfigWindowColours().HistogramDpPozadi));
    }
    // Comes after the chart colour is restored, because that colour is passed on here.
    ReadDataLabelOptions(LabelControls(f), ini, u"FORM20"_s, f->Chart1->Color());
    // Set after the stored options are read, so the choice in the histogram window is the one that
    // stands.
    if (Form2 && Form2->CBValInd)
        f->CBValInd->SetItemIndex(Form2->CBValInd->ItemIndex());
    if (Form1) {
        f->SetColor(Form1->Color());
        if (Form1->StrGrProm)
            f->StringGrid2->SetFontColor(Form1->StrGrProm->Font().Color);
    }
    if (Form2 && Form2->Label5)
        f->Label29->SetFontColor(Form2->Label5->Font().Color);

    PlaceFailureDetailCommandBar();
    f->OnResize = [](TObject*) { PlaceFailureDetailCommandBar(); };
    f->ExitBtn->OnClick = [f](TObject*) { f->Close(); };
    // An existing handler of the Detail button is left in place.
    if (Form2 && Form2->Detail && !Form2->Detail->OnClick)
        Form2->Detail->OnClick = [](TObject*) { DetailClick(); };
    WireChartPictureCommands(
        f->UlozGraf, {f->Chart1, {f->Schranka, f->Bitmapa, f->Metafile, f->JPGFile},
                      u"Detail poruchy  : Uložení grafu ( Schránka,Bitmapa,MetaFile,JPGFile ?)"_s, 302, false, 4});
    f->SpeedButton2->OnClick = [f](TObject*) {
        UlozJournal(u"Detail poruchy  : Ulož okno do schránky"_s);
        ScreenCopy(f);
    };
    // A new angle needs only the labels applied again, not a rebuild of the chart.
    f->SpinEdAngle->OnExit = [f](TObject*) { ApplyMarks(f, MainSeries().Serie7); };
    f->TabVys->OnClick = [](TObject*) { TabVysClick(); };
    f->UlozHist->OnClick = [](TObject*) { UlozHistDetailClick(); };
    // These options run the whole command again, journal lines included.
    WireDataLabelOptions(LabelControls(f), [] { DetailClick(); });
    f->StringGrid1->OnDrawCell = [f](TObject*, TControlCanvas* canvas, int col, int row,
                                     TRect rect, TGridDrawState) {
        if (canvas && row == f->StringGrid1->Tag())
            PaintRow(f->StringGrid1, canvas, col, row, rect);
    };
    f->StringGrid2->OnDrawCell = [f](TObject*, TControlCanvas* canvas, int col, int row,
                                     TRect rect, TGridDrawState) {
        if (!canvas || row < 1 || srcwin::HighlightOff())
            return;
        // In the interval layout only the even rows from 2 on are classes: three classes highlight
        // rows 2, 4 and 6. In the point layout every row below the header is highlighted.
        if (Project().TypHist && (row < 2 || row % 2 != 0))
            return;
        PaintRow(f->StringGrid2, canvas, col, row, rect);
    };
    f->OnClose = [f](TObject*, TCloseAction&) {
        UlozJournal(u"Detail poruchy  : Ukončení okna"_s);
        if (TIniFile* ini = Config()) {
            WriteFormPosition(*ini, 20, f);
            WriteColor(*ini, ConfigSection::Setting, u"Color- Histogram DP  (pozadí)"_s, f->Chart1->Color());
            // The colour in memory is updated along with the file, as it serves as the default
            // when the setting is read.
            ConfigWindowColours().HistogramDpPozadi = f->Chart1->Color();
            ini->WriteInteger(ConfigSection::Setting, u"CBMarks.ItemIndex - FORM20"_s, f->CBMarks->ItemIndex());
            ini->WriteInteger(ConfigSection::Setting, u"SpinEdAngle.Value - FORM20"_s, f->SpinEdAngle->Value());
        }
        UntickQuietly(f->CheckBox1);
        if (Form2) {
            // Outside the configuration block on purpose: Form2 must become usable again even when
            // nothing can be stored.
            Form2->SetEnabled(true);
            if (Form2->Height() > 469 && Form2->EditXY)
                Form2->SetActiveControl(Form2->EditXY);
        }
    };
}
