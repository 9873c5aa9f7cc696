// Chart files: round trips in both forms, the edge cases of saving and loading, the XML
// form, and the clearing of a chart before a file is read into it.
#include "chart/canvas/DuzConst.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/PanelHost.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/DuzStore.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/VolumeSeries.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "platform/ui/Grid.h"
#include "support/Fifo.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace chart_file_test {

using namespace duz;
using namespace duz::iotest;

// Gives entries such as TLineSeries:Hidden in the order of the series list, so comparing two
// charts covers class, name and order at once.
QStringList SeriesClasses(const TCustomChart& Chart)
{
    QStringList classes;
    for (const TChartSeries* s : Chart.SeriesList().Items())
        classes << s->ClassName() + QLatin1Char(':') + s->Name();
    return classes;
}

TEST(ChartFile, ReloadsTheSameChartInBothForms)
{
    const auto original = RichChart();
    const std::string reference = TextOf(original.get());
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        auto loaded = NewChart();
        LoadBytes(loaded.get(), SaveBytes(original.get(), true, text));
        EXPECT_EQ(TextOf(loaded.get()), reference);
        QStringList expected = SeriesClasses(*original);
        // This series is marked DontSerialize by RichChart, so a file lacks it while the original
        // still has it.
        expected.removeAll(QStringLiteral("TLineSeries:Hidden"));
        EXPECT_EQ(SeriesClasses(*loaded), expected);
        ASSERT_EQ(loaded->Tools().Count(), 2);
        EXPECT_EQ(loaded->Tools()[1]->ClassName(), QStringLiteral("TCursorTool"));
        // Index 1 is the cursor because RichChart adds the annotation first. The count asserted
        // above makes the index valid, and the series has to be the loaded chart's own, not the
        // one it was saved from.
        EXPECT_EQ(static_cast<TDuzCustomToolSeries*>(loaded->Tools()[1])->Series(), loaded->Series(0))
            << "the cursor's series reference is resolved";
        ASSERT_EQ(loaded->Animations().Count(), 1);
        EXPECT_EQ(static_cast<TTestAnimation*>(loaded->Animations().Get(0))->Speed(), 42);
        EXPECT_EQ(loaded->Series(0)->Count(), original->Series(0)->Count());
    }
}

TEST(ChartFile, BinaryConvertedToTextAndBackLoadsTheSameChart)
{
    const auto original = RichChart();
    const QByteArray binary = SaveBytes(original.get());
    const QByteArray text = Convert(binary, ConvertDuzToText);
    // Converter and direct save must agree byte for byte, so either way to the text form gives one
    // result.
    EXPECT_EQ(text, SaveBytes(original.get(), true, true));
    const QByteArray back = Convert(text, ConvertDuzToBinary);
    // The way back is judged by its header and by the chart it loads, not by equality with the
    // first binary file.
    EXPECT_TRUE(back.startsWith(QByteArray("\x60\x30\x57\x01TPF0", 8)));
    auto loaded = NewChart();
    LoadBytes(loaded.get(), back);
    EXPECT_EQ(TextOf(loaded.get()), TextOf(original.get()));
    // A form converted into itself is copied.
    EXPECT_EQ(Convert(binary, ConvertDuzToBinary), binary);
    EXPECT_EQ(Convert(text, ConvertDuzToText), text);
}

TEST(ChartFile, FormsStartWithTheirHeader)
{
    const auto chart = SmallChart();
    // Gives the chart a name, so its absence from the root record means something.
    chart->SetName(QStringLiteral("Chart1"));
    const QByteArray binary = SaveBytes(chart.get());
    // Bytes 0 to 3 are magic and version, 4 to 7 the signature TPF0, byte 8 the length 6 of the
    // class name and byte 9 its first letter, 0x54 or T.
    EXPECT_EQ(binary.left(10), QByteArray("\x60\x30\x57\x01TPF0\x06\x54", 10)) << "magic, version, signature";
    // One length byte, six letters and the zero length of the empty name make 8. The size is given
    // because a byte array made from the literal alone would end at the zero byte.
    EXPECT_EQ(binary.mid(8, 8), QByteArray("\x06TChart\x00", 8)) << "the root record has no name";
    const QByteArray text = SaveBytes(chart.get(), true, true);
    EXPECT_TRUE(text.startsWith("object TChart\r\n  Left = 0\r\n")) << text.left(40).constData();
    EXPECT_TRUE(text.endsWith("\r\nend\r\n"));
    EXPECT_EQ(chart->Name(), QStringLiteral("Chart1")) << "the name comes back after saving";

    // QBuffer wants a pointer it could write through; opened read-only, it leaves the constant
    // bytes as they are.
    QBuffer in(const_cast<QByteArray*>(&binary));
    in.open(QIODevice::ReadOnly);
    // Both checks must put the stream back to its start, as the position check shows, or
    // ReadHeader would begin in the wrong place.
    EXPECT_TRUE(DuzFileIsBinary(in));
    EXPECT_TRUE(DuzFileIsValid(in));
    EXPECT_EQ(in.pos(), 0);
    TDuzFileHeader header;
    ReadHeader(in, header);
    EXPECT_EQ(header.Magic, DuzMagicNumber);
    EXPECT_EQ(header.Version, 343);
}

