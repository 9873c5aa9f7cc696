// The bilingual message catalogue: every message, dialog title and many grid and file
// texts of the program, taken by number.
#pragma once

#include <QString>

// The line end inside message texts.
inline const QString kCrLf = QStringLiteral("\r\n");

// Text number n in the current language (IsCzech(), read at every call).
QString TextCis(int n);
// Text number n in the given language.
QString TextCis(int n, bool czech);

// Look-ups in one table. A number without a row gives the table's missing-number
// reply ("TextCis[n] neexistuje !" / "AngTextCis[n] no exist !"); they never fail.
QString CesTextCis(int n);
QString AngTextCis(int n);

// Message boxes with an OK button whose title is catalogue text `caption`
// (2 information, 3 error); `type` is the dialog's icon kind (1 error, 2 information).
void CatalogueMessage(int caption, const QString& text, int type);
// The error box: title text 3, error icon.
void CatalogueError(const QString& text);
// The information box: title text 2, catalogue text n.
void CatalogueInformation(int n);
