// LibreOffice's headless conversion, for the checks that another program reads the files
// we write. An installed LibreOffice may be unable to convert anything (a broken or
// partial installation, a profile it cannot create): such a check first has LibreOffice
// convert a file that LibreOffice wrote itself, and is skipped, with the reason, when even
// that fails. Only a LibreOffice that converts its own file but not ours shows a fault.
#pragma once
#include <QString>

namespace testsupport {

// The installed program ("libreoffice", else "soffice"), empty when there is none.
QString OfficeProgram();

// Converts `input` into `format` ("png", "csv", ...) in `outDir` with a private profile;
// the path of the converted file, empty when none came out (LibreOffice's own output in
// `log`).
QString OfficeConvert(const QString& input, const QString& format, const QString& outDir, QString* log = nullptr);

// Empty when LibreOffice can take files of type `from` (a file of that type that it made
// itself from a plain seed) to `to`; otherwise why not: not installed, or the conversion
// of its own file that failed. Asked once per process for each pair.
QString OfficeUnusableFor(const QString& from, const QString& to);

}  // namespace testsupport