TEST(ChartFile, LoadingKeepsTheChartsNameAndPlaceInItsWindow)
{
    const QByteArray bytes = SaveBytes(SmallChart().get());
    auto chart = NewChart();
    chart->SetName(QStringLiteral("Chart1"));
    chart->SetBounds(10, 20, 640, 480);
    // Switched off first, so the check after loading can tell that the load switched it on.
    chart->AutoRepaint = false;
    LoadBytes(chart.get(), bytes);
    EXPECT_TRUE(chart->AutoRepaint) << "a load ends with automatic repaint on";
    EXPECT_EQ(chart->Name(), QStringLiteral("Chart1"));
    EXPECT_EQ(chart->Width(), 400) << "a chart outside any window takes the stored size";
    EXPECT_EQ(chart->SeriesCount(), 2);

    auto shown = NewChart();
    // Declared after the chart, so it is destroyed before the chart it shows. The bounds are set
    // once the chart is hosted, and the stored width of 400 must then not replace 640.
    TDuzPanelHost host(shown.get(), nullptr);
    shown->SetBounds(10, 20, 640, 480);
    LoadBytes(shown.get(), bytes);
    EXPECT_EQ(shown->Width(), 640) << "a chart in a window keeps its place there";
    EXPECT_EQ(shown->Left(), 10);
    EXPECT_EQ(shown->SeriesCount(), 2);
}

TEST(ChartFile, SeriesLeftOutAndPointsLeftOut)
{
    const auto chart = RichChart();
    const QByteArray text = SaveBytes(chart.get(), false, true);
    EXPECT_FALSE(text.contains("Hidden"));
    EXPECT_FALSE(text.contains("Data = {")) << "no points without the include-data flag";
    EXPECT_TRUE(SaveBytes(chart.get(), true, true).contains("Data = {"));
    auto loaded = NewChart();
    // The binary form is loaded here, so leaving out points is covered in both forms.
    LoadBytes(loaded.get(), SaveBytes(chart.get(), false, false));
    EXPECT_EQ(loaded->Series(0)->Count(), 0);
    // Looked up by name, since its index depends on how many series classes are registered.
    TChartSeries* computed = loaded->SeriesList().Find(QStringLiteral("Computed"));
    ASSERT_NE(computed, nullptr);
    EXPECT_NE(computed->FunctionType(), nullptr) << "a function series keeps its function to compute with";
    EXPECT_EQ(computed->DataSource(), loaded->Series(0));
}

TEST(ChartFile, SavingClearsTheDataFlagsAndRestoresTheNameWhenWritingFails)
{
    const auto chart = SmallChart();
    chart->SetName(QStringLiteral("Chart1"));
    QByteArray nothing;
    QBuffer readOnly(&nothing);
    // Every write to a buffer opened for reading fails, which makes the save break off.
    readOnly.open(QIODevice::ReadOnly);
    for (const bool text : {false, true}) {
        EXPECT_THROW(SaveChartToStream(chart.get(), readOnly, true, text), EDuzError);
        // Saving writes the root without a name, so the chart's own name must be put back on the
        // way out of an exception too.
        EXPECT_EQ(chart->Name(), QStringLiteral("Chart1"));
        for (const TChartSeries* s : chart->SeriesList().Items()) {
            EXPECT_FALSE(s->ForceSaveData);
            EXPECT_FALSE(s->DontSaveData);
        }
    }
}

