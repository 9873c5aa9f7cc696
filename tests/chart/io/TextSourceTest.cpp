// The delimited-text series source: automatic guessing of separator, header and columns,
// manual fields, the locale's numbers, null points, the text's own sources (lines, a
// component's string list, a file, a web address) and its errors.
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/SeriesFileSource.h"
#include "chart/series/LineSeries.h"
#include "chart/series/CandleSeries.h"
#include "platform/text/Format.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace text_source_test {

using namespace duz;
using namespace duz::iotest;

// Loads delimited text into a series through a text source and compares the points that come out
// with a list of TPoint, which holds both values, the label and whether the point is null. The
// fixture builds a chart, a line series and a source bound to it. A test then sets a text, a
// component or a file name, may add fields, which turns the guessing off, and calls Load. Number
// settings and download hooks are shared by the whole program, so the fixture resets them after
// each test.
struct TPoint {
    double X, Y;
    const char* Label;
    bool Null;
};

class TextSource : public ::testing::Test {
protected:
    // The series and the source get the chart as their owner, so the fixture does not delete them.
    // The settings are copied so that TearDown can undo a test's change of separators.
    void SetUp() override
    {
        chart_ = NewChart();
        series_ = new TLineSeries(chart_.get());
        series_->SetParentChart(chart_.get());
        source_ = new TSeriesTextSource(chart_.get());
        source_->SetSeries(series_);
        savedSettings_ = FormatSettings();
    }
    // The download hooks capture local variables of a test by reference and must not stay set
    // after it. GoogleTest calls this after a failed assertion too.
    void TearDown() override
    {
        FormatSettings() = savedSettings_;
        DuzDownloadURLProc = nullptr;
        DuzURLErrorMessageProc = nullptr;
    }
    std::vector<TPoint> Points() const
    {
        std::vector<TPoint> points;
        for (int i = 0; i < series_->Count(); ++i)
            points.push_back({series_->XValues()->GetValue(i), series_->YValues()->GetValue(i), nullptr,
                              series_->IsNull(i)});
        return points;
    }
    // The count is asserted first, so a wrong number of points ends the helper before the loop
    // could index past the expected list. Null points are compared in full, which is why they are
    // listed with the Y they hold, 0.
    void ExpectPoints(const std::vector<TPoint>& Expected) const
    {
        ASSERT_EQ(series_->Count(), int(Expected.size()));
        for (int i = 0; i < series_->Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(series_->XValues()->GetValue(i), Expected[std::size_t(i)].X);
            EXPECT_DOUBLE_EQ(series_->YValues()->GetValue(i), Expected[std::size_t(i)].Y);
            EXPECT_EQ(series_->GetXLabel(i), QString::fromUtf8(Expected[std::size_t(i)].Label));
            EXPECT_EQ(series_->IsNull(i), Expected[std::size_t(i)].Null);
        }
    }

    std::unique_ptr<TChart> chart_;
    TLineSeries* series_ = nullptr;
    TSeriesTextSource* source_ = nullptr;
    TFormatSettings savedSettings_;
};

