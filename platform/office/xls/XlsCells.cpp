#include "platform/office/xls/XlsCells.h"

#include "platform/text/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <freexl.h>

#include <algorithm>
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
// FreeXL's own answer. The workbook streams found there are handed back for the checks of
// their records.
bool ContainerIsSound(const QByteArray& file, std::vector<QByteArray>* workbooks)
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
    // A chain of whole sectors from `n`, at most `limit` bytes; false when it leaves the file.
    const auto chain = [&](std::uint32_t n, qsizetype limit, QByteArray* out) {
        for (qsizetype hops = 0; n != kEnd && out->size() < limit; ++hops) {
            if (!inFile(n) || hops > sectors)
                return false;
            out->append(file.constData() + offset(n), sector);
            if (!next(n, &n))
                return false;
        }
        return true;
    };

    // The directory's chain, each of its 128-byte entries with a name that fits its field.
    QByteArray directory;
    if (!chain(U32(file, 48), file.size(), &directory))
        return false;
    for (qsizetype e = 0; e + 128 <= directory.size(); e += 128) {
        const std::uint16_t nameBytes = U16(directory, e + 64);
        if (nameBytes > 64 || nameBytes % 2 != 0)
            return false;
    }

    // The workbook stream, by the names FreeXL looks for (whatever type the entry gives:
    // FreeXL reads a stream by that name from a storage or an empty entry all the same, so
    // every such entry is checked); a small one lies in the mini stream (the root entry's
    // data) in sectors of its own size.
    for (qsizetype e = 0; workbooks && e + 128 <= directory.size(); e += 128) {
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + e),
                                                std::max(0, U16(directory, e + 64) / 2 - 1));
        if (name != QLatin1String("Workbook") && name != QLatin1String("Book"))
            continue;
        QByteArray* workbook = &workbooks->emplace_back();
        const qsizetype size = U32(directory, e + 120);
        if (size >= qsizetype(U32(file, 56))) {
            if (!chain(U32(directory, e + 116), size, workbook))
                return false;
        } else {
            const int miniShift = U16(file, 32);
            if (miniShift < 6 || miniShift > shift || directory.size() < 128)
                return false;
            const qsizetype mini = qsizetype(1) << miniShift;
            QByteArray miniStream, miniFat;
            if (!chain(U32(directory, 116), U32(directory, 120), &miniStream)
                || !chain(U32(file, 60), file.size(), &miniFat))
                return false;
            std::uint32_t n = U32(directory, e + 116);
            for (qsizetype hops = 0; n != kEnd && workbook->size() < size; ++hops) {
                if ((qsizetype(n) + 1) * mini > miniStream.size() || 4 * (qsizetype(n) + 1) > miniFat.size()
                    || hops > miniStream.size() / mini)
                    return false;
                workbook->append(miniStream.constData() + qsizetype(n) * mini, mini);
                n = U32(miniFat, 4 * qsizetype(n));
            }
            // FreeXL does not follow that chain: it reads the mini stream's bytes as they
            // lie, so a chain that turns back or leaves them out hid records from the checks.
            // The bytes it may read there (from the stream's first mini sector, and from
            // the mini stream's start) are checked as well.
            workbook->truncate(size);
            const qsizetype first = qsizetype(U32(directory, e + 116)) * mini;
            QByteArray asTheyLie = first < miniStream.size() ? miniStream.mid(first, size) : QByteArray();
            QByteArray fromTheStart = miniStream.left(size);
            workbooks->push_back(std::move(asTheyLie));
            workbooks->push_back(std::move(fromTheStart));
            continue;
        }
        workbook->truncate(size);
    }
    return true;
}

// FreeXL makes room for every cell of a sheet that its dimensions record declares before
// it reads any, and reads the record's fields whatever the record's length: a 5 KB file
// can declare 65,536 x 256 cells (277 MB and seconds in FreeXL, the cells then asked for
// one by one). The workbook's records are walked as FreeXL walks them; a dimensions record
// shorter than its fields, or sheets declaring more cells than kMaxCells, are refused.
constexpr qint64 kMaxCells = qint64(1) << 22;  // 65,536 rows of 64 columns
// The format's own bounds: no sound workbook has a sheet beyond them.
constexpr qint64 kMaxRows = 65536, kMaxColumns = 256;

QString DimensionsRefused(const QString& FileName)
{
    return QStringLiteral("The workbook \"%1\" cannot be read "
                          "(its sheets' dimensions are damaged or beyond %2 cells)")
        .arg(FileName)
        .arg(kMaxCells);
}