TEST(ChartFile, RefusesEmptyAndForeignStreamsLeavingTheChartAlone)
{
    const auto chart = SmallChart();  // the library's texts are set from here on
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // The blank and the byte order mark stand before otherwise valid text: the first byte has to
    // belong to one of the forms, and nothing is skipped to find it.
    const Case cases[] = {
        {"empty", {}, DuzMsg_EmptyDuzFile},
        {"leading blank", " object TChart\r\nend\r\n", DuzMsg_WrongDuzFileFormat},
        {"byte order mark", "\xEF\xBB\xBFobject TChart\r\nend\r\n", DuzMsg_WrongDuzFileFormat},
        {"other file", "PK\x03\x04", DuzMsg_WrongDuzFileFormat},
    };
    const QByteArray before = SaveBytes(chart.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another kind of exception is not caught here and fails the test by itself; returning
        // from the load without one is reported as loaded.
        try {
            LoadBytes(chart.get(), c.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const ChartException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(SaveBytes(chart.get()), before);
    }
    EXPECT_EQ(DuzMsg_EmptyDuzFile, QStringLiteral("Empty *.duz file"));
}

TEST(ChartFile, TextStartingWithEitherCaseOfTheLetterLoads)
{
    auto chart = NewChart();
    LoadBytes(chart.get(), "OBJECT TChart\r\n  Title.Text = (\r\n    'x')\r\nEND\r\n");
    EXPECT_EQ(chart->Title()->Caption(), QStringLiteral("x"));
    // Bare line feeds are accepted as line ends. The file names no title, so an empty caption can
    // only come from clearing.
    LoadBytes(chart.get(), "object TChart\nend\n");
    EXPECT_EQ(chart->Title()->Caption(), QString()) << "the chart was cleared before reading";
}

TEST(ChartFile, StreamsOfTheLegacyRootClassesLoad)
{
    auto chart = NewChart();
    // The root names another class than the chart loaded into, which the reader has to accept for
    // these registered names.
    for (const char* root : {"TChartChart", "TODBCChart"}) {
        ASSERT_NE(FindClass(QString::fromLatin1(root)), nullptr) << root;
        LoadBytes(chart.get(), QByteArray("object ") + root + "\r\n  Width = 123\r\nend\r\n");
        EXPECT_EQ(chart->Width(), 123) << root;
    }
}

TEST(ChartFile, FileNamesWithoutExtensionGetDuz)
{
    // The dot in my.folder belongs to the folder, so the name still gets its extension; chart.txt
    // has one and is left as it is.
    const struct {
        const char* name;
        const char* checked;
    } cases[] = {
        {"chart", "chart.duz"},
        {"chart.txt", "chart.txt"},
        {"my.folder/chart", "my.folder/chart.duz"},
        {"chart.duz", "chart.duz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DuzCheckExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.checked)) << c.name;

    testsupport::TempHome home;
    const auto chart = SmallChart();
    // The name is passed without an extension to both saving and loading, so the two have to
    // complete it in the same way.
    SaveChartToFile(chart.get(), home.file(QStringLiteral("plain")), true, false);
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("plain.duz"))));
    auto loaded = NewChart();
    LoadChartFromFile(loaded.get(), home.file(QStringLiteral("plain")));
    EXPECT_EQ(TextOf(loaded.get()), TextOf(chart.get()));
    EXPECT_THROW(LoadChartFromFile(loaded.get(), home.file(QStringLiteral("missing"))), ChartException);
}

// A FIFO named as a chart file (a writer waits on it, so a reader that opened it as a file
// would read an empty one instead of hanging) is refused with its reason.
TEST(ChartFile, AFifoIsRefusedWithItsReason)
{
    testsupport::TempHome home;
    const QString name = home.file(QStringLiteral("fifo.duz"));
    const testsupport::Fifo fifo(name);
    ASSERT_TRUE(fifo.made());
    auto loaded = NewChart();
    try {
        LoadChartFromFile(loaded.get(), name);
        ADD_FAILURE() << "loaded";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file \"%1\": Not a regular file (a FIFO)").arg(name));
    }
}

TEST(ChartFile, AFailedSaveKeepsTheOldFile)
{
    testsupport::FullDisk disk;
    const QString file = disk.file(QStringLiteral("kept.duz"));
    const auto chart = SmallChart();
    SaveChartToFile(chart.get(), file, true, false);
    const QByteArray old = testsupport::readFile(file);
    // The first save is made while there is room. After the next one fails, the old bytes must
    // still be there, so the file may not be emptied before the new contents are complete.
    disk.fill();
    EXPECT_THROW(SaveChartToFile(RichChart().get(), file, true, false), ChartException);
    EXPECT_EQ(testsupport::readFile(file), old);
}