TEST_F(TextSource, AutomaticModeGuessesTheColumns)
{
    // The header member is the number of heading lines the source should find. X is the point's
    // position when no column supplies it. A single line of numbers gives a point for each number,
    // so 3,5,7 lands at 0, 1 and 2; under Time;Load the two columns are X and Y. In a,1,2,3 each
    // later number replaces the one before and Y ends as 3.
    const struct {
        const char* name;
        QStringList lines;
        int header;
        std::vector<TPoint> points;
    } cases[] = {
        {"one line of numbers", {"3,5,7"}, 1, {{0, 3, "", false}, {1, 5, "", false}, {2, 7, "", false}}},
        {"label and value, no header", {"Jan 10", "Feb 20"}, 0, {{0, 10, "Jan", false}, {1, 20, "Feb", false}}},
        {"a header over X and Y", {"Time;Load", "1;10", "2.5;20"}, 1, {{1, 10, "", false}, {2.5, 20, "", false}}},
        {"blank lines and runs of spaces", {"a 1", "   ", "", "  b   2  "}, 0, {{0, 1, "a", false}, {1, 2, "b", false}}},
        {"a text that is no number joins the label", {"a 1", "b c"}, 0, {{0, 1, "a", false}, {1, 0, "b c", true}}},
        // An empty field is a text that is no number: it joins the label after a blank.
        {"an empty field joins the label", {"a,1,2", "b,,3", ",4,5"}, 0,
         {{0, 2, "a", false}, {1, 3, "b ", false}, {2, 5, "", false}}},
        // The columns after the first number fill Y in turn; a text among them joins the
        // label, and a short line leaves the missing ones out.
        {"more number columns than lists", {"a,1,2,3", "b,4,x,6", "c,7"}, 0,
         {{0, 3, "a", false}, {1, 6, "b x", false}, {2, 7, "c", false}}},
        {"a header naming no list", {"Name;Time;Load", "a;1;10", "b;2;"}, 1, {{0, 10, "a", false}, {1, 2, "b", false}}},
        {"nothing", {}, 0, {}},
    };
    // One source serves all the cases, so each Load has to replace the former points and guess
    // afresh; the last case has no lines and must leave the series empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source_->SetText(c.lines);
        source_->Load();
        EXPECT_EQ(source_->HeaderLines, c.header);
        ExpectPoints(c.points);
        EXPECT_EQ(DuzFieldsSeparator, QStringLiteral(";")) << "the shared separator is put back";
    }
}

TEST_F(TextSource, ManualFieldsAndTheLocalesNumbers)
{
    // With these two settings 1.234,5 stands for 1234.5. They are global and stay changed until
    // TearDown.
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    FormatSettings().ThousandSeparator = QLatin1Char('.');
    const QStringList lines = {"Jan 1.234,5", "Feb 2,5", "Mar"};

    // Automatic: the column is a number column, but a thousands separator is no number.
    source_->SetText(lines);
    source_->Load();
    // The thousands separator makes 1.234,5 a plain text, so it joins the label and leaves a null
    // point, while 2,5 is read as 2.5.
    ExpectPoints({{0, 0, "Jan 1.234,5", true}, {1, 2.5, "Feb", false}, {2, 0, "Mar", true}});

    // Manual: the thousands separator is dropped; an empty cell is a null point.
    source_->FieldSeparator = QStringLiteral(" ");
    // Cells are counted from 1. Once a field exists, the source stops guessing and splits the
    // lines at the separator set above.
    source_->AddField(QStringLiteral("Text"), 1);
    source_->AddField(QStringLiteral("Y"), 2);
    EXPECT_FALSE(source_->Automatic());
    source_->Load();
    ExpectPoints({{0, 1234.5, "Jan", false}, {1, 2.5, "Feb", false}, {2, 0, "Mar", true}});

    // A field's own conversion.
    source_->Fields()->Item(1)->OnGetValue = [](TSeriesTextField*, const QString& text, double& value) {
        // Item counts from 0, so this handler belongs to Y and replaces the built-in conversion:
        // 1.234,5 has seven characters and 2,5 has three. Mar has no second cell, yet with a
        // handler it gives 0 and is no longer null.
        value = text.size();
    };
    source_->Load();
    ExpectPoints({{0, 7, "Jan", false}, {1, 3, "Feb", false}, {2, 0, "Mar", false}});
}

// Manual fields: an empty or unreadable cell makes its point null even when another field
// of the line was read, so a missing value is never drawn as 0.
TEST_F(TextSource, AManualPointWithAMissingValueIsNull)
{
    source_->FieldSeparator = QStringLiteral(";");
    source_->AddField(QStringLiteral("X"), 1);
    source_->AddField(QStringLiteral("Y"), 2);
    source_->SetText({"1;10", "2;", "3;abc", "4"});
    source_->Load();
    // X is kept in all four points. Y fails in three ways: an empty cell, a word, and a line that
    // has no second cell at all.
    ExpectPoints({{1, 10, "", false}, {2, 0, "", true}, {3, 0, "", true}, {4, 0, "", true}});
}