// Calls Visit(type, at, body, length, biff8) for each whole record of a workbook stream,
// in order, until it answers false (then false); biff8 follows the last BOF record.
template <class F>
bool ForEachRecord(const QByteArray& stream, F&& Visit)
{
    bool biff8 = true;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const std::uint16_t type = U16(stream, at), length = U16(stream, at + 2);
        const qsizetype body = at + 4;
        if (body + length > stream.size())
            break;
        if (type == 0x0809 && length >= 2)
            biff8 = U16(stream, body) == 0x0600;
        if (!Visit(type, at, body, qsizetype(length), biff8))
            return false;
        at = body + length;
    }
    return true;
}

bool CellsAffordable(const QByteArray& stream)
{
    qint64 cells = 0;
    return ForEachRecord(stream, [&](std::uint16_t type, qsizetype, qsizetype body, qsizetype length, bool biff8) {
        if (type != 0x0200)
            return true;
        if (length < (biff8 ? 14 : 10))
            return false;
        const qint64 rows = biff8 ? qint64(U32(stream, body + 4)) : qint64(U16(stream, body + 2));
        const qint64 columns = U16(stream, body + (biff8 ? 10 : 6));
        cells += rows * columns;
        return cells <= kMaxCells;
    });
}

// What the checks of a workbook's texts found.
enum class TextCheck { Fits, LongerThanRecord, BeyondTwoRecords };

// FreeXL copies each shared string (SST) by the lengths it declares, across the table's
// CONTINUE records: a last string declaring 65,535 two-byte characters with no CONTINUE
// after it made it copy 131,070 bytes past its block. The table is walked as it is laid
// out: per string its length, flags, rich-run count and extension size where the flags
// say (all in one record), then the characters, 4 bytes per run and the extension.
// Characters carried on in a CONTINUE start it with a new flags byte (giving their width
// from there); the other parts go on without one. A string whose bytes run past the
// table's last record is refused. FreeXL declines a string over three records or more
// (and read past its block on some such sound files while doing so): those are refused
// before it sees them.
TextCheck SharedStringsWithinTable(const QByteArray& stream, qsizetype sstAt)
{
    // The bodies of the table's records: the SST, then the CONTINUE records that follow it.
    std::vector<std::pair<qsizetype, qsizetype>> parts;
    for (qsizetype at = sstAt; at + 4 <= stream.size();) {
        const std::uint16_t type = U16(stream, at), length = U16(stream, at + 2);
        if ((!parts.empty() && type != 0x003C) || at + 4 + length > stream.size())
            break;
        parts.emplace_back(at + 4, at + 4 + length);
        at += 4 + length;
    }
    if (parts.empty() || parts[0].second - parts[0].first < 8)
        return TextCheck::LongerThanRecord;
    size_t part = 0;
    qsizetype pos = parts[0].first + 8;
    const auto left = [&] { return parts[part].second - pos; };
    // Moves on to the next record with bytes in it; false when there is none.
    const auto nextPart = [&] {
        while (part + 1 < parts.size()) {
            pos = parts[++part].first;
            if (left() > 0)
                return true;
        }
        return false;
    };
    // Passes `n` bytes that go on across records without a flags byte.
    const auto skip = [&](qint64 n) {
        while (n > 0) {
            if (left() == 0 && !nextPart())
                return false;
            const qint64 step = std::min<qint64>(n, left());
            pos += step;
            n -= step;
        }
        return true;
    };
    const qint64 unique = U32(stream, parts[0].first + 4);
    for (qint64 s = 0; s < unique; ++s) {
        if (left() == 0 && !nextPart())
            return TextCheck::Fits;  // the table ends between strings: fewer strings, none cut short
        const size_t firstPart = part;
        // The string's header (length, flags, run count, extension size) lies in one
        // record: FreeXL reads it from there, split or not (a split run count made it
        // allocate by bytes it never read).
        if (left() < 3)
            return TextCheck::LongerThanRecord;
        qint64 chars = U16(stream, pos);
        const std::uint8_t flags = std::uint8_t(stream[pos + 2]);
        const qsizetype header = 3 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
        if (left() < header)
            return TextCheck::LongerThanRecord;
        const qint64 runs = (flags & 0x08) ? U16(stream, pos + 3) : 0;
        const qint64 ext = (flags & 0x04) ? qint64(U32(stream, pos + header - 4)) : 0;
        pos += header;
        int width = (flags & 0x01) ? 2 : 1;
        while (chars > 0) {
            if (left() == 0) {
                if (!nextPart())
                    return TextCheck::LongerThanRecord;
                width = (std::uint8_t(stream[pos++]) & 0x01) ? 2 : 1;
            }
            const qint64 here = std::min<qint64>(chars, left() / width);
            pos += here * width;
            chars -= here;
            // Half a character at a record's end is no split any writer makes.
            if (chars > 0 && left() > 0)
                return TextCheck::LongerThanRecord;
        }
        if (!skip(4 * runs + ext))
            return TextCheck::LongerThanRecord;
        if (part - firstPart > 1)
            return TextCheck::BeyondTwoRecords;
    }
    return TextCheck::Fits;
}

