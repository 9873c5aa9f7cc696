/*
 * Sums the class probabilities of the charted histogram into a distribution function and shows it
 * as a bar chart, a list beside it and a separate value table. The functions at the top turn the
 * two project buffers into bars and rows without touching any window; KrivkaTrvaniClick and
 * PopisClick put these into the controls. Option changes run KrivkaTrvaniClick again, so it
 * rebuilds everything from the buffers each time. While the window is open the histogram window is
 * disabled, and closing enables it again. InstallDistributionFunction has to run first to connect
 * the handlers.
 */
#include "ui/DistributionFunction.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/ConfigCommands.h"
#include "core/HistogramLabels.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm27.h"
#include "core/forms/TForm28.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCharts.h"
#include "sources/SourceCommon.h"
#include "ui/ChartBridge.h"
#include "ui/ChartCommandBars.h"
#include "ui/DataLabelOptions.h"
#include "ui/HistogramWindow.h"
#include "ui/HistogramWindowState.h"
#include "ui/PictureExport.h"
#include "ui/ResultReport.h"

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

// Classes count from 1; para[2] is the first centre, para[3] the last and para[5] the class width.
// With a first centre of 10 and a width of 2, class 1 gives 10 and class 3 gives 14. Any i from
// the class count upwards gives para[3].
double DistributionX(const tPolePP& para, int i)
{
    const int N = PocetTrid(para);
    if (i >= N)
        return para[3];  // the last centre as the buffer holds it, not summed
    return (para[2] - para[5]) + i * para[5];
}

std::vector<DistributionBar> DistributionBars(const tPoleP& p, const tPolePP& para, bool byIndex)
{
    std::vector<DistributionBar> bars;
    // The class count comes from the buffer's parameters, so it is held within 0 to MaxTridy
    // before it is used to index p. A count of 0 gives no bars.
    const int N = std::clamp(PocetTrid(para), 0, MaxTridy);
    double F = 0;
    for (int i = 1; i <= N; ++i) {
        F += p[i];
        // Each bar holds the sum up to and including its class: probabilities 0.2, 0.5 and 0.3
        // give 0.2, 0.7 and 1. Index labels start at 0 although the classes start at 1.
        bars.push_back({F, byIndex ? QString::number(i - 1) : StrBottomGraf(DistributionX(para, i))});
    }
    return bars;
}

std::vector<std::array<QString, 3>> DistributionListRows(const tPoleP& p, const tPolePP& para,
                                                         bool intervalClasses)
{
    std::vector<std::array<QString, 3>> rows;
    const int N = std::clamp(PocetTrid(para), 0, MaxTridy);
    const double c1 = para[2], w = para[5];
    double F = 0;
    if (!intervalClasses) {
        for (int i = 1; i <= N; ++i) {
            F += p[i];
            rows.push_back({TCetnost(4, i), StrNaCarku(c1 + (i - 1) * w), StrNaCarku(F)});
        }
        return rows;
    }
    // Interval classes give 2N + 1 rows: the lower bound of the first class, then a centre and an
    // upper bound for each class. With a first centre of 10, a width of 2 and probabilities 0.2
    // and 0.5, x runs 9, 10, 11, 12, 13 and F runs 0, 0.1, 0.2, 0.45, 0.7.
    rows.push_back({QString(), StrNaCarku(c1 - w / 2), StrNaCarku(0)});
    for (int i = 1; i <= N; ++i) {
        // Half of the class's probability is counted at its centre. F itself must not be raised
        // until this row is written, or the centre would show the value of the upper bound.
        rows.push_back({TCetnost(4, i), StrNaCarku(c1 + (i - 1) * w), StrNaCarku(F + p[i] / 2)});
        F += p[i];
        rows.push_back({QString(), StrNaCarku(c1 + (i - 0.5) * w), StrNaCarku(F)});
    }
    return rows;
}

QString ValueTableIndex(int i)
{
    const int blanks = i < 10 ? 5 : i < 100 ? 4 : i < 1000 ? 2 : 1;
    return QString(blanks, u' ') + QString::number(i);
}