TEST_F(TextSource, FieldsAreFoundByTheSeriesListNames)
{
    auto* candle = new TCandleSeries(chart_.get());
    candle->SetParentChart(chart_.get());
    // With dates switched off, the 5 and 6 in the first cells are read as plain numbers.
    candle->XValues()->SetDateTime(false);
    source_->SetSeries(candle);
    source_->FieldSeparator = QStringLiteral(",");
    // Field names match the lists regardless of case: high fills the list that is asked for as
    // High below. The third cells, 4 and then 3, go to the mandatory list because no list is
    // called unknown.
    source_->AddField(QStringLiteral("date"), 1);
    source_->AddField(QStringLiteral("high"), 2);
    source_->AddField(QStringLiteral("unknown"), 3);
    source_->SetText({"5,9,4", "6,8,3"});
    source_->Load();
    ASSERT_EQ(candle->Count(), 2);
    EXPECT_EQ(candle->XValues()->GetValue(1), 6);
    EXPECT_EQ(candle->GetYValueList(QStringLiteral("High"))->GetValue(0), 9);
    EXPECT_EQ(candle->MandatoryValueList()->GetValue(1), 3) << "an unknown name fills the mandatory list";
}

TEST_F(TextSource, ErrorsAreClearAndKeepWhatWasRead)
{
    try {
        source_->AddField(QStringLiteral("Y"), 0);
        ADD_FAILURE() << "index 0 accepted";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("SeriesText: Field index should be greater than zero."));
    }

    // This plain source offers no string list, so it is refused with its name in the message, and
    // the data source must stay unset.
    TDuzSeriesSource noText;
    noText.SetName(QStringLiteral("Plain"));
    try {
        source_->SetDataSource(&noText);
        ADD_FAILURE() << "a component without a string list accepted";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No valid DataSource: Plain"));
    }
    EXPECT_EQ(source_->DataSource(), nullptr);

    // From here the X cells are read as dates, day first, so 01.02.2020 is 1 February.
    series_->XValues()->SetDateTime(true);
    source_->Fields()->Clear();
    source_->FieldSeparator = QStringLiteral(";");
    source_->AddField(QStringLiteral("X"), 1);
    source_->AddField(QStringLiteral("Y"), 2);
    // There is no 31 February, so Load throws at the second line. The first point is already in
    // the series by then, and the third line is not reached.
    source_->SetText({"01.02.2020;1", "31.02.2020;2", "03.02.2020;3"});
    EXPECT_THROW(source_->Load(), EConvertError);
    ASSERT_EQ(series_->Count(), 1) << "the points read before the bad date stay";
    EXPECT_DOUBLE_EQ(series_->XValues()->GetValue(0), EncodeDate(2020, 2, 1));
    EXPECT_EQ(DuzFieldsSeparator, QStringLiteral(";"));
}