// FreeXL copies a label's text (LABEL) and a number format's text (FORMAT) by the length
// the record declares, whatever the record's own length: a 10-byte label declaring 65,535
// two-byte characters made it read 128 KB from its record buffer, far past its end. A
// text that does not fit its record is refused. In BIFF8 the length is 16 bits (8 for a
// format before BIFF8) and a flag byte says whether the characters take one byte or two.
TextCheck TextsWithinRecords(const QByteArray& stream)
{
    TextCheck result = TextCheck::Fits;
    ForEachRecord(stream, [&](std::uint16_t type, qsizetype at, qsizetype body, qsizetype length, bool biff8) {
        // Where the text's length stands in the record, and how wide that length is.
        qsizetype lengthAt = -1, lengthBytes = 2;
        if (type == 0x0204)
            lengthAt = 6;
        else if (type == 0x041E) {
            lengthAt = 2;
            lengthBytes = biff8 ? 2 : 1;
        }
        if (type == 0x00FC) {
            result = SharedStringsWithinTable(stream, at);
            return result == TextCheck::Fits;
        }
        if (lengthAt >= 0) {
            const qsizetype header = lengthAt + lengthBytes + (biff8 ? 1 : 0);
            if (length < header) {
                result = TextCheck::LongerThanRecord;
                return false;
            }
            qsizetype chars = lengthBytes == 2 ? U16(stream, body + lengthAt) : std::uint8_t(stream[body + lengthAt]);
            if (biff8 && (std::uint8_t(stream[body + header - 1]) & 0x01))
                chars *= 2;
            if (header + chars > length) {
                result = TextCheck::LongerThanRecord;
                return false;
            }
        }
        return true;
    });
    return result;
}

// A worksheet stream with no compound file around it, as the program's own spreadsheet
// export and the oldest spreadsheet programs write it: it begins with a BOF record of any
// version. FreeXL reads only compound files; this reads such a stream's cells, one sheet
// named after the file, as the spreadsheet programs open it.
bool IsBareWorksheet(const QByteArray& file)
{
    if (file.size() < 4)
        return false;
    const std::uint16_t type = U16(file, 0);
    return type == 0x0009 || type == 0x0209 || type == 0x0409 || type == 0x0809;
}

