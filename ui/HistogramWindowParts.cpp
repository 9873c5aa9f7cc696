/*
 * Gives the histogram window's routines null-tolerant access to the other windows, and remembers
 * how each chart series is to look. Queries read the main window's controls where it exists; a few
 * fall back on the run's own options or progress windows where it does not. Setters for a series
 * first store the value in a per-series record and then pass it on to the chart, so LookOf can
 * answer even when no real chart series exists. Label changes go out as a complete set built from
 * that record, which is why changing one property keeps the others.
 */
#include "ui/HistogramWindowParts.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Titles.h"
#include "chart/series/HistogramSeries.h"
#include "core/ChartHooks.h"
#include "core/MainWindowParts.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm24.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm7.h"
#include "core/forms/TForm8.h"
#include "engine/RunSeams.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCharts.h"
#include "ui/ChartBridge.h"

#include <map>

namespace histwin {

namespace {

// The pointer to member lets one function do both null tests, for the main window and for the
// item; either one missing reads as unticked.
bool MenuChecked(TMenuItem* TForm1::*item)
{
    return Form1 && Form1->*item && (Form1->*item)->Checked();
}

bool RadioChecked(TRadioButton* TForm1::*button)
{
    return Form1 && Form1->*button && (Form1->*button)->Checked();
}

bool Shown(const TForm* f) { return f && f->Visible(); }

struct SeriesLooks {
    // The series pointers serve as keys and are not owned. An entry stays until ResetSeriesLooks,
    // so it does not vanish with its series.
    std::map<const IHistogramSeries*, SeriesLook> looks;
};

std::map<const IHistogramSeries*, SeriesLook>& Looks() { return WindowState<SeriesLooks>().looks; }

// Sends style, angle, visibility and format together, so callers update the stored look first and
// then push the whole of it.
void PushMarks(IHistogramSeries* series, const SeriesLook& look)
{
    SeriesMarks m;
    m.style = look.marksStyle;
    m.angle = look.marksAngle;
    m.visible = look.marksVisible;
    m.valueFormat = look.valueFormat;
    SourceCharts().SetMarks(series, m);
}

}  // namespace

bool LabelsByIndex() { return MenuChecked(&TForm1::index1); }
bool LabelsByValue() { return MenuChecked(&TForm1::NonIndex); }
bool PureTicked() { return Form2 && Form2->ChB_TypHist && Form2->ChB_TypHist->Checked(); }
bool HighlightOff() { return MenuChecked(&TForm1::Ne1); }
// Unlike the other radio queries, this one has an answer without the main window: the run's model
// mode.
bool ModelRadio() { return Form1 ? RadioChecked(&TForm1::RadButModel) : RunMainWindow().Options().modelMode(); }
bool VariableRadio() { return RadioChecked(&TForm1::RadButPro); }
bool GroupRadio() { return RadioChecked(&TForm1::RadButGrup); }
bool GroupVariableRadio() { return RadioChecked(&TForm1::RadButProGrupy); }

// An existing main window decides alone: if it lacks the box the answer is false, and the run's
// options are not consulted.
bool FsCheckEnabled()
{
    if (Form1)
        return Form1->ChB_FS && Form1->ChB_FS->Enabled();
    return RunMainWindow().Options().assessAsRfEnabled;
}

bool FailureDuringRun()
{
    if (Form1)
        return MenuChecked(&TForm1::TypRun);
    return RunMainWindow().Options().failureDuringRun;
}

QString FsGridCell(int col, int row) { return Form1 ? parts::Cell(Form1->StrGrFunSpo, col, row) : QString(); }

QString FsVariableCell(int col, int row) { return Form1 ? parts::Cell(Form1->StrGrFunSpoProm, col, row) : QString(); }
QString GroupCell(int col, int row) { return Form1 ? parts::Cell(Form1->StrGrGrupy, col, row) : QString(); }
QString VariableCell(int col, int row) { return Form1 ? parts::Cell(Form1->StrGrProm, col, row) : QString(); }

// The row comes first here, whereas the grid readers above take the column first. Only the row is
// checked (1 to 11); the caller must pass a valid column.
QString VariableText(int row, int col)
{
    if (row < 1 || row > 11)
        return QString();
    return Project().PoleProm[row][col];
}

// Models run from 1 to 31; a row of 0 or beyond the table gives an empty text. The column is not
// checked.
QString ModelText(int model, int col)
{
    if (model < 1 || model > 31)
        return QString();
    return Project().PoleModel[model][col];
}

void EnableMain(bool enabled)
{
    if (Form1)
        Form1->SetEnabled(enabled);
}

// The run's progress windows are asked only while Form15 does not exist; a Form15 that exists but
// is hidden gives false.
bool OptimisationVisible() { return Shown(Form15) || (!Form15 && RunProgressWindows().OptimisationWindowVisible()); }
bool CombinationShown() { return Shown(Form10); }
bool SummationShown() { return Shown(Form19); }
bool GroupTableVisible() { return Shown(Form8); }
bool ClassCountVisible() { return Shown(Form7); }
bool NoticeVisible() { return Shown(Form24); }
bool ParametricVisible() { return Shown(Form26); }

SeriesLook LookOf(const IHistogramSeries* series)
{
    // Uses find rather than operator[], so asking about an unknown series returns the defaults
    // without adding an entry for it.
    const auto it = Looks().find(series);
    return it == Looks().end() ? SeriesLook{} : it->second;
}

void ResetSeriesLooks() { Looks().clear(); }

void SetSeriesColour(IHistogramSeries* series, TColor colour)
{
    if (!series)
        return;
    // Stored before the real series is looked up, so the colour is kept even when DuzSeriesOf
    // finds none.
    Looks()[series].color = colour;
    if (duz::THistogramSeries* s = DuzSeriesOf(series))
        s->SetSeriesColor(colour);
}

void SetSeriesMarks(IHistogramSeries* series, bool visible, int style, int angle,
                    const QString& valueFormat)
{
    if (!series)
        return;
    SeriesLook& look = Looks()[series];
    look.marksVisible = visible;
    // A style outside 0 to 5 keeps the stored one. Vykresli relies on this by passing -1, and a
    // combo box with no selection gives -1 as well.
    if (style >= 0 && style <= 5)
        look.marksStyle = style;
    look.marksAngle = angle;
    look.valueFormat = valueFormat;
    PushMarks(series, look);
}

void SetMarksVisible(IHistogramSeries* series, bool visible)
{
    if (!series)
        return;
    SeriesLook& look = Looks()[series];
    look.marksVisible = visible;
    PushMarks(series, look);
}

void SetMarksAngle(IHistogramSeries* series, int angle)
{
    if (!series)
        return;
    SeriesLook& look = Looks()[series];
    look.marksAngle = angle;
    PushMarks(series, look);
}

void SetSeriesCursor(IHistogramSeries* series, int cursor)
{
    if (!series)
        return;
    Looks()[series].cursor = cursor;
    if (duz::THistogramSeries* s = DuzSeriesOf(series))
        s->SeriesCursor = cursor;
}

void SetChartColours(TChartSlot* chart, TColor titleFont, TColor background)
{
    if (!chart)
        return;
    chart->SetColor(background);
    // The slot takes the background in either case; the title font can be set only on a chart that
    // already exists in it.
    if (duz::TChart* c = ExistingChartIn(chart)) {
        c->Title()->Font()->SetColor(titleFont);
        c->SetColor(background);
    }
}

}  // namespace histwin
