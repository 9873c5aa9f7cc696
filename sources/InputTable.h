// The input table of the combination and summation windows: one grid row per input
// histogram, beside it the row's texts, parameters and classes in the project. The row
// deletion, the opening of a histogram file into a row and the table's own value-stream
// file (".kom", ".sum") are one routine each; an InputTable says what the two windows
// differ in.
#pragma once
#include "core/ProjectData.h"

#include <QString>

#include <vector>

class TControl;
class TInputGrid;
class TStringGrid;
struct HistogramInput;

namespace srcwin {

// Which texts a table file leaves in the text table: every row's, as the file has them,
// or only the counted rows', taken from the grid after reading.
enum class TextsFromFile { EveryRow, CountedRows };

struct InputTable {
    TStringGrid* (*grid)() = nullptr;  // the window's grid, or the one registered for it
    int inputs = 0;                    // grid rows 1..inputs
    int textColumns = 0;               // grid columns 1..textColumns, kept as the row's texts
    QString journalPrefix;             // "Kombinace       : " …
    int deleteQuestion = 0;            // catalogue text asking to delete a row
    int ProjectData::*count = nullptr;     // rows in use
    int ProjectData::*current = nullptr;   // the selected row
    bool ProjectData::*opening = nullptr;  // raised while a histogram file is read into a row
    TextsFromFile textsFromFile = TextsFromFile::EveryRow;

    // The stored pieces of row k.
    tPolePP& (*para)(int k) = nullptr;
    tPoleP& (*hist)(int k) = nullptr;
    QString& (*text)(int k, int c) = nullptr;
    // Row `to` takes every stored piece of row `from`; from 0 empties row `to`.
    void (*moveRow)(int to, int from) = nullptr;
    // A histogram file read into row r: the row's name cell (column 2) from the file's
    // name, its folder cell (column 6) from the file's folder, and what else the window
    // keeps of the row (may be null).
    QString (*rowName)(const QString& fileName) = nullptr;
    QString (*folderText)(const QString& folder) = nullptr;
    void (*rowOpened)(int r) = nullptr;

    void (*clear)() = nullptr;          // the window's clearing routine
    void (*recount)() = nullptr;        // counts the rows and shows the largest class count
    void (*enableButtons)() = nullptr;  // the commands that need a row
    void (*disableCommands)() = nullptr;  // compute and save, while a file is read

    // Columns the user types into, in the rows holding an input; of those, the numeric
    // ones take only a number's keys, and the unsigned ones no minus sign either.
    std::vector<int> editableColumns;
    std::vector<int> numericColumns;
    std::vector<int> unsignedColumns;
    // The deletion's journal goes on with a separator and the deleted row's text.
    bool journalDeletedRow = false;
    // The buttons that open a file into the selected row and chart its input (may be null).
    TControl* (*openButton)() = nullptr;
    TControl* (*chartButton)() = nullptr;
};

// Copies grid columns 1..textColumns of every row into the texts.
void GridToTexts(const InputTable& t);
// Counts the grid rows with a name (column 2) into `count` and into element 7 of the
// target's parameters.
int CountInputRows(const InputTable& t);
// Asks, then deletes the selected row: the rows below move up, the last one is emptied,
// the target's input count drops and its shown result becomes stale.
void DeleteInputRow(const InputTable& t);
// Closes the histogram window, hides the open button and disables the commands, asks for
// a histogram file and reads it into the selected row; only a file read enables the
// commands again, and the open button stays hidden until a row is selected.
void OpenHistogramIntoRow(const InputTable& t);
// Whether the user may type into cell (col, row): an editable column of a row holding an
// input.
bool CanEditInputCell(const InputTable& t, int col, int row);
// A key typed into column `col`: Enter is dropped; in a numeric column only digits, '+',
// '-' (not in an unsigned column), '.', ',' and 'E' pass besides backspace, Tab and
// Escape, ',' becoming '.' and 'e' 'E'; another key there (a Ctrl shortcut too) is
// dropped (null) with `beep` set. Other columns take every other key as it is.
QChar FilterInputKey(const InputTable& t, int col, QChar key, bool& beep);
// The open button is shown for a row holding an input or the first empty row, the chart
// button for a row holding an input; otherwise they are hidden.
void ShowRowButtons(const InputTable& t, int row);
// Selecting a cell of the window's grid recounts the rows, shows the row's buttons and
// keeps the texts up to date; the grid takes edits and keys by the table's columns.
void InstallRowSelection(const InputTable& t, TInputGrid* grid);
// The journal's table of the n = inputs.size() inputs: `header` framed, then a line per
// input: its multiplier, grid columns 2..textColumns - 1 and, apart, column textColumns.
void JournalInputRows(const InputTable& t, const QString& header, const std::vector<HistogramInput>& inputs);
// The table's file: the grid's cells, the rows' parameters and classes, the count. Writing
// goes through a temporary file; reading throws EStreamError on a damaged file.
void WriteInputTableFile(const InputTable& t, const QString& path);
void ReadInputTableFile(const InputTable& t, const QString& path);
// The folder cell (column 6) of an input read from `folder`: the part from "Histograms" on,
// "\"-separated as the project files keep it.
QString HistogramFolderText(const QString& folder);

}  // namespace srcwin