QString ReadBareWorksheet(const QString& FileName, const QByteArray& stream,
                          std::vector<std::pair<QString, SheetCells>>& Sheets)
{
    SheetCells cells;
    qint64 count = 0;
    bool tooMany = false, textTooLong = false;
    const auto cell = [&](qsizetype body, const QString& text) {
        const int row = U16(stream, body), col = U16(stream, body + 2);
        if (col >= kMaxColumns || ++count > kMaxCells) {
            tooMany = true;
            return false;
        }
        cells.Set(row + 1, col + 1, text);
        return true;
    };
    const auto number = [&](qsizetype at) { return NumberText(qFromLittleEndian<double>(stream.constData() + at)); };
    // The version a BOF record of the eighth kind gives; earlier kinds have none of their own.
    const bool biff8 = U16(stream, 0) == 0x0809 && stream.size() >= 6 && U16(stream, 4) == 0x0600;
    ForEachRecord(stream, [&](std::uint16_t type, qsizetype, qsizetype body, qsizetype length, bool) {
        switch (type) {
        case 0x000A: return false;  // EOF: the sheet ends
        case 0x0002:  // INTEGER: row, column, 3 attribute bytes, an unsigned 16-bit value
            return length < 9 || cell(body, QString::number(U16(stream, body + 7)));
        case 0x0003:  // NUMBER: row, column, 3 attribute bytes, a double
            return length < 15 || cell(body, number(body + 7));
        case 0x0203:  // NUMBER of the later versions: row, column, format index, a double
            return length < 14 || cell(body, number(body + 6));
        case 0x0004: {  // LABEL: row, column, 3 attribute bytes, a length byte, the text
            if (length < 8)
                return true;
            const qsizetype n = std::uint8_t(stream[body + 7]);
            if (8 + n > length)
                return !(textTooLong = true);
            return cell(body, CodePage::ToUnicode(stream.mid(body + 8, n)));
        }
        case 0x0204: {  // LABEL of the later versions: row, column, format index, 16-bit length
            if (length < 8)
                return true;
            const qsizetype n = U16(stream, body + 6);
            if (!biff8) {
                if (8 + n > length)
                    return !(textTooLong = true);
                return cell(body, CodePage::ToUnicode(stream.mid(body + 8, n)));
            }
            // The eighth version: a flags byte, then one byte or two (UTF-16) a character.
            if (length < 9)
                return true;
            const bool wide = stream[body + 8] & 1;
            if (9 + (wide ? 2 * n : n) > length)
                return !(textTooLong = true);
            const char* at = stream.constData() + body + 9;
            QString text;
            if (wide) {
                text.resize(n);
                for (qsizetype i = 0; i < n; ++i)
                    text[i] = QChar(std::uint16_t(std::uint8_t(at[2 * i]) | (std::uint8_t(at[2 * i + 1]) << 8)));
            } else {
                text = QString::fromLatin1(at, n);
            }
            return cell(body, text);
        }
        case 0x027E: {  // RK: a 30-bit integer or the high bits of a double, maybe in hundredths
            if (length < 10)
                return true;
            const std::uint32_t rk = U32(stream, body + 6);
            double v;
            if (rk & 2) {
                v = double(std::int32_t(rk) >> 2);
            } else {
                const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
                std::memcpy(&v, &bits, sizeof v);
            }
            return cell(body, NumberText(rk & 1 ? v / 100 : v));
        }
        default: return true;
        }
    });
    if (tooMany)
        return DimensionsRefused(FileName);
    if (textTooLong)
        return QStringLiteral("The workbook \"%1\" cannot be read (a text in it is longer than its record)")
            .arg(FileName);
    Sheets.emplace_back(QFileInfo(FileName).completeBaseName(), std::move(cells));
    return {};
}

}  // namespace

QString ReadXlsSheets(const QString& FileName, std::vector<std::pair<QString, SheetCells>>& Sheets)
{
    {
        QFile file(FileName);
        std::vector<QByteArray> workbooks;
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (IsBareWorksheet(bytes))
            return ReadBareWorksheet(FileName, bytes, Sheets);
        if (!ContainerIsSound(bytes, &workbooks))
            return QStringLiteral("The workbook \"%1\" cannot be read (its directory is damaged)").arg(FileName);
        for (const QByteArray& workbook : workbooks) {
            if (!CellsAffordable(workbook))
                return DimensionsRefused(FileName);
            switch (TextsWithinRecords(workbook)) {
            case TextCheck::Fits: break;
            case TextCheck::LongerThanRecord:
                return QStringLiteral("The workbook \"%1\" cannot be read (a text in it is longer than its record)")
                    .arg(FileName);
            case TextCheck::BeyondTwoRecords:
                return QStringLiteral(
                           "The workbook \"%1\" cannot be read (a text in it runs over more than two records)")
                    .arg(FileName);
            }
        }
    }
    const void* handle = nullptr;
    const QByteArray path = QFile::encodeName(FileName);
    const int opened = freexl_open(path.constData(), &handle);
    // FreeXL wants its handle closed even after a failed open.
    std::unique_ptr<const void, int (*)(const void*)> guard(handle, &freexl_close);
    // The library runs out of memory only where the reader's bounded address space ends it:
    // that is a reason of its own, as the bound on processor time is.
    if (opened == FREEXL_INSUFFICIENT_MEMORY)
        return QStringLiteral("The workbook \"%1\" cannot be read (reading it takes more memory than any workbook may)")
            .arg(FileName);
    if (opened != FREEXL_OK)
        return QStringLiteral("The workbook \"%1\" cannot be read (error %2)").arg(FileName).arg(opened);
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return QStringLiteral("The workbook \"%1\" has no sheets").arg(FileName);
    qint64 cellsAsked = 0;
    for (unsigned short s = 0; s < count; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, s, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, s) != FREEXL_OK)
            return QStringLiteral("Sheet %1 of the workbook \"%2\" cannot be read").arg(s + 1).arg(FileName);
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        // The cells are asked for one by one over the dimensions the library holds, which
        // need not be those the records walked above give (a damaged file can leave it
        // billions of rows of no columns): they are held to the same bounds.
        cellsAsked += qint64(rows) * columns;
        if (rows > kMaxRows || columns > kMaxColumns || cellsAsked > kMaxCells)
            return DimensionsRefused(FileName);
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
