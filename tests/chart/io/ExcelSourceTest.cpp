// The workbook source on both kinds of workbook (an old binary .xls made with xlwt, an
// .xlsx of our own writer holding the same cells): row and column ranges, the value
// source of the mandatory list, further lists, labels, sheets by name or number, and the
// errors.
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartValueList.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/ExcelSource.h"
#include "chart/io/SeriesExport.h"
#include "chart/series/LineSeries.h"
#include "platform/office/Workbook.h"
#include "platform/text/Format.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace excel_source_test {

using namespace duz;
using namespace duz::iotest;

// The cells of the .xls fixture's first sheet.
QString XlsxFixture(const testsupport::TempHome& Home)
{
    // Set takes the row first, then the column, both counted from 1. The loops give B2:F2 = 1 to
    // 5, B3:B6 = 20 to 50 and A2:A6 = a to e; C2 keeps its 2 from the first loop, between the 7 in
    // C1 and the 9.5 in C3. The expected values in the tests rest on this layout.
    office::SheetCells cells;
    for (int i = 0; i < 5; ++i)
        cells.Set(2, 2 + i, QString::number(i + 1));
    for (int i = 0; i < 4; ++i)
        cells.Set(3 + i, 2, QString::number(20 + 10 * i));
    cells.Set(1, 3, QStringLiteral("7"));
    cells.Set(3, 3, QStringLiteral("9.5"));
    for (int i = 0; i < 5; ++i)
        cells.Set(2 + i, 1, QString(QChar('a' + i)));
    // Text in G1, behind the blank E1 and F1, is what the conversion error test runs into.
    cells.Set(1, 7, QStringLiteral("text"));
    const QString name = Home.file(QStringLiteral("loads.xlsx"));
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(office::XlsxWorkbook(QStringLiteral("Loads"), cells));
    return name;
}

// The parameter picks the workbook: true reads the stored .xls, false writes an .xlsx into the
// test's own temporary folder. Both must hold the same cells, since the tests expect the same
// values from either.
class ExcelSource : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // .xls workbooks are read by the reader program, built beside the programs.
        office::SetXlsReaderProgram(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/OrmetaXls")));
        chart_ = NewChart();
        // The series and the source are created with the chart as their owner and are not deleted
        // here; the plain pointers serve only to reach them.
        series_ = new TLineSeries(chart_.get());
        series_->SetParentChart(chart_.get());
        source_ = new TDuzExcelSource(chart_.get());
        source_->SetSeries(series_);
        source_->SetFileName(GetParam() ? testsupport::dataPath(QStringLiteral("workbooks/loads.xls"))
                                        : XlsxFixture(home_));
        source_->SetWorkSheet(QStringLiteral("Loads"));
    }
    std::vector<double> Values(TChartValueList* List) const
    {
        std::vector<double> v;
        for (int i = 0; i < List->Count(); ++i)
            v.push_back(List->GetValue(i));
        return v;
    }
    // Empty strings clear the range, which makes the source fall back on the value source of the
    // mandatory list.
    void Load(const char* From, const char* To)
    {
        source_->SetRangeFrom(QString::fromLatin1(From));
        source_->SetRangeTo(QString::fromLatin1(To));
        source_->Load();
    }

    // Members are destroyed in reverse order, so the chart goes before the temporary folder that
    // may hold its workbook.
    testsupport::TempHome home_;
    std::unique_ptr<TChart> chart_;
    TLineSeries* series_ = nullptr;
    TDuzExcelSource* source_ = nullptr;
};

