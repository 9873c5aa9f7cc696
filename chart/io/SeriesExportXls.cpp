// The spreadsheet export in the binary interchange format: little-endian records of a
// 16-bit type, a 16-bit payload length and the payload.
#include "chart/io/SeriesExport.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesData.h"
#include "platform/text/CodePage.h"

#include <QIODevice>
#include <QtEndian>

namespace duz {

DUZ_IMPLEMENT_CLASS(TSeriesDataXLS, TSeriesData)

namespace {

class XlsRecords {
public:
    QByteArray Bytes;

    void U16(int v)
    {
        char b[2];
        qToLittleEndian(std::uint16_t(v), b);
        Bytes.append(b, 2);
    }
    void Record(int type, int length)
    {
        U16(type);
        U16(length);
    }
    void CellHeader(int row, int column)
    {
        U16(row);
        U16(column);
        Bytes.append(3, '\0');  // the cell's attributes
    }
    void Number(int row, int column, double value)
    {
        Record(0x0003, 15);
        CellHeader(row, column);
        char b[8];
        qToLittleEndian(value, b);
        Bytes.append(b, 8);
    }
    void Label(int row, int column, const QString& text)
    {
        // Cut after the conversion: a character outside the basic plane is two units of
        // the text but one byte of the cell.
        const QByteArray bytes = CodePage::FromUnicode(text).left(255);
        Record(0x0004, 8 + int(bytes.size()));
        CellHeader(row, column);
        Bytes.append(char(bytes.size()));
        Bytes.append(bytes);
    }
    void Blank(int row, int column)
    {
        Record(0x0001, 7);
        CellHeader(row, column);
    }
};

}  // namespace

void TSeriesDataXLS::SaveToStream(QIODevice& Stream)
{
    Prepare();
    const int rows = TotalRows(), columns = TotalColumns();
    // Row and column numbers are 16-bit fields: a bigger table would be a corrupt file.
    constexpr int kLimit = 65535;
    if (rows > kLimit || columns > kLimit)
        throw EDuzError(QStringLiteral("The data do not fit a spreadsheet: %1 rows and %2 columns (at most %3 each)")
                            .arg(rows)
                            .arg(columns)
                            .arg(kLimit));
    XlsRecords x;
    static const char kBeginExcel[12] = {0x09, 0x08, 0x08, 0x00, 0x00, 0x05, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00};
    x.Bytes.append(kBeginExcel, 12);
    x.Record(0x0200, 10);
    x.U16(0);
    x.U16(rows);
    x.U16(0);
    x.U16(columns);
    x.U16(0);

    const std::vector<TChartSeries*> exported = ExportedSeries();
    try {
        if (IncludeHeader) {
            int col = 0;
            if (IncludeIndex)
                x.Label(0, col++, DuzMsg_Index);
            for (TChartSeries* s : exported) {
                if (IFormat & sdLabels)
                    x.Label(0, col++, DuzMsg_Text);
                if (IFormat & sdColors)
                    x.Label(0, col++, DuzMsg_Colors);
                if (IFormat & sdNotMandatory)
                    x.Label(0, col++, s->NotMandatoryValueList()->Name());
                // Named as the data rows below hold them: the mandatory list first, which is
                // the first list in a horizontal series.
                for (const TChartValueList* list : ValueColumns(s))
                    x.Label(0, col++, list->Name());
            }
        }
        const int first = IncludeHeader ? 1 : 0;
        const int count = MaxSeriesCount();
        for (int i = 0; i < count; ++i) {
            const int row = i + first;
            int col = 0;
            if (IncludeIndex)
                x.Number(row, col++, i);
            for (TChartSeries* s : exported) {
                const int lists = s->ValuesList().Count() - 1;
                if (i >= s->Count()) {
                    if (IFormat & sdLabels)
                        x.Label(row, col++, QString());
                    if (IFormat & sdColors)
                        x.Label(row, col++, QString());
                    if (IFormat & sdNotMandatory)
                        x.Blank(row, col++);
                    for (int k = 0; k < lists; ++k)
                        x.Blank(row, col++);
                    continue;
                }
                if (IFormat & sdLabels)
                    x.Label(row, col++, s->GetXLabel(i));
                if (IFormat & sdColors)
                    x.Label(row, col++, ColorToHex(PointColor(s, i)));
                if (IFormat & sdNotMandatory)
                    x.Number(row, col++, StoredNumber(s, s->NotMandatoryValueList()->GetValue(i)));
                if (s->IsNull(i)) {
                    for (int k = 0; k < lists; ++k)
                        x.Blank(row, col++);
                    continue;
                }
                for (const TChartValueList* list : ValueColumns(s))
                    x.Number(row, col++, StoredNumber(s, list->GetValue(i)));
            }
        }
    } catch (...) {
        // A value its format cannot read back ends the export; the records before it
        // stay in the stream.
        Stream.write(x.Bytes);
        throw;
    }
    static const char kEndExcel[4] = {0x0A, 0x00, 0x00, 0x00};
    x.Bytes.append(kEndExcel, 4);
    if (Stream.write(x.Bytes) != x.Bytes.size())
        throw EDuzError(QStringLiteral("Stream write error"));
}

}  // namespace duz
