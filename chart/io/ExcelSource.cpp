/*
 * Reads worksheet cells into a series in three passes: the mandatory values come first and create
 * the points, then the other value lists and the labels overwrite only points that exist. The
 * workbook is opened at first need and kept for later calls of Load or SheetNames, until Close
 * lets it go; a changed property text does that as well. Load checks the file name, series,
 * workbook, sheet and main range before it clears the series, so a failure in one of these leaves
 * the old points in place.
 */
#include "chart/io/ExcelSource.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "platform/office/Workbook.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace duz {

namespace {

// The cells of a row range along the row, else down the first column.
std::vector<QString> LineOf(const office::CellRows& Rows)
{
    std::vector<QString> cells;
    if (Rows.empty())
        return cells;
    // The width of the first row alone decides: a block of 2 rows by 3 columns gives the three
    // cells of its first row, while 3 rows of one column give three cells downwards.
    if (Rows.front().size() > 1)
        return Rows.front();
    for (const auto& row : Rows)
        cells.push_back(row.front());
    return cells;
}

double CellNumber(const QString& Text)
{
    // An empty cell counts as 0, as the automation's conversion of an empty value does.
    return Text.trimmed().isEmpty() ? 0.0 : StrToFloat(Text);
}

// "C1:C3" into its two cells; false without both.
bool SplitRange(const QString& Text, QString& From, QString& To)
{
    // "C1:C3" gives "C1" and "C3"; "C1" and ":C3" give false. ":C3" has still written To by then,
    // so the results count only when true is returned.
    const int colon = int(Text.indexOf(QLatin1Char(':')));
    if (colon < 0)
        return false;
    From = Text.left(colon);
    To = Text.mid(colon + 1);
    return !From.isEmpty() && !To.isEmpty();
}

}  // namespace

void TDuzExcelSource::Publish(TPublisher& p)
{
    auto b = p.For<TDuzExcelSource>();
    b.String("WorkSheet", &TDuzExcelSource::WorkSheet, &TDuzExcelSource::SetWorkSheet);
    b.String("RangeFrom", &TDuzExcelSource::RangeFrom, &TDuzExcelSource::SetRangeFrom);
    b.String("RangeTo", &TDuzExcelSource::RangeTo, &TDuzExcelSource::SetRangeTo);
    b.String("LabelsFrom", &TDuzExcelSource::LabelsFrom, &TDuzExcelSource::SetLabelsFrom);
    b.String("LabelsTo", &TDuzExcelSource::LabelsTo, &TDuzExcelSource::SetLabelsTo);
}
DUZ_IMPLEMENT_CLASS(TDuzExcelSource, TDuzSeriesSourceFile)

TDuzExcelSource::TDuzExcelSource(TComponent* AOwner) : TDuzSeriesSourceFile(AOwner) {}
TDuzExcelSource::~TDuzExcelSource() = default;

QString TDuzExcelSource::Description() const
{
    return DuzMsg_ExcelFile;
}

void TDuzExcelSource::SetText(QString& Field, const QString& Value)
{
    // Setting the same text again keeps the workbook open and spares reading the file a second
    // time.
    if (Field == Value)
        return;
    Field = Value;
    Close();
}

void TDuzExcelSource::SetWorkSheet(const QString& Value)
{
    SetText(FWorkSheet, Value);
}
void TDuzExcelSource::SetRangeFrom(const QString& Value)
{
    SetText(FRangeFrom, Value);
}
void TDuzExcelSource::SetRangeTo(const QString& Value)
{
    SetText(FRangeTo, Value);
}
void TDuzExcelSource::SetLabelsFrom(const QString& Value)
{
    SetText(FLabelsFrom, Value);
}
void TDuzExcelSource::SetLabelsTo(const QString& Value)
{
    SetText(FLabelsTo, Value);
}

void TDuzExcelSource::Close()
{
    FWorkBook.reset();
    TDuzSeriesSourceFile::Close();
}

