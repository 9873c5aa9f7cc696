// OrmetaXls: reads an old binary workbook (.xls) for the programs.
//   OrmetaXls <workbook>
// Writes the sheets and their cells to the standard output in the form that
// office::DecodeSheets reads (platform/office/Workbook.h) and exits 0; a workbook that
// cannot be read gives its reason in the same form and exit status 1. It runs the
// workbook library in a process of its own, so that a damaged file can end only this
// process.
#include "platform/office/Workbook.h"
#include "platform/office/xls/XlsCells.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: OrmetaXls <workbook>\n", stderr);
        return 2;
    }
    std::vector<std::pair<QString, office::SheetCells>> sheets;
    const QString error = office::ReadXlsSheets(args[1], sheets);
    const QByteArray out = office::EncodeSheets(sheets, error);
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    std::fflush(stdout);
    return error.isEmpty() ? 0 : 1;
}