TEST(ChartFile, TrailingPointBlocksOfOlderFiles)
{
    // An older file: the component stream without points, then one "Data" block per series.
    const auto chart = SmallChart();
    QByteArray file = SaveBytes(chart.get(), false);
    // The blocks are appended in the order of the series list, the order in which the reader has
    // to hand them out again.
    for (TChartSeries* s : chart->SeriesList().Items()) {
        QBuffer block;
        block.open(QIODevice::WriteOnly);
        s->WriteData(block);
        file += block.data();
    }
    auto loaded = NewChart();
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    // The empty braces stand for no callback, and the last argument asks for the blocks behind the
    // component stream.
    LoadChartFromStreamCheck(loaded.get(), in, {}, true);
    EXPECT_EQ(TextOf(loaded.get()), TextOf(chart.get()));

    // The chart still holds points from the load above, so a count of 0 also shows that they were
    // cleared.
    LoadBytes(loaded.get(), file);
    EXPECT_EQ(loaded->Series(1)->Count(), 0) << "without the flag the blocks are not read";

    const QByteArray bare = SaveBytes(chart.get(), false);
    QBuffer exact(const_cast<QByteArray*>(&bare));
    exact.open(QIODevice::ReadOnly);
    // Asking for blocks where the stream ends is no error: the load succeeds and the series stay
    // empty.
    LoadChartFromStreamCheck(loaded.get(), exact, {}, true);
    EXPECT_EQ(loaded->Series(1)->Count(), 0) << "nothing follows the component stream";
}

TEST(ChartFile, ClearChartGivesANewChartsSettings)
{
    auto chart = RichChart();
    chart->SetName(QStringLiteral("Chart1"));
    chart->SetBounds(5, 6, 500, 350);
    chart->ClearChart();
    EXPECT_EQ(chart->SeriesCount(), 0);
    EXPECT_EQ(chart->Tools().Count(), 0);
    EXPECT_EQ(chart->Animations().Count(), 0);
    EXPECT_EQ(chart->CustomAxes()->Count(), 0);
    EXPECT_EQ(chart->Name(), QStringLiteral("Chart1"));
    auto fresh = NewChart();
    // The bounds are part of the saved text and clearing keeps them, so the new chart needs the
    // same ones for the comparison. The name is not part of it and may differ.
    fresh->SetBounds(5, 6, 500, 350);
    EXPECT_EQ(TextOf(chart.get()), TextOf(fresh.get()));
    EXPECT_EQ(StoredPropertyNames(chart.get()), StoredPropertyNames(fresh.get()));
}

// A scroll pager owns its overview's tool, which is in the chart's tool list too: clearing
// (and so loading a file) frees each once.
TEST(ChartFile, ClearingFreesAToolAndTheToolItOwns)
{
    auto chart = NewChart();
    auto* pager = new TScrollPagerTool(chart.get());
    pager->SetName(QStringLiteral("Pager"));
    pager->SetParentChart(chart.get());
    // Asking for the overview creates it and adds its tool, which takes the count from one to two.
    ASSERT_NE(pager->SubChartTChart(), nullptr);  // the overview, as drawing makes it
    ASSERT_EQ(chart->Tools().Count(), 2);
    const auto small = SmallChart();
    // Loading clears the chart first, so the pager and its overview's tool are freed here; a
    // second release of the owned one would break this step.
    LoadBytes(chart.get(), SaveBytes(small.get()));
    EXPECT_EQ(TextOf(chart.get()), TextOf(small.get()));
    chart->ClearChart();
    EXPECT_EQ(chart->Tools().Count(), 0);
}

TEST(ChartFile, LoadingIntoAUsedChartReplacesEverything)
{
    const auto small = SmallChart();
    // The rich chart has more series, axes and tools than the small one, and an animation; what
    // the load left behind would show in the text.
    auto chart = RichChart();
    LoadBytes(chart.get(), SaveBytes(small.get()));
    EXPECT_EQ(TextOf(chart.get()), TextOf(small.get()));
}

// --- a custom legend's grid ---------------------------------------------------------------

