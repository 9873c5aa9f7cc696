/*
 * Draws the optimisation's failure chart and passes the display calls on to the windows.
 * ShowFailureChart fills the chart through DrawFailureChart, then has the table shown from the
 * same view, while SaveFailureChart exports whatever the chart holds at that moment. The windows
 * are reached through global form pointers, tested before use because a window may not exist.
 * InstallOptimisationWindows gives handlers just to the windows and buttons it finds, so the forms
 * must be created first.
 */
#include "ui/OptimisationWindows.h"

#include "chart/engine/Chart.h"
#include "chart/series/BarSeries.h"
#include "core/Journal.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm17.h"
#include "engine/OptimAssessment.h"
#include "ui/OptimForms.h"
#include "engine/OptimisationDisplay.h"
#include "platform/ui/ExtControls.h"
#include "ui/ChartBridge.h"
#include "ui/ChartCommandBars.h"
#include "ui/OfficeHandOver.h"
#include "ui/PictureExport.h"
#include "ui/RunEstimateTable.h"

namespace {

void JournalLine(const QString& text)
{
    if (JournalOn())
        UlozJournal(text);
}

// Returns the first bar series on the chart and creates one when there is none, so drawing again
// refills the same series instead of adding a second set of bars.
duz::TBarSeries* BarSeriesOf(duz::TChart* chart)
{
    for (int i = 0; i < chart->SeriesCount(); ++i)
        if (auto* bars = dynamic_cast<duz::TBarSeries*>(chart->SeriesList()[i]))
            return bars;
    auto* bars = new duz::TBarSeries(chart);
    bars->SetParentChart(chart);
    return bars;
}

// The clipboard target ignores the file name and the quality; the quality counts for JPEG alone.
// Without a window or chart place the result is false and no message is shown.
bool SaveFailureChart(PictureTarget target, const QString& file, int quality)
{
    TControl* chart = Form17 ? Form17->Chart2 : nullptr;
    if (!chart)
        return false;
    switch (target) {
    case PictureTarget::Clipboard:
        return CopyChartToClipboard(chart);
    case PictureTarget::Bitmap:
        return SaveChartBitmap(chart, file);
    case PictureTarget::Metafile:
        return SaveChartMetafile(chart, file);
    case PictureTarget::Jpeg:
        return SaveChartJpeg(chart, file, quality);
    }
    return false;
}

}  // namespace

duz::TChart* DrawFailureChart(TControl* control, const FailureChartView& view)
{
    auto* slot = dynamic_cast<TChartSlot*>(control);
    duz::TChart* chart = slot ? ChartIn(slot) : nullptr;
    if (!chart)
        return nullptr;
    // The background stays the chart's own: the configured colour set at start-up, or what
    // the user gave it since.
    slot->Title = QStringList{view.title1, view.title2};
    slot->SetCursor(crCross);
    duz::TBarSeries* bars = BarSeriesOf(chart);
    // Emptied first because Add appends: the bars of the previous drawing would otherwise stay in
    // front of the new ones.
    bars->Clear();
    for (const FailureBar& bar : view.bars) {
        if (bar.indexColour)
            bars->Add(bar.height, bar.label, view.indexColour);
        else
            bars->Add(bar.height, bar.label);
    }
    // Carries the slot's title lines set above into the chart. The repaint comes last so that it
    // shows bars, texts and title colour together.
    SyncChartTexts(slot);
    chart->Title()->Font()->SetColor(view.titleColour);
    chart->Repaint();
    return chart;
}

void OptimisationWindowsDisplay::ShowFailureChart(const FailureChartView& view)
{
    // The chart first, then the table and the window.
    if (Form17)
        DrawFailureChart(Form17->Chart2, view);
    ShowFailureChartWindow(view);
}

void OptimisationWindowsDisplay::CloseFailureChart() { CloseFailureChartWindow(); }

bool OptimisationWindowsDisplay::SaveFailureChart(PictureTarget target, const QString& file, int quality)
{
    // The leading :: reaches the function above; the bare name would find this method, which would
    // then call itself without end.
    return ::SaveFailureChart(target, file, quality);
}

double OptimisationWindowsDisplay::PosudekVysledku(bool fromLeft) { return AssessChartBuffer(fromLeft); }
void OptimisationWindowsDisplay::ShowClock() { ShowClockWindow(); }
void OptimisationWindowsDisplay::SetClockLabel(const QString& text) { SetClockWindowLabel(text); }
void OptimisationWindowsDisplay::HideClock() { HideClockWindow(); }
void OptimisationWindowsDisplay::ShowContinuation() { ShowContinuationWindow(); }
void OptimisationWindowsDisplay::StateChanged() { ShowOptimisationState(); }
void OptimisationWindowsDisplay::HideChartButton() { HideOptimChartButton(); }

void OptimisationWindowsDisplay::CloseWindow()
{
    if (Form15)
        Form15->Close();
    else
        IOptimisationDisplay::CloseWindow();
}

// False tells the caller that there is no estimate table window; the check comes first because
// ExitProgramClick takes the window by reference.
bool OptimisationWindowsDisplay::ContinueFromEstimateTable()
{
    if (!Form11)
        return false;
    ExitProgramClick(*Form11);
    return true;
}

void InstallOptimisationWindows()
{
    WireOptimisationWindows();
    if (Form17) {
        if (Form17->SpeedButton1)
            Form17->SpeedButton1->OnClick = [](TObject* sender) {
                JournalLine(QStringLiteral("Graf Poruch     : Uložení okna"));
                ScreenCopy(dynamic_cast<TControl*>(sender));
            };
        if (Form17->OtevriWord)
            Form17->OtevriWord->OnClick = [](TObject*) {
                JournalLine(QStringLiteral("Graf Poruch     : Otevření WORDu"));
                OtevriWordClick();
            };
    }
    if (Form15 && Form15->OtevriWord)
        Form15->OtevriWord->OnClick = [](TObject*) {
            JournalLine(QStringLiteral("Optimalizace    : Otevření WORDu"));
            OtevriWordClick();
        };
}
