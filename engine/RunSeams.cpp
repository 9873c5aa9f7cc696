#include "engine/RunSeams.h"

#include "core/Seams.h"
#include "platform/ui/Form.h"

namespace {

class NoRunMainWindow final : public IRunMainWindow {
public:
    // Default options mean model mode with the built-in evaluator.
    RunOptions Options() const override { return {}; }
    void SelectObject(CalcObject) override {}
    void SelectLibraryMode(bool) override {}
    void SetFailureDuringRun(bool) override {}
    void SetSplitTicked(bool) override {}
    void SetJoinTicked(bool) override {}
    void SetEvaluateZone1(bool) override {}
    QString FileCell(int, int) const override { return {}; }
    void SetFileCell(int, int, const QString&) override {}
    QString GroupCell(int, int) const override { return {}; }
    QString FsGridCell(int, int) const override { return {}; }
    void FsVariableRowChanged(int) override {}
    void SetStatus(int, const QString&) override {}
    void SetEnabled(EngineControl, bool) override {}
    void ShowPage(int) override {}
    void ShowRecentGrids(bool) override {}
};

class NoRunProgressWindows final : public IRunProgressWindows {
public:
    void ProgressChanged(const ProgressView&) override {}
    void ProcessMessages() override
    {
        if (Application)
            Application->ProcessMessages();
    }
    void ShowMessageWindow(const QString&, const QString&, const QString&) override {}
    void TabulkaMinMax() override {}
    void CloseEstimateTable() override {}
    // -1 tells the caller that there is no estimate table, which 0 would not.
    int EstimateCount(int) const override { return -1; }
    void DividedRunChanged() override {}
    bool OptimisationWindowVisible() const override { return false; }
    void AddProtocolLine(const QString&, int) override {}
    void Beep() override {}
    // False leaves the error to the RUN's own message and journal line.
    bool EvaluationError(int, const QString&) override { return false; }
};

class NoRunCharts final : public IRunCharts {
public:
    void GrafHistogramu(int, const QString&, const QString&, TColor, TColor) override {}
    void Serie_1_2_3_D_Clear() override {}
    void SetPointClassTick(bool) override {}
};

}  // namespace

IRunMainWindow& RunMainWindow()
{
    // Static because a reference to it is returned and must outlive the call. The seam is asked
    // for anew on every call.
    static NoRunMainWindow none;
    return SeamOr<IRunMainWindow>(none);
}

IRunProgressWindows& RunProgressWindows()
{
    static NoRunProgressWindows none;
    return SeamOr<IRunProgressWindows>(none);
}

IRunCharts& RunCharts()
{
    static NoRunCharts none;
    return SeamOr<IRunCharts>(none);
}

QString RunGroupText(int g)
{
    const IRunMainWindow& w = RunMainWindow();
    // Without a main window both cells are empty and the result is just " = ".
    return w.GroupCell(g, 1) + QStringLiteral(" = ") + w.GroupCell(g, 2);
}
