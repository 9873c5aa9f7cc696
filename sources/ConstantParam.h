// The constant-parameter window (window 16): a variable, or a reliability-function
// variable, takes a constant in place of a histogram, stored as a one-class histogram.
#pragma once
#include "core/ProjectData.h"

#include <QString>

// The value of an entry as far as it reads as a number ("2.5x" gives 2.5, "x" gives 0).
double ConstantValue(const QString& text);
// HistogramParams of the constant c: [1, c, c, c·1e-10, c·1e-10, 1, 0].
tPolePP ConstantParams(double c);

// Gives window 16 its behaviour. Needs Form16.
void WireForm16();
// The constant's entry: backspace and the characters of a number pass ("e" as "E", "," as
// "."), Enter is swallowed, anything else is refused with a beep (beep set).
QChar FilterConstantKey(QChar typed, bool& beep);
// What closing the window does: stores the entry into the target row; an empty entry or
// "0" is refused with a message, another text reading as 0 stores nothing silently.
void Form16Close();
