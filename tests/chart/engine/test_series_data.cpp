// The stored points of a series: the "Data" layout, what its flags carry, a complete
// round trip, the "Detail" value, and damaged values refused without harm.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesData.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/support/RenderFixture.h"
#include "chart/support/SeriesValues.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>

namespace duz {
namespace {

// Fills series in memory, turns their points into bytes with dataOf, feeds bytes back with
// readInto, and compares sizes, single bytes and the restored lists. A value starts with a flag
// byte and a four-byte little-endian count, so the first record begins at offset 5. The flags
// decide which fields a record has, and the expected sizes and the patched offsets in the tests
// rest on that. Reading is all or nothing: a refused value throws EReadError and the series still
// has its old points. The fixture prepares the chart environment before each test, and no series
// is shared between tests.
class SeriesDataTest : public ::testing::Test {
protected:
    void SetUp() override { charttest::EnsureChartEnvironment(); }
};

// Here X holds the values and Y the plain sequence 0, 1, 2, so the list that can be left out of
// the stored form is Y instead of X.
class THorizontalSeries : public TChartSeries {
public:
    THorizontalSeries() : TChartSeries(nullptr)
    {
        SetHorizontal();
        XValues()->SetOrder(loNone);  // in the order of their Y, as horizontal bars are
    }
};

// One value list beyond X and Y makes the records longer than a plain TChartSeries expects. Z
// takes the value for the next point from TempValue, so a test sets that before each AddXY.
class TThreeListSeries : public TChartSeries {
public:
    TThreeListSeries() : TChartSeries(nullptr) { Z = new TChartValueList(this, QStringLiteral("Z")); }
    TChartValueList* Z;
};

QByteArray dataOf(TChartSeries& s)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    s.WriteData(b);
    return bytes;
}

// The bytes come in by value because QBuffer needs a pointer to a modifiable array; this way const
// arrays and temporaries can be passed. An EReadError from ReadData goes through to the caller.
void readInto(TChartSeries& s, QByteArray bytes)
{
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    s.ReadData(b);
}

// Values start at offset 5, which is not aligned for a double, so the bytes are copied instead of
// read through a cast pointer. The caller must make sure that eight bytes follow the offset.
double realAt(const QByteArray& bytes, int offset)
{
    double v;
    std::memcpy(&v, bytes.constData() + offset, 8);
    return v;
}

// Each case fixes both the flag byte and the exact size, so a field written without need, or one
// left out, shows up even when a round trip would still work.
TEST_F(SeriesDataTest, LayoutCarriesOnlyWhatThePointsNeed)
{
    struct Case {
        const char* name;
        std::function<void(TChartSeries&)> fill;
        int flags;
        int size;
    };
    const Case cases[] = {
        {"X 0, 1, 2: only the Y values",
         [](TChartSeries& s) {
             // X equal to the point's index can be rebuilt on reading, so a record is just the Y
             // value: 5 + 3 * 8 = 29 bytes.
             s.AddXY(0, 5);
             s.AddXY(1, 6);
             s.AddXY(2, 7);
         },
         0, 29},
        {"X 0, 1, 5: X before Y",
         [](TChartSeries& s) {
             // One X that breaks the sequence brings X into all the records, not just its own: 5 +
             // 3 * 16 = 53 bytes.
             s.AddXY(0, 5);
             s.AddXY(1, 6);
             s.AddXY(5, 7);
         },
         sdNotMandatory, 53},
        {"own colours equal to the series colour",
         [](TChartSeries& s) {
             // An own colour the same as the series colour carries nothing extra, so no colour
             // field is written: 5 + 2 * 8 = 21 bytes.
             s.SetSeriesColor(clRed);
             s.Add(1, {}, clRed);
             s.Add(2, {}, clRed);
         },
         0, 21},
        {"labels only after point 100",
         [](TChartSeries& s) {
             // The first 101 labels are empty and still take five bytes each, a lead byte and a
             // four-byte length; the last one adds the four bytes of its text. A search for labels
             // that gave up after 100 points would miss it and lose the text.
             for (int i = 0; i < 102; ++i)
                 s.Add(i);
             s.SetXLabel(101, QStringLiteral("late"));
         },
         sdLabels, 5 + 102 * 8 + 101 * 5 + 5 + 4},
        {"X differs only after point 10000",
         [](TChartSeries& s) {
             // 10001.5 lies between its neighbours 10000 and 10002, so the points stay in
             // ascending order and the odd X stays at index 10001.
             for (int i = 0; i < 10003; ++i)
                 s.AddXY(i == 10001 ? 10001.5 : i, 1);
         },
         sdNotMandatory, 5 + 10003 * 16},
        {"colour only after point 10000",
         [](TChartSeries& s) {
             // A colour takes four bytes, so a record is 8 + 4 = 12 bytes, also for the 10002
             // points that have no colour of their own.
             for (int i = 0; i < 10003; ++i)
                 s.Add(1, {}, i == 10002 ? clBlue : clDuzColor);
         },
         sdColors, 5 + 10003 * 12},
        {"one custom mark position gives a position for every point",
         [](TChartSeries& s) {
             s.Add(1);
             s.Add(2);
             s.Add(3);
             // Position 1 alone is custom, yet all three records grow by the 34 bytes of a
             // position: 5 + 3 * 42 = 131. Records of one value have the same fields throughout.
             s.Marks()->Positions().Ensure(1)->Custom = true;
         },
         sdMarkPositions, 5 + 3 * (8 + 34)},
    };
    for (const auto& c : cases) {
        TChartSeries s(nullptr);
        c.fill(s);
        const QByteArray bytes = dataOf(s);
        ASSERT_GE(bytes.size(), 5) << c.name;
        EXPECT_EQ(int(std::uint8_t(bytes[0])), c.flags) << c.name;
        EXPECT_EQ(bytes.size(), c.size) << c.name;
        // The guess made without writing must agree with the flag byte that WriteData really puts
        // out.
        EXPECT_EQ(SeriesGuessContents(&s), c.flags) << c.name;
    }

    TChartSeries plain(nullptr);
    plain.AddXY(0, 5);
    plain.AddXY(1, 6);
    plain.AddXY(2, 7);
    const QByteArray bytes = dataOf(plain);
    // The count is stored with its low byte first. The Y values follow at 5, 13 and 21, so offset
    // 21 is the third point.
    EXPECT_EQ(bytes.mid(1, 4), QByteArray("\x03\x00\x00\x00", 4));
    EXPECT_EQ(realAt(bytes, 5), 5);
    EXPECT_EQ(realAt(bytes, 21), 7);
}

TEST_F(SeriesDataTest, HorizontalSeriesWritesItsXValuesAndReadsBackTheSequence)
{
    THorizontalSeries s;
    s.AddXY(30, 0);
    s.AddXY(10, 1);
    s.AddXY(20, 2);
    const QByteArray bytes = dataOf(s);
    // 29 bytes leave room for one double per point, and the first is 30, an X value. The Y values
    // 0, 1, 2 are not in the data and must come back from the point index.
    ASSERT_EQ(bytes.size(), 29);
    EXPECT_EQ(realAt(bytes, 5), 30);

    THorizontalSeries back;
    readInto(back, bytes);
    EXPECT_EQ(valuesOf(back.XValues()), (std::vector<double>{30, 10, 20}));
    EXPECT_EQ(valuesOf(back.YValues()), (std::vector<double>{0, 1, 2}));
}

// The writer keeps the points as they were added, 3, 1, 2, and the order of the reading series
// decides the result. Sorting must move Y together with X: 30 belongs to X 3 and ends up last.
TEST_F(SeriesDataTest, UnsortedXValuesAreSortedOnReading)
{
    TChartSeries s(nullptr);
    s.XValues()->SetOrder(loNone);
    s.AddXY(3, 30);
    s.AddXY(1, 10);
    s.AddXY(2, 20);
    TChartSeries back(nullptr);  // ascending X
    readInto(back, dataOf(s));
    EXPECT_EQ(valuesOf(back.XValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(valuesOf(back.YValues()), (std::vector<double>{10, 20, 30}));
    // Points that were read count as manual data, which decides whether they are stored again.
    EXPECT_TRUE(back.ManualData);
}

TEST_F(SeriesDataTest, RoundTripWithEveryFlagAndAThirdValueList)
{
    TThreeListSeries s;
    s.SetSeriesColor(clGreen);
    // TempValue is set before each AddXY because the third list picks it up while the point is
    // being added.
    s.Z->TempValue = 100;
    s.AddXY(0.5, 1, QStringLiteral("čaj & ý"), clRed);
    s.Z->TempValue = 200;
    s.AddXY(2, 2);  // no own colour, no label
    s.Z->TempValue = 300;
    s.AddXY(7, 3, QStringLiteral("tři"), clBlue);
    // The position fields all get different values, so two fields swapped between writing and
    // reading cannot pass unnoticed.
    TSeriesMarkPosition* p = s.Marks()->Positions().Ensure(2);
    p->Custom = true;
    p->ArrowFrom = {1, -2};
    p->ArrowFix = true;
    p->ArrowTo = {3, 4};
    p->Height = 12;
    p->LeftTop = {-5, 6};
    p->Width = 40;
    TBitmap bitmap(3, 2);
    s.Pictures()->Put(1, TDuzPictureList::FromGraphic(&bitmap));

    const QByteArray bytes = dataOf(s);
    // 31 is 1 + 2 + 4 + 8 + 16: X, colours, labels, mark positions and pictures are all present in
    // one value.
    EXPECT_EQ(int(std::uint8_t(bytes[0])), 31);

    TThreeListSeries back;
    back.Add(99);  // replaced
    readInto(back, bytes);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(valuesOf(back.XValues()), (std::vector<double>{0.5, 2, 7}));
    EXPECT_EQ(valuesOf(back.YValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(valuesOf(back.Z), (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(back.GetXLabel(0), QStringLiteral("čaj & ý"));
    EXPECT_EQ(back.GetXLabel(1), QString());
    EXPECT_EQ(back.GetXLabel(2), QStringLiteral("tři"));
    ASSERT_TRUE(back.HasColorList());
    EXPECT_EQ((*back.ColorList())[0], clRed);
    EXPECT_EQ((*back.ColorList())[1], clDuzColor) << "no own colour stays none";
    EXPECT_EQ((*back.ColorList())[2], clBlue);
    ASSERT_EQ(back.Marks()->Positions().Count(), 3);
    const TSeriesMarkPosition* q = back.Marks()->Positions().Get(2);
    EXPECT_TRUE(q->Custom);
    EXPECT_TRUE(q->ArrowFix);
    EXPECT_EQ(q->ArrowFrom, (TPoint{1, -2}));
    EXPECT_EQ(q->ArrowTo, (TPoint{3, 4}));
    EXPECT_EQ(q->LeftTop, (TPoint{-5, 6}));
    EXPECT_EQ(q->Height, 12);
    EXPECT_EQ(q->Width, 40);
    EXPECT_FALSE(back.Marks()->Positions().Get(0)->Custom);
    ASSERT_TRUE(back.HasPictures());
    // Point 0 was written without a picture and comes back as a null entry, so the picture of
    // point 1 keeps its index.
    EXPECT_EQ(back.Pictures()->Get(0), nullptr);
    ASSERT_NE(back.Pictures()->Get(1), nullptr);
    EXPECT_EQ(back.Pictures()->Get(1)->Width(), 3);
    EXPECT_EQ(back.Pictures()->Get(1)->Height(), 2);
    // Writing the restored series must give the same bytes again, which also covers fields that
    // are not compared one by one above.
    EXPECT_EQ(dataOf(back), bytes);
    EXPECT_TRUE(back.SameData(&s));
}

TEST_F(SeriesDataTest, ShortLabelFormIsAccepted)
{
    // Flag 4 alone means Y and a label, so the value is 5 + 8 + 4 = 17 bytes. In this form the
    // length byte comes straight before the text, without the four-byte length that WriteData
    // produces.
    QByteArray bytes("\x04\x01\x00\x00\x00", 5);
    const double y = 4;
    bytes.append(reinterpret_cast<const char*>(&y), 8);
    bytes.append("\x03" "ab\xe8", 4);  // length byte 3, "abč" in the 8-bit code page
    TChartSeries s(nullptr);
    readInto(s, bytes);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.GetXLabel(0), QStringLiteral("abč"));
}

TEST_F(SeriesDataTest, MarkPositionFlagsReadAnyByteButZeroAsTrue)
{
    const struct {
        char fix, custom;
        bool wantFix, wantCustom;
    } cases[] = {{0, 0, false, false}, {1, 0, true, false}, {2, 0, true, false}, {0, char(0xFF), false, true}};
    for (const auto& c : cases) {
        QByteArray bytes("\x08\x01\x00\x00\x00", 5);
        const double y = 4;
        bytes.append(reinterpret_cast<const char*>(&y), 8);
        QByteArray position(34, '\0');
        // Within the 34 bytes, byte 8 is ArrowFix and byte 17 is Custom. The values 2 and 0xFF
        // show that the test is for nonzero and not for equality with 1.
        position[8] = c.fix;
        position[17] = c.custom;
        bytes.append(position);
        TChartSeries s(nullptr);
        readInto(s, bytes);
        ASSERT_EQ(s.Marks()->Positions().Count(), 1);
        EXPECT_EQ(s.Marks()->Positions().Get(0)->ArrowFix, c.wantFix) << int(c.fix);
        EXPECT_EQ(s.Marks()->Positions().Get(0)->Custom, c.wantCustom) << int(c.custom);
    }
}

TEST_F(SeriesDataTest, DamagedValuesAreRefusedAndTheSeriesKeepsItsPoints)
{
    TChartSeries good(nullptr);
    good.AddXY(0, 5, QStringLiteral("a"));
    good.AddXY(3, 6, QStringLiteral("b"));
    // Two records of 22 bytes after the header make 49 bytes; the damaged values below are cut or
    // patched from these.
    const QByteArray valid = dataOf(good);  // flags 5, count 2, records of 8+8+1+4+1
    ASSERT_EQ(int(std::uint8_t(valid[0])), sdNotMandatory | sdLabels);

    auto withCount = [&](std::int32_t n) {
        QByteArray b = valid;
        std::memcpy(b.data() + 1, &n, 4);
        return b;
    };
    QByteArray longLabel = valid;
    // 5 + 16 + 1 skips the header, X, Y and the label's lead byte, and so hits the low byte of the
    // first label's length.
    longLabel[5 + 16 + 1] = char(100);  // label byte count beyond the value
    QByteArray negativeLabel = valid;
    std::memset(negativeLabel.data() + 5 + 16 + 1, 0xFF, 4);
    QByteArray foreignPicture("\x10\x01\x00\x00\x00", 5);
    foreignPicture.append(QByteArray(8, '\0'));
    foreignPicture.append('\x01');
    {
        TChartSeries other(nullptr);
        QBuffer b(&foreignPicture);
        // Append puts the component behind the header, the Y value and the picture byte; plain
        // WriteOnly would truncate the array and lose them.
        b.open(QIODevice::Append);
        TWriter(b).WriteComponent(&other);
    }
    QByteArray badPictureByte("\x10\x01\x00\x00\x00", 5);
    badPictureByte.append(QByteArray(8, '\0'));
    badPictureByte.append('\x02');
    QByteArray threeLists;
    {
        TThreeListSeries z;
        z.Add(1);
        z.Add(2);
        threeLists = dataOf(z);
    }

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"no count", valid.left(3)},
        {"negative count", withCount(-1)},
        {"count beyond the bytes", withCount(0x7FFFFFFF)},
        {"one point more than written", withCount(3)},
        {"truncated record", valid.left(valid.size() - 3)},
        {"a byte too many", valid + QByteArray(1, '\0')},
        {"label beyond the value", longLabel},
        {"negative label length", negativeLabel},
        {"picture of another class", foreignPicture},
        {"picture byte neither 0 nor 1", badPictureByte},
        {"written with three value lists", threeLists},
    };
    for (const auto& c : cases) {
        TChartSeries s(nullptr);
        // The series starts with points and a label of its own, so a reader that clears or fills
        // it before the whole value has been checked fails here.
        s.AddXY(1, 10, QStringLiteral("kept"));
        s.AddXY(2, 20);
        EXPECT_THROW(readInto(s, c.bytes), EReadError) << c.name;
        EXPECT_EQ(valuesOf(s.XValues()), (std::vector<double>{1, 2})) << c.name;
        EXPECT_EQ(valuesOf(s.YValues()), (std::vector<double>{10, 20})) << c.name;
        EXPECT_EQ(s.GetXLabel(0), QStringLiteral("kept")) << c.name;
    }
}

TEST_F(SeriesDataTest, DataAndDetailTravelThroughTheComponentStream)
{
    TChartSeries s(nullptr);
    s.SetName(QStringLiteral("Series1"));
    // Adding a vector makes one point in s and one series with the vector's values in Detail, so
    // two calls give two points and two detail series.
    s.Add(std::vector<double>{1, 2}, QStringLiteral("first"));
    s.Add(std::vector<double>{5}, QStringLiteral("second"));
    s.Detail()->SetAggregate(daMax);
    s.ManualData = true;

    QByteArray bytes;
    {
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        TWriter(b).WriteComponent(&s);
    }
    EXPECT_TRUE(bytes.contains("Data"));
    EXPECT_TRUE(bytes.contains("Detail"));

    TChartSeries back(nullptr);
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    TReader(b).ReadComponent(&back);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetXLabel(1), QStringLiteral("second"));
    ASSERT_TRUE(back.HasDetail());
    EXPECT_EQ(back.Detail()->Aggregate(), daMax);
    ASSERT_EQ(back.Detail()->Count(), 2);
    EXPECT_EQ(valuesOf(back.Detail()->Get(0)->YValues()), (std::vector<double>{1, 2}));
    // The parent link is a pointer and has to be set again on reading, to the series being read
    // and not to the one that was written.
    EXPECT_EQ(back.Detail()->Get(0)->ParentSeries, &back);

    // Nothing stored without manual data (and not forced).
    TChartSeries derived(nullptr);
    derived.Add(1);
    derived.ManualData = false;
    // Points that are not manual data are left out of the stream, and ForceSaveData overrules
    // that.
    EXPECT_FALSE(derived.IsDataStored());
    derived.ForceSaveData = true;
    EXPECT_TRUE(derived.IsDataStored());
}

TEST_F(SeriesDataTest, DamagedDetailLeavesTheDetailListAlone)
{
    TChartSeries s(nullptr);
    s.Add(std::vector<double>{1}, QStringLiteral("one"));
    QByteArray bytes;
    {
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        s.WriteDetail(b);
    }
    // The value begins with one byte for the aggregate and four for the count. The patched count
    // 00 00 01 00 is 65536, far more series than the remaining bytes can hold.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"unknown aggregate", QByteArray(1, '\x09') + bytes.mid(1)},
        {"count beyond the bytes", bytes.left(1) + QByteArray("\x00\x00\x01\x00", 4) + bytes.mid(5)},
        {"truncated series", bytes.left(bytes.size() - 2)},
        {"trailing bytes", bytes + QByteArray("xy")},
    };
    for (const auto& c : cases) {
        TChartSeries t(nullptr);
        t.Add(std::vector<double>{7, 8}, QStringLiteral("kept"));
        QByteArray in = c.bytes;
        QBuffer b(&in);
        b.open(QIODevice::ReadOnly);
        EXPECT_THROW(t.ReadDetail(b), EReadError) << c.name;
        // The detail list must still hold its one series with both points, so a new list may
        // replace it only after the whole value has been read, trailing bytes included.
        ASSERT_EQ(t.Detail()->Count(), 1) << c.name;
        EXPECT_EQ(t.Detail()->Get(0)->Count(), 2) << c.name;
    }
}

}  // namespace
}  // namespace duz
