#include "ui/ProgramSeams.h"

#include "core/forms/TForm2.h"
#include "engine/ModelLibrary.h"
#include "engine/ModelTable.h"
#include "ui/ModelTableCommands.h"
#include "ui/OptimForms.h"
#include "engine/RunCombination.h"
#include "engine/RunState.h"
#include "sources/ProjectFileRebuild.h"
#include "sources/VariableTypes.h"
#include "ui/ChartBridge.h"
#include "platform/ui/StdControls.h"
#include "ui/Colours.h"
#include "ui/HistogramWindow.h"
#include "ui/HistogramWindowForm.h"
#include "ui/PictureExport.h"
#include "ui/ResultAssessment.h"

// ---- ProgramProjectWindows ------------------------------------------------------------------

void ProgramProjectWindows::VymazPosudku() { ::VymazPosudku(); }
void ProgramProjectWindows::ZrusDLL() { ::ZrusDLL(); }
void ProgramProjectWindows::ZjistiPctPromMod() { ::ZjistiPctPromMod(); }
void ProgramProjectWindows::UpdateModelClick() { ::UpdateModelClick(); }
void ProgramProjectWindows::VymazVeFS() { ::VymazVeFS(); }
void ProgramProjectWindows::OtevriProjekt(const QString& file) { ::OtevriProjekt(file); }

// ---- ProgramResultsWindows ------------------------------------------------------------------

double ProgramResultsWindows::pf0() const { return RunGlobals().pf0; }
void ProgramResultsWindows::setPf0(double value) { RunGlobals().pf0 = value; }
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

void ProgramRunCharts::SetPointClassTick(bool ticked)
{
    if (TForm2* f = EnsureForm2())
        f->ChB_TypHist->SetChecked(ticked);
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

void ProgramSourceCharts::ScreenCopy(TControl* sender) { ::ScreenCopy(sender); }

void ProgramSourceCharts::SetMarks(IHistogramSeries* series, const SeriesMarks& marks)
{
    SetSeriesMarks(series, marks);
}

void ProgramSourceCharts::SetLegendTitle(TControl* chart, const QString& title) { SetChartLegendTitle(chart, title); }
