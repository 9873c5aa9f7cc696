// The program's implementations of the seams that the layers below declare, where the
// implementation only hands each call to the routine of the window or chart that does it.
// InstallProgram() (ui/Wiring.h) installs them together with the others.
#pragma once
#include "core/ConfigCommands.h"
#include "core/ResultsFile.h"
#include "core/TableMaintenance.h"
#include "engine/RunSeams.h"
#include "sources/SourceCharts.h"

// What the RUN needs of the histogram window.
class ProgramRunCharts final : public IRunCharts {
public:
    void GrafHistogramu(int kind, const QString& title, const QString& subtitle, TColor first,
                        TColor second) override;
    void Serie_1_2_3_D_Clear() override;
    void SetPointClassTick(bool ticked) override;
    bool HistogramWindowVisible() const override;
    void CloseHistogramWindow() override;
};

// What hangs on the models: the assessment, the engine's library binding and model levels,
// the model table's update command and the reliability function's variables.
class ProgramModelDependents final : public IModelDependents {
public:
    void VymazPosudku() override;
    void ZrusDLL() override;
    void ZjistiPctPromMod() override;
    void UpdateModelClick() override;
    void VymazVeFS() override;
};

// What the results commands need of the model table and the windows.
class ProgramResultsWindows final : public IResultsWindows {
public:
    void PrevodStr() override;
    void EditVstupu1Exit() override;
    void Minim() override;
};

// What the option commands need of the optimisation window.
class ProgramOptimisationOptions final : public IOptimisationOptions {
public:
    void SetDetailedProtocol(bool on) override;
};

// What the source windows need of the chart library: the chart bridge and the picture
// exports.
class ProgramSourceCharts final : public ISourceCharts {
public:
    bool CopyToClipboard(TControl* chart) override;
    bool SaveBitmap(TControl* chart, const QString& file) override;
    bool SaveMetafile(TControl* chart, const QString& file) override;
    bool SaveJpeg(TControl* chart, const QString& file, int quality) override;
    void ScreenCopy(TControl* sender) override;
    void SetMarks(IHistogramSeries* series, const SeriesMarks& marks) override;
    void SetLegendTitle(TControl* chart, const QString& title) override;
};
