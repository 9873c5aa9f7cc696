// The windows that accompany a RUN: the progress window (TForm12) mirrors the RUN's
// progress view and carries the break button; the message window (TForm24) shows what a
// RUN handed to the reliability function; the estimate table and the optimisation
// window's protocol take what the RUN gives them.
#pragma once
#include "engine/RunSeams.h"

class TForm12;
class TForm22;
class TForm24;

// What the RUN needs of these windows, on the program's windows while they exist.
class ProgressWindowsForRun final : public IRunProgressWindows {
public:
    void ProgressChanged(const ProgressView& view) override;
    void ProcessMessages() override;
    void ShowMessageWindow(const QString& header, const QString& duration, const QString& hint) override;
    void TabulkaMinMax() override;
    void CloseEstimateTable() override;
    int EstimateCount(int m) const override;
    void HideEstimateContinue() override;
    void DividedRunChanged() override;
    bool OptimisationWindowVisible() const override;
    bool MessageWindowVisible() const override;
    QString ProgressTimeCell(int col, int row) const override;
    void AddProtocolLine(const QString& text, int colour) override;
    void Beep() override;
    bool EvaluationError(int model, const QString& fault) override;
};

// The RUN's progress view in the window.
void ShowProgressView(TForm12& form, const ProgressView& view);
// The message window with its header, duration and chart-button hint.
void ShowMessageWindow(TForm24& form, const QString& header, const QString& duration, const QString& hint);

// The window's break and close handlers.
void WireProgressWindow(TForm12& form);

// The break button: journal line, the question (text 92 and RUNstr); Yes raises
// Preruseni and TiskZpravy and closes the window.
void BPrerusClick(TForm12& form);
// Closing the progress window: journal line, geometry, main window enabled again unless
// the optimisation window is up.
void ProgressWindowClosed(TForm12& form);

// The timing window of an optimisation: its stop button asks nothing, clears the
// optimised counts, leaves the optimisation window's close and interval buttons usable
// and raises PrerusIntOpt; the optimisation hides the window when it sees the flag.
void TimingStopClick(TForm22& form);
void TimingWindowClosed(TForm22& form);
void WireTimingWindow(TForm22& form);
