// Chart files that cannot be read: every prefix and thousands of damaged copies of a
// valid file end in a clear error with the chart as it was; the faults a reader meets
// are named with their place; the error callback decides about properties only.
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamBytes.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/DuzStore.h"
#include "chart/tools/CustomLegendTool.h"
#include "platform/ui/Grid.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

namespace chart_file_bad_input_test {

using namespace duz;
using namespace duz::iotest;

// Loads Bytes into Chart: true when loaded, false after ChartException or EReadError
// (with the message in *Error); any other exception fails the test.
bool TryLoad(TCustomChart* Chart, const QByteArray& Bytes, QString* Error = nullptr,
             const TProcDuzCheckError& Check = {})
{
    // Handlers are tried in order, so the one for std::exception stands last; placed earlier it
    // would catch any exception class derived from it.
    try {
        LoadChartFromBytes(Chart, Bytes, Check);
        return true;
    } catch (const ChartException& e) {
        if (Error)
            *Error = e.Message();
    } catch (const EReadError& e) {
        if (Error)
            *Error = e.Message();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unexpected exception: " << e.what();
    }
    return false;
}

// A chart that differs from what the damaged files hold, to see that nothing of them
// reaches it.
std::unique_ptr<TChart> Target()
{
    // Same series and tool as SmallChart, whose saved form the tests damage, but with another
    // title and a third point, 99 after 3 and 5, in the first series. A title or points taken over
    // from a damaged file would show in the text form.
    auto chart = SmallChart();
    chart->Title()->SetCaption(QStringLiteral("untouched"));
    chart->Series(0)->Add(99);
    return chart;
}

TEST(ChartFileBadInput, EveryPrefixFailsWithTheChartUnchanged)
{
    const auto source = SmallChart();
    auto target = Target();
    const std::string before = TextOf(target.get());
    for (const bool text : {false, true}) {
        const QByteArray file = SaveBytes(source.get(), true, text);
        for (qsizetype n = 0; n < file.size(); ++n) {
            QString error;
            if (TryLoad(target.get(), file.left(n), &error)) {
                // Only a text may lose its last line end and still be whole.
                EXPECT_TRUE(text && n >= file.size() - 2) << "a prefix of " << n << " bytes loaded";
                // A prefix that loaded has replaced the target's contents. A fresh Target saved
                // and loaded into it brings back the state held in before.
                LoadBytes(target.get(), SaveBytes(Target().get()));
                continue;
            }
            EXPECT_FALSE(error.isEmpty());
            // Comparing means saving the whole chart, so it is done at every seventh length and at
            // the last 39. Nothing resets the target after a failed load, so a change that slips
            // in between stays until a later comparison.
            if (n % 7 == 0 || n > file.size() - 40)
                ASSERT_EQ(TextOf(target.get()), before) << (text ? "text" : "binary") << " prefix of " << n;
        }
    }
}

TEST(ChartFileBadInput, DamagedCopiesLoadOrFailWithTheChartUnchanged)
{
    const auto source = SmallChart();
    auto target = Target();
    const std::string before = TextOf(target.get());
    // The fixed seed gives the same sequence of numbers in each run, so a round named in a failure
    // can be met again with the same library.
    std::mt19937 random(20240611);
    int failed = 0;
    for (const bool text : {false, true}) {
        const QByteArray file = SaveBytes(source.get(), true, text);
        std::uniform_int_distribution<qsizetype> at(0, file.size() - 1);
        std::uniform_int_distribution<int> value(0, 255), flips(1, 3);
        for (int round = 0; round < 1500; ++round) {
            QByteArray damaged = file;
            // The number of changes, one to three, is drawn once when the loop starts. A byte may
            // be replaced by its own value or hit twice, so a copy can still be a readable file.
            for (int k = flips(random); k > 0; --k)
                damaged[at(random)] = char(value(random));
            if (TryLoad(target.get(), damaged)) {
                LoadBytes(target.get(), SaveBytes(Target().get()));
                continue;
            }
            ++failed;
            ASSERT_EQ(TextOf(target.get()), before) << "round " << round << (text ? " (text)" : " (binary)");
        }
    }
    // Two forms with 1500 rounds make 3000 copies, so more than a third must fail. Without this
    // check a reader that accepted everything would pass.
    EXPECT_GT(failed, 1000) << "most damaged copies are refused";
}

// A binary chart file whose root record holds the given property records and children.
QByteArray BinaryFile(const std::function<void(TWriter&)>& Properties,
                      const std::function<void(TWriter&)>& Children = {})
{
    // The four bytes ahead of the signature. The last two are the version, low byte first: 57 01
    // is 0x0157, or 343.
    QByteArray bytes("\x60\x30\x57\x01", 4);
    QBuffer buffer(&bytes);
    // Append starts writing behind the four bytes already there; from position 0 the signature
    // would overwrite them.
    buffer.open(QIODevice::Append);
    TWriter w(buffer);
    // A record is class name, component name, properties, a list end, children and a second list
    // end. The root's name is empty. A missing end would let the reader take the following bytes
    // as more of the same list.
    w.WriteSignature();
    w.WriteStr(QStringLiteral("TChart"));
    w.WriteStr(QString());
    Properties(w);
    w.WriteListEnd();
    // Calling an empty std::function throws std::bad_function_call, and Children is empty by
    // default.
    if (Children)
        Children(w);
    w.WriteListEnd();
    return bytes;
}

void Child(TWriter& w, const char* ClassName, const char* Name, const std::function<void(TWriter&)>& Inside = {})
{
    w.WriteStr(QString::fromLatin1(ClassName));
    w.WriteStr(QString::fromLatin1(Name));
    // Closes the property list at once, as the child has no properties; what Inside writes is
    // therefore read as nested components.
    w.WriteListEnd();
    if (Inside)
        Inside(w);
    w.WriteListEnd();
}

TEST(ChartFileBadInput, FaultsAreNamedWithTheirPlace)
{
    // Lists inside lists, in the binary and the text form.
    const QByteArray nestedBinary = BinaryFile([](TWriter& w) {
        w.WriteStr(QStringLiteral("Title.Text"));
        for (int i = 0; i < 70; ++i)
            w.WriteListBegin();
        for (int i = 0; i < 70; ++i)
            w.WriteListEnd();
    });
    const QByteArray nestedText =
        "object TChart\r\n  Title.Text = " + QByteArray(70, '(') + QByteArray(70, ')') + "\r\nend\r\n";
    struct Case {
        const char* name;
        QByteArray file;
        const char* expected;
    };
    // The places can be counted. Header and signature take bytes 0 to 7, the length byte and six
    // letters of TChart 8 to 14, the empty name 15 and the end of the empty property list 16, so
    // the first child begins at byte 17.
    const Case cases[] = {
        {"unregistered class",
         BinaryFile([](TWriter&) {}, [](TWriter& w) { Child(w, "TNoSuchSeries", "S1"); }),
         "Class TNoSuchSeries not found (at byte 17)"},
        {"unknown value tag",
         BinaryFile([](TWriter& w) {
             // Without a list end the first property name begins at byte 16. One length byte and
             // five letters reach byte 21, which puts the tag at byte 22.
             w.WriteStr(QStringLiteral("Color"));
             w.WriteValue(TValueType(0x7F));
         }),
         "Unknown value tag 127 (at byte 22)"},
        {"string longer than the file",
         BinaryFile([](TWriter& w) {
             w.WriteStr(QStringLiteral("Title.Text"));
             w.WriteValue(vaLString);
             // Four length bytes, low byte first: FF FF FF 7F is 0x7FFFFFFF, or 2147483647, far
             // more than what is left of the stream.
             w.WriteValue(TValueType(0xFF));
             w.WriteValue(TValueType(0xFF));
             w.WriteValue(TValueType(0xFF));
             w.WriteValue(TValueType(0x7F));
         }),
         "Length 2147483647 beyond the end of the stream"},
        {"tool inside a series",
         BinaryFile([](TWriter&) {}, [](TWriter& w) {
             Child(w, "TLineSeries", "S1", [](TWriter& w2) { Child(w2, "TAnnotationTool", "A1"); });
         }),
         "A component of class TAnnotationTool cannot be stored in TLineSeries"},
        {"lists nested too deeply", nestedBinary, "nested deeper than 64 levels"},
        {"lists nested too deeply in text", nestedText, "nested deeper than 64 levels (at line 2)"},
        {"broken hexadecimal digits",
         "object TChart\r\n  BackImage.Data = {\r\n    0A0B0CX0}\r\nend\r\n",
         "Invalid hexadecimal digit 'X' in binary value (at line 3)"},
        {"odd number of digits", "object TChart\r\n  BackImage.Data = {ABC}\r\nend\r\n",
         "Odd number of hexadecimal digits in binary value (at line 2)"},
        {"unterminated string", "object TChart\r\n  Title.Text = (\r\n    'abc)\r\nend\r\n",
         "Unterminated string (at line 3)"},
        {"class not found in text", "object TChart\r\n  Width = 10\r\n  object S: TNoSeries\r\n  end\r\nend\r\n",
         "Class TNoSeries not found (at line 3)"},
        {"points that do not fit", "object TChart\r\n  object S: TLineSeries\r\n    Data = {04FFFFFF7F}\r\n  end\r\nend\r\n",
         "Error reading S.Data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = Target();
        const std::string before = TextOf(target.get());
        QString error;
        EXPECT_FALSE(TryLoad(target.get(), c.file, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.expected))) << error.toStdString();
        EXPECT_EQ(TextOf(target.get()), before);
    }
}

TEST(ChartFileBadInput, ChartPicturesNestedInChartFilesStopAtALimit)
{
    // A chart whose background is a chart picture holding a chart whose background ...
    QByteArray file = SaveBytes(NewChart().get());
    // Each round wraps the file so far as a picture in the background of a new root, so eight
    // rounds go past the limit of 4.
    for (int level = 0; level < 8; ++level) {
        QByteArray data;
        const QByteArray name("TChartImage");
        // The picture is stored as a length byte, the class name, the size of the inner file in
        // four bytes with the low byte first, and that file.
        data.append(char(name.size()));
        data.append(name);
        std::uint8_t length[4];
        stream_bytes::putLE<std::int32_t>(length, std::int32_t(file.size()));
        data.append(reinterpret_cast<const char*>(length), 4);
        data.append(file);
        file = BinaryFile([&](TWriter& w) {
            w.WriteStr(QStringLiteral("BackImage.Data"));
            w.WriteBinary(data);
        });
    }
    auto target = Target();
    QString error;
    // No callback is given, and an unreadable property is then normally skipped; this limit has to
    // end the load all the same.
    EXPECT_FALSE(TryLoad(target.get(), file, &error));
    EXPECT_TRUE(error.contains(QLatin1String("Chart files nested deeper than 4 levels"))) << error.toStdString();
}

TEST(ChartFileBadInput, TheCallbackDecidesAboutPropertiesOnly)
{
    const QByteArray file = "object TChart\r\n  Bogus = 1\r\n  MarginUnits = muNowhere\r\n"
                            "  OnClickSeries = Chart1ClickSeries\r\n  Title.Text = (\r\n    'read')\r\nend\r\n";
    QStringList asked;
    auto target = Target();
    const std::string before = TextOf(target.get());

    // No callback: what cannot be read is skipped.
    ASSERT_TRUE(TryLoad(target.get(), file));
    EXPECT_EQ(target->Title()->Caption(), QStringLiteral("read"));

    // The callback is asked once per property, never about an event handler's name.
    target = Target();
    ASSERT_TRUE(TryLoad(target.get(), file, nullptr, [&](const QString& m) {
        asked << m;
        return true;
    }));
    ASSERT_EQ(asked.size(), 2) << asked.join(QLatin1Char('\n')).toStdString();
    // Nothing stands before the dot because the root record has no name.
    EXPECT_TRUE(asked[0].startsWith(QLatin1String("Error reading .Bogus: Property Bogus does not exist")));
    EXPECT_TRUE(asked[1].contains(QLatin1String("Invalid property value muNowhere")));

    // Refused: the load ends and the chart stays as it was.
    target = Target();
    asked.clear();
    QString error;
    EXPECT_FALSE(TryLoad(target.get(), file, &error, [&](const QString& m) {
        asked << m;
        // Bogus is accepted and muNowhere refused, which is why two questions are still counted
        // before the load ends.
        return !m.contains(QLatin1String("muNowhere"));
    }));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(error.contains(QLatin1String("muNowhere"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("(at line 3)"))) << error.toStdString();
    EXPECT_EQ(TextOf(target.get()), before);
}

// A custom legend's grid as a file may hold it: sizes beyond what a grid may take are
// skipped, cells outside the grid end the read, and the grid belongs in the tool only.
TEST(ChartFileBadInput, ACustomLegendsGridTakesOnlyWhatFits)
{
    auto inTool = [](const char* Lines) {
        return QByteArray("object TChart\n  object Legend1: TCustomLegendTool\n    object TStringGrid\n") + Lines +
               "\n    end\n  end\nend\n";
    };
    struct Case {
        const char* what;
        QByteArray file;
        const char* refusal;  // nullptr: loads
        int cols, rows;
        const char* cell;  // the text of cell 0, 0 when loaded
    };
    // Entries of Cells are column, row and text in turn, so the first case puts x in column 0 and
    // y in column 1 of row 0. Where 2000 columns and 2000 rows are asked for, the columns are
    // taken and the rows, which would make 4000000 cells, are skipped, leaving one row. With two
    // columns the valid indexes are 0 and 1, so cell 2, 0 is refused.
    const Case cases[] = {
        {"cells inside", inTool("ColCount = 2\nCells = (\n0\n0\n'x'\n1\n0\n'y')"), nullptr, 2, 1, "x"},
        {"too many columns", inTool("ColCount = 20000\nCells = (\n0\n0\n'x')"), nullptr, 1, 1, "x"},
        {"no columns", inTool("ColCount = -3"), nullptr, 1, 1, ""},
        {"too many cells", inTool("ColCount = 2000\nRowCount = 2000"), nullptr, 2000, 1, ""},
        {"all rows fixed", inTool("RowCount = 2\nFixedRows = 2"), nullptr, 1, 2, ""},
        {"a cell outside", inTool("ColCount = 2\nCells = (\n2\n0\n'x')"), "Cell 2, 0 is outside the grid", 0, 0, ""},
        {"a colour outside", inTool("CellColors = (\n0\n-1\n255\n0)"), "Cell 0, -1 is outside the grid", 0, 0, ""},
        {"more widths than columns", inTool("ColWidths = (\n10\n20)"), "ColWidths holds more entries than the grid",
         0, 0, ""},
        {"a grid beside the tools", "object TChart\n  object TStringGrid\n  end\nend\n",
         "A component of class TStringGrid cannot be stored in TChart", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto chart = Target();
        const std::string before = TextOf(chart.get());
        QString error;
        const bool loaded = TryLoad(chart.get(), c.file, &error);
        if (c.refusal) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.refusal))) << error.toStdString();
            EXPECT_EQ(TextOf(chart.get()), before);
            continue;
        }
        ASSERT_TRUE(loaded) << error.toStdString();
        ASSERT_EQ(chart->Tools().Count(), 1);
        auto* legend = dynamic_cast<TCustomLegendTool*>(chart->Tools()[0]);
        ASSERT_NE(legend, nullptr);
        ASSERT_NE(legend->Grid(), nullptr);
        EXPECT_EQ(legend->Grid()->ColCount(), c.cols);
        EXPECT_EQ(legend->Grid()->RowCount(), c.rows);
        EXPECT_EQ(legend->Grid()->Cells(0, 0), QString::fromLatin1(c.cell));
        // Drawing must cope with the sizes that were accepted, such as 2000 columns. The bitmap is
        // the caller's to delete.
        EXPECT_NO_THROW(delete chart->DuzCreateBitmap());
    }
}

}  // namespace chart_file_bad_input_test

namespace chart_file_late_reference_test {

using namespace duz;
using namespace duz::iotest;

TEST(ChartFileBadInput, AReplacedComponentTakesNoLateReference)
{
    // The first function names a series read later, then a second function replaces it
    // (and frees it) before the reference is resolved.
    const QByteArray file = "object TChart\r\n  object S1: TLineSeries\r\n    object F1: TOBVFunction\r\n"
                            "      Volume = S2\r\n    end\r\n    object F2: TOBVFunction\r\n    end\r\n  end\r\n"
                            "  object S2: TLineSeries\r\n  end\r\nend\r\n";
    auto chart = NewChart();
    LoadBytes(chart.get(), file);
    // S2 must be there as well, since it is what the dropped reference named.
    ASSERT_EQ(chart->SeriesCount(), 2);
    ASSERT_NE(chart->Series(0)->FunctionType(), nullptr);
    EXPECT_EQ(chart->Series(0)->FunctionType()->Name(), QStringLiteral("F2"));
}

}  // namespace chart_file_late_reference_test
