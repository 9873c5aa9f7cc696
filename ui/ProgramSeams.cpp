/*
 * Hands the calls of the lower layers' interfaces to the free functions and windows that do the
 * work, so those layers need not know the user interface. The classes keep no state of their own;
 * what a call changes lives in the window, chart or table behind it. Just the histogram window's
 * methods add a decision, namely what to do when that window is missing or hidden.
 */
#include "ui/ProgramSeams.h"

#include "core/forms/TForm2.h"
#include "engine/ModelLibrary.h"
#include "engine/ModelTable.h"
#include "ui/ModelTableCommands.h"
#include "ui/OptimForms.h"
#include "engine/RunModelLevels.h"
#include "sources/VariableRows.h"
#include "ui/ChartBridge.h"
#include "platform/ui/StdControls.h"
#include "ui/Colours.h"
#include "ui/HistogramWindow.h"
#include "ui/HistogramWindowForm.h"
#include "ui/PictureExport.h"
#include "ui/ResultAssessment.h"

// ---- ProgramModelDependents -----------------------------------------------------------------

void ProgramModelDependents::VymazPosudku() { ::VymazPosudku(); }
// The :: matters wherever method and function share a name: without it the method would call
// itself until the stack ran out.
void ProgramModelDependents::ZrusDLL() { ::ZrusDLL(); }
void ProgramModelDependents::ZjistiPctPromMod() { ::ZjistiPctPromMod(); }
void ProgramModelDependents::UpdateModelClick() { ::UpdateModelClick(); }
void ProgramModelDependents::VymazVeFS() { ::VymazVeFS(); }

// ---- ProgramResultsWindows ------------------------------------------------------------------

void ProgramResultsWindows::PrevodStr() { ::PrevodStr(); }
void ProgramResultsWindows::EditVstupu1Exit() { ::EditVstupu1Exit(); }
void ProgramResultsWindows::Minim() { Colours::Minim(Colours::MinimScope::AllButMainWindow); }

// ---- ProgramRunCharts -----------------------------------------------------------------------

void ProgramRunCharts::GrafHistogramu(int kind, const QString& title, const QString& subtitle, TColor first,
                                      TColor second)
{
    ::GrafHistogramu(kind, title, subtitle, first, second);
}

void ProgramRunCharts::Serie_1_2_3_D_Clear() { ::Serie_1_2_3_D_Clear(); }

// Asks EnsureForm2() for the window, whereas the two methods below look at Form2 directly and
// treat a missing window as not visible.
void ProgramRunCharts::SetPointClassTick(bool ticked)
{
    if (TForm2* f = EnsureForm2())
        f->ChB_TypHist->SetChecked(ticked);
}

bool ProgramRunCharts::HistogramWindowVisible() const { return Form2 && Form2->Visible(); }

// A missing or hidden window is left alone, so its close handling does not run a second time.
void ProgramRunCharts::CloseHistogramWindow()
{
    if (Form2 && Form2->Visible())
        Form2->Close();
}

// ---- ProgramOptimisationOptions -------------------------------------------------------------

void ProgramOptimisationOptions::SetDetailedProtocol(bool on) { ::SetDetailedProtocol(on); }

// ---- ProgramSourceCharts --------------------------------------------------------------------

bool ProgramSourceCharts::CopyToClipboard(TControl* chart) { return CopyChartToClipboard(chart); }

bool ProgramSourceCharts::SaveBitmap(TControl* chart, const QString& file) { return SaveChartBitmap(chart, file); }

bool ProgramSourceCharts::SaveMetafile(TControl* chart, const QString& file)
{
    return SaveChartMetafile(chart, file);
}

bool ProgramSourceCharts::SaveJpeg(TControl* chart, const QString& file, int quality)
{
    return SaveChartJpeg(chart, file, quality);
}

// Needs the :: again, unlike the saves above, whose functions have other names.
void ProgramSourceCharts::ScreenCopy(TControl* sender) { ::ScreenCopy(sender); }

void ProgramSourceCharts::SetMarks(IHistogramSeries* series, const SeriesMarks& marks)
{
    SetSeriesMarks(series, marks);
}

void ProgramSourceCharts::SetLegendTitle(TControl* chart, const QString& title) { SetChartLegendTitle(chart, title); }
