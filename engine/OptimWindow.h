// The optimisation window's state as the optimisation reads and writes it: its settings,
// failure-value fields, the table of class counts and proposals, the protocol list and
// the enabled state of its commands; the continuation dialog and the failure chart's
// choices beside it. The window (core/forms/TForm15.h) mirrors this state.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// One protocol line with its colour value (255 red headings, 32768 green summaries,
// 0 black).
struct ProtocolLine {
    QString text;
    int colour = 0;
};

enum class OptimCommand { IntervOptim, ZonovOptim, RunOpt, BPrerus, BBZavri, Window };

struct OptimWindowState {
    // Settings (defaults of the window's configuration keys).
    int SpEdMinIntTestH = 32;   // smallest class count of the tested variable, 8..256
    int SpEdVysledku = 256;     // class count of the results, 256..1024
    QString EdEpsilon = QStringLiteral("0.01");
    bool ChB_KonTsk = false;    // detailed protocol
    QString ChB_KonTskCaption, ChB_KonTskHint;  // empty: the layout's own

    // Failure value.
    QString EdPosudek = QStringLiteral("0.0");
    QString EdD = QStringLiteral("10");
    QString EdMin, EdMax;
    bool EdPosudekReadOnly = false;
    bool EdDReadOnly = false;
    bool CheBoPorZleva = true;
    bool CheBoPorZlevaEnabled = true;
    QString CheBoPorZlevaCaption;
    QString HodPosudkuCaption;

    // Table TabOptimalizace: [column 0..3][row 0..11].
    QString table[4][12];
    QString& cell(int col, int row) { return table[col][row]; }
    const QString& cell(int col, int row) const { return table[col][row]; }

    std::vector<ProtocolLine> protocol;  // ListBox1
    int topIndex = 0;
    QString EdOPTz;
    QString LBDobaVyp;
    QString Nazev;
    QString DLL_Kalk;

    bool visible = false;
    bool enabled[6] = {true, false, true, false, true, true};  // by OptimCommand
    bool SouborText = true;  // protocol saved as text (else "doc")

    // Module values.
    double Epsilon = 0.01;
    int ArowRadek = 0;   // row whose failure chart is drawn
    int testedVariable = 0;  // the variable the zonal exceedance count examines
    std::int64_t startMs = 0;

    // Continuation dialog TForm25.
    QString EdMinP, EdMaxP, EdDP, EdPosudekP;
    bool form25Visible = false;

    // Failure chart TForm17: save target (Schranka ticked at start), index or value labels.
    bool Schranka = true, Bitmapa = false, Metafile = false, JPGFile = false;
    bool form17Visible = false;
    bool indexLabels = true;  // main window's option "index f(z)"

    // Main-window menu options the optimisation reads.
    bool TrendOpt1 = false;     // trend mode of the zonal RUN
    bool PrubehIntOpt = false;  // detailed protocol by default
    QString PrubehIntOptCaption, PrubehIntOptHint;  // that menu item's texts
};

OptimWindowState& OptimWindow();
void ResetOptimWindow();

// Enabled state of a command of the window.
void SetOptimEnabled(OptimCommand c, bool on);
bool OptimEnabled(OptimCommand c);

// Protocol: a line in its colour, scrolled down by `scroll` lines.
void AddProtocol(const QString& text, int colour = 0);
void ScrollProtocol(int lines);