namespace {

TCustomLegendTool* AddCustomLegend(TCustomChart* Chart)
{
    auto* legend = new TCustomLegendTool(Chart);
    legend->SetName(QStringLiteral("Legend1"));
    legend->SetParentChart(Chart);
    return legend;
}

// A small table: a header row, texts, a coloured cell, a wider column and a taller row.
void FillGrid(::TStringGrid& g)
{
    // The size comes first, because the cells and sizes set below need indexes inside the grid;
    // the farthest cell used is column 2, row 3 of 3 columns and 4 rows.
    g.SetColCount(3);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    g.SetFixedColor(0x00FFFF);
    g.SetDefaultColWidth(50);
    g.SetDefaultRowHeight(18);
    g.SetColWidths(1, 80);
    g.SetRowHeights(3, 30);
    g.SetGridLineWidth(2);
    g.SetOptions(g.Options() & ~goVertLine);
    g.SetCells(0, 0, QStringLiteral("Series"));
    g.SetCells(1, 0, QStringLiteral("Value"));
    // The letter U+0159 lies outside Latin-1, so it survives a save only where the form carries
    // wider text.
    g.SetCells(0, 1, QStringLiteral("Alpha \u0159"));
    g.SetCells(1, 1, QStringLiteral("12.5"));
    g.SetCells(2, 3, QStringLiteral("last"));
    g.SetCellColors(2, 1, 0x0000FF);
    g.SetCellColors(0, 2, clNone, 0xFF0000);
}

// Every stored aspect of a grid, as text, for comparisons.
QStringList GridFacts(const ::TStringGrid& g)
{
    // For the table of FillGrid this gives 20 entries: one for the grid, 3 columns, 4 rows and 12
    // cells. An aspect not listed here is not compared. Cell texts must hold no marker such as %4,
    // because arg fills the lowest marker found in the whole string.
    QStringList facts;
    facts << QStringLiteral("%1x%2 fixed %3,%4 colour %5 default %6,%7 line %8 options %9")
                 .arg(g.ColCount())
                 .arg(g.RowCount())
                 .arg(g.FixedCols())
                 .arg(g.FixedRows())
                 .arg(g.FixedColor())
                 .arg(g.DefaultColWidth())
                 .arg(g.DefaultRowHeight())
                 .arg(g.GridLineWidth())
                 .arg(g.Options());
    for (int c = 0; c < g.ColCount(); ++c)
        facts << QStringLiteral("col %1 width %2").arg(c).arg(g.ColWidths(c));
    for (int r = 0; r < g.RowCount(); ++r) {
        facts << QStringLiteral("row %1 height %2").arg(r).arg(g.RowHeights(r));
        for (int c = 0; c < g.ColCount(); ++c)
            facts << QStringLiteral("%1,%2 '%3' %4/%5")
                         .arg(c)
                         .arg(r)
                         .arg(g.Cells(c, r))
                         .arg(g.CellColors(c, r).Background)
                         .arg(g.CellColors(c, r).Foreground);
    }
    return facts;
}

TCustomLegendTool* LoadedLegend(TCustomChart* Chart)
{
    // Null stands for a wrong count of tools as well as for a tool of another class, so callers
    // assert it before use.
    return Chart->Tools().Count() == 1 ? dynamic_cast<TCustomLegendTool*>(Chart->Tools()[0]) : nullptr;
}

}  // namespace

TEST(ChartFile, ACustomLegendKeepsItsGridInBothForms)
{
    auto original = NewChart();
    TCustomLegendTool* legend = AddCustomLegend(original.get());
    FillGrid(*legend->Grid());
    const QStringList expected = GridFacts(*legend->Grid());
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        auto loaded = NewChart();
        LoadBytes(loaded.get(), SaveBytes(original.get(), true, text));
        TCustomLegendTool* back = LoadedLegend(loaded.get());
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->Grid(), nullptr);
        EXPECT_EQ(GridFacts(*back->Grid()), expected);
        // Saved again, the chart gives the same file.
        EXPECT_EQ(TextOf(loaded.get()), TextOf(original.get()));
        // The grid read is the tool's own: it goes with the tool, and another grid
        // assigned later frees it.
        auto other = std::make_unique<::TStringGrid>();
        back->SetGrid(other.get());
        EXPECT_EQ(back->Grid(), other.get());
        // The tool must let go of the grid here: it is destroyed at the end of the round, before
        // the loaded chart, and the tool would be left with a dangling pointer.
        back->SetGrid(nullptr);
    }
    // The XML form takes the grid too.
    QByteArray xml;
    QBuffer out(&xml);
    out.open(QIODevice::WriteOnly);
    SaveChartToXMLStream(original.get(), out, true, true);
    QXmlStreamReader reader(xml);
    // QXmlStreamReader reports a fault when it reaches it, so the whole document is read before
    // asking.
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(xml.contains("TStringGrid") && xml.contains("Series") && xml.contains("last"));
    // Read again into the same chart, the grid is replaced, not added to.
    auto twice = NewChart();
    LoadBytes(twice.get(), SaveBytes(original.get()));
    LoadBytes(twice.get(), SaveBytes(original.get()));
    ASSERT_NE(LoadedLegend(twice.get()), nullptr);
    EXPECT_EQ(GridFacts(*LoadedLegend(twice.get())->Grid()), expected);
}

