// The estimate table (TForm11): the estimated limits and class counts of every model
// result before a RUN, which the user may widen and change before the RUN goes on.
#pragma once
#include <QChar>

class TForm11;

// The table's key filter: the character to insert (a comma becomes a point, a small e a
// capital E), or a null character when the key is dropped; `beep` tells whether the
// refusal sounds (Enter is dropped silently).
QChar FilterEstimateKey(QChar key, bool& beep);
// Only the limits and class count of existing models can be edited.
bool EstimateCellSelectable(int col, int row, int models);

// The class count typed for model m, 3..1024; -1 when the entry is no number.
int EstimatedClassCount(const TForm11& form, int m);
// Fills and shows the table, disables the main window.
void TabulkaMinMax(TForm11& form);
// Validation when the focus leaves the table: counts 3..1024, limits only widened.
// Sets ErrTabOdh; each invalid entry gets its message, a narrowed limit is reset.
void StrGrOdhadExit(TForm11& form);
// The continue button: validates again while the table is invalid; otherwise stores the
// limits and resumes the RUN.
void ExitProgramClick(TForm11& form);
// Hides the continue button and its note (the divided RUN's question comes next).
void HideEstimateTableContinue(TForm11& form);
// Closing: journal line, geometry, main window enabled; the RUN is not resumed.
void EstimateTableClosed(TForm11& form);

// The window's handlers.
void WireEstimateTable(TForm11& form);
