#include "platform/office/Workbook.h"

#include <QFile>

#include <freexl.h>

#include <algorithm>
#include <memory>

namespace office {

namespace {

QString NumberText(double v)
{
    return QString::number(v, 'g', 17);
}

// The sheets of an old binary workbook.
QString ReadXls(const QString& FileName, std::vector<std::pair<QString, SheetCells>>& Sheets)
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

}  // namespace

QString Workbook::Open(const QString& FileName)
{
    sheets_.clear();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open the workbook \"%1\"").arg(FileName);
    const QByteArray head = file.read(4);
    if (head.startsWith("PK")) {
        file.seek(0);
        if (!ReadXlsxSheets(file.readAll(), sheets_))
            return QStringLiteral("The workbook \"%1\" cannot be read").arg(FileName);
        return {};
    }
    file.close();
    return ReadXls(FileName, sheets_);
}

QStringList Workbook::SheetNames() const
{
    QStringList names;
    for (const auto& s : sheets_)
        names.append(s.first);
    return names;
}

const SheetCells* Workbook::Sheet(const QString& NameOrNumber) const
{
    const QString wanted = NameOrNumber.trimmed();
    for (const auto& s : sheets_)
        if (s.first.compare(wanted, Qt::CaseInsensitive) == 0)
            return &s.second;
    bool ok = false;
    const int n = wanted.toInt(&ok);
    if (ok && n >= 1 && n <= int(sheets_.size()))
        return &sheets_[std::size_t(n - 1)].second;
    return nullptr;
}

bool Workbook::ParseCell(const QString& Reference, int& Row, int& Column)
{
    const QString ref = Reference.trimmed().toUpper().remove(QLatin1Char('$'));
    int i = 0;
    long long col = 0;
    while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z')) {
        col = col * 26 + (ref[i].unicode() - 'A' + 1);
        if (col > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    if (!ok || row < 1 || row > 1048576 || !ref[i].isDigit())
        return false;
    Row = row;
    Column = int(col);
    return true;
}

bool Workbook::Range(const SheetCells& Sheet, const QString& From, const QString& To, CellRows& Rows)
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!ParseCell(From, r1, c1) || !ParseCell(To, r2, c2))
        return false;
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    // A range over a whole sheet would ask for billions of cells.
    if (qint64(r2 - r1 + 1) * (c2 - c1 + 1) > 4'000'000)
        return false;
    Rows.assign(std::size_t(r2 - r1 + 1), std::vector<QString>(std::size_t(c2 - c1 + 1)));
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            Rows[std::size_t(r - r1)][std::size_t(c - c1)] = Sheet.Get(r, c);
    return true;
}

}  // namespace office