TEST(ChartFile, OnlyACustomLegendsOwnGridWithContentIsStored)
{
    auto chart = NewChart();
    TCustomLegendTool* legend = AddCustomLegend(chart.get());
    // Taken while the tool still has its own new grid, for the comparison with the grid that the
    // loaded tool makes.
    const QStringList blank = GridFacts(*legend->Grid());
    // A new tool's empty grid adds nothing to the file.
    EXPECT_EQ(TextOf(chart.get()).find("TStringGrid"), std::string::npos);
    // A grid another component owns is that owner's: the file holds none, and the tool
    // read back has a new empty grid of its own.
    auto form = std::make_unique<::TComponent>();
    auto* shared = new ::TStringGrid(form.get());
    // Filled, so that emptiness cannot be the reason for its absence from the file.
    FillGrid(*shared);
    legend->SetGrid(shared);
    const QByteArray bytes = SaveBytes(chart.get(), true, true);
    EXPECT_FALSE(bytes.contains("TStringGrid"));
    auto loaded = NewChart();
    LoadBytes(loaded.get(), bytes);
    ASSERT_NE(LoadedLegend(loaded.get()), nullptr);
    ASSERT_NE(LoadedLegend(loaded.get())->Grid(), nullptr);
    EXPECT_EQ(GridFacts(*LoadedLegend(loaded.get())->Grid()), blank);
}

TEST(ChartFile, XmlFormIsWellFormedAndNamesItsCodePage)
{
    const auto chart = RichChart();
    QByteArray xml;
    QBuffer out(&xml);
    out.open(QIODevice::WriteOnly);
    SaveChartToXMLStream(chart.get(), out, true, true);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"));
    QXmlStreamReader reader(xml);
    QStringList titleLines;
    bool inTitle = false;
    // String elements are collected between the start and the end of a Title element; those
    // elsewhere are passed over.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Title"))
            inTitle = true;
        if (reader.isEndElement() && reader.name() == QLatin1String("Title"))
            inTitle = false;
        if (inTitle && reader.isStartElement() && reader.name() == QLatin1String("String"))
            titleLines << reader.attributes().value(QLatin1String("value")).toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " at line " << reader.lineNumber();
    ASSERT_EQ(titleLines.size(), 1);
    // The parser has already undone the XML escapes, leaving the quoted form of the text files.
    // The dash U+2013 is written as #8211 and the letter U+017E as #382, each outside the quotes,
    // with the space between them in quotes of its own.
    EXPECT_EQ(titleLines[0], QStringLiteral("'Rich & \"loaded\" <chart> '#8211' '#382)"));
}

