// Small helpers the optimisation's units share (not for other callers).
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <cstdint>

namespace optim {

// Protocol line colours (red 255, green 32768 as colour values).
constexpr int kRed = 255;
constexpr int kGreen = 32768;

// Rebuilds the working histogram of variable r with B classes from its saved copy by the
// class-count change (ZmenaUseku), touching no other row; B of 1 or at least the saved
// count restores the row as saved. The first and last class values stay.
void Redivide(int r, int B);
// Restores every working histogram from its saved copy.
void RestoreAll();
// Milliseconds since the optimisation's start mark.
std::int64_t ElapsedMs();
// The time since the start mark as a time of day ("00:01:05"), as the window shows it.
QString ElapsedText();
void MarkStart();
// Text right-aligned with blanks to `width` characters (never cut).
QString RightAlign(const QString& text, int width);
// Class count in column `col` of the window's table at row r (0 when no number).
int TableCount(int col, int r);
// True when the main window's ChB_FS is ticked or disabled (the zonal optimisation may run).
bool ZonalAllowed();

}  // namespace optim
