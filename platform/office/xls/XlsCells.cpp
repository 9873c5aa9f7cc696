#include "platform/office/xls/XlsCells.h"

#include <QFile>

#include <freexl.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace office {

namespace {

QString NumberText(double v)
{
    return QString::number(v, 'g', 17);
}

std::uint32_t U32(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

std::uint16_t U16(const QByteArray& b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}

// FreeXL trusts the container (the compound file) it reads the workbook from: a directory
// entry's name length (at most 64 bytes in any sound file) is used as is to convert the
// name, past the end of its buffer. The container is checked before FreeXL sees it: its
// header, the sectors of its allocation table, and every entry of its directory. Only
// files no writer makes are refused; a file that is not a compound file is left to
// FreeXL's own answer.
bool ContainerIsSound(const QByteArray& file)
{
    static const char magic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (file.size() < 512 || std::memcmp(file.constData(), magic, 8) != 0)
        return true;
    const int shift = U16(file, 30);
    if (shift != 9 && shift != 12)
        return false;
    const qsizetype sector = qsizetype(1) << shift;
    const qsizetype sectors = (file.size() - 512 + sector - 1) / sector;
    const auto offset = [&](std::uint32_t n) { return 512 + qsizetype(n) * sector; };
    const auto inFile = [&](std::uint32_t n) { return qsizetype(n) < sectors && offset(n) + sector <= file.size(); };
    constexpr std::uint32_t kEnd = 0xFFFFFFFE;

    // The allocation table's sectors: 109 in the header, the rest in a chain of their own.
    std::vector<std::uint32_t> fat;
    const std::uint32_t fatCount = U32(file, 44);
    if (qsizetype(fatCount) > sectors)
        return false;
    for (int i = 0; i < 109 && fat.size() < fatCount; ++i)
        fat.push_back(U32(file, 76 + 4 * i));
    std::uint32_t more = U32(file, 68);
    for (qsizetype hops = 0; fat.size() < fatCount; ++hops) {
        if (!inFile(more) || hops > sectors)
            return false;
        const qsizetype at = offset(more);
        for (qsizetype i = 0; i + 1 < sector / 4 && fat.size() < fatCount; ++i)
            fat.push_back(U32(file, at + 4 * i));
        more = U32(file, at + sector - 4);
    }
    for (std::uint32_t f : fat)
        if (!inFile(f))
            return false;
    const qsizetype perSector = sector / 4;
    const auto next = [&](std::uint32_t n, std::uint32_t* out) {
        const qsizetype k = qsizetype(n) / perSector;
        if (k >= qsizetype(fat.size()))
            return false;
        *out = U32(file, offset(fat[size_t(k)]) + 4 * (qsizetype(n) % perSector));
        return true;
    };

    // The directory's chain, each of its 128-byte entries with a name that fits its field.
    std::uint32_t n = U32(file, 48);
    for (qsizetype hops = 0; n != kEnd; ++hops) {
        if (!inFile(n) || hops > sectors)
            return false;
        for (qsizetype e = offset(n); e < offset(n) + sector; e += 128) {
            const std::uint16_t nameBytes = U16(file, e + 64);
            if (nameBytes > 64 || nameBytes % 2 != 0)
                return false;
        }
        if (!next(n, &n))
            return false;
    }
    return true;
}

}  // namespace

QString ReadXlsSheets(const QString& FileName, std::vector<std::pair<QString, SheetCells>>& Sheets)
{
    {
        QFile file(FileName);
        if (file.open(QIODevice::ReadOnly) && !ContainerIsSound(file.readAll()))
            return QStringLiteral("The workbook \"%1\" cannot be read (its directory is damaged)").arg(FileName);
    }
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
