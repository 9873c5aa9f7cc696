// The windows of a RUN as a test sees them: the settings come from `options`, the file-name
// and group cells from `record`, and everything the RUN shows or changes is recorded. A
// test may replace the message loop and a few answers. The recorder installs itself in
// the RUN's three seams for its lifetime.
#pragma once
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "platform/sys/Seam.h"
#include "platform/ui/Form.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

// Everything the RUN asked of the windows.
struct RunRecord {
    QString fileGrid[2][5];       // the main window's file-name grid StringGrid3
    QString status[2];            // StatusBar1 panels
    std::vector<std::pair<EngineControl, bool>> enabled;
    QStringList charts;           // "kind|title|subtitle|colour1|colour2" per GrafHistogramu
    int seriesCleared = 0;
    QStringList messageWindow;    // TForm24 shows: "header|duration|hint"
    QStringList protocol;         // lines added to the optimisation window's protocol list
    int pageShown = 0;            // 1 TabSheet1, 2 TabSheet2
    bool pointClassTick = false;  // histogram window's ChB_TypHist
    int progressShows = 0;        // the progress window shown
    int progressUpdates = 0;
    int services = 0;             // message-loop passes of a calculation
    int beeps = 0;
    std::vector<int> fsRowsChanged;  // reliability-function variable rows shown again
    QString groups[MaxGrup + 1][3];  // group grid cells [g][col]
};

class RunWindowsRecorder final : public IRunMainWindow, public IRunProgressWindows, public IRunCharts {
public:
    RunOptions options;
    RunRecord record;
    // Replacements of the message loop, the progress window, the reliability-function
    // grid, the estimate table, the optimisation window's protocol and the
    // evaluation-error message (empty: the recorder's own answer).
    std::function<void()> processMessages;
    std::function<void(const ProgressView&)> progressChanged;
    std::function<QString(int row, int col)> fsGridCell;
    std::function<QString(int col, int row)> variableCell;  // the variable grid StrGrProm
    std::function<void()> tabulkaMinMax;
    std::function<void()> closeEstimateTable;
    std::function<int(int m)> estimateCount;
    std::function<void()> hideEstimateContinue;
    std::function<bool()> optimisationWindowVisible;
    bool messageWindowVisible = false;    // TForm24 up
    QString timeGrid[4][3];               // the progress window's time grid as it shows
    bool histogramWindowVisible = false;  // TForm2 up
    std::function<void(const QString& text, int colour)> addProtocolLine;
    std::function<bool(int model, const QString& fault)> evaluationError;

    // A fresh recorder (the seams stay installed).
    void reset()
    {
        options = RunOptions{};
        record = RunRecord{};
        processMessages = nullptr;
        progressChanged = nullptr;
        fsGridCell = nullptr;
        variableCell = nullptr;
        tabulkaMinMax = nullptr;
        closeEstimateTable = nullptr;
        estimateCount = nullptr;
        hideEstimateContinue = nullptr;
        optimisationWindowVisible = nullptr;
        messageWindowVisible = false;
        histogramWindowVisible = false;
        addProtocolLine = nullptr;
        evaluationError = nullptr;
        progressVisible_ = false;
        for (auto& column : timeGrid)
            for (QString& cell : column)
                cell.clear();
    }

    RunOptions Options() const override { return options; }
    void SelectObject(CalcObject object) override { options.object = object; }
    void SelectLibraryMode(bool library) override { options.libraryMode = library; }
    void SetFailureDuringRun(bool during) override { options.failureDuringRun = during; }
    void SetSplitTicked(bool ticked) override { options.split = ticked; }
    void SetJoinTicked(bool ticked) override { options.join = ticked; }
    void SetEvaluateZone1(bool on) override { options.evaluateZone1 = on; }
    QString FileCell(int col, int row) const override
    {
        return validFileCell(col, row) ? record.fileGrid[col][row] : QString();
    }
    void SetFileCell(int col, int row, const QString& text) override
    {
        if (validFileCell(col, row))
            record.fileGrid[col][row] = text;
    }
    QString GroupCell(int g, int col) const override
    {
        return g >= 0 && g <= MaxGrup && col >= 0 && col <= 2 ? record.groups[g][col] : QString();
    }
    QString FsGridCell(int row, int col) const override { return fsGridCell ? fsGridCell(row, col) : QString(); }
    // Without a replacement the variable grid shows the variable table, as the window keeps it.
    QString VariableCell(int col, int row) const override
    {
        if (variableCell)
            return variableCell(col, row);
        return row >= 1 && row <= MaxPromennych && col >= 1 && col <= 8 ? Project().PoleProm[row][col] : QString();
    }
    void FsVariableRowChanged(int row) override { record.fsRowsChanged.push_back(row); }
    void SetStatus(int panel, const QString& text) override
    {
        if (panel >= 0 && panel < 2)
            record.status[panel] = text;
    }
    void SetEnabled(EngineControl control, bool enabled) override { record.enabled.emplace_back(control, enabled); }
    void ShowPage(int page) override { record.pageShown = page; }
    void ShowRecentGrids(bool) override {}

