// The optimisation of a project: the command that prepares it, the failure value of the
// last model, the interval optimisation (smallest class counts with a stable probability
// of failure), the zonal optimisation (zones 1/2/3 per class), and the RUN with their
// results. All of them work on the project tables and on OptimWindow().
#pragma once

#include <functional>
#include <QChar>
#include <QString>
#include <cstdint>

// ---------------------------------------------------------------- failure value
// Range of the last model's result, inset by half a result class (MinVys, MaxVys);
// unchanged when the range estimate fails.
void OptZjistiMeze();
// OptZjistiMeze, then Min, Max, D := 5 and the failure value into the window.
void NastavMeze();
// The failure value D per cent into the range: Min + (Max - Min) / 100 * D.
double FailureValueOfD(double minVys, double maxVys, double d);
// Number text of the failure-value fields: fixed, `precision` significant digits,
// 2 decimals, decimal point.
QString OptNumberText(double v, int precision = 7);
// Leaving the failure-value field, the D field and the result class-count field. The
// first two answer true when the entry was refused and the focus goes back to the field.
bool EdPosudekExit();
bool EdDExit();
void SpEdVysledkuExit();
// Key filter of the failure-value and D fields (and of the Epsilon field): false when
// the key is dropped (with a beep); a comma becomes a point; Enter is swallowed (false,
// no beep).
bool FilterNumberKey(QChar& key, bool allowPlus = true);

// The optimisation command of the main window.
void OptimVypAnalClick();

// ---------------------------------------------------------------- interval optimisation
void ListBoxNadpis();
void Podtrhni();
void Zakonc();
void IntervOptimClick();

// ---------------------------------------------------------------- zonal optimisation
void ZonovOptimClick();
// The runs of equal zones of classes 1..n of variable s: "(z) * len, ..." with each
// length right-aligned to 3 characters.
QString ZoneRuns(int s, int n);
// Steps of the RUN with zones over the variables 1..v: at each level a zone-1 class
// counts once and a zone-2 class opens the next level.
std::int64_t ZoneStepCount(int v);

// ---------------------------------------------------------------- window commands
// True when a proposal in column 3 is faulty (each fault has been reported).
bool KontrolaEditu();
void RunOptClick();
// Leaving the Epsilon field: true when the entry was refused (the focus goes back).
bool EdEpsilonExit();
void EdEpsilonChange();
void OptimDefClick();
void BPrerusClick();
// Writes the protocol to `fileName` (asks before replacing an existing file; the file
// dialog is asked for the name first). False when nothing was written.
bool SaveOptimClick();
// Closing the window; `closeWindows` closes the windows that go with it, after the
// journal line and before the main window is enabled again.
void OptimFormClose(const std::function<void()>& closeWindows = {});
// Continuation dialog.
void NaplnParametry();
void Form25IntervOptimClick();
void Form25ZavriKonecClick();

// ---------------------------------------------------------------- charts
void VykresliOpt();
// Selecting a cell of the table: column 1 places the chart button (returns true),
// column 2 draws the failure chart when the row has a proposal.
bool TabOptimalizaceSelectCell(int col, int row);
void GrafHistOptAnClick(int row);
// Index or value labels of the failure chart (CBValInd item 1 is "Value f(z)").
void CBValIndChange(int itemIndex);
// Save button of the failure chart: the chosen target; false when nothing was saved.
bool UlozGrafClick();
// The exclusive choices of the save button's menu.
void ChoosePictureTarget(int item);  // 0 clipboard, 1 bitmap, 2 metafile, 3 jpeg
