// The chart's drawing run draws series marks: the points that get one, the order against
// the series, the texts, overlap avoidance, and the per-class depth and legend texts.
#include "chart/series/BarSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/support/RenderFixture.h"
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace duz {
namespace {

// A bar series that writes what the chart asks of it into a shared log.
class LoggingBar : public TBarSeries {
public:
    using TBarSeries::TBarSeries;
    // Stays null for a series made outside the fixture's Add(), and then nothing is logged. Series
    // of one test share the same vector, so the order of its entries is the order of drawing
    // across series.
    std::vector<std::string>* Log = nullptr;
    std::string Tag;
    // Grows with each drawing: Draw() empties the shared log but not this list, so a test that
    // draws the same series again has to clear it first.
    std::vector<int> Marked;
    int DepthCalls = 0;

    void DrawValue(int ValueIndex) override
    {
        if (Log)
            Log->push_back(Tag + " value " + std::to_string(ValueIndex));
        TBarSeries::DrawValue(ValueIndex);
    }
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override
    {
        // Noted before the base class draws, so the list holds the points the chart asked a mark
        // for, whatever the base then paints. The base call must stay, because the tests also read
        // positions and pixels.
        Marked.push_back(ValueIndex);
        if (Log)
            Log->push_back(Tag + " mark " + std::to_string(ValueIndex));
        TBarSeries::DrawMark(ValueIndex, St, APosition);
    }
    void CalcDepthPositions() override
    {
        ++DepthCalls;
        TBarSeries::CalcDepthPositions();
    }
    QString LegendString(int LegendIndex, TLegendTextStyle Style) const override
    {
        // Style is ignored on purpose: a text such as "own 1" can only have come through this
        // override, whichever style the legend asks for.
        return QStringLiteral("own %1").arg(LegendIndex);
    }
};

class MarksPassTest : public ::testing::Test {
protected:
    // Also called by tests at the top of a loop, so that each case starts from a new chart with no
    // series or axis settings of the case before. The sizes set here are the 200,000 pixels that
    // the piled marks test counts with.
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 500, 400);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
    }

    // Gives each value to a new series in the order listed, so the index in the list is the point
    // index in Marked and in the log.
    LoggingBar* Add(std::initializer_list<double> Values, const std::string& Tag = "s")
    {
        auto* s = new LoggingBar(chart.get());
        s->SetParentChart(chart.get());
        s->SetSeriesColor(clRed);
        s->Tag = Tag;
        s->Log = &log;
        for (double v : Values)
            s->Add(v);
        TSeriesMarks* m = s->Marks();
        m->SetVisible(true);
        // CountIn() looks for the fill colour, so the box has to be opaque; a transparent mark
        // would leave nothing to count.
        m->SetTransparent(false);
        m->SetColor(kMarkColor);
        return s;
    }

    // The log is emptied first and so describes the last drawing only. The caller owns the bitmap;
    // tests that need just the log or the positions let it go at once.
    std::unique_ptr<TBitmap> Draw()
    {
        log.clear();
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }

    static TColor Pixel(TBitmap& B, int X, int Y) { return gdi::FromPixel(B.Image().pixel(X, Y)); }
    // Counts exact matches, with Right and Bottom left out. The rectangle is cut to the image
    // first, since a mark's box may reach past the picture and pixel() needs coordinates within
    // it.
    static int CountIn(TBitmap& B, const TRect& R, TColor C)
    {
        int n = 0;
        for (int y = std::max(0, R.Top); y < std::min(B.Image().height(), R.Bottom); ++y)
            for (int x = std::max(0, R.Left); x < std::min(B.Image().width(), R.Right); ++x)
                n += Pixel(B, x, y) == C;
        return n;
    }
    // A pixel is dark when all three channels are below 100. The yellow fill has two channels at
    // 255 and the red bars one, so neither is taken for writing.
    static int CountDark(TBitmap& B, const TRect& R)
    {
        int n = 0;
        for (int y = std::max(0, R.Top); y < std::min(B.Image().height(), R.Bottom); ++y)
            for (int x = std::max(0, R.Left); x < std::min(B.Image().width(), R.Right); ++x) {
                const TColor c = Pixel(B, x, y);
                n += (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100;
            }
        return n;
    }
    // The comparisons are strict, so boxes that only share an edge do not intersect: with one from
    // 0 to 10 and the next from 10 to 20, b.Left < a.Right is 10 < 10 and fails.
    static bool Intersect(const TRect& a, const TRect& b)
    {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    }

    static constexpr TColor kMarkColor = 0x00FFFF;  // yellow
    std::unique_ptr<TChart> chart;
    std::vector<std::string> log;
};

TEST_F(MarksPassTest, VisibleMarksAreRenderedAsBoxesAboveTheirBars)
{
    auto* s = Add({40, 80, 60});
    auto bmp = Draw();
    // An ASSERT, because the loop below reads the positions of these three points and makes sense
    // only if each of them was given a mark.
    ASSERT_EQ(s->Marked, (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
        const TSeriesMarkPosition* p = s->Marks()->Positions().Get(i);
        ASSERT_NE(p, nullptr) << i;
        const TRect box = p->Bounds();
        EXPECT_GT(p->Width, 10) << "sized for its text, point " << i;
        // Y grows downwards in the picture, so a box above the bar has a Bottom no greater than
        // the bar's Top.
        EXPECT_LE(box.Bottom, s->CalcBarBounds(i).Top) << "above the bar, point " << i;
        const int area = (box.Right - box.Left) * (box.Bottom - box.Top);
        // Only a third of the area is asked for, since the pixels of the text are not in the fill
        // colour.
        EXPECT_GT(CountIn(*bmp, box, kMarkColor), area / 3) << "the box is filled, point " << i;
        EXPECT_GT(CountDark(*bmp, box), 0) << "the value is written in it, point " << i;
    }

    s->Marks()->SetVisible(false);
    s->Marked.clear();
    bmp = Draw();
    EXPECT_TRUE(s->Marked.empty());
    EXPECT_EQ(CountIn(*bmp, chart->GetRectangle(), kMarkColor), 0) << "hidden marks leave no box";
}

TEST_F(MarksPassTest, WhichPointsGetAMark)
{
    // Each case changes one thing on a series of the values 10, 20, 30, 20, 10 and lists the point
    // indexes that should still reach DrawMark().
    struct Case {
        const char* name;
        std::function<void(LoggingBar*)> setup;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"all", [](LoggingBar*) {}, {0, 1, 2, 3, 4}},
        {"every second", [](LoggingBar* s) { s->Marks()->SetDrawEvery(2); }, {0, 2, 4}},
        {"null point", [](LoggingBar* s) { s->SetNull(1); }, {0, 2, 3, 4}},
        {"empty text from the event",
         [](LoggingBar* s) {
             s->OnGetMarkText = [](TChartSeries*, int v, QString& t) {
                 if (v == 3)
                     t.clear();
             };
         },
         {0, 1, 2, 4}},
        {"hidden item", [](LoggingBar* s) { s->Marks()->Item(2)->SetVisible(false); }, {0, 1, 3, 4}},
        {"soft clip drops the point above the value range",
         [](LoggingBar* s) {
             s->Marks()->SetSoftClip(true);
             // With the axis ending at 25 only point 2, at 30, lies above the range; the others
             // are 20 at most and keep their marks.
             s->GetVertAxis()->SetMinMax(0, 25);
         },
         {0, 1, 3, 4}},
        {"outside the axis range",
         [](LoggingBar* s) { s->GetHorizAxis()->SetMinMax(1.5, 4.5); },
         {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SetUp();
        auto* s = Add({10, 20, 30, 20, 10});
        // Overlap avoidance is switched off so that it has no part in which points are listed. The
        // case's own setup runs after this and may change the marks further.
        s->Marks()->SetAutoPosition(false);
        c.setup(s);
        Draw();
        EXPECT_EQ(s->Marked, c.marked) << c.name;
    }
}

TEST_F(MarksPassTest, MarksFollowTheirSeriesOrOnTopComeAfterEverySeries)
{
    for (bool onTop : {false, true}) {
        SetUp();
        auto* a = Add({10}, "a");
        auto* b = Add({20}, "b");
        // Only the first series keeps its marks, so the place of one log entry settles the order:
        // between the two values, or after both when the marks are on top.
        b->Marks()->SetVisible(false);
        a->Marks()->SetOnTop(onTop);
        Draw();
        const std::vector<std::string> expected =
            onTop ? std::vector<std::string>{"a value 0", "b value 0", "a mark 0"}
                  : std::vector<std::string>{"a value 0", "a mark 0", "b value 0"};
        EXPECT_EQ(log, expected) << "on top " << onTop;
    }
}

TEST_F(MarksPassTest, CrowdedMarkMovesOffItsNeighbourOnlyWithAutomaticPosition)
{
    for (bool automatic : {true, false}) {
        SetUp();
        // Two equal seven-digit values in 120 pixels put wide boxes at the same height, so they
        // collide unless something moves them. The automatic pass needs this as much as the other,
        // or it would pass without any avoiding.
        chart->SetBounds(0, 0, 120, 300);
        auto* s = Add({1000000, 1000000});
        s->Marks()->SetAutoPosition(automatic);
        Draw();
        const TSeriesMarkPosition* first = s->Marks()->Positions().Get(0);
        const TSeriesMarkPosition* second = s->Marks()->Positions().Get(1);
        // Both positions are read through their pointers next, so a missing mark must end the test
        // here.
        ASSERT_TRUE(first && second) << "both marks drawn, automatic " << automatic;
        const bool overlap = Intersect(first->Bounds(), second->Bounds());
        EXPECT_EQ(overlap, !automatic) << "automatic " << automatic;
    }
}

// Thousands of long marks over one another each cost their text, frame and shadow by their
// size at every repaint: one drawing of a series takes marks covering up to a few times the
// picture and leaves the rest out. Marks their automatic positions keep apart are all
// weighed and drawn, and so are the short marks of a small chart crowded with points (each
// bar's mark over its neighbours', together over twice the picture).
TEST_F(MarksPassTest, MarksPiledOverOneAnotherAreTakenUpToAFewTimesThePicture)
{
    for (const bool automatic : {false, true}) {
        SetUp();
        auto* s = Add({});
        // Short texts leave the automatic positions room to keep marks apart; 200 letters make
        // each mark so large that the piled ones run into the limit.
        const QString label(automatic ? 3 : 200, QLatin1Char('w'));
        for (int i = 0; i < 2000; ++i)
            s->Add(5, label);
        s->Marks()->SetAutoPosition(automatic);
        Draw();
        const TSeriesMarkPosition* first = s->Marks()->Positions().Get(0);
        ASSERT_NE(first, nullptr);
        // The products are kept in 64 bits, because they are multiplied again below by the number
        // of marks drawn.
        const std::int64_t area = std::int64_t(first->Width) * first->Height, picture = 500 * 400;
        ASSERT_GT(area, 0);
        if (automatic) {
            const int every = s->Marks()->CalcEvery();  // the points that get a mark
            // Division rounded up, as point 0 is counted too: if every third point gets a mark,
            // (2000 + 2) / 3 gives 667, for the points 0, 3, up to 1998.
            EXPECT_EQ(int(s->Marked.size()), (2000 + every - 1) / every);
        } else {
            EXPECT_GT(s->Marked.size(), 1u);
            // One mark is taken off the count because the mark that passes the limit may still be
            // drawn, and a mark counts for no more than one picture. For marks larger than the
            // picture this allows kMarksCover + 1 of them.
            EXPECT_LE(std::int64_t(s->Marked.size() - 1) * std::min(area, picture),
                      TSeriesMarks::kMarksCover * picture);
        }
    }

    SetUp();
    // The picture is 161,000 pixels, so 256 marks cover it twice when they average about 1,258
    // pixels each.
    chart->SetBounds(0, 0, 700, 230);
    auto* s = Add({});
    for (int i = 0; i < 256; ++i)
        s->Add(5 + i % 7, QStringLiteral("%1 %2 E-2").arg(-14.688 + i * 0.72, 0, 'f', 3).arg(1 + i % 9 / 10.0, 0, 'f', 3));
    s->Marks()->SetAutoPosition(false);
    s->Marks()->SetMarksAngle(90);
    Draw();
    std::int64_t covered = 0;
    for (int i = 0; i < 256; ++i)
        if (const TSeriesMarkPosition* p = s->Marks()->Positions().Get(i))
            covered += std::int64_t(p->Width) * p->Height;
    // Checks the test's own setup: if the marks covered less, finding all 256 of them drawn would
    // say nothing about the limit.
    EXPECT_GT(covered, 2 * 700 * 230) << "the marks should cover over twice the picture";
    EXPECT_EQ(int(s->Marked.size()), 256) << covered / double(700 * 230) << " times the picture";
}

TEST_F(MarksPassTest, ClippedMarksStayInsideTheChartRectangle)
{
    for (bool clip : {false, true}) {
        SetUp();
        auto* s = Add({40, 80, 95});
        // A fixed axis leaves no room for marks: the mark of the highest bar, a callout
        // length above it, reaches above the chart rectangle.
        s->GetVertAxis()->SetMinMax(0, 100);
        s->Marks()->SetClip(clip);
        auto bmp = Draw();
        // CountIn() leaves Bottom out, so the last row looked at is ChartRect.Top - 2, which keeps
        // the row next to the chart rectangle out of the count.
        const TRect above{0, 0, 500, chart->ChartRect.Top - 1};
        // The unclipped pass must find mark pixels in the strip, which shows that the mark really
        // reaches there and that clipping is what removes it.
        EXPECT_EQ(CountIn(*bmp, above, kMarkColor) > 0, !clip) << "clip " << clip;
    }
}

TEST_F(MarksPassTest, MarkTexts)
{
    auto* s = Add({});
    s->Add(5, QStringLiteral("Lab"));
    s->Add(-5);
    // The percentages expected below use absolute values: 5, -5 and 10 make a total of 20, so the
    // points are 25 %, 25 % and 50 %. The relative style takes 5 as its 100 %, which makes 10 into
    // 200 %.
    s->Add(10);
    struct Case {
        TSeriesMarksStyle style;
        int index;
        const char* text;
    };
    // Point 1 has no label, so a style that joins label and value gives "-5" with no blank in
    // front, and the label style alone gives an empty text.
    const Case cases[] = {
        {smsValue, 1, "-5"},
        {smsLabel, 1, ""},
        {smsLabelValue, 0, "Lab 5"},
        {smsLabelValue, 1, "-5"},
        {smsLabelOrValue, 0, "Lab"},
        {smsLabelOrValue, 2, "10"},
        {smsPercent, 1, "25 %"},
        {smsLabelPercent, 2, "10 50 %"},
        {smsPercentTotal, 0, "25 % of 20"},
        {smsPointIndex, 2, "2"},
        {smsPercentRelative, 0, "100 %"},
        {smsPercentRelative, 2, "200 %"},
        {smsLabelPercentValue, 0, "Lab 25 % 5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s->GetMarkTextStyle(false, c.index, c.style), QString::fromUtf8(c.text))
            << "style " << int(c.style) << " point " << c.index;
    // The first argument picks what stands between the parts: a blank for false in the cases
    // above, the line separator for true.
    EXPECT_EQ(s->GetMarkTextStyle(true, 0, smsLabelValue), QStringLiteral("Lab") + DuzLineSeparator + "5");

    s->Marks()->SetStyle(smsValue);
    const QStringList custom{QStringLiteral("fixed")};
    s->Marks()->Item(1)->SetItemText(&custom);
    EXPECT_EQ(s->GetMarkText(1), QStringLiteral("fixed")) << "an item's own text wins";
    // The handler appends instead of replacing, so "10!" shows that it was handed the finished
    // text of the style.
    s->OnGetMarkText = [](TChartSeries*, int, QString& t) { t += QStringLiteral("!"); };
    EXPECT_EQ(s->GetMarkText(2), QStringLiteral("10!")) << "the event sees the text last";
}

// The texts of values shown again and again are kept: a value's text follows the
// series' format, the program's decimal and thousands separators, and tells apart
// values that differ in their last bits (0 and -0 among them).
TEST_F(MarksPassTest, MarkValueTextsFollowTheFormatAndTheSeparators)
{
    auto* s = Add({});
    s->Add(1234.5);
    // The nearest double above 1234.5. Most formats here print both alike, so the format with the
    // long run of decimals is the one that can tell them apart.
    s->Add(1234.5000000000002);
    s->Add(0.0);
    // Compares equal to 0.0 although its sign bit differs, so a search for a kept text by plain
    // equality would mix the two.
    s->Add(-0.0);
    s->Marks()->SetStyle(smsValue);
    TFormatSettings& fs = FormatSettings();
    const TFormatSettings saved = fs;
    // Puts the separators back when the test ends, however it ends. FormatSettings() hands out a
    // reference to settings shared with other code, and a comma left there would change texts
    // formatted later.
    struct Restore {
        TFormatSettings& fs;
        TFormatSettings saved;
        ~Restore() { fs = saved; }
    } restore{fs, saved};
    // The third row repeats the first with other separators between them, so a text kept from an
    // earlier setting is noticed when it comes back at the wrong time.
    const struct {
        const char* format;
        char decimal, thousands;
    } cases[] = {
        {"#,##0.###", '.', ','},
        {"#,##0.###", ',', '.'},
        {"#,##0.###", '.', ','},
        {"0.0000000000000", '.', ','},
        {"0.0;(0.0);'zero'", '.', ','},
        {"#,##0.###", ',', ' '},
    };
    for (const auto& c : cases) {
        s->SetValueFormat(QString::fromLatin1(c.format));
        fs.DecimalSeparator = QLatin1Char(c.decimal);
        fs.ThousandSeparator = QLatin1Char(c.thousands);
        // Each text is asked for twice, so that both a text just worked out and one possibly kept
        // are held against FormatFloat() with the current settings.
        for (int i = 0; i < s->Count(); ++i)
            for (int again = 0; again < 2; ++again)
                EXPECT_EQ(s->GetMarkText(i), FormatFloat(s->ValueFormat(), s->YValues()->GetValue(i), fs))
                    << c.format << " '" << c.decimal << "' '" << c.thousands << "' point " << i;
    }
}

TEST_F(MarksPassTest, DepthPositionsComeFromTheSeriesClass)
{
    chart->SetView3D(true);
    auto* s = Add({3, 4});
    Draw();
    EXPECT_EQ(s->DepthCalls, 1) << "once per draw, through the series' class";
    EXPECT_GT(s->EndZ, s->StartZ);
    EXPECT_EQ(s->Marks()->ZPosition, s->MiddleZ) << "marks stand in the middle of the depth";
    const int z0 = s->StartZ, z1 = s->EndZ;
    s->SetDepthPercent(50);
    Draw();
    Draw();
    // The factor 0.005 takes a quarter of the depth off the front at 50 percent: a depth of 40
    // gives 50 * 40 * 0.005 = 10. Two drawings come before the check, since shrinking an already
    // shrunk depth would move StartZ further each time.
    EXPECT_EQ(s->StartZ, z0 + DuzRound(50 * (z1 - z0) * 0.005)) << "not shrunk again on a second draw";
}

TEST_F(MarksPassTest, LegendTextsComeFromTheSeriesClass)
{
    auto* s = Add({3, 4});
    EXPECT_EQ(chart->Legend()->FormattedValue(s, 1), QStringLiteral("own 1"));
    // A plain bar series beside the logging one shows the class's own legend text, label and then
    // value, where no override steps in.
    auto* plain = new TBarSeries(chart.get());
    plain->SetParentChart(chart.get());
    plain->Add(7, QStringLiteral("x"));
    chart->Legend()->SetTextStyle(ltsRightValue);
    EXPECT_EQ(chart->Legend()->FormattedValue(plain, 0), QStringLiteral("x") + DuzColumnSeparator + "7");
}

}  // namespace
}  // namespace duz
