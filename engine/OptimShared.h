// Small helpers the optimisation's units share (not for other callers).
#pragma once
#include <QString>
#include <cstdint>

namespace optim {

// Rebuilds the working histogram of variable r with B classes from its saved copy,
// touching no other row; B of 1 or at least the saved count restores the row as saved.
void Redivide(int r, int B);
// Restores every working histogram from its saved copy.
void RestoreAll();
// Milliseconds since the optimisation's start mark.
std::int64_t ElapsedMs();
void MarkStart();
// Text right-aligned with blanks to `width` characters (never cut).
QString RightAlign(const QString& text, int width);
// Class count in column `col` of the window's table at row r (0 when no number).
int TableCount(int col, int r);
// True when the main window's ChB_FS is ticked or disabled (the zonal optimisation may run).
bool ZonalAllowed();
void Journal(const QString& text);
void Message(int caption, const QString& text, int type);

}  // namespace optim