std::vector<std::array<QString, 3>> DistributionValueRows(const tPoleP& p, const tPolePP& para)
{
    std::vector<std::array<QString, 3>> rows;
    const int N = std::clamp(PocetTrid(para), 0, MaxTridy);
    double F = 0;
    for (int i = 1; i <= N; ++i) {
        F += p[i];
        rows.push_back({ValueTableIndex(i), StrNaCarku(DistributionX(para, i)), StrNaCarku(F)});
    }
    return rows;
}

namespace {

// Does nothing unless the histogram window is visible. Its series are emptied first, then the
// chart is drawn with the arguments kept from its last drawing.
void RedrawHistogramWindowBehind(TForm23* f)
{
    TForm2* h = Form2;
    if (!h || !h->Visible())
        return;
    const MainHistogramSeries& m = MainSeries();
    for (IHistogramSeries* s : {m.Serie3, m.SerieD})
        if (s)
            s->Clear();
    // A copy, so that whatever the drawing writes to the window state can't change the arguments
    // it was given.
    const HistogramWindowState s = HistWindow();
    // The window is disabled again after the drawing, so that it can't be used while the
    // distribution window is still shown.
    GrafHistogramu(s.ZPosud, s.ZNadpis1, s.ZNadpis2, s.ZBarva, s.ZBarva1);
    if (f && f->Visible())
        h->SetEnabled(false);
}

constexpr TColor ListHighlight = 0xDEEDDE;  // RGB DE ED DE

// The window's own series. The window is watched, not remembered by address: when it goes,
// its series goes with it, and a window made later (wherever it lies) gets a new one.
class SeriesOfWindow : public TComponent {
public:
    ~SeriesOfWindow() override { series.reset(); }
    // Returns the same series for as long as the same window is asked for. Another window drops
    // the old series and gets a new one; a null window drops it and gives null, so callers have to
    // check.
    IHistogramSeries* For(TForm23* f)
    {
        if (f != window_) {
            Forget();
            if (f) {
                window_ = f;
                f->FreeNotification(this);
                series = NewHistogramSeries(f, u"Series1"_s);
            }
        }
        return series.get();
    }
    void Notification(TComponent* c, TOperation operation) override
    {
        // Clearing window_ here is what makes the address test in For reliable: a later window at
        // the same address is compared with null and counts as new.
        if (operation == opRemove && c == window_) {
            window_ = nullptr;
            series.reset();
        }
    }

private:
    void Forget()
    {
        // The registration is removed on both sides, so that neither object later notifies one
        // that is gone.
        if (window_) {
            window_->RemoveFreeNotification(this);
            RemoveFreeNotification(window_);
        }
        window_ = nullptr;
        series.reset();
    }
    TForm23* window_ = nullptr;
    std::unique_ptr<IHistogramSeries> series;
};

// Kept between openings of the window. The starting style 2 matches the item that
// ReadDataLabelOptions selects by default.
struct DistributionWindow {
    std::unique_ptr<SeriesOfWindow> series = std::make_unique<SeriesOfWindow>();
    int lastStyle = 2;
};

IHistogramSeries* Series1() { return WindowState<DistributionWindow>().series->For(Form23); }

// Data labels of the distribution series, as in the failure detail window.
DataLabelControls LabelControls(TForm23* f) { return {f->CheckBox1, f->CBMarks, f->SpinEdAngle, f->CBValInd}; }

void ApplyMarks(TForm23* f, IHistogramSeries* series)
{
    ApplyDataLabels(LabelControls(f), series, WindowState<DistributionWindow>().lastStyle);
}

void LayOutCommander(TForm23*) { PlaceDistributionCommandBar(); }

}  // namespace

