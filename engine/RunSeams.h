// What the calculation engine needs of the windows: the main window's options, cells and
// controls, the progress, message, estimate and optimisation windows, and the histogram
// window's chart. The engine never includes a window; the program installs the three
// seams at start-up (the part worker its own), and a test installs a recording double
// (tests/support/RunWindowsRecorder.h). Without one, a RUN runs headless with the default
// options, and nothing is shown.
#pragma once
#include "core/ProjectData.h"
#include "platform/ui/Color.h"

#include <QString>

// The main-window settings a RUN reads at its start (radio buttons, check boxes, menu
// options, the class-count spin edit of point-class results).
// Which of the main window's calculation-object radio buttons is selected.
enum class CalcObject {
    None,           // none (the RUN command unselects the model radio when a histogram is missing)
    Model,          // RadButModel
    ModelVariable,  // RadButPro
    Group,          // RadButGrup
    GroupVariable,  // RadButProGrupy
};

struct RunOptions {
    bool libraryMode = false;     // RBDLLAno1 selected (else the built-in evaluator)
    CalcObject object = CalcObject::Model;
    bool assessAsRf = false;      // ChB_FS ticked
    bool assessAsRfEnabled = false;  // ChB_FS enabled
    bool failureDuringRun = true;    // TypRun ticked (TypInterpolace not)
    bool evaluateZone1 = false;      // BolFxZon1
    bool checkLibrarySource = false;  // KontrolaDLL1
    bool estimateTable = false;       // OdhadMinMax1
    bool split = false;               // ChBRunRozdeleni
    bool join = false;                // ChBRunSpojeni
    int MaxIntervalu = MaxTridy;      // largest class count of a point-class result
    bool journal = false;             // Journal ticked (the journal routines read it themselves)
    bool czech = true;                // Cestina ticked
    bool automaticWorkers = true;     // RunDelSpu: the part workers calculate, save and end

    bool modelMode() const { return object == CalcObject::Model; }
    bool groupMode() const { return object == CalcObject::Group; }
    bool variableRadio() const { return object == CalcObject::ModelVariable || object == CalcObject::GroupVariable; }
};

// Controls of the main and histogram windows whose enabled state the RUN sets.
enum class EngineControl {
    MainWindow,
    RunFunSpo,
    FunkceSpol,
    SaveVysledky,
    Ulozitvysledky1,
    VypisHist,  // histogram window's table button
    Graf3D,     // histogram window's 3D chart button
};

// The progress window's content (its two grids, gauge, texts), kept by the RUN and
// mirrored by the window whenever it changes.
struct ProgressView {
    bool visible = false;
    QString caption;        // window title
    QString header;         // Panel1: "name = expression"
    QString routeCaption;   // GroupBox3: " DLL " or the evaluator's text
    QString time[4][3];     // StringGrid1 [column][row]
    QString steps[2][3];    // StringGrid2 [column][row]
    long long gaugeMax = 100;
    long long gaugePosition = 0;
};

// What the RUN needs of the main window: its settings and their changes, the file-name
// grid, the group and reliability-function grids, the status bar, the enabled state of
// the commands a RUN makes possible, the page shown and the recent-file lists.
class IRunMainWindow {
public:
    virtual ~IRunMainWindow() = default;
    // The settings at the start of a RUN.
    virtual RunOptions Options() const = 0;
    // Changes of those settings by the RUN command and the divided RUN.
    virtual void SelectObject(CalcObject object) = 0;
    virtual void SelectLibraryMode(bool library) = 0;
    virtual void SetFailureDuringRun(bool during) = 0;  // TypRun ticked, TypInterpolace not (or the reverse)
    virtual void SetSplitTicked(bool ticked) = 0;        // ChBRunRozdeleni
    virtual void SetJoinTicked(bool ticked) = 0;         // ChBRunSpojeni
    virtual void SetEvaluateZone1(bool on) = 0;          // BolFxZon1
    // File-name grid StringGrid3 (2 columns, 5 rows).
    virtual QString FileCell(int col, int row) const = 0;
    virtual void SetFileCell(int col, int row, const QString& text) = 0;
    // Group grid StrGrGrupy: column 1 name, column 2 expression of group row g.
    virtual QString GroupCell(int g, int col) const = 0;
    // Variable grid StrGrProm: cell (col, row) as the window shows it (a program without
    // the main window: empty).
    virtual QString VariableCell(int col, int row) const
    {
        (void)col;
        (void)row;
        return {};
    }
    // Reliability-function grid StrGrFunSpo, and its variable row `row` of PolePromFS
    // changed (the variable grid shows it again).
    virtual QString FsGridCell(int row, int col) const = 0;
    virtual void FsVariableRowChanged(int row) = 0;
    // Status bar panel 0 or 1.
    virtual void SetStatus(int panel, const QString& text) = 0;
    virtual void SetEnabled(EngineControl control, bool enabled) = 0;
    // Page 1 (TabSheet1) or 2 (TabSheet2).
    virtual void ShowPage(int page) = 0;
    // The recent-file lists StrGrReOpen and StrGrReOpenVysl.
    virtual void ShowRecentGrids(bool shown) = 0;
};