void TDuzExcelSource::OpenWorkBook()
{
    // The name is checked before the open workbook is reused, so an emptied name raises even while
    // a workbook is held.
    if (FileName().isEmpty())
        throw ChartException(DuzMsg_ExcelEmptyFile);
    if (FWorkBook)
        return;
    // The workbook is opened in a local and stored only on success. After a failure FWorkBook
    // stays null and the next call tries again.
    auto workbook = std::make_unique<office::Workbook>();
    const QString error = workbook->Open(FileName());
    if (!error.isEmpty())
        throw ChartException(error);
    FWorkBook = std::move(workbook);
}

QStringList TDuzExcelSource::SheetNames()
{
    OpenWorkBook();
    return FWorkBook->SheetNames();
}

void TDuzExcelSource::Load()
{
    TChartSeries* series = Series();
    if (FileName().isEmpty())
        throw ChartException(DuzMsg_ExcelEmptyFile);
    // Having no series is no error, but the missing file name above raises even then.
    if (!series)
        return;
    OpenWorkBook();
    const office::SheetCells* sheet = FWorkBook->Sheet(FWorkSheet);
    if (!sheet)
        throw ChartException(QStringLiteral("The workbook has no sheet \"%1\"").arg(FWorkSheet));

    // Without a range of its own the source takes the mandatory list's ("C1:C3").
    if (FRangeFrom.isEmpty()) {
        const QString own = series->MandatoryValueList()->ValueSource();
        const int colon = int(own.indexOf(QLatin1Char(':')));
        // Written straight to the fields: SetRangeFrom would call Close and let go of the workbook
        // while its sheet is still in use. "C1:C3" gives "C1" and "C3", a plain "C1" leaves the
        // end empty. The range stays in the fields, so later loads start from it.
        FRangeFrom = colon < 0 ? own : own.left(colon);
        FRangeTo = colon < 0 ? QString() : own.mid(colon + 1);
    }
    office::CellRows rows;
    // One cell or a range that cannot be read loads nothing.
    if (!office::Workbook::Range(*sheet, FRangeFrom, FRangeTo, rows) || (rows.size() == 1 && rows.front().size() == 1))
        return;

    series->Clear();
    const TSourceFill fill(series);

    series->BeginUpdate();
    // Ends the update on every way out, also when CellNumber raises halfway, so BeginUpdate never
    // stays without its EndUpdate.
    struct TEndUpdate {
        TChartSeries* S;
        ~TEndUpdate() { S->EndUpdate(); }
    } endUpdate{series};
    for (const QString& cell : LineOf(rows))
        series->AddY(CellNumber(cell));

    for (int k = 0; k < series->ValuesList().Count(); ++k) {
        TChartValueList* list = series->ValuesList().Get(k);
        QString listFrom, listTo;
        if (list == series->MandatoryValueList() || !SplitRange(list->ValueSource(), listFrom, listTo))
            continue;
        office::CellRows listRows;
        if (!office::Workbook::Range(*sheet, listFrom, listTo, listRows))
            continue;
        const std::vector<QString> cells = LineOf(listRows);
        // The mandatory values fix the number of points: of 5 cells for 3 points the first 3 are
        // used, and 2 cells leave the third point's value as AddY made it. A range that cannot be
        // read skips only its own list.
        const int n = std::min(int(cells.size()), series->Count());
        for (int i = 0; i < n; ++i)
            list->SetValue(i, CellNumber(cells[std::size_t(i)]));
    }

    // Both ends are needed. The first cell of each row is the label, so 5 rows for 3 points set
    // three labels and 2 rows leave the third label alone.
    if (!FLabelsFrom.isEmpty() && !FLabelsTo.isEmpty()) {
        office::CellRows labelRows;
        if (office::Workbook::Range(*sheet, FLabelsFrom, FLabelsTo, labelRows)) {
            // Labels only for the points there are.
            const int n = std::min(int(labelRows.size()), series->Count());
            for (int i = 0; i < n; ++i)
                series->SetXLabel(i, labelRows[std::size_t(i)].front());
        }
    }
}

void RegisterExcelSource()
{
    RegisterDuzSource(TDuzExcelSource::StaticClassInfo());
}

void UnRegisterExcelSource()
{
    UnRegisterDuzSource(TDuzExcelSource::StaticClassInfo());
}

}  // namespace duz