// Serves both the first opening and every redraw after an option change. The old bars are cleared
// before new ones are added, and the label options go on once the bars are there. Without a series
// the chart stays empty, but the list is still filled.
void KrivkaTrvaniClick()
{
    TForm23* f = Form23;
    if (!f)
        return;
    ProjectData& P = Project();
    UlozJournal(u"Graf Histogramu : Křívka trvání zatížení"_s);
    IHistogramSeries* series = Series1();
    if (series)
        series->Clear();
    f->Chart1L->SetFontColor(P.ColorNadpis);
    f->Chart1L->Title = QStringList{HistWindow().NadpisGraf3, P.NadpisGraf2};
    f->SpeedButton1->SetHint(TextCis(121) + f->Caption());
    if (series)
        series->SetParentChart(f->Chart1L);
    f->Chart1L->BottomAxis.LabelsSeparation = 30;
    f->Chart1L->BottomAxis.Title.Caption =
        Form1 && parts::Checked(Form1->NonIndex) ? TextCis(416) : u"Index   X"_s;
    const bool byIndex = Form1 && parts::Checked(Form1->index1);
    for (const DistributionBar& bar : DistributionBars(P.PoleGraf, P.PoleParaGraf, byIndex))
        if (series)
            series->AddY(bar.F, bar.label, P.ColorKTZ);
    ApplyMarks(f, series);
    SyncChartTexts(f->Chart1L);
    f->Chart1L->Invalidate();

    // The list shows interval classes unless the box in the histogram window is ticked; a missing
    // window or box counts as not ticked. The choice is stored in the project because the list's
    // draw handler reads it to tell which rows to highlight.
    P.TypHist = !(Form2 && Form2->ChB_TypHist && Form2->ChB_TypHist->Checked());
    const auto rows = DistributionListRows(P.PoleGraf, P.PoleParaGraf, P.TypHist);
    TStringGrid* g = f->StringGrid2;
    g->SetColCount(3);
    // One row more than the data, for the heading in row 0; the data rows therefore shift down by
    // one below.
    g->SetRowCount(int(rows.size()) + 1);
    g->SetCells(0, 0, u" INT"_s);
    g->SetCells(1, 0, u"     x"_s);
    g->SetCells(2, 0, u"     F(x)"_s);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            g->SetCells(c, int(r) + 1, rows[r][size_t(c)]);
    g->SetVisible(true);
    f->SetVisible(true);
    LayOutCommander(f);
    if (Form2)
        Form2->SetEnabled(false);
}

// Builds the table from the present contents of the project buffers, not from the chart. Form23
// must exist because its caption becomes the hint.
void PopisClick()
{
    TForm27* w = Form27;
    if (!w || !Form23)
        return;
    ProjectData& P = Project();
    UlozJournal(u"Křivka trvání   : Tabulka popisu KTZ  \""_s + LongTitle() + u"\""_s);
    w->SetCaption(TextCis(306) + LongTitle());
    w->SetHint(Form23->Caption());
    w->SetVisible(true);
    const auto rows = DistributionValueRows(P.PoleGraf, P.PoleParaGraf);
    TStringGrid* g = w->StringGrid1;
    g->SetRowCount(int(rows.size()) + 1);
    g->SetColCount(3);
    g->SetCells(0, 0, u"  I n t"_s);
    g->SetCells(1, 0, u"    f ( z )"_s);
    g->SetCells(2, 0, u"      p f ( z )"_s);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            g->SetCells(c, int(r) + 1, rows[r][size_t(c)]);
}

