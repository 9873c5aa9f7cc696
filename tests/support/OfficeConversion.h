// LibreOffice's headless conversion, for the checks that another program reads the files
// we write. Such a check is skipped only where LibreOffice is not installed: a conversion
// is given the time it takes on a loaded machine, so that load never turns a check into a
// skip.
#pragma once
#include <QString>

namespace testsupport {

// The installed program ("libreoffice", else "soffice"), empty when there is none.
QString OfficeProgram();

// Converts `input` into `format` ("png", "csv", or with its filter and options, as
// `csv:Text - txt - csv (StarCalc):44,34,76`: the filter's name unquoted, as no shell takes
// the quotes off) in `outDir` with a private profile; the path of the converted file,
// empty when none came out (LibreOffice's own output in `log`).
QString OfficeConvert(const QString& input, const QString& format, const QString& outDir, QString* log = nullptr);

// Empty when LibreOffice is installed to take files of type `from` to `to`; otherwise why
// the check is skipped.
QString OfficeUnusableFor(const QString& from, const QString& to);

}  // namespace testsupport