TEST_F(TextSource, TextFromAComponentAFileAndAWebAddress)
{
    // A second text source plays the component with a string list. Deleting it must clear the data
    // source, which would otherwise point to a freed object.
    auto* memo = new TSeriesTextSource(chart_.get());
    memo->SetName(QStringLiteral("Memo"));
    memo->SetText({"X Y", "1 2", "2 4"});
    source_->SetDataSource(memo);
    source_->Load();
    ExpectPoints({{1, 2, "", false}, {2, 4, "", false}});
    delete memo;
    EXPECT_EQ(source_->DataSource(), nullptr) << "a freed component leaves the source";

    // A file in UTF-8 with its mark and old Mac line ends; another in the 8-bit code page.
    testsupport::TempHome home;
    // The first file ends its lines with a bare carriage return; the second stores Ž as the single
    // byte 8E. Its literal is split because a hex escape swallows all hex digits that follow:
    // joined, the 1 of the label would become part of the escape.
    const struct {
        QByteArray bytes;
        const char* label;
    } files[] = {{"\xEF\xBB\xBFPoint;Load\rŽ1;5\r", "Ž1"}, {"Point;Load\r\n\x8E" "1;5\r\n", "Ž1"}};
    for (const auto& f : files) {
        const QString name = home.file(QStringLiteral("data.txt"));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(f.bytes);
        file.close();
        source_->SetDataSource(nullptr);
        source_->SetFileName(name);
        source_->Load();
        ExpectPoints({{0, 5, f.label, false}});
        EXPECT_EQ(source_->Text().size(), 2) << "the file's lines become the text";
    }
    source_->SetFileName(home.file(QStringLiteral("missing.txt")));
    EXPECT_THROW(source_->Load(), ChartException);

    QString asked;
    // The hook stands in for the network: it writes the body to the stream and returns 0 for
    // success or an error code, which Load turns into an exception.
    DuzDownloadURLProc = [&](const QString& url, QIODevice& stream, const TDuzProgress&, bool) {
        asked = url;
        if (url.contains(QLatin1String("missing")))
            return 404;
        stream.write("a 1\nb 2\n");
        return 0;
    };
    DuzURLErrorMessageProc = [](int code) { return QStringLiteral("HTTP %1").arg(code); };
    // Leading blanks do not stop the name from being taken as a web address, and the hook receives
    // it unchanged, blanks included.
    source_->SetFileName(QStringLiteral("  http://example.org/data.txt"));
    source_->Load();
    EXPECT_EQ(asked, QStringLiteral("  http://example.org/data.txt"));
    ExpectPoints({{0, 1, "a", false}, {1, 2, "b", false}});
    // The scheme is found in capitals and in the middle of the name. The message is put together
    // from the code, the name as given and the text of the error hook.
    source_->SetFileName(QStringLiteral("data at FTP://example.org/missing"));
    try {
        source_->Load();
        ADD_FAILURE() << "a failed download loaded";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error code: 404 downloading Series data from URL: "
                                              "data at FTP://example.org/missing HTTP 404"));
    }
}

// The file name is stored in charts: a device that never ends was read until memory ran
// out, and a download had no end either. Only a regular file is read, and a download is
// cancelled past 256 MB.
TEST_F(TextSource, ADeviceOrAnEndlessDownloadIsNotRead)
{
    source_->SetFileName(QStringLiteral("/dev/zero"));
    try {
        source_->Load();
        ADD_FAILURE() << "read";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file \"/dev/zero\". It is not a file"));
    }

    bool cancelled = false;
    DuzDownloadURLProc = [&](const QString&, QIODevice&, const TDuzProgress& Progress, bool) {
        // The hook only reports sizes and writes nothing: 1 MB has to pass and 300 MB has to be
        // stopped. The flag becomes true only if the stop comes above 256 MB, so a cancel at the
        // first report fails the test. The -1 then makes Load throw.
        for (const qint64 size : {qint64(1) << 20, qint64(300) << 20}) {
            bool cancel = false;
            if (Progress)
                Progress(size, cancel);
            if (cancel) {
                cancelled = size > (qint64(256) << 20);
                return -1;
            }
        }
        return 0;
    };
    source_->SetFileName(QStringLiteral("http://example.org/endless.txt"));
    EXPECT_THROW(source_->Load(), ChartException);
    EXPECT_TRUE(cancelled);
}

TEST_F(TextSource, RegisteredAsAChartDataSource)
{
    const auto& sources = DuzSources();
    // The list holds pointers to class descriptions, so the class is looked up by address.
    EXPECT_NE(std::find(sources.begin(), sources.end(), &TSeriesTextSource::StaticClassInfo()), sources.end());
    EXPECT_EQ(source_->Description(), QStringLiteral("Text File"));
    EXPECT_EQ(source_->Editor(), QStringLiteral("TSeriesTextEditor"));

    QString separator;
    // In a,b;c;d the semicolon occurs twice against one comma and wins with three fields; in a b,c
    // both signs occur once and the blank is taken. The separator variable lives across the
    // rounds, so the empty line must set the blank itself and not leave the tab of the round
    // before.
    const struct {
        const char* line;
        int count;
        const char* separator;
    } guesses[] = {{"a b,c", 2, " "}, {"a,b;c;d", 3, ";"}, {"a\tb\tc", 3, "\t"}, {"", 0, " "}};
    for (const auto& g : guesses) {
        EXPECT_EQ(GuessNumFields(QString::fromLatin1(g.line), separator), g.count) << g.line;
        EXPECT_EQ(separator, QString::fromLatin1(g.separator)) << g.line;
    }
}

}  // namespace text_source_test
