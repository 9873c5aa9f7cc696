// What the RUN needs of the windows, in the part worker: the options and file-name cells
// are the worker's own, the progress and the status go to the worker's window while it
// has one, and an evaluation error gets the worker's own message.
#pragma once
#include "engine/RunSeams.h"

namespace ormetadv {

// The worker's window as the RUN reports to it (worker/WorkerForm.h).
class IWorkerWindow {
public:
    virtual ~IWorkerWindow() = default;
    // The calculation's progress, estimate and clock.
    virtual void showProgress(const ProgressView& view) = 0;
    // The status bar's text.
    virtual void showStatus(const QString& text) = 0;
    // The part description was read: its language, step counts, model and library.
    virtual void showDescription() = 0;
};

class WorkerRunWindows final : public IRunMainWindow, public IRunProgressWindows {
public:
    RunOptions options;
    // The window that shows the progress (none headless); it owns the worker, so it
    // outlives these.
    IWorkerWindow* window = nullptr;
    // The step grid's count of completed steps as the progress last showed it.
    QString completedSteps;

    RunOptions Options() const override { return options; }
    void SelectObject(CalcObject object) override { options.object = object; }
    void SelectLibraryMode(bool library) override { options.libraryMode = library; }
    void SetFailureDuringRun(bool during) override { options.failureDuringRun = during; }
    void SetSplitTicked(bool ticked) override { options.split = ticked; }
    void SetJoinTicked(bool ticked) override { options.join = ticked; }
    void SetEvaluateZone1(bool on) override { options.evaluateZone1 = on; }
    QString FileCell(int col, int row) const override;
    void SetFileCell(int col, int row, const QString& text) override;
    QString GroupCell(int, int) const override { return {}; }
    QString FsGridCell(int, int) const override { return {}; }
    void FsVariableRowChanged(int) override {}
    void SetStatus(int panel, const QString& text) override;
    void SetEnabled(EngineControl, bool) override {}
    void ShowPage(int) override {}
    void ShowRecentGrids(bool) override {}

    void ProgressChanged(const ProgressView& view) override;
    void ProcessMessages() override;
    void ShowMessageWindow(const QString&, const QString&, const QString&) override {}
    void TabulkaMinMax() override {}
    void CloseEstimateTable() override {}
    int EstimateCount(int) const override { return -1; }
    void DividedRunChanged() override {}
    bool OptimisationWindowVisible() const override { return false; }
    void AddProtocolLine(const QString&, int) override {}
    void Beep() override;
    bool EvaluationError(int model, const QString& fault) override;

private:
    QString fileCells_[2][5];
};

}  // namespace ormetadv
