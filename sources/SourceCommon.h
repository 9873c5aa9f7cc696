// What the source windows share: the class table of a histogram, the axis texts of its
// chart, the chart export, the main-window options they read, the row they work for, and
// the storing of their histogram into that row and the main window's grids.
#pragma once
#include "core/ProjectData.h"

#include <QString>

#include <functional>
#include <initializer_list>

class TControl;
class TForm;
class TMenuItem;
class TStringGrid;
class TWinControl;

// Writes a histogram as a table into a grid: headers " INT", "        x", "      P(x)";
// for interval classes (TypHist) a row with each class edge between the class rows; the
// last row the total.
void VypisVysledky(TStringGrid* grid, const tPoleP& X, double first, double width, int n);

namespace srcwin {

// Paints the class table of a source window: every second row from row 2 up to the row
// before the last shaded, the total row highlighted (unless highlighting is off).
// Shades every second row of a class table from row 2 to `lastShaded` rows before the
// total (1: up to the row before it), and the total itself.
void InstallClassTableColours(TStringGrid* grid, int lastShaded = 1);

// Date and time of the chart titles: "date , time".
QString NowText();
// Main-window options.
bool IndexMode();           // chart classes labelled by index
bool HighlightOff();        // no colour highlighting of class tables
bool ChartCommanderOn();    // the chart command bar option
bool Czech();
// Switches the main window's chart labels to class values (true) or class indexes.
void SetValueMode(bool values);
// The main window enabled again (after a source window closes).
void EnableMain();
// Closes the histogram window and, with `distributionToo`, the distribution-function
// window, when they are shown.
void CloseChartWindows(bool distributionToo);
// A window made in the main window's colours: its own and its panel's colour, the font
// colour of its grids (the model grid's) and of its labels (the main window's mode
// buttons').
void ColoursFromMainWindow(TForm* form, std::initializer_list<TControl*> panels,
                           std::initializer_list<TControl*> grids, std::initializer_list<TControl*> labels);
// The window's position and size into its configuration keys.
void WritePlace(int form, TForm* window);
// A source window closed without storing: a variable row (or reliability-function row)
// whose histogram cell is empty loses its source type. When choosing the window's type
// had cleared the row's earlier source, the project has changed, stored or not.
void TestNaClose();
// Enter in an entry: the focus goes to the next visible, enabled control of `order`
// after `from`, round to the start.
void FocusNextIn(std::initializer_list<TWinControl*> order, TWinControl* from);
// The type change cleared a variable row that had a source (read by TestNaClose).
bool& SourceCleared();

// The four exclusive items of a chart-export menu: clipboard, bitmap, metafile, JPEG.
struct ExportItems {
    TMenuItem* Schranka;
    TMenuItem* Bitmapa;
    TMenuItem* Metafile;
    TMenuItem* JPGFile;
};
// A click on one item: ticking it unticks the others; unticking the clipboard ticks the
// bitmap, unticking any other ticks the clipboard.
void ToggleExportItem(const ExportItems& items, TMenuItem* clicked);
// What the windows' chart export commands differ in: the file name proposed in the file
// dialog and the catalogue text of the overwrite question's caption.
struct ExportOptions {
    QString proposedName;
    int overwriteCaption = 1;
};
// Saves the chart by the ticked item (clipboard, bitmap, metafile or JPEG), asking for
// the file and before replacing one; the start folder is current again at the end,
// whichever way the command ends.
void ExportChart(TControl* chart, const ExportItems& items, const ExportOptions& options = {});

// ---- The row a source window works for ----------------------------------------------------
// The row is the reliability function's variable AktRowFS (BolVyb_FS) or variable AktRowP.
// The table of that row among the reliability function's and the variables' tables.
template <class Table, class PerVariable>
Table& TargetTable(Table& fs, PerVariable& perVariable)
{
    ProjectData& P = Project();
    return P.BolVyb_FS ? fs : perVariable[P.AktRowP];
}
// The row's histogram parameters, texts, and its grid (null without the main window) and
// row number there.
tPolePP& TargetPara();
tRadekProm& TargetTexts();
TStringGrid* TargetGrid();
int TargetRow();
// An input read or deleted makes the row's shown result stale: its parameters 2..7 and
// cells 3..6 are cleared (when its histogram cell is filled).
void InvalidateTargetResult();
// A combined or summed histogram stored into the row: its type, "calculated", range, class
// count and inputs into the row's grid and texts, the main window enabled again, and the
// results that used the old histogram dropped.
void StoreComputedRow(const QString& typeText, const tPolePP& para, int classes, const QString& inputs);

// What the parametric and raw-data windows store into the row they were opened for.
struct StoredHistogram {
    const tPoleP* classes = nullptr;  // classes 1..count
    int count = 0;
    bool points = false;  // point classes (never for a group variable)
    QString typeText;     // column 2
    QString addressText;  // column 7; empty: left as it is
    QString note;         // column 8
    // The row's parameters (point classes allowed or not) and its stored definition.
    std::function<void(tPolePP& para, bool allowPoints)> fillParams;
    std::function<void(tParRoz& definition, bool group)> fillDefinition;
};
enum class StoreTarget { GroupVariable, ReliabilityFunction, Variable };
// Stores into the variable AktRowGP of group AktRowG (OpenGrupa, then lowered), the
// reliability function's variable or the variable: classes, parameters, definition, the
// grid row and the texts copied from it; the results that used the old histogram are
// dropped and the window below enabled again. Returns where it stored.
StoreTarget StoreIntoRow(const StoredHistogram& stored);

// ---- Small helpers ------------------------------------------------------------------------
// A message box with OK whose title is catalogue text `captionText`.
void Message(int captionText, const QString& text, int type);
// The "|  c0  |  c1  | ... |  " text of grid row r up to column lastCol, for a question.
QString GridRowText(TStringGrid* g, int r, int lastCol);
// Half-to-even rounding of a stored count.
int RoundEven(double x);

// Journal lines written as they are, while the journal is on.
void JournalRaw(const QString& line);

// The save and open commands of the combination and summation files: the file dialog in
// the results folder, the overwrite question, the journal line (prefix + file name) and
// a read or write error shown as a message; only the extension and the file routine differ.
void SaveValueFile(const QString& ext, const QString& proposedName, const QString& journalPrefix,
                   const std::function<void(const QString&)>& write);
void OpenValueFile(const QString& ext, const QString& journalPrefix,
                   const std::function<void(const QString&)>& read);

}  // namespace srcwin