void InstallDistributionFunction()
{
    TForm23* f = Form23;
    if (!f)
        return;
    f->SetFormStyle(fsStayOnTop);
    TIniFile* ini = Config();
    // The background has to be read before ReadDataLabelOptions, which gives the label controls
    // the chart's colour.
    if (ini) {
        ReadFormPosition(*ini, 23, f);
        f->Chart1L->SetColor(ReadColor(*ini, ConfigSection::Setting, u"Color- Histogram KTZ (pozadi)"_s, clWindow));
    }
    ReadDataLabelOptions(LabelControls(f), ini, u"FORM23"_s, f->Chart1L->Color());
    if (Form1 && Form1->StrGrGrupy)
        f->StringGrid2->SetFontColor(Form1->StrGrGrupy->Font().Color);
    // Takes over the histogram window's axis choice before the change handlers below are
    // connected, so this doesn't set off a redraw through them.
    if (Form2 && Form2->CBValInd)
        f->CBValInd->SetItemIndex(Form2->CBValInd->ItemIndex());
    if (Form2 && Form2->Label1 && f->Label1)
        f->Label1->SetFontColor(Form2->Label1->Font().Color);
    LayOutCommander(f);
    f->OnResize = [f](TObject*) { LayOutCommander(f); };

    f->ExitBtn->OnClick = [f](TObject*) { f->Close(); };
    if (Form2 && Form2->KrivkaTrvani && !Form2->KrivkaTrvani->OnClick)
        Form2->KrivkaTrvani->OnClick = [](TObject*) { KrivkaTrvaniClick(); };
    WireChartPictureCommands(f->UlozGraf, {f->Chart1L, {f->Schranka, f->Bitmapa, f->Metafile, f->JPGFile},
                                           u"Křivka trvání   : Uložení grafu"_s, 305, false, 1});
    f->SpeedButton1->OnClick = [f](TObject*) {
        UlozJournal(u"Křivka trvání   : Kopie obrazovky"_s);
        ScreenCopy(f);
    };
    // Leaving the angle box puts the present angle and tick on the series without building the
    // chart again.
    f->SpinEdAngle->OnExit = [f](TObject*) { ApplyMarks(f, Series1()); };
    if (f->Popis)
        f->Popis->OnClick = [](TObject*) { PopisClick(); };
    f->StringGrid2->OnDblClick = [](TObject*) { PopisClick(); };
    // Must come before the next assignment, which wraps the CBValInd handler set here.
    WireDataLabelOptions(LabelControls(f), [] { KrivkaTrvaniClick(); });
    // The axis choice is the whole program's: the histogram window behind is drawn again
    // with its last arguments, and stays disabled while this window is open.
    f->CBValInd->OnChange = [f, rebuild = f->CBValInd->OnChange](TObject* sender) {
        // The wrapped handler runs first: it switches the axis mode and redraws this window, and
        // the histogram window can then be drawn in the new mode.
        if (rebuild)
            rebuild(sender);
        RedrawHistogramWindowBehind(f);
    };
    f->StringGrid2->OnDrawCell = [f](TObject*, TControlCanvas* canvas, int col, int row,
                                     TRect rect, TGridDrawState) {
        if (!canvas || srcwin::HighlightOff() || row < 1)
            return;
        TStringGrid* g = f->StringGrid2;
        // With interval classes only the centre rows are highlighted: 3 classes make 8 rows with
        // the heading, and rows 2, 4 and 6 are painted. With point classes every row below the
        // heading is.
        if (Project().TypHist && !(row % 2 == 0 && row > 1 && row < g->RowCount() - 1))
            return;
        canvas->Brush.Color = ListHighlight;
        canvas->FillRect(rect);
        canvas->TextRect(rect, rect.Left, rect.Top, g->Cells(col, row));
    };
    f->OnClose = [f](TObject*, TCloseAction&) {
        UlozJournal(u"Křivka trvání   : Ukončení okna KTZ  \""_s + LongTitle() + u"\""_s);
        if (TIniFile* ini = Config()) {
            WriteFormPosition(*ini, 23, f);
            WriteColor(*ini, ConfigSection::Setting, u"Color- Histogram KTZ (pozadi)"_s, f->Chart1L->Color());
            // The colour also goes into the window colours held in memory, so that they agree with
            // what was just written to the file.
            ConfigWindowColours().HistogramKtzPozadi = f->Chart1L->Color();
            ini->WriteInteger(ConfigSection::Setting, u"CBMarks.ItemIndex - FORM23"_s, f->CBMarks->ItemIndex());
            ini->WriteInteger(ConfigSection::Setting, u"SpinEdAngle.Value - FORM23"_s, f->SpinEdAngle->Value());
        }
        // The box's own handler would run KrivkaTrvaniClick, which also disables the histogram
        // window that is enabled again below.
        UntickQuietly(f->CheckBox1);
        if (Form28 && Form28->Visible())
            Form28->SetEnabled(true);
        if (Form26 && Form26->Visible())
            Form26->SetEnabled(true);
        if (Form2)
            Form2->SetEnabled(true);
    };
}
