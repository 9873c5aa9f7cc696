// The chart library's base message table: every text the library shows or raises,
// one variable per text, read at the moment of use so that another language can be
// put in place by assigning new texts.
#pragma once

#include <QString>

namespace duz {


// The line break inside default texts (a carriage return).
extern QString NewLine;
// File extension of stored charts, without the dot.
extern QString DuzMsg_DuzExtension;
// Whether texts of the current language may be upper-cased.
extern bool DuzLanguageCanUpper;

// One variable per line of the table.
#define DUZ_TEXT(Name, ...) extern QString Name;
#include "chart/canvas/DuzConstTexts.inc"

// Assigns the English default to every variable of the table.
void DuzSetConstants();
// Start-up of the table (once): the line break, then the defaults.
void DuzInitConstants();
void DuzFreeConstants();

}  // namespace duz