// What the RUN needs of the windows that accompany it: the progress window and the
// message loop, the message window, the estimate table, the divided-run window, the
// optimisation window's protocol, the system beep, and a program's own report of an
// evaluation error.
class IRunProgressWindows {
public:
    virtual ~IRunProgressWindows() = default;
    // The progress window's view changed (shown, hidden, new texts).
    virtual void ProgressChanged(const ProgressView& view) = 0;
    // One pass of the message loop during a calculation.
    virtual void ProcessMessages() = 0;
    // Message window TForm24: header panel, duration label, hint of its chart button.
    virtual void ShowMessageWindow(const QString& header, const QString& duration, const QString& hint) = 0;
    // The estimate table: filled and shown, closed, and the class count typed for model m
    // (-1: no table).
    virtual void TabulkaMinMax() = 0;
    virtual void CloseEstimateTable() = 0;
    virtual int EstimateCount(int m) const = 0;
    // Hides the table's continue button and its note (a program without the table: nothing).
    virtual void HideEstimateContinue() {}
    // The divided-run window's state (DividedRunWindow()) changed: shown, hidden, new texts.
    virtual void DividedRunChanged() = 0;
    // Optimisation window: visible?, and a line of its protocol list with its colour.
    virtual bool OptimisationWindowVisible() const = 0;
    // Message window TForm24 visible? (A program without one: never.)
    virtual bool MessageWindowVisible() const { return false; }
    // The text of cell (col, row) of the progress window's time grid, which keeps what the
    // last calculation wrote (a program without the window: empty).
    virtual QString ProgressTimeCell(int col, int row) const
    {
        (void)col;
        (void)row;
        return {};
    }
    virtual void AddProtocolLine(const QString& text, int colour) = 0;
    // The system beep of a refused key.
    virtual void Beep() = 0;
    // A program with its own message for an evaluation error of model `model` during the
    // class combination shows it and returns true; `fault` is the fault's catalogue text.
    // False: the RUN's own message and journal line.
    virtual bool EvaluationError(int model, const QString& fault) = 0;
};

// What the RUN needs of the histogram window: the chart of the chart buffer, its series
// emptied, and its point-class check box.
class IRunCharts {
public:
    virtual ~IRunCharts() = default;
    virtual void GrafHistogramu(int kind, const QString& title, const QString& subtitle, TColor first,
                                TColor second) = 0;
    virtual void Serie_1_2_3_D_Clear() = 0;
    virtual void SetPointClassTick(bool ticked) = 0;  // ChB_TypHist
    // The histogram window TForm2 visible? (A program without one: never.)
    virtual bool HistogramWindowVisible() const { return false; }
    // Closes the histogram window when it is visible.
    virtual void CloseHistogramWindow() {}
};

// The installed windows, or none (the default options, empty cells, nothing shown; the
// message loop is the application's).
IRunMainWindow& RunMainWindow();
IRunProgressWindows& RunProgressWindows();
IRunCharts& RunCharts();

// "name = expression" of group g.
QString RunGroupText(int g);