// Files of earlier builds wrote a series' base properties first, and a volume's pen and
// values and a pie's pen also under the series base's names: they load the same, and are
// written again in the series' own order, each once.
TEST(ChartFile, SeriesWrittenInTheEarlierOrderLoadTheSame)
{
    // Names such as Pen.Width and YValues.Name are the series base's; a save writes them as
    // PiePen, LinePen and VolumeValues, which the checks below follow through.
    const QByteArray earlier = "object TChart\r\n"
                               "  object Series1: TBarSeries\r\n"
                               "    ColorEachPoint = True\r\n"
                               "    Depth = 5\r\n"
                               "    Marks.Visible = False\r\n"
                               "    TreatNulls = tnSkip\r\n"
                               "    BarStyle = bsPyramid\r\n"
                               "    BevelSize = 3\r\n"
                               "    RoundSize = 9\r\n"
                               "  end\r\n"
                               "  object Series2: TPieSeries\r\n"
                               "    DonutPercent = 30\r\n"
                               "    EdgeStyle = edFlat\r\n"
                               "  end\r\n"
                               "  object Series3: TPieSeries\r\n"
                               "    Pen.Width = 2\r\n"
                               "    EdgeStyle = edCurved\r\n"
                               "  end\r\n"
                               "  object Series4: TVolumeSeries\r\n"
                               "    Pen.Width = 3\r\n"
                               "    YValues.Name = 'Traded'\r\n"
                               "    UseYOrigin = True\r\n"
                               "  end\r\n"
                               "end\r\n";
    auto chart = NewChart();
    LoadBytes(chart.get(), earlier);
    ASSERT_EQ(chart->SeriesCount(), 4);
    auto* bar = dynamic_cast<TBarSeries*>(chart->Series(0));
    auto* flat = dynamic_cast<TPieSeries*>(chart->Series(1));
    auto* curved = dynamic_cast<TPieSeries*>(chart->Series(2));
    auto* volume = dynamic_cast<TVolumeSeries*>(chart->Series(3));
    // The casts are asserted together, since later checks dereference all four.
    ASSERT_TRUE(bar && flat && curved && volume);
    EXPECT_TRUE(bar->ColorEachPoint());
    EXPECT_EQ(bar->Depth(), 5);
    EXPECT_FALSE(bar->Marks()->Visible());
    EXPECT_EQ(bar->TreatNulls(), tnSkip);
    EXPECT_EQ(bar->BarStyle(), bsPyramid);
    EXPECT_EQ(bar->BevelSize(), 3);
    EXPECT_EQ(bar->RoundSize(), 9);
    EXPECT_EQ(flat->EdgeStyle(), edFlat);
    EXPECT_EQ(flat->DonutPercent(), 30);
    EXPECT_EQ(curved->EdgeStyle(), edCurved);
    EXPECT_EQ(curved->Pen()->Width(), 2);
    EXPECT_EQ(volume->LinePen()->Width(), 3);
    EXPECT_EQ(volume->VolumeValues()->Name(), QStringLiteral("Traded"));
    EXPECT_TRUE(volume->UseYOrigin());

    const QByteArray text = SaveBytes(chart.get(), false, true);
    const auto before = [&](const char* a, const char* b) {
        // indexOf gives -1 for a missing text, which would count as lying before everything, so
        // both places are checked first.
        const qsizetype i = text.indexOf(a), j = text.indexOf(b);
        EXPECT_TRUE(i >= 0 && j >= 0 && i < j) << a << " before " << b << "\n" << text.constData();
    };
    // The earlier text had ColorEachPoint ahead of BevelSize, and BarStyle ahead of RoundSize;
    // both pairs must come out the other way round.
    before("    BevelSize = 3", "    ColorEachPoint = True");
    before("    ColorEachPoint = True", "    Depth = 5");
    before("    Depth = 5", "    Marks.Visible = False");
    before("    RoundSize = 9", "    BarStyle = bsPyramid");
    before("    EdgeStyle = edFlat", "    EdgeStyle = edCurved");
    EXPECT_TRUE(text.contains("    DonutPercent = 30")) << "a pie made from a donut keeps its hole";
    const qsizetype pieAt = text.indexOf("object Series2"), volumeAt = text.indexOf("object Series4");
    // Cuts from the header of Series2 up to that of Series4, which covers both pies; mid takes a
    // length, hence the difference.
    const QByteArray pies = text.mid(pieAt, volumeAt - pieAt);
    const QByteArray volumes = text.mid(volumeAt);
    // The leading blanks matter: they keep Pen.Width from matching inside PiePen.Width, and
    // likewise LinePen.Width below.
    EXPECT_FALSE(pies.contains("    Pen.Width")) << "written once, as the slices' pen";
    EXPECT_TRUE(pies.contains("    PiePen.Width = 2"));
    EXPECT_FALSE(volumes.contains("    Pen.Width")) << "written once, as the line's pen";
    EXPECT_TRUE(volumes.contains("    LinePen.Width = 3"));
    EXPECT_FALSE(volumes.contains("    YValues.")) << "written once, as the volumes";
    EXPECT_TRUE(volumes.contains("    VolumeValues.Name = 'Traded'"));

    auto again = NewChart();
    // Loading what was just written closes the circle: the new order must give the same chart as
    // the earlier one.
    LoadBytes(again.get(), text);
    EXPECT_EQ(TextOf(again.get()), TextOf(chart.get()));
}

}  // namespace chart_file_test