    // The progress window up now.
    bool progressVisible() const { return progressVisible_; }

    void ProgressChanged(const ProgressView& view) override
    {
        ++record.progressUpdates;
        if (view.visible && !progressVisible_)
            ++record.progressShows;
        progressVisible_ = view.visible;
        // As the window's grid: empty texts leave a cell alone, except in column 3.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                if (!view.time[c][r].isEmpty() || c == 3)
                    timeGrid[c][r] = view.time[c][r];
        if (progressChanged)
            progressChanged(view);
    }
    void ProcessMessages() override
    {
        ++record.services;
        if (processMessages)
            processMessages();
        else if (Application)
            Application->ProcessMessages();
    }
    void ShowMessageWindow(const QString& header, const QString& duration, const QString& hint) override
    {
        record.messageWindow << header + QLatin1Char('|') + duration + QLatin1Char('|') + hint;
    }
    void TabulkaMinMax() override
    {
        if (tabulkaMinMax)
            tabulkaMinMax();
    }
    void CloseEstimateTable() override
    {
        if (closeEstimateTable)
            closeEstimateTable();
    }
    int EstimateCount(int m) const override { return estimateCount ? estimateCount(m) : -1; }
    void HideEstimateContinue() override
    {
        if (hideEstimateContinue)
            hideEstimateContinue();
    }
    void DividedRunChanged() override {}
    bool OptimisationWindowVisible() const override
    {
        return optimisationWindowVisible ? optimisationWindowVisible() : false;
    }
    bool MessageWindowVisible() const override { return messageWindowVisible; }
    QString ProgressTimeCell(int col, int row) const override
    {
        return col >= 0 && col < 4 && row >= 0 && row < 3 ? timeGrid[col][row] : QString();
    }
    void AddProtocolLine(const QString& text, int colour) override
    {
        record.protocol << text;
        if (addProtocolLine)
            addProtocolLine(text, colour);
    }
    void Beep() override { ++record.beeps; }
    bool EvaluationError(int model, const QString& fault) override
    {
        return evaluationError ? evaluationError(model, fault) : false;
    }

    // The histogram window's chart, with its journal line as the window writes it.
    void GrafHistogramu(int kind, const QString& title, const QString& subtitle, TColor first,
                        TColor second) override
    {
        record.charts << QStringLiteral("%1|%2|%3|%4|%5").arg(kind).arg(title, subtitle).arg(first).arg(second);
        if (JournalOn())
            UlozJournal(QStringLiteral("Graf Histogramu : ") + title + QLatin1Char(' ') + subtitle +
                        QStringLiteral("    ... Typ = ") + QString::number(kind));
    }
    void Serie_1_2_3_D_Clear() override { ++record.seriesCleared; }
    void SetPointClassTick(bool ticked) override { record.pointClassTick = ticked; }
    bool HistogramWindowVisible() const override { return histogramWindowVisible; }
    void CloseHistogramWindow() override { histogramWindowVisible = false; }

private:
    static bool validFileCell(int col, int row) { return col >= 0 && col < 2 && row >= 0 && row < 5; }

    bool progressVisible_ = false;
    SeamGuard<IRunMainWindow> mainWindowSeam_{this};
    SeamGuard<IRunProgressWindows> progressSeam_{this};
    SeamGuard<IRunCharts> chartsSeam_{this};
};

}  // namespace testsupport
