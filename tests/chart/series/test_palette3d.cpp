// Colours by height: the colour range, the palette styles, the lookup, the legend items,
// and the two stored forms of a palette (text file and "CustomPalette" bytes).
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Chart.h"
#include "chart/series/Palette3D.h"
#include "chart/support/RenderFixture.h"
#include "platform/text/Format.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace duz {
namespace {

// Red sits in the lowest byte and blue in the third, so Rgb(127, 127, 191) is 0xBF7F7F and the
// literal 0x800000 is a dark blue, not a red.
constexpr TColor Rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

class Palette3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        series = new TCustom3DPaletteSeries(chart.get());
        series->SetParentChart(chart.get());
    }
    // Adds one point for each height, with the running index as both X and Z. The range is worked
    // out after the last point, because the colours by height depend on the lowest and highest
    // value.
    void Heights(std::initializer_list<double> ys)
    {
        int z = 0;
        for (double y : ys)
            series->AddXYZ(z, y, z), ++z;
        series->CalcValueRange();
    }
    // Returns a copy of thresholds and colours, so a result kept from before can be compared after
    // the palette is cleared or loaded again. The texts of the entries are not part of it.
    std::vector<std::pair<double, TColor>> Entries() const
    {
        std::vector<std::pair<double, TColor>> out;
        for (const TGridPalette& e : series->Palette())
            out.emplace_back(e.UpToValue, e.Color);
        return out;
    }

    std::unique_ptr<TChart> chart;
    TCustom3DPaletteSeries* series = nullptr;
};

