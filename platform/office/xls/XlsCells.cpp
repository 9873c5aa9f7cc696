#include "platform/office/xls/XlsCells.h"

#include <QFile>

#include <freexl.h>

#include <memory>

namespace office {

namespace {

QString NumberText(double v)
{
    return QString::number(v, 'g', 17);
}

}  // namespace

QString ReadXlsSheets(const QString& FileName, std::vector<std::pair<QString, SheetCells>>& Sheets)
{
    const void* handle = nullptr;
    const QByteArray path = QFile::encodeName(FileName);
    const int opened = freexl_open(path.constData(), &handle);
    // FreeXL wants its handle closed even after a failed open.
    std::unique_ptr<const void, int (*)(const void*)> guard(handle, &freexl_close);
    if (opened != FREEXL_OK)
        return QStringLiteral("The workbook \"%1\" cannot be read (error %2)").arg(FileName).arg(opened);
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return QStringLiteral("The workbook \"%1\" has no sheets").arg(FileName);
    for (unsigned short s = 0; s < count; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, s, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, s) != FREEXL_OK)
            return QStringLiteral("Sheet %1 of the workbook \"%2\" cannot be read").arg(s + 1).arg(FileName);
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        SheetCells cells;
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                    continue;
                switch (value.type) {
                case FREEXL_CELL_INT: cells.Set(int(r) + 1, c + 1, QString::number(value.value.int_value)); break;
                case FREEXL_CELL_DOUBLE: cells.Set(int(r) + 1, c + 1, NumberText(value.value.double_value)); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    cells.Set(int(r) + 1, c + 1, QString::fromUtf8(value.value.text_value));
                    break;
                default: break;
                }
            }
        Sheets.emplace_back(QString::fromUtf8(name), std::move(cells));
    }
    return {};
}

}  // namespace office
