// The bilingual message catalogue: every message, dialog title and many grid and file
// texts of the program, taken by number.
#pragma once

#include <QString>

// Text number n in the current language (IsCzech(), read at every call).
QString TextCis(int n);
// Text number n in the given language.
QString TextCis(int n, bool czech);

// Look-ups in one table. A number without a row gives the table's missing-number
// reply ("TextCis[n] neexistuje !" / "AngTextCis[n] no exist !"); they never fail.
QString CesTextCis(int n);
QString AngTextCis(int n);
