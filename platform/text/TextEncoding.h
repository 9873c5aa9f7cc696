// Texts written in a chosen encoding, by name as the exports name them: "" (the program's
// 8-bit code page, Windows-1250), "ASCII", "UTF-8", "UTF-16" (little-endian), "UTF-16LE",
// "UTF-16BE", "UTF-7", and any other name iconv knows ("windows-1252", "ISO-8859-1",
// "shift_jis", ...). Characters the encoding cannot hold become '?'.
#pragma once

#include <QByteArray>
#include <QString>

namespace TextEncoding {

// False (and nothing in Out) when the encoding is unknown.
bool Encode(const QString& Text, const QString& Encoding, QByteArray& Out);
// The same, raising std::runtime_error for an unknown encoding.
QByteArray Encode(const QString& Text, const QString& Encoding);

// The byte order mark written before the text: EF BB BF for UTF-8, FF FE for UTF-16 and
// UTF-16LE, FE FF for UTF-16BE, nothing for the others.
QByteArray Preamble(const QString& Encoding);

}  // namespace TextEncoding
