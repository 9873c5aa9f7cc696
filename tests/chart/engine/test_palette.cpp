// Colour palettes: the built-in list, lookup by name, replacement, and a chart's
// palette selection including its own editable palette.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/TestSeries.h"
#include "chart/canvas/DuzStream.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

// Checks the shared registry of colour palettes and the way a chart picks from it. The registry is
// global to the process, so the fixture resets it around each test. The tests first read and
// change the registry alone, then select palettes on a chart by index, where -2 stands for the
// chart's own editable copy, and follow the colours on to its series. The last ones send the
// selection through the property stream and read it into a second chart.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        FreeColorPalettes();  // every test starts from the built-in list
    }
    // Palettes replaced or added by a test would otherwise stay in the registry for whatever runs
    // next in the process.
    void TearDown() override { FreeColorPalettes(); }
};

TEST_F(PaletteTest, BuiltInListInOrder)
{
    TColorPalettes& p = ColorPalettes();
    ASSERT_EQ(p.Count(), 22);
    // Entry 0 is registered with no colours; a chart that selects it falls back on the library
    // palette, as ChartSelection shows.
    const struct {
        int index;
        const char* name;
        int colours;
    } cases[] = {{0, "RadUvudo", 0}, {1, "Excel", 22}, {5, "Classic", 12}, {8, "Rainbow", 25},
                 {13, "Opera", 12},  {16, "BlackIsBack", 4}, {21, "Seawash", 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(p.Name(c.index), QString::fromLatin1(c.name));
        EXPECT_EQ(int(p.GetPalette(c.index).size()), c.colours) << c.name;
    }
    EXPECT_EQ(p.GetPalette(13).front(), TColor(0xA36644));
    EXPECT_EQ(p.GetPalette(13).back(), TColor(0xB4B4B4));
    // Valid indexes run from 0 to 21. One below or above gives an empty list instead of an error.
    EXPECT_TRUE(p.GetPalette(-1).empty());
    EXPECT_TRUE(p.GetPalette(22).empty());
}

TEST_F(PaletteTest, NamesAndReplacement)
{
    TColorPalettes& p = ColorPalettes();
    // Lookup ignores case, and an unknown name gives -1.
    EXPECT_EQ(p.IndexOf(QStringLiteral("opera")), 13);
    EXPECT_EQ(p.IndexOf(QStringLiteral("none such")), -1);
    QStringList names;
    // With true the list gets "Default" in front, so 22 palettes give 23 names and each name sits
    // one place after its palette index.
    p.AddTo(names, true);
    ASSERT_EQ(names.size(), 23);
    EXPECT_EQ(names.front(), QStringLiteral("Default"));
    // The name matches "Excel" regardless of case, so entry 1 gets the new colours and the count
    // stays. "Mine" matches nothing and is appended at 22, the old count.
    p.RegisterPalette(QStringLiteral("EXCEL"), {1, 2, 3});
    EXPECT_EQ(p.Count(), 22);
    EXPECT_EQ(p.GetPalette(1), (TColorArray{1, 2, 3}));
    p.RegisterPalette(QStringLiteral("Mine"), {4});
    EXPECT_EQ(p.IndexOf(QStringLiteral("Mine")), 22);
}

TEST_F(PaletteTest, BuiltInNamesFollowTheMessageTable)
{
    // Another language puts new texts into the table after the registry was built.
    const QString english = DuzMsg_ThemeExcel;
    // The message text is a global; the destructor puts it back on whatever way the test is left.
    struct Restore {
        QString text;
        ~Restore() { DuzMsg_ThemeExcel = text; }
    } restore{english};
    TColorPalettes& p = ColorPalettes();
    DuzMsg_ThemeExcel = QStringLiteral("Tabulkový");
    EXPECT_EQ(p.Name(1), QStringLiteral("Tabulkový"));
    EXPECT_EQ(p.IndexOf(QStringLiteral("tabulkový")), 1);
    // The lookup compares with the table's present text, so the former name is gone as soon as the
    // text changes.
    EXPECT_EQ(p.IndexOf(english), -1);
    QStringList names;
    p.AddTo(names, false);
    EXPECT_EQ(names.at(1), QStringLiteral("Tabulkový"));
    p.RegisterPalette(QStringLiteral("Tabulkový"), {7});
    EXPECT_EQ(p.Count(), 22) << "replaced under its current name";
    EXPECT_EQ(p.GetPalette(1), (TColorArray{7}));

    // A name given by the program stays what it was given.
    p.SetName(1, QStringLiteral("Mine"));
    // Entry 1 followed the table until SetName; putting the English text back must no longer reach
    // it.
    DuzMsg_ThemeExcel = english;
    EXPECT_EQ(p.Name(1), QStringLiteral("Mine"));
}

TEST_F(PaletteTest, ChartSelection)
{
    ChartFixture fx;
    EXPECT_EQ(fx.chart.ColorPaletteIndex(), DuzDefaultPaletteIndex);
    EXPECT_EQ(fx.chart.GetDefaultColor(1), TColor(0x359CF3));
    // Palette 0 leaves the chart's list empty, and GetDefaultColor of the chart then answers with
    // the free function of the same name.
    fx.chart.SetColorPaletteIndex(0);
    EXPECT_TRUE(fx.chart.ColorPalette().empty());
    EXPECT_EQ(fx.chart.GetDefaultColor(3), GetDefaultColor(3)) << "the library palette";
    // What -2 copies depends on the selection before it: after palette 0 the library palette,
    // after palette 5 that palette's colours. The order of these calls is therefore part of the
    // test.
    fx.chart.SetColorPaletteIndex(-2);
    EXPECT_EQ(fx.chart.ColorPalette(), DuzColorPalette) << "a copy of the library palette to edit";
    fx.chart.SetColorPaletteIndex(5);
    fx.chart.SetColorPaletteIndex(-2);
    EXPECT_EQ(fx.chart.ColorPalette(), ColorPalettes().GetPalette(5));
    // An index without a palette is kept as given, and only the list of colours becomes empty.
    fx.chart.SetColorPaletteIndex(99);
    EXPECT_TRUE(fx.chart.ColorPalette().empty());
    EXPECT_EQ(fx.chart.ColorPaletteIndex(), 99);
}

// The registry gives a chart a palette by index (recording it) or by colours, and series
// of automatic colour are coloured again from it.
TEST_F(PaletteTest, RegistryAppliesPaletteToChart)
{
    ChartFixture fx;
    const struct {
        int index;
        size_t colours;
    } cases[] = {{5, 12}, {0, 0}, {99, 0}, {-1, 0}};
    for (const auto& c : cases) {
        ColorPalettes().ApplyPalette(&fx.chart, c.index);
        EXPECT_EQ(fx.chart.ColorPaletteIndex(), c.index);
        EXPECT_EQ(fx.chart.ColorPalette().size(), c.colours) << c.index;
    }
    TColorPalettes::ApplyPalette(&fx.chart, TColorArray{0x010203, 0x040506});
    EXPECT_EQ(fx.chart.ColorPalette(), (TColorArray{0x010203, 0x040506}));
    // Colours repeat beyond the end of the list: index 3 in a list of two is 3 mod 2 = 1, the
    // second colour.
    EXPECT_EQ(fx.chart.GetDefaultColor(3), TColor(0x040506));
    TColorPalettes::ApplyPalette(&fx.chart, TColorArray{});
    EXPECT_TRUE(fx.chart.ColorPalette().empty()) << "back on the library palette";
}

TEST_F(PaletteTest, NewSeriesTakeTheFirstFreeColour)
{
    ChartFixture fx;
    fx.chart.SetColorPaletteIndex(5);
    TTestSeries* a = fx.AddSeries({0}, {0});
    // The first series already holds the palette's first colour, so this one gets the second.
    TTestSeries* b = fx.AddSeries({0}, {0});
    EXPECT_EQ(a->SeriesColor(), TColor(0xFF0000));
    EXPECT_EQ(b->SeriesColor(), TColor(0x00FF00));
    fx.chart.SetColorPaletteIndex(4);
    EXPECT_EQ(a->SeriesColor(), TColor(0xFF0000)) << "colours given again from the new palette";
    EXPECT_EQ(b->SeriesColor(), TColor(0x0000FF));
}

// Writes the bare property list without a component header. The end mark is added by hand because
// WriteProperties is called on its own here.
QByteArray ChartProperties(TChart& Chart)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter w(buffer);
    w.WriteProperties(&Chart);
    w.WriteListEnd();
    return bytes;
}

