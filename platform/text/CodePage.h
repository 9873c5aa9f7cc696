// The 8-bit code page of the files this program reads and writes: Windows-1250
// (Central European). Project, raw-data and report files, short texts in value
// streams and labels all use it.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace CodePage {

// Characters without a byte in the code page become '?'.
QByteArray FromUnicode(const QString& s);

// Every byte maps to a character. The five bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 control characters of the same value,
// so that any byte sequence survives ToUnicode followed by FromUnicode unchanged.
QString ToUnicode(const QByteArray& bytes);

// '?' when the character has no byte in the code page.
char FromUnicodeChar(QChar c);
QChar ToUnicodeChar(unsigned char b);

// True when the character has a byte in the code page.
bool IsMappable(QChar c);

}  // namespace CodePage
