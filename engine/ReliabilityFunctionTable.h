// The reliability function's two grids on the main window's second page: creating the
// function from the formula edit line, deleting it, giving its variables histogram files,
// and the small controls laid over the grid cells (type list, open and chart buttons).
// The calculation is in ReliabilityFunction.h; the chart commands are the histogram
// window's.
#pragma once

class TForm1;

// Creates or replaces the function from the edit line ("Name = expression"); one of its
// one or two variables must be the last model.
void VytvorFunSpoClick();
// Deletes the function after the user confirmed (and the group it created, if any).
void DelFSClick();
// The function's row was clicked: its text goes into the edit line.
void StrGrFunSpoClick();
// A cell of the function's row was selected: the result chart button is offered.
void StrGrFunSpoSelectCell(int col, int row);
// A variable cell was selected: records it, offers the cell's control. `allowed` is set to
// whether the cell itself may be selected (only the note column).
void StrGrFunSpoPromSelectCell(int col, int row, bool& allowed);
// A click on the variable grid: the editing buttons give way to the delete button.
void StrGrFunSpoPromClick();
// Reads a histogram file into the selected variable row; while the optimisation reloads
// the rows (BolOptimFS), the file the row names, without a dialog.
void OtevHistFunSpoClick();
// The optimisation's preparation of the function's variable rows: a row holding a model's
// result is emptied (the function becomes the last model) and the function's RUN is
// disabled; a row of its own histogram file reads that file again. False, after a
// warning, when such a row names no file.
bool ReloadFsVariablesForOptimisation();
// The type list lost the focus: its choice goes into the edited cell.
void CBTypPromFSExit();
// The "FS" box lost the focus: usable exactly when there is no function.
void ChB_FSExit();

// Attaches the commands above to the main window's controls.
void WireReliabilityFunctionTable(TForm1& form);