// Bytes is taken by value since QBuffer needs an array it can point to for as long as the reader
// runs.
void ReadChartProperties(TChart& Chart, QByteArray Bytes)
{
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadProperties(&Chart);
}

TEST_F(PaletteTest, TheChartsSelectionAndOwnPaletteAreStored)
{
    ChartFixture source;
    source.chart.SetColorPaletteIndex(5);
    const QByteArray registered = ChartProperties(source.chart);
    EXPECT_TRUE(registered.contains("ColorPaletteIndex"));
    // The search needs the length byte (0x0c, 12 letters) and the byte after the name, because
    // "ColorPalette" is also the start of "ColorPaletteIndex". The literal is split because the C
    // of the name would otherwise be read as another hex digit of the escape.
    EXPECT_FALSE(registered.contains("\x0c" "ColorPalette\x01")) << "no list for a registered palette";

    ChartFixture target;
    ReadChartProperties(target.chart, registered);
    EXPECT_EQ(target.chart.ColorPaletteIndex(), 5);
    EXPECT_EQ(target.chart.ColorPalette(), ColorPalettes().GetPalette(5));

    // A palette of the chart's own travels as its list of colours.
    source.chart.SetColorPaletteIndex(-2);
    // The index has to be -2 already, so that the colours count as the chart's own and are written
    // as a list.
    source.chart.SetColorPalette({0x0000FF, 0x00FF00, 0x123456});
    ChartFixture custom;
    ReadChartProperties(custom.chart, ChartProperties(source.chart));
    EXPECT_EQ(custom.chart.ColorPaletteIndex(), -2);
    EXPECT_EQ(custom.chart.ColorPalette(), (std::vector<TColor>{0x0000FF, 0x00FF00, 0x123456}));

    // An emptied palette (index -1) is not stored at all.
    source.chart.SetColorPaletteIndex(-1);
    // This shorter text is a prefix of both property names, so its absence rules out the index as
    // well as the list.
    EXPECT_FALSE(ChartProperties(source.chart).contains("ColorPalette"));
}

TEST_F(PaletteTest, ThemeBaseDescribesItselfAsDefault)
{
    TChartTheme theme;
    EXPECT_EQ(theme.Description(), QStringLiteral("Default"));
}

}  // namespace
}  // namespace duz::enginetest
