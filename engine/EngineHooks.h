// What the calculation engine needs of the main window and the result windows: their
// options, a few cells and controls, the chart routines and the progress window.
//
// The engine never includes a window. The ui layer fills these hooks at start-up; until
// then (and in tests) every hook has a default that records what it was asked in
// EngineHooks::record, so a RUN runs headless to the same numbers as with windows.
//
// The windows the engine knows as control holders are connected by WireMainWindow
// (engine/RunMainWindow.h), WireProgressWindow, WireMessageWindow, WireTimingWindow
// (engine/RunWindows.h), WireEstimateTable (engine/RunEstimateTable.h) and WireForm7
// (engine/RedivisionWindow.h); the chart routines (GrafHistogramu, PripravGrafMod, ...)
// are the histogram window's to install.
#pragma once
#include "core/ProjectData.h"
#include "platform/ui/Color.h"

#include <QString>
#include <QStringList>
#include <functional>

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

// Everything the default hooks were asked, for tests and a headless run.
struct EngineRecord {
    QString fileGrid[2][5];       // the main window's file-name grid StringGrid3
    QString status[2];            // StatusBar1 panels
    std::vector<std::pair<EngineControl, bool>> enabled;
    QStringList charts;           // "kind|title|subtitle|colour1|colour2" per GrafHistogramu
    int seriesCleared = 0;
    QStringList messageWindow;    // TForm24 shows: "header|duration|hint"
    QStringList protocol;         // lines added to the optimisation window's protocol list
    int pageShown = 0;            // 1 TabSheet1, 2 TabSheet2
    bool pointClassTick = false;  // histogram window's ChB_TypHist
    int progressShows = 0;
    int progressUpdates = 0;
    int services = 0;             // message-loop passes of a calculation
    int beeps = 0;
    QString groups[MaxGrup + 1][3];  // group grid cells [g][col] for a headless run
};

struct EngineHooks {
    // Main-window settings; the default returns `options`.
    RunOptions options;
    std::function<RunOptions()> readOptions;
    // Changes of those settings by the RUN command; the defaults write `options`.
    std::function<void(CalcObject)> selectObject;
    std::function<void(bool)> selectLibraryMode;
    std::function<void(bool)> setFailureDuringRun;  // TypRun ticked, TypInterpolace not (or the reverse)
    std::function<void(bool)> setJoinTicked;        // ChBRunSpojeni

    // File-name grid StringGrid3 (2 columns, 5 rows) and status bar.
    std::function<QString(int col, int row)> fileCell;
    std::function<void(int col, int row, const QString&)> setFileCell;
    std::function<void(int panel, const QString&)> setStatus;
    std::function<void(EngineControl, bool)> setEnabled;
    std::function<void(int page)> showPage;

    // Group grid StrGrGrupy: column 1 name, column 2 expression of group row g. The
    // default reads EngineRecord::groups.
    std::function<QString(int g, int col)> groupCell;

    // Routines of other units the RUN command and driver call (defaults in brackets).
    std::function<bool()> Test_Na_Prazdny_Radek;  // an unnamed model row was found (the table routine)
    std::function<void(int)> UlozProVys;          // offer to save before the calculation (project hook)
    std::function<bool()> KontrolaDLL;            // library source out of date: stop (the library routine)
    std::function<void()> VymazPoleIndikaci;      // clear zones and their counters (the table routine)
    std::function<void()> TabulkaMinMax;          // fill and show the estimate table (nothing)
    std::function<void()> closeEstimateTable;     // close the estimate table (nothing)
    std::function<int(int m)> estimateCount;      // class count typed for model m (-1: no table)
    std::function<void()> beep;                   // the system beep of a refused key (counts)
    std::function<void()> ProcRunRozdeleni;       // split the RUN into parts (nothing)
    std::function<void()> ProcRunSpojeni;         // join the parts; sets ChybaRunSpojeni (fails)
    std::function<void(int g)> NaplnGrupyHistogramy;  // reload group g's variable histograms (nothing)
    std::function<void(bool)> showRecentGrids;    // StrGrReOpen, StrGrReOpenVysl (nothing)
    std::function<void()> clearSerie1;            // empty the main chart series Serie1 (nothing)
    std::function<QString(int row, int col)> fsGridCell;  // StrGrFunSpo cells (empty)

    // One pass of the message loop during a calculation (default: the application's).
    std::function<void()> processMessages;

    // Progress window: the view changed (shown, hidden, new texts).
    std::function<void(const ProgressView&)> progressChanged;

    // Chart buffer and result presentation of the main and histogram windows. The
    // defaults copy into the chart buffer (PoleGraf, PoleParaGraf) and record the rest.
    std::function<void(const tPole&, const tPolePara&, int row)> PripravGraf;
    std::function<void(const tPoleMod&, const tPoleParaMod&, int row)> PripravGrafMod;
    std::function<void(bool)> NastavGraf;
    std::function<void(int kind, const QString& title, const QString& subtitle, TColor first, TColor second)>
        GrafHistogramu;
    std::function<void()> Serie_1_2_3_D_Clear;
    std::function<void(bool)> NastavIkony;
    std::function<void(bool)> setPointClassTick;  // ChB_TypHist
    // Message window TForm24: header panel, duration label, hint of its chart button.
    std::function<void(const QString& header, const QString& duration, const QString& hint)> showMessageWindow;
    // The reliability-function variable row `row` of PolePromFS changed: refresh its grid.
    std::function<void(int row)> fsVariableRowChanged;
    // Optimisation window: visible?, and a line of its protocol list with its item data.
    std::function<bool()> optimisationWindowVisible;
    std::function<void(const QString&, int data)> addProtocolLine;
    // A program with its own message for an evaluation error of model `model` during the
    // class combination shows it and returns true; `fault` is the fault's catalogue text.
    // Empty: the RUN's own message and journal line.
    std::function<bool(int model, const QString& fault)> evaluationError;

    EngineRecord record;

    EngineHooks();
    EngineHooks(const EngineHooks&) = delete;
    EngineHooks& operator=(const EngineHooks&) = delete;
};

// The one instance; ResetEngineHooks() puts back the defaults and clears the record.
EngineHooks& Engine();
void ResetEngineHooks();

// Calls through the hooks (the defaults record).
RunOptions EngineOptions();
QString EngineFileCell(int col, int row);
void EngineSetFileCell(int col, int row, const QString& text);
void EngineSetStatus(int panel, const QString& text);
void EngineSetEnabled(EngineControl control, bool enabled);
void EngineShowPage(int page);
void EngineProcessMessages();
void EngineProgressChanged(const ProgressView& view);
bool EngineOptimisationWindowVisible();
void EngineAddProtocolLine(const QString& text, int data);
QString EngineGroupCell(int g, int col);
// "name = expression" of group g.
QString EngineGroupText(int g);

