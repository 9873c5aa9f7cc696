// The main window's controls behind what the RUN needs of the main window: the RUN reads
// its radio buttons, check boxes and menu options, writes the file-name grid and the
// status bar, and enables the commands that a RUN makes possible.
#pragma once
#include "engine/RunSeams.h"

class TForm1;

// The controls of `Form1` while it exists (and the histogram window's table and 3D
// buttons); without the window reads give the empty state and writes are dropped.
class MainWindowForRun final : public IRunMainWindow {
public:
    RunOptions Options() const override;
    void SelectObject(CalcObject object) override;
    void SelectLibraryMode(bool library) override;
    void SetFailureDuringRun(bool during) override;
    void SetSplitTicked(bool ticked) override;
    void SetJoinTicked(bool ticked) override;
    void SetEvaluateZone1(bool on) override;
    QString FileCell(int col, int row) const override;
    void SetFileCell(int col, int row, const QString& text) override;
    QString GroupCell(int g, int col) const override;
    QString VariableCell(int col, int row) const override;
    QString FsGridCell(int row, int col) const override;
    void FsVariableRowChanged(int row) override;
    void SetStatus(int panel, const QString& text) override;
    void SetEnabled(EngineControl control, bool enabled) override;
    void ShowPage(int page) override;
    void ShowRecentGrids(bool shown) override;
};

// Connects the RUN command to its button and menu item.
void WireMainWindow(TForm1& form);
