// The bilingual message catalogue: every message, dialog title and many grid and file
// texts of the program, taken by number.
#pragma once

#include <QString>
#include <QStringList>

// The line end inside message texts.
inline const QString kCrLf = QStringLiteral("\r\n");

// Text number n in the current language (IsCzech(), read at every call).
QString TextCis(int n);
// Text number n in the given language.
QString TextCis(int n, bool czech);

// Replaces the "%s" places of `pattern` from left to right by `args` (missing arguments
// leave the place empty; "%" followed by anything else stays as it is).
QString FormatS(const QString& pattern, const QStringList& args);
// Catalogue text n in the current language, formatted.
QString TextCisF(int n, const QStringList& args);
// Catalogue text n followed by a name (a file name), with a blank between them when the
// text does not end in one: not every language's text leaves the room itself.
QString TextCisAndName(int n, const QString& name);
// A message text followed, after a blank line, by the system's reason for a failure when
// there is one: a refusal that does not say why leaves the user guessing.
QString WithReason(const QString& text, const QString& reason);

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