TEST_F(Palette3DTest, ColourRangeBlendsFromEndToStartColour)
{
    Heights({0, 10});
    struct Case {
        double y;
        TColor colour;
    };
    // Blue runs from 255 down to 128, so half way it is 255 + round(-63.5) = 255 - 64 = 191, while
    // red and green run down to 0 and give 127.
    const Case cases[] = {
        {0, 0xFFFFFF},             // lowest: EndColor
        {10, 0x800000},            // highest: StartColor
        {5, Rgb(127, 127, 191)},   // halves round to even: round(-127.5) = -128
        {-3, 0xFFFFFF},            // below the data
        {12, 0x800000},            // above the data
        // A point of a file without a value: its channels were worked out from the NaN.
        {std::numeric_limits<double>::quiet_NaN(), 0xFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(series->GetValueColorValue(c.y), c.colour) << c.y;

    // A middle colour splits the range into two blends. Height 5 is exactly half way and takes it
    // unmixed.
    series->SetMidColor(Rgb(0, 255, 0));
    EXPECT_EQ(series->GetValueColorValue(5), Rgb(0, 255, 0));
    // A quarter of the range is half of the lower blend: red and blue go from 255 to 0 and give
    // 255 - 128 = 127, while green is 255 at both ends.
    EXPECT_EQ(series->RangePercent(0.25), Rgb(127, 255, 127)) << "half way from white to green, halves to even";
    EXPECT_EQ(series->RangePercent(7), TColor(0x800000)) << "beyond the range: its end";
    // A factor this far out has to be held to the range before the channels are worked out, as the
    // product would not fit an integer.
    EXPECT_EQ(series->RangePercent(-1e300), TColor(0xFFFFFF));
    EXPECT_EQ(series->RangePercent(std::numeric_limits<double>::quiet_NaN()), TColor(0xFFFFFF));
}

TEST_F(Palette3DTest, EqualHeightsAllTakeTheEndColour)
{
    // Highest minus lowest is zero here, so the place within the range cannot be found by
    // dividing; the result is the colour of the lowest height.
    Heights({4, 4, 4});
    EXPECT_EQ(series->GetValueColorValue(4), 0xFFFFFF);
    // This call takes a point index, unlike the one above, which takes a height.
    EXPECT_EQ(series->GetValueColor(1), 0xFFFFFF);
}

TEST_F(Palette3DTest, OwnPointColourAndEventWinOverTheRange)
{
    Heights({0, 10});
    // The height 5 lies inside the range and would get a blend of its own, so finding 0x123456
    // shows that the stored colour goes first.
    series->AddXYZ(3, 5, 3, QString(), 0x123456);
    series->CalcValueRange();
    EXPECT_EQ(series->GetValueColor(2), 0x123456);
    // Only point 0 is changed, and to clNone, which must come back as it is. Point 1 passes
    // through the same handler untouched and keeps the colour of the highest value.
    series->OnGetColor = [](TChartSeries*, int index, TColor& c) {
        if (index == 0)
            c = clNone;
    };
    EXPECT_EQ(series->GetValueColor(0), clNone);
    EXPECT_EQ(series->GetValueColor(1), 0x800000);
}

TEST_F(Palette3DTest, GrayScaleStepsOverTheData)
{
    series->SetUseColorRange(false);
    series->SetPaletteStyle(psGrayScale);
    Heights({0, 30});
    // Four entries over 0 to 30 lie 30 / 3 = 10 apart, but the grey grows by 255 / 4 = 63.75 a
    // step: 0, 64, 128 and 191 after rounding, so the last entry is not white.
    series->CreateDefaultPalette(4);
    const std::vector<std::pair<double, TColor>> want = {
        {0, Rgb(0, 0, 0)}, {10, Rgb(64, 64, 64)}, {20, Rgb(128, 128, 128)}, {30, Rgb(191, 191, 191)}};
    EXPECT_EQ(Entries(), want);
    // A palette built from a style does not count as custom; entries added by hand do, as the next
    // test shows.
    EXPECT_FALSE(series->IsCustomPalette());
}

TEST_F(Palette3DTest, LookupTakesTheFirstThresholdAtOrAboveTheValue)
{
    series->SetUseColorRange(false);
    series->SetUsePalette(true);
    // Added out of order on purpose: the lookups below come out right only if the entries are
    // searched by rising threshold.
    series->AddPalette(20, Rgb(0, 0, 2));
    series->AddPalette(10, Rgb(0, 0, 1));
    series->AddPalette(30, Rgb(0, 0, 3));
    struct Case {
        double value;
        TColor colour;
    };
    // A threshold includes its own value, so 10 takes the first entry and 10.5 already the second.
    // Values past the last threshold, such as 99, keep the last colour.
    const Case cases[] = {{-5, Rgb(0, 0, 1)}, {10, Rgb(0, 0, 1)}, {10.5, Rgb(0, 0, 2)},
                          {30, Rgb(0, 0, 3)}, {99, Rgb(0, 0, 3)}};
    for (const Case& c : cases)
        EXPECT_EQ(series->GetSurfacePaletteColor(c.value), c.colour) << c.value;
    EXPECT_TRUE(series->IsCustomPalette());
}

TEST_F(Palette3DTest, ColoursRepeatOverTheSteps)
{
    Heights({0, 4});
    series->SetPaletteStyle(psCustom);
    // Five entries over 0 to 4 lie 1 apart, and entry i takes colour i modulo 2, so the fifth
    // starts again with red.
    series->SetPaletteSteps(5);
    series->AddPalette(std::vector<TColor>{clRed, clGreen});
    const std::vector<std::pair<double, TColor>> want = {
        {0, clRed}, {1, clGreen}, {2, clRed}, {3, clGreen}, {4, clRed}};
    EXPECT_EQ(Entries(), want);
}

TEST_F(Palette3DTest, NoStepsMeansNoPalette)
{
    Heights({0, 4});
    series->SetUseColorRange(false);
    series->SetUsePalette(true);
    series->SetSeriesColor(0x0000AA);
    for (int steps : {0, -3}) {
        series->SetPaletteSteps(steps);
        // Both ways of building are tried, since either could leave entries behind for a step
        // count of zero or below.
        series->CheckPaletteEmpty();
        series->CreateRangePalette();
        EXPECT_TRUE(series->Palette().empty()) << steps;
        EXPECT_EQ(series->GetValueColorValue(2), 0x0000AA) << "series colour without a palette";
    }
}

TEST_F(Palette3DTest, LegendListsEveryNthEntryHighestFirst)
{
    Heights({0, 31});
    series->CreateDefaultPalette(32);
    ASSERT_EQ(series->Palette().size(), 32u);
    series->SetLegendEvery(2);
    // The count is 32 / 2 + 1 = 17. Item i stands for entry 31 - 2 * i, so item 15 is entry 1 and
    // item 16 would be entry -1, which has to give an empty text instead of reading outside the
    // palette.
    EXPECT_EQ(series->CountLegendItems(), 17);
    EXPECT_EQ(series->CalcLegendIndex(0), 31);
    EXPECT_EQ(series->CalcLegendIndex(16), -1);
    EXPECT_EQ(series->LegendString(16, ltsValue), QString()) << "the 17th item has no entry";
    EXPECT_EQ(series->LegendString(0, ltsXAndValue), QStringLiteral("31") + QChar(6) + QStringLiteral("31"));
    // An interval below 1 cannot step through the entries, so the setter raises it to 1.
    series->SetLegendEvery(-4);
    EXPECT_EQ(series->LegendEvery(), 1);
}

// Values of a thousand and more must come back from the file, and a damaged file must
// not leave half a palette behind.
TEST_F(Palette3DTest, PaletteFileRoundTripAndDamagedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("palette.txt"));
    series->AddPalette(1.5, 0xFFFFFF);
    series->AddPalette(20, 0);
    series->AddPalette(1234.5, 0x00FF00);
    series->AddPalette(2500000, 0x0000FF);
    // The state that both the reload and each failed load are compared with.
    const auto saved = Entries();
    series->SavePaletteToFile(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    file.close();
    // One header line and four entries; the empty piece after the last line break is skipped by
    // the split.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("// Color Up to Value"));
    // Colours are written as decimal numbers, 0xFFFFFF as 16777215, then a blank and the value.
    // Values carry no thousands separator, as 1234.5 shows two lines further on.
    EXPECT_EQ(lines[1], QStringLiteral("16777215 1.5"));
    EXPECT_EQ(lines[3], QStringLiteral("65280 1234.5"));
    {
        // The header words are the message table's, as a replaced table has them.
        const QString color = DuzMsg_Color, upTo = DuzMsg_UpToValue;
        DuzMsg_Color = QStringLiteral("Farbe");
        DuzMsg_UpToValue = QStringLiteral("Bis Wert");
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        series->SavePaletteToFile(other);
        // Put back before the check, because the message texts are variables shared with the rest
        // of the program.
        DuzMsg_Color = color;
        DuzMsg_UpToValue = upTo;
        EXPECT_TRUE(testsupport::readFile(other).startsWith("// Farbe Bis Wert\n"));
    }

    // Emptied first, so that the entries compared next can only have come from the file.
    series->ClearPalette();
    series->LoadPaletteFromFile(path);
    EXPECT_EQ(Entries(), saved);
    EXPECT_TRUE(series->IsCustomPalette());

    // In both texts a good line stands before the bad one. A loader that changed the palette while
    // reading would leave the entry for 10 behind, and the comparison with the saved entries would
    // show it.
    const struct {
        const char* name;
        const char* text;
    } damaged[] = {
        {"bad value", "// header\n255 10\n65280 ten\n"},
        {"bad colour", "255 10\nred 20\n"},
    };
    for (const auto& d : damaged) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(d.text);
        out.close();
        EXPECT_ANY_THROW(series->LoadPaletteFromFile(path)) << d.name;
        EXPECT_EQ(Entries(), saved) << d.name << ": the palette stays as it was";
    }
    // A file that cannot be opened is reported in the same way as a damaged one, and it leaves the
    // palette alone too.
    EXPECT_ANY_THROW(series->LoadPaletteFromFile(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(Entries(), saved);
}

// Lines lose blanks and control characters at both ends, as an end-of-file mark or a
// tab left by an editor.
TEST_F(Palette3DTest, PaletteFileLinesAreTrimmedOfControlCharacters)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("palette.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The literal is split after \x01 because a hex escape takes every hex digit that follows, and
    // 255 would become part of it. The last line holds only an end-of-file mark, so it is empty
    // once trimmed and adds no entry.
    out.write("\t// Color Up to Value\r\n\x01" "255 \t10\r\n65280 20\x1a\r\n\x1a");
    out.close();
    series->LoadPaletteFromFile(path);
    EXPECT_EQ(Entries(), (std::vector<std::pair<double, TColor>>{{10, 255}, {20, 65280}}));
}

TEST_F(Palette3DTest, AFullDiskKeepsTheOldPaletteFileAndSaysSo)
{
    testsupport::FullDisk disk;
    const QString path = disk.file(QStringLiteral("palette.txt"));
    ASSERT_TRUE(testsupport::writeFile(path, "old"));
    series->AddPalette(1.5, 0xFFFFFF);
    // The old file and the new entry are in place before the disk fills up, so the save is the
    // step that runs out of room.
    disk.fill();
    EXPECT_THROW(series->SavePaletteToFile(path), EDuzError);
    // The old content can only survive if the save does not empty the file before the new text is
    // safely written.
    EXPECT_EQ(testsupport::readFile(path), QByteArray("old"));
}

TEST_F(Palette3DTest, OldFilesWithGroupedThousandsStillLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The lines mix what a loader has to accept: blanks around the text, a colour of -1, a grouped
    // value, an empty line, and a line without a blank, which is passed over and not treated as
    // damage.
    out.write("// Color Up to Value\n  -1 1,234.5 \n\n16777215 7\nnoblank\n");
    out.close();
    series->LoadPaletteFromFile(path);
    // The entries come out by rising value, not in file order, and -1 becomes the colour with all
    // 32 bits set.
    const std::vector<std::pair<double, TColor>> want = {{7, 0xFFFFFF}, {1234.5, TColor(0xFFFFFFFF)}};
    EXPECT_EQ(Entries(), want);
}

// The step count is a stored property: two thousand million steps asked for a palette
// of 48 GB (custom style) or for hours of inserting (the others). It is built with at
// most 10,000 entries of every style.
TEST_F(Palette3DTest, AStepCountFromAFileBuildsABoundedPalette)
{
    Heights({0, 10});
    for (const TDuzPaletteStyle style : {psPale, psStrong, psGrayScale, psInvGray, psRainbow, psCustom}) {
        series->SetPaletteStyle(style);
        // Setting the count is enough to build the palette, so the limit has to hold here for each
        // style, with no further call.
        series->SetPaletteSteps(2'000'000'000);
        EXPECT_EQ(series->Palette().size(), std::size_t(TCustom3DPaletteSeries::kMaxPaletteSteps)) << style;
        // Only the number of entries built is limited. The property keeps the number it was given,
        // so reading it back shows no change.
        EXPECT_EQ(series->PaletteSteps(), 2'000'000'000) << "the stored value stays";
    }
    // The colour range has its own way of building a palette, which must respect the same limit.
    series->CreateRangePalette();
    EXPECT_EQ(series->Palette().size(), std::size_t(TCustom3DPaletteSeries::kMaxPaletteSteps));
}

TEST_F(Palette3DTest, FallingStepsBuildTheSameRisingPalette)
{
    // The built palette rises whichever way the steps go: falling steps give the same
    // entries as the rising ones from the other end, each with the colour of its step.
    series->SetUseColorRange(false);
    series->SetPaletteStyle(psGrayScale);
    series->SetUsePaletteMin(true);
    series->SetPaletteMin(30);
    // The steps visit 30, 20, 10 and 0 with the greys 0, 64, 128 and 191. Sorted by value, the
    // list starts with 191 at 0. No points are added: start and step come from the settings.
    series->SetPaletteStep(-10);
    series->CreateDefaultPalette(4);
    const std::vector<std::pair<double, TColor>> want = {
        {0, Rgb(191, 191, 191)}, {10, Rgb(128, 128, 128)}, {20, Rgb(64, 64, 64)}, {30, Rgb(0, 0, 0)}};
    EXPECT_EQ(Entries(), want);

    // A palette of the most steps, either way, rises throughout.
    for (const double step : {0.5, -0.5}) {
        series->SetPaletteStyle(psRainbow);
        series->SetPaletteStep(step);
        // The start is still 30, so 10,000 entries run up to 5029.5 with a step of 0.5 and down to
        // -4969.5 with -0.5.
        series->CreateDefaultPalette(TCustom3DPaletteSeries::kMaxPaletteSteps);
        const TCustom3DPalette& palette = series->Palette();
        // The size is checked first because an empty palette would also count as sorted.
        ASSERT_EQ(palette.size(), std::size_t(TCustom3DPaletteSeries::kMaxPaletteSteps)) << step;
        EXPECT_TRUE(std::is_sorted(palette.begin(), palette.end(),
                                   [](const TGridPalette& a, const TGridPalette& b) { return a.UpToValue < b.UpToValue; }))
            << step;
    }
}

// In a chart with colours of its own the gallery's palette takes them in turn over the
// steps; the entries the palette had keep their texts, new ones start without.
TEST_F(Palette3DTest, GalleryPaletteTakesTheChartsOwnColours)
{
    Heights({0, 30});
    series->SetPaletteSteps(4);
    series->SetPaletteStyle(psCustom);
    series->SetPalette({{0, 0, QStringLiteral("low")}, {30, 0, QStringLiteral("high")}});
    chart->SetColorPalette({Rgb(255, 0, 0), Rgb(0, 0, 255)});
    series->GalleryChanged3D(true);
    EXPECT_EQ(series->PaletteStyle(), psCustom);
    ASSERT_EQ(Entries(), (std::vector<std::pair<double, TColor>>{
                             {0, Rgb(255, 0, 0)}, {10, Rgb(0, 0, 255)}, {20, Rgb(255, 0, 0)}, {30, Rgb(0, 0, 255)}}));
    EXPECT_EQ(series->Palette()[0].Text, QStringLiteral("low"));
    // Texts stay with the position of the entry, not with its value: "high" belonged to the
    // threshold 30 and now stands at entry 1, whose threshold is 10.
    EXPECT_EQ(series->Palette()[1].Text, QStringLiteral("high"));
    EXPECT_TRUE(series->Palette()[2].Text.isEmpty());
}

TEST_F(Palette3DTest, CustomPaletteBytesAreCheckedAgainstTheirSize)
{
    series->AddPalette(1.5, 0x010203);
    series->AddPalette(-2, 0x7F000000);
    const QByteArray bytes = series->CustomPaletteBytes();
    // Four bytes for the count, then twelve for each entry, which is room for an eight-byte double
    // and a four-byte colour: 28 bytes for two entries.
    ASSERT_EQ(bytes.size(), 4 + 12 * 2);
    // The count is stored with its lowest byte first. The length is passed explicitly because the
    // literal holds zero bytes, at which a plain C string would end.
    EXPECT_EQ(bytes.left(4), QByteArray("\x02\x00\x00\x00", 4));
    const auto saved = Entries();

    TCustom3DPaletteSeries other;
    other.ReadCustomPalette(bytes);
    EXPECT_EQ(other.Palette().size(), 2u);
    EXPECT_DOUBLE_EQ(other.Palette()[0].UpToValue, -2);
    EXPECT_EQ(other.Palette()[0].Color, 0x7F000000);
    EXPECT_DOUBLE_EQ(other.Palette()[1].UpToValue, 1.5);
    // Entries read from stored bytes do not mark the palette as custom, unlike entries added one
    // by one or loaded from a text file.
    EXPECT_FALSE(other.IsCustomPalette());

    // Each case breaks the rule that the data must hold 4 + 12 * count bytes: 65,535 entries would
    // need 786,424 of them, and the data cut to 20 bytes is short of the 28 for its two entries.
    const struct {
        const char* name;
        QByteArray data;
    } bad[] = {
        {"count larger than the data", QByteArray("\xFF\xFF\x00\x00", 4) + bytes.mid(4)},
        {"negative count", QByteArray("\xFF\xFF\xFF\xFF", 4) + bytes.mid(4)},
        {"cut short", bytes.left(20)},
        {"no count", QByteArray("\x01", 1)},
    };
    for (const auto& b : bad) {
        EXPECT_THROW(series->ReadCustomPalette(b.data), EReadError) << b.name;
        // A refused read must leave the entries untouched, so the size has to be checked before
        // the old palette is given up.
        EXPECT_EQ(Entries(), saved) << b.name;
    }
}

}  // namespace
}  // namespace duz