// A range works along a row or down a column, and from either end: F2 to B2 gives 1 to 5 just as
// B2 to F2 does, though the range is kept as it was typed.
TEST_P(ExcelSource, RowsColumnsAndValueSources)
{
    const struct {
        const char* from;
        const char* to;
        std::vector<double> values;
    } cases[] = {
        {"B2", "F2", {1, 2, 3, 4, 5}},
        {"B2", "B6", {1, 20, 30, 40, 50}},
        {"F2", "B2", {1, 2, 3, 4, 5}},
        {"", "", {7, 2, 9.5}},  // the mandatory list's own range
    };
    // Set before the loop, yet it matters only in the last case, because a range given on the
    // source goes first. There C1:C3 gives 7, 2 and 9.5, and the source then reports C1 and C3 as
    // its range.
    series_->YValues()->SetValueSource(QStringLiteral("C1:C3"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Load(c.from, c.to);
        EXPECT_EQ(Values(series_->YValues()), c.values);
        EXPECT_EQ(source_->RangeFrom(), QString::fromLatin1(*c.from ? c.from : "C1")) << "the range used is kept";
        EXPECT_EQ(source_->RangeTo(), QString::fromLatin1(*c.to ? c.to : "C3"));
        EXPECT_EQ(series_->XValues()->GetValue(1), 1) << "points at X 0, 1, 2, ...";
    }

    // A further list takes its range from the first point on; labels only for the points.
    series_->XValues()->SetValueSource(QStringLiteral("B3:B6"));
    // Five labels are offered for the three points of B2:D2. The third point gets c from A4, and
    // the labels in A5 and A6 are not taken. The X list is cut the same way: B3:B6 has four cells,
    // but 50 is left out.
    source_->SetLabelsFrom(QStringLiteral("A2"));
    source_->SetLabelsTo(QStringLiteral("A6"));
    Load("B2", "D2");
    EXPECT_EQ(Values(series_->YValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Values(series_->XValues()), (std::vector<double>{20, 30, 40}));
    EXPECT_EQ(series_->GetXLabel(2), QStringLiteral("c"));
    EXPECT_EQ(series_->Labels().Count() <= 3, true);

    // One cell loads nothing: the points stay.
    Load("B2", "B2");
    // The three points are those of the B2:D2 load before; a range of one cell must not clear
    // them.
    EXPECT_EQ(series_->Count(), 3);
}

TEST_P(ExcelSource, SheetsAndErrors)
{
    // The second sheet exists in the .xls alone, as the .xlsx is written with the single sheet
    // Loads. Here "2" selects by position, since the sheets are named Loads and Other.
    if (GetParam()) {
        source_->SetWorkSheet(QStringLiteral("2"));
        Load("A1", "B1");
        EXPECT_EQ(Values(series_->YValues()), (std::vector<double>{100, 0}));
        EXPECT_EQ(source_->SheetNames(), (QStringList{"Loads", "Other"}));
    }
    source_->SetWorkSheet(QStringLiteral("Missing"));
    EXPECT_THROW(Load("A1", "B1"), ChartException);
    // The lower-case name still finds Loads. The error expected next is a failed conversion and
    // not a missing sheet: E1 and F1 are blank and become two points, then G1 holds text and stops
    // the load.
    source_->SetWorkSheet(QStringLiteral("loads"));
    EXPECT_THROW(Load("E1", "G1"), EConvertError);
    EXPECT_EQ(series_->Count(), 2) << "the cells before the text stay";

    source_->SetFileName(QString());
    // A plain try is used because the message is compared too, which EXPECT_THROW alone does not
    // do.
    try {
        source_->Load();
        ADD_FAILURE() << "loaded without a file";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Excel file empty"));
    }
    source_->SetFileName(home_.file(QStringLiteral("none.xls")));
    EXPECT_THROW(source_->Load(), ChartException);
    EXPECT_EQ(source_->Description(), QStringLiteral("Excel"));
}

// The name generator makes the runs show up as Xls and Xlsx rather than as 0 and 1.
INSTANTIATE_TEST_SUITE_P(Workbooks, ExcelSource, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Xls" : "Xlsx"; });

// The spreadsheet export writes a worksheet stream with no compound file around it: the
// source reads it back, its one sheet named after the file.
TEST(ExcelSourceOfAnExport, TheSpreadsheetExportIsReadBack)
{
    office::SetXlsReaderProgram(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/OrmetaXls")));
    testsupport::TempHome home;
    std::unique_ptr<TChart> chart = NewChart();
    auto* exported = new TLineSeries(chart.get());
    exported->SetParentChart(chart.get());
    // The degree sign lies outside ASCII, so this label also checks that the text encoding
    // survives the way out and back.
    exported->AddXY(1, 2.5, QStringLiteral("Zugfestigkeit °C"));
    exported->AddXY(2, -4, QStringLiteral("b"));
    exported->AddXY(3, 1e6, QStringLiteral("c"));
    const QString name = home.file(QStringLiteral("export.xls"));
    {
        // The block ends before the source opens the workbook, so the file is closed and its
        // buffered bytes are on disk by then.
        TSeriesDataXLS xls(chart.get(), exported);
        // The header takes row 1, which puts the three points in rows 2 to 4, with labels in
        // column A and Y values in column C. The ranges set below depend on it.
        xls.IncludeHeader = true;
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        xls.SaveToStream(file);
    }

    auto* series = new TLineSeries(chart.get());
    series->SetParentChart(chart.get());
    auto* source = new TDuzExcelSource(chart.get());
    source->SetSeries(series);
    source->SetFileName(name);
    EXPECT_EQ(source->SheetNames(), QStringList{QStringLiteral("export")});
    source->SetWorkSheet(QStringLiteral("export"));
    source->SetRangeFrom(QStringLiteral("C2"));
    source->SetRangeTo(QStringLiteral("C4"));
    source->SetLabelsFrom(QStringLiteral("A2"));
    source->SetLabelsTo(QStringLiteral("A4"));
    source->Load();
    ASSERT_EQ(series->Count(), 3);
    EXPECT_EQ(series->YValues()->GetValue(0), 2.5);
    EXPECT_EQ(series->YValues()->GetValue(1), -4);
    EXPECT_EQ(series->YValues()->GetValue(2), 1e6);
    EXPECT_EQ(series->GetXLabel(0), QStringLiteral("Zugfestigkeit °C"));
    // The reader program is set for the whole process and not for one source, so it is cleared for
    // whatever test runs next.
    office::SetXlsReaderProgram(QString());
}

// Dollar signs are skipped and case is ignored. Letters count in base 26 with A as 1, so ab gives
// 1 * 26 + 2 = 28. XFE gives 24 * 676 + 6 * 26 + 5 = 16385, one past the last column XFD, and is
// refused.
TEST(WorkbookCells, References)
{
    const struct {
        const char* ref;
        bool ok;
        int row, col;
    } cases[] = {{"A1", true, 1, 1},   {"$B$2", true, 2, 2}, {"ab12", true, 12, 28}, {"1A", false, 0, 0},
                 {"A0", false, 0, 0},  {"", false, 0, 0},    {"A1B", false, 0, 0},  {"XFE1", false, 0, 0}};
    for (const auto& c : cases) {
        int row = 0, col = 0;
        EXPECT_EQ(office::Workbook::ParseCell(QString::fromLatin1(c.ref), row, col), c.ok) << c.ref;
        if (c.ok) {
            EXPECT_EQ(row, c.row) << c.ref;
            EXPECT_EQ(col, c.col) << c.ref;
        }
    }
    office::CellRows rows;
    // Both corners are valid references, so it is the size that is refused: 1048576 rows by 16384
    // columns are over 17 thousand million cells. The sheet is empty, so the refusal does not
    // depend on its contents.
    EXPECT_FALSE(office::Workbook::Range(office::SheetCells(), QStringLiteral("A1"), QStringLiteral("XFD1048576"), rows))
        << "a whole sheet is refused";
}

}  // namespace excel_source_test
