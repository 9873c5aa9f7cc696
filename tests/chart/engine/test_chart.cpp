// A whole chart: laid out and painted into a picture with a computed pixel checked in
// each region (title, legend, wall, axis, series), the part found under the mouse, and
// the space titles take from the chart rectangle.
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisTool.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartPageEvent.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesGroups.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/TestSeries.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamText.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <functional>

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

// The channels of a TColor run from blue in the high byte to red in the low one: the legend
// picture test fills a bitmap with Qt::blue and expects 0xFF0000. This wall colour reads the same
// either way round, but kSeriesColor does not: 0x2040C0 is blue 0x20, green 0x40, red 0xC0.
constexpr TColor kWallColor = 0xE0F0E0;
constexpr TColor kSeriesColor = 0x2040C0;

// A titled chart with a left legend of two series and an opaque back wall.
class WholeChart : public ::testing::Test {
protected:
    // Rendering comes after the last setting, because the tests compare the pixels of image with
    // layout values such as ShapeBounds, ChartRect and SymbolRect. A setting changed after Render
    // would leave the picture and these values describing different charts.
    void SetUp() override
    {
        fx.chart.Title()->SetCaption(QStringLiteral("Loads"));
        fx.chart.Foot()->SetCaption(QStringLiteral("kN"));
        fx.chart.Legend()->SetAlignment(laLeft);
        fx.chart.BackWall()->SetTransparent(false);
        fx.chart.BackWall()->SetColor(kWallColor);
        fx.chart.BackWall()->Brush()->SetStyle(bsSolid);
        // This series alone sets the axis ranges: X runs over 0 to 10 and Y over 0 to 100, while
        // the second series, with Y 20 to 30, lies within them. AxesTakeTheSeriesRange and the
        // chosen wall point depend on these numbers.
        first = fx.AddSeries({0, 5, 10}, {0, 50, 100});
        first->SetSeriesColor(kSeriesColor);
        first->SetTitle(QStringLiteral("First"));
        second = fx.AddSeries({0, 10}, {20, 30});
        second->SetTitle(QStringLiteral("Second"));
        image = fx.Render();
        // Naming a file in this environment variable keeps the rendered picture for looking at
        // when a pixel check fails. Each test of the fixture renders anew and writes to the same
        // file, so the last one run is the one that stays.
        if (qEnvironmentVariableIsSet("ORMETA_DUMP_CHART"))
            image.save(qEnvironmentVariable("ORMETA_DUMP_CHART"));
    }

    // The chart lives in this member, and the two series pointers only refer to series added to
    // it. Tests must not delete them while they are in the chart.
    ChartFixture fx;
    TTestSeries* first = nullptr;
    TTestSeries* second = nullptr;
    QImage image;
};

// Sample points are computed from the laid-out rectangles and the axes instead of being fixed
// numbers, so a change of font or margin moves the samples along with the parts. A region is
// compared at a pixel where one exact colour is expected.
TEST_F(WholeChart, TitleLegendWallAxisAndSeriesArePainted)
{
    TChart& chart = fx.chart;
    // title: blue text inside its box, above the chart rectangle
    const TRect title = chart.Title()->ShapeBounds;
    // Y grows downwards, so a title above the chart has a Bottom smaller than the rectangle's Top.
    // It is an assertion that stops the test, since counting title pixels makes little sense if
    // the box lies elsewhere.
    ASSERT_LT(title.Bottom, chart.ChartRect.Top);
    // Each comparison adds 0 or 1, which counts the pixels having exactly the font colour.
    // Smoothed glyph edges blend with the background and do not match, and the shapes depend on
    // the font at hand, so the test asks for at least one pixel and no fixed number.
    int blue = 0;
    for (int y = title.Top; y < title.Bottom; ++y)
        for (int x = title.Left; x < title.Right; ++x)
            blue += ChartFixture::Pixel(image, x, y) == chart.Title()->Font()->Color();
    EXPECT_GT(blue, 0);

    // legend: the first row's symbol is filled with the first series' colour
    const TRect symbol = chart.Legend()->Items()[0]->SymbolRect;
    // A symbol at least 3 pixels wide has a middle column that is not its first one: Left 10 and
    // Right 13 give (10 + 13) / 2 = 11. In a narrower symbol the sample could fall on the border
    // and show another colour than the fill.
    ASSERT_GT(symbol.Right - symbol.Left, 2);
    EXPECT_EQ(ChartFixture::Pixel(image, (symbol.Left + symbol.Right) / 2, (symbol.Top + symbol.Bottom) / 2),
              kSeriesColor);
    EXPECT_LE(chart.Legend()->ShapeBounds.Right, chart.ChartRect.Left) << "a left legend takes its space";

    // wall: a point of the chart rectangle away from grid lines and series
    TChartAxis* bottom = chart.BottomAxis();
    TChartAxis* left = chart.LeftAxis();
    // At X 7.5 a line through the first series' points would stand at Y 75 and one through the
    // second's at 27.5, so Y 15 is clear of both. The extra pixel in each direction steps off a
    // grid line that might run exactly through these values.
    const int wallX = bottom->CalcXPosValue(7.5) + 1;
    const int wallY = left->CalcYPosValue(15) + 1;
    EXPECT_EQ(ChartFixture::Pixel(image, wallX, wallY), kWallColor);

    // axis: the bottom axis line, 2 pixels wide, just below the chart rectangle
    EXPECT_EQ(ChartFixture::Pixel(image, wallX, chart.ChartRect.Bottom + 1), bottom->AxisPen()->Color());

    // series: the middle point's square
    EXPECT_EQ(ChartFixture::Pixel(image, first->CalcXPos(1), first->CalcYPos(1)), kSeriesColor);
}

// The ranges are the bare extremes of the data, with no margin added. Hence the point at X 0 falls
// exactly on the left edge of the rectangle and the one at Y 100 exactly on its top edge. Any axis
// offset added by default would break the last position checks first.
TEST_F(WholeChart, AxesTakeTheSeriesRange)
{
    EXPECT_DOUBLE_EQ(fx.chart.BottomAxis()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(fx.chart.BottomAxis()->Maximum(), 10);
    EXPECT_DOUBLE_EQ(fx.chart.LeftAxis()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(fx.chart.LeftAxis()->Maximum(), 100);
    EXPECT_EQ(first->CalcXPos(0), fx.chart.ChartRect.Left);
    EXPECT_EQ(first->CalcYPos(2), fx.chart.ChartRect.Top);
    // Drawn lists point indices in drawing order, so this comparison catches a skipped point, a
    // repeated one and a reversed order alike.
    EXPECT_EQ(first->Drawn, (std::vector<int>{0, 1, 2}));
}

TEST_F(WholeChart, EveryPartIsFoundUnderTheMouse)
{
    TChart& chart = fx.chart;
    const TRect title = chart.Title()->ShapeBounds;
    const TRect legend = chart.Legend()->ShapeBounds;
    const TRect rows = chart.Legend()->Items()[1]->SymbolRect;
    const TChartAxis* bottom = chart.BottomAxis();
    // A row gives a pixel, the part expected there and the expected PointIndex. The index is the
    // row number for the legend and the point number for a series, and -1 for the parts that have
    // no items. The last row takes the bottom right pixel, at Width - 1 and Height - 1 because
    // pixels count from 0.
    const struct {
        TPoint at;
        TChartClickedPartStyle part;
        int index;
    } cases[] = {
        {{(title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2}, cpTitle, -1},
        {{(chart.Foot()->ShapeBounds.Left + chart.Foot()->ShapeBounds.Right) / 2,
          (chart.Foot()->ShapeBounds.Top + chart.Foot()->ShapeBounds.Bottom) / 2},
         cpFoot,
         -1},
        {{(legend.Left + legend.Right) / 2, (rows.Top + rows.Bottom) / 2}, cpLegend, 1},
        {{bottom->CalcXPosValue(2.5), bottom->FPosAxis + 1}, cpAxis, -1},
        {{first->CalcXPos(1), first->CalcYPos(1)}, cpSeries, 1},
        {{bottom->CalcXPosValue(7.5), chart.LeftAxis()->CalcYPosValue(15)}, cpChartRect, -1},
        {{chart.Width() - 1, chart.Height() - 1}, cpNone, -1},
    };
    for (const auto& c : cases) {
        // The result is made anew for each row, so a part or index left by the previous hit cannot
        // make the next check pass.
        TChartClickedPart part;
        chart.CalcClickedPart(c.at, part);
        EXPECT_EQ(part.Part, c.part) << c.at.X << "," << c.at.Y;
        EXPECT_EQ(part.PointIndex, c.index) << c.at.X << "," << c.at.Y;
    }
}

// Two charts with equal data are rendered, one plain and one with a head and a foot title, and
// their rectangles are compared. Testing the difference keeps the result independent of panel
// margins and font sizes.
TEST(ChartTitles, TitlesTakeTheirHeightAboveAndBelow)
{
    ChartFixture plain;
    plain.AddSeries({0, 1}, {0, 1});
    // The legend is hidden in both charts so that the titles are the only thing that can make the
    // rectangles differ.
    plain.chart.Legend()->SetVisible(false);
    plain.Render();
    const TRect without = plain.chart.ChartRect;

    ChartFixture titled;
    titled.AddSeries({0, 1}, {0, 1});
    titled.chart.Legend()->SetVisible(false);
    titled.chart.Title()->SetCaption(QStringLiteral("T"));
    titled.chart.Foot()->SetCaption(QStringLiteral("F"));
    titled.Render();
    const TChartTitle* title = titled.chart.Title();
    const TChartTitle* foot = titled.chart.Foot();
    EXPECT_GT(titled.chart.ChartRect.Top, without.Top);
    EXPECT_LT(titled.chart.ChartRect.Bottom, without.Bottom);
    EXPECT_LT(title->ShapeBounds.Bottom, titled.chart.ChartRect.Top);
    EXPECT_GT(foot->ShapeBounds.Top, titled.chart.ChartRect.Bottom);
    // The low byte is red, so a foot title is red unless told otherwise, while the head title's
    // text is blue.
    EXPECT_EQ(foot->Font()->Color(), TColor(0x0000FF));
}

// A chart copied from one that never made its titles gets default titles, not the old ones.
TEST(ChartTitles, AssignGivesEveryTitleTheSourcesEvenADefaultOne)
{
    ChartFixture source, dest;
    source.chart.Title()->SetCaption(QStringLiteral("Loads"));
    using Getter = TChartTitle* (TCustomChart::*)();
    // The three titles the source never touches get a text first. Without it the emptiness check
    // at the end would pass even if Assign left them alone, since a new title is empty anyway.
    for (Getter get : {&TCustomChart::SubTitle, &TCustomChart::Foot, &TCustomChart::SubFoot})
        (dest.chart.*get)()->SetCaption(QStringLiteral("old"));
    dest.chart.Assign(&source.chart);
    EXPECT_EQ(dest.chart.Title()->Caption(), QStringLiteral("Loads"));
    for (Getter get : {&TCustomChart::SubTitle, &TCustomChart::Foot, &TCustomChart::SubFoot})
        EXPECT_TRUE((dest.chart.*get)()->Caption().isEmpty());
}

TEST(ChartTitles, EachTitleIsSetByCopyAndFreedByNone)
{
    ChartFixture fx;
    // The model belongs to this test and is on the stack. A setter that kept the pointer instead
    // of copying would leave the chart with a title that dies at the end of the test, which is why
    // the address is compared below.
    TChartTitle model(&fx.chart);
    model.SetCaption(QStringLiteral("kN"));
    using Getter = TChartTitle* (TCustomChart::*)();
    using Setter = void (TCustomChart::*)(const TChartTitle*);
    // Pairing getters with setters runs the same steps on the four titles, so a setter that writes
    // to a neighbour's title shows up as a missing caption in its own row.
    const std::pair<Getter, Setter> titles[] = {{&TCustomChart::Title, &TCustomChart::SetTitle},
                                                {&TCustomChart::SubTitle, &TCustomChart::SetSubTitle},
                                                {&TCustomChart::Foot, &TCustomChart::SetFoot},
                                                {&TCustomChart::SubFoot, &TCustomChart::SetSubFoot}};
    for (auto [get, set] : titles) {
        (fx.chart.*set)(&model);
        // This pointer is good only until the null setter below frees the title. After that the
        // getter must be called again, and it answers with a new, empty title.
        TChartTitle* made = (fx.chart.*get)();
        EXPECT_EQ(made->Caption(), QStringLiteral("kN"));
        EXPECT_NE(made, &model) << "a copy";
        (fx.chart.*set)(nullptr);
        EXPECT_TRUE((fx.chart.*get)()->Caption().isEmpty()) << "freed: the next one is new";
    }
}

TEST(ChartTitles, AnEmptyTitleTakesNoSpace)
{
    ChartFixture a, b;
    a.AddSeries({0, 1}, {0, 1});
    b.AddSeries({0, 1}, {0, 1});
    // A caption is set and taken away again, which must leave the title as if it had never been
    // touched. An empty string has to give an empty list of lines here: a list with one blank line
    // would still count as a line to draw and would shrink the rectangle.
    b.chart.Title()->SetCaption(QStringLiteral("gone"));
    b.chart.Title()->SetCaption(QString());
    a.Render();
    b.Render();
    EXPECT_TRUE(b.chart.Title()->Lines().isEmpty());
    EXPECT_EQ(a.chart.ChartRect, b.chart.ChartRect);
}

TEST(ChartTitles, LinesAndTextStayInStep)
{
    // A title can be made without a chart, which is enough for its text handling as long as
    // nothing is laid out or painted.
    TChartTitle title;
    title.SetLines({QStringLiteral("A")});
    EXPECT_EQ(title.Text(), QStringLiteral("A"));
    // The expected texts fit this rule: each line is followed by a break, and the last break is
    // cut only if the string is longer than two characters. "A" plus a break is three characters
    // and becomes "A", whereas one empty line is just the break, two characters, and stays.
    title.SetLines({QString()});
    EXPECT_EQ(title.Text(), QStringLiteral("\r\n")) << "two characters are not cut";
    EXPECT_TRUE(title.ShouldDraw()) << "one empty line is a line";
    title.SetCaption(QString());
    EXPECT_FALSE(title.ShouldDraw());
}

// The list gives the string, and the string gives the list again: a line break inside a
// line splits it, and of blank lines at the end one goes with the string's last break.
TEST(ChartTitles, LinesAreTakenAgainFromTheString)
{
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    // Traced for a and two blank lines: the string with its breaks is a, break, break, break; the
    // last one is cut, leaving "a\r\n\r\n". Read back, the first break ends a and the second ends
    // one blank line, so two of the three lines remain. Callers cannot count on Lines() returning
    // the list they set.
    const struct {
        QStringList set;
        QStringList lines;
        const char* text;
    } cases[] = {
        {{a, b}, {a, b}, "a\r\nb"},
        {{a, QString()}, {a}, "a\r\n"},
        {{a, QString(), QString()}, {a, QString()}, "a\r\n\r\n"},
        {{QStringLiteral("a\nb")}, {a, b}, "a\nb"},
        {{QString()}, {QString()}, "\r\n"},
    };
    for (const auto& c : cases) {
        TChartTitle title;
        title.SetLines(c.set);
        EXPECT_EQ(title.Text(), QString::fromLatin1(c.text)) << c.set.join(u'|').toStdString();
        EXPECT_EQ(title.Lines(), c.lines) << c.set.join(u'|').toStdString();
    }
}

TEST(ChartTitles, AFileKeepsTheLinesAndWhatDiffersFromATitlesDefaults)
{
    ChartFixture fx;
    TChartTitle* title = fx.chart.Title();
    // The names are taken from an untouched title first. Together with the second list below this
    // shows both halves of the rule: a default is left out, and a changed value is written.
    const QStringList plain = StoredPropertyNames(title);
    for (const char* name :
         {"Alignment", "AdjustFrame", "AutoSize", "VertMargin", "TextAlignment", "Transparent", "Text", "Pen"})
        EXPECT_FALSE(plain.contains(QLatin1String(name))) << name << ": " << plain.join(' ').toStdString();

    title->SetLines({QStringLiteral("Load"), QStringLiteral("effect")});
    title->SetVertMargin(9);
    title->SetAlignment(taLeftJustify);
    title->Pen()->SetWidth(3);
    // The setting that differs from the default is false here: the untouched title stored no
    // AutoSize. Writing true would leave no entry and prove nothing.
    title->SetAutoSize(false);
    const QStringList changed = StoredPropertyNames(title);
    // The pen's width is stored under Frame, not under Pen, and the first list checks that no
    // entry named Pen appears. The stored names are what existing files contain, so renaming one
    // would stop those files from being read fully.
    for (const char* name : {"Text", "VertMargin", "Alignment", "Frame.Width", "AutoSize"})
        EXPECT_TRUE(changed.contains(QLatin1String(name))) << name << ": " << changed.join(' ').toStdString();

    QByteArray bytes;
    {
        // The inner block destroys the writer and then its buffer before the same byte array is
        // opened for reading. Declaration order matters: the writer is declared last so that it
        // goes first, while the buffer it writes to still exists.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        w.WriteProperties(title);
        // The properties are written without a component around them, so the mark that ends their
        // list has to be written by hand for the reader to know where to stop.
        w.WriteListEnd();
    }
    ChartFixture other;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadProperties(other.chart.Title());
    EXPECT_EQ(other.chart.Title()->Lines(), (QStringList{QStringLiteral("Load"), QStringLiteral("effect")}));
    EXPECT_EQ(other.chart.Title()->VertMargin(), 9);
    EXPECT_EQ(other.chart.Title()->Alignment(), taLeftJustify);
    EXPECT_EQ(other.chart.Title()->Pen()->Width(), 3);
    EXPECT_FALSE(other.chart.Title()->AutoSize());
}

// The answer of CalcWallSize depends on three things in turn: whether the chart is 3D, which wall
// the axis stands at, and whether that wall exists and is visible. A failed condition gives 0,
// even with a size set, as the flat chart with a left wall of 7 shows.
TEST(ChartWalls, SizesBelongToTheirAxesOnlyIn3D)
{
    ChartFixture fx;
    fx.chart.LeftWall()->SetSize(7);
    fx.chart.BackWall()->SetSize(3);
    EXPECT_EQ(fx.chart.CalcWallSize(fx.chart.LeftAxis()), 0) << "flat chart";
    fx.chart.SetView3D(true);
    EXPECT_EQ(fx.chart.CalcWallSize(fx.chart.LeftAxis()), 7);
    EXPECT_EQ(fx.chart.CalcWallSize(fx.chart.TopAxis()), 3) << "other axes stand at the back wall";
    EXPECT_EQ(fx.chart.CalcWallSize(fx.chart.RightAxis()), 0) << "no right wall yet";
    // Asking for the size of the right axis' wall must not make that wall. HasRight looks without
    // creating, unlike the later call of RightWall().
    EXPECT_FALSE(fx.chart.Walls()->HasRight());
    // Setting a size for the walls together does create the right wall, but hidden. A hidden wall
    // takes no room, so the size of its axis stays 0 although the wall now has size 4.
    fx.chart.Walls()->SetSize(4);
    ASSERT_TRUE(fx.chart.Walls()->HasRight());
    EXPECT_FALSE(fx.chart.RightWall()->Visible()) << "created hidden";
    EXPECT_EQ(fx.chart.CalcWallSize(fx.chart.RightAxis()), 0);
}

TEST(ChartWalls, ExtentAlongTheWall)
{
    ChartFixture fx;
    // The rectangle is set by hand and nothing is rendered, so the numbers are exact. Positions
    // are percentages of its height of 200, counted from the top: an end of 50 gives 200 * 50 /
    // 100 = 100, and a start of 25 gives 50.
    fx.chart.ChartRect = {0, 0, 100, 200};
    int top = 0, bottom = 0;
    fx.chart.BackWall()->SetEndPosition(50);
    fx.chart.BackWall()->CalcPositions(top, bottom);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 100);
    fx.chart.BackWall()->SetStartPosition(25);
    fx.chart.BackWall()->CalcPositions(top, bottom);
    EXPECT_EQ(top, 50);
}

TEST(ChartWalls, WhatAFileKeepsOfEachWall)
{
    ChartFixture fx;
    // Creation colours, the back wall's transparency and the right wall's hiding are
    // the walls' own defaults.
    for (const TPersistent* wall : std::initializer_list<const TPersistent*>{
             fx.chart.BackWall(), fx.chart.LeftWall(), fx.chart.BottomWall(), fx.chart.RightWall()}) {
        const QStringList names = StoredPropertyNames(wall);
        for (const char* name : {"Color", "Transparent", "Visible", "Size", "Dark3D", "EndPosition"})
            EXPECT_FALSE(names.contains(QLatin1String(name)))
                << wall->ClassName().toStdString() << ": " << names.join(' ').toStdString();
    }
    fx.chart.LeftWall()->SetColor(clRed);
    fx.chart.LeftWall()->SetSize(5);
    // Dark3D is on and the right wall's Visible is off by default, so each is set to the opposite
    // here; the opposite value is what makes an entry appear.
    fx.chart.LeftWall()->SetDark3D(false);
    fx.chart.RightWall()->SetVisible(true);
    const QStringList left = StoredPropertyNames(fx.chart.LeftWall());
    for (const char* name : {"Color", "Size", "Dark3D"})
        EXPECT_TRUE(left.contains(QLatin1String(name))) << left.join(' ').toStdString();
    EXPECT_TRUE(StoredPropertyNames(fx.chart.RightWall()).contains(QStringLiteral("Visible")));
    // Shape settings a wall does not offer are never written.
    fx.chart.LeftWall()->Font()->SetColor(clRed);
    fx.chart.LeftWall()->SetAngle(10);
    // Joining the names into one string lets the search for a prefix with its dot find a nested
    // entry of whatever name, such as Font.Color. The emboss check on the back wall uses the same
    // search the other way round.
    const QString changed = StoredPropertyNames(fx.chart.LeftWall()).join(' ');
    EXPECT_FALSE(changed.contains(QStringLiteral("Font.")));
    EXPECT_FALSE(changed.contains(QStringLiteral("Angle")));
    fx.chart.BackWall()->Emboss()->SetColor(clRed);
    EXPECT_TRUE(StoredPropertyNames(fx.chart.BackWall()).join(' ').contains(QStringLiteral("Emboss.")));
}

TEST(ChartStream, BackImageModeAndScrollButtonAreKeptWhenChanged)
{
    ChartFixture source;
    TChart& c = source.chart;
    // Collecting the names reads the properties, the back image's mode among them. It is done on a
    // fresh chart so that the next check can tell whether merely reading the mode created the
    // image object.
    QStringList names = StoredPropertyNames(&c);
    for (const char* name : {"BackImageMode", "ScrollMouseButton", "BackImage.Mode"})
        EXPECT_FALSE(names.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(c.HasBackImageObject()) << "looking at the mode makes no back image";
    c.SetBackImageMode(pbmTile);
    c.ScrollMouseButton = dmbLeft;
    names = StoredPropertyNames(&c);
    for (const char* name : {"BackImageMode", "ScrollMouseButton"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name << ": " << names.join(' ').toStdString();

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        w.WriteProperties(&c);
        w.WriteListEnd();
    }
    ChartFixture target;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadProperties(&target.chart);
    EXPECT_EQ(target.chart.BackImageMode(), pbmTile);
    EXPECT_EQ(target.chart.ScrollMouseButton, dmbLeft);
}

TEST(ChartStream, AChartsAxesWallsTitlesAndPagingSurviveAWriteAndARead)
{
    ChartFixture source;
    TChart& c = source.chart;
    c.Title()->SetCaption(QStringLiteral("Resistance"));
    c.Foot()->SetCaption(QStringLiteral("kN"));
    // Automatic ranging is switched off so that 2 and 8 are settings to keep and not results
    // worked out from series. The read chart must bring back the switch as well as the two limits.
    c.LeftAxis()->SetAutomatic(false);
    c.LeftAxis()->SetMinMax(2, 8);
    c.BottomAxis()->Title()->SetCaption(QStringLiteral("class"));
    c.BackWall()->SetColor(clYellow);
    c.Set3DPercent(40);
    c.SetAxisBehind(false);
    c.Pages().SetMaxPointsPerPage(10);
    // Custom axes are items of a list and not fixed properties, so the reader has to create this
    // one. The checks at the end cover the count, a setting of the item and its link to the new
    // chart.
    c.CustomAxes()->Add()->SetLogarithmic(true);
    const QStringList names = StoredPropertyNames(&c);
    // Names with a dot belong to nested objects, and Chart3DPercent is the stored name of what
    // Set3DPercent changes.
    for (const char* name : {"LeftAxis.Maximum", "Title.Text", "BackWall.Color", "Chart3DPercent", "AxisBehind",
                             "Pages.MaxPointsPerPage"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name << ": " << names.join(' ').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("ClipPoints"))) << "defaults stay out";

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        w.WriteProperties(&c);
        w.WriteListEnd();
    }
    ChartFixture target;
    TChart& d = target.chart;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadProperties(&d);
    EXPECT_EQ(d.Title()->Caption(), QStringLiteral("Resistance"));
    EXPECT_EQ(d.Foot()->Caption(), QStringLiteral("kN"));
    EXPECT_FALSE(d.LeftAxis()->Automatic());
    EXPECT_EQ(d.LeftAxis()->Minimum(), 2);
    EXPECT_EQ(d.LeftAxis()->Maximum(), 8);
    EXPECT_EQ(d.BottomAxis()->Title()->Caption(), QStringLiteral("class"));
    EXPECT_EQ(d.BackWall()->Color(), clYellow);
    EXPECT_EQ(d.Chart3DPercent(), 40);
    EXPECT_FALSE(d.AxisBehind());
    EXPECT_EQ(d.Pages().MaxPointsPerPage(), 10);
    // The count must be right before Get(0) is called, so a wrong one ends the test here.
    ASSERT_EQ(d.CustomAxes()->Count(), 1);
    EXPECT_TRUE(d.CustomAxes()->Get(0)->Logarithmic());
    EXPECT_EQ(d.CustomAxes()->Get(0)->ParentChart(), &d) << "a custom axis read from a file joins its chart";
}

// Older files kept the paging settings on the chart itself.
TEST(ChartStream, PagingKeptOnTheChartByOlderFilesIsReadIntoPages)
{
    // With 25 points and 10 per page there are 3 pages, the last holding 5 points, so the Page = 2
    // in the text below names a page that exists. The points are added before the file is read for
    // the same reason.
    ChartFixture fx;
    std::vector<double> x(25), y(25, 1.0);
    for (int i = 0; i < 25; ++i)
        x[std::size_t(i)] = i;
    fx.AddSeries(x, y);
    QByteArray text("object Chart1: TChart\n  MaxPointsPerPage = 10\n  Page = 2\n  ScaleLastPage = False\nend\n");
    QBuffer in(&text);
    in.open(QIODevice::ReadOnly);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // The reader works on the binary form, so the text is converted first. The binary form opens
    // with a signature, which is read before the component itself.
    ObjectTextToBinary(in, out);
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    TReader reader(b);
    reader.ReadSignature();
    reader.ReadComponent(&fx.chart);
    EXPECT_EQ(fx.chart.Pages().MaxPointsPerPage(), 10);
    EXPECT_EQ(fx.chart.Pages().Current(), 2);
    EXPECT_FALSE(fx.chart.Pages().ScaleLastPage());
    // written only under Pages
    const QStringList names = StoredPropertyNames(&fx.chart);
    for (const char* name : {"MaxPointsPerPage", "Page", "ScaleLastPage"})
        EXPECT_FALSE(names.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(names.contains(QStringLiteral("Pages.MaxPointsPerPage")));
}

// A whole chart file: the chart with its series as children, in binary and as text.
struct ChartFile {
    QByteArray bytes;
    QString text;
};

// The chart is written in binary and the same bytes are then converted to text, so both results
// describe one write. Tests search the text for stored entries and pass the bytes to
// ReadChartFile.
ChartFile WriteChartFile(TChart& Chart)
{
    // The reader creates child series from the class name in the file, so the class has to be
    // registered. Both helpers do it at each call, which lets a test use either one alone and in
    // any order.
    RegisterClass(TTestSeries::StaticClassInfo());
    ChartFile f;
    QBuffer b(&f.bytes);
    b.open(QIODevice::WriteOnly);
    // The writer is a temporary that ends with this statement, before the buffer is closed.
    // Reopening the buffer for reading then starts again at the first byte.
    TWriter(b).WriteRootComponent(&Chart);
    b.close();
    b.open(QIODevice::ReadOnly);
    QByteArray text;
    QBuffer t(&text);
    t.open(QIODevice::WriteOnly);
    ObjectBinaryToText(b, t);
    f.text = QString::fromLatin1(text);
    return f;
}

// The array is taken by value because QBuffer needs a modifiable one, and the caller's bytes stay
// usable. The chart passed in is filled in place, while its series are made by the reader.
void ReadChartFile(QByteArray Bytes, TChart& Chart)
{
    RegisterClass(TTestSeries::StaticClassInfo());
    QBuffer b(&Bytes);
    b.open(QIODevice::ReadOnly);
    TReader(b).ReadRootComponent(&Chart);
}

QByteArray BinaryOfText(QByteArray Text)
{
    QBuffer in(&Text);
    in.open(QIODevice::ReadOnly);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    ObjectTextToBinary(in, out);
    return bytes;
}

// A series' custom axes are stored by their place among the chart's custom axes, so that a
// file does not depend on how many built-in axes come before them.
TEST(ChartFileCustomAxes, ASeriesKeepsItsCustomAxesByTheirPlaceAmongThem)
{
    ChartFixture source;
    // The order of these two calls gives the stored numbers: the vertical axis takes place 0 and
    // the horizontal one place 1. Were the built-in axes counted, the numbers would be higher, and
    // a file would change meaning if a built-in axis were added.
    TChartAxis* vert = source.chart.CustomAxes()->Add();
    TChartAxis* horiz = source.chart.CustomAxes()->Add();
    horiz->SetHorizontal(true);
    TTestSeries* s = source.AddSeries({0, 1}, {0, 1});
    s->SetCustomVertAxis(vert);
    s->SetCustomHorizAxis(horiz);
    const ChartFile file = WriteChartFile(source.chart);
    EXPECT_TRUE(file.text.contains(QLatin1String("CustomVertAxis = 0"))) << file.text.toStdString();
    EXPECT_TRUE(file.text.contains(QLatin1String("CustomHorizAxis = 1"))) << file.text.toStdString();

    ChartFixture target;
    ReadChartFile(file.bytes, target.chart);
    ASSERT_EQ(target.chart.SeriesCount(), 1);
    ASSERT_EQ(target.chart.CustomAxes()->Count(), 2);
    EXPECT_EQ(target.chart.Series(0)->GetVertAxis(), target.chart.CustomAxes()->Get(0));
    EXPECT_EQ(target.chart.Series(0)->GetHorizAxis(), target.chart.CustomAxes()->Get(1));

    // A built-in axis given as a custom one has no place among them: it is written as -1,
    // and that, like an index past the custom axes, reads as no custom axis.
    ChartFixture builtIn;
    builtIn.AddSeries({0, 1}, {0, 1})->SetCustomVertAxis(builtIn.chart.RightAxis());
    EXPECT_TRUE(WriteChartFile(builtIn.chart).text.contains(QLatin1String("CustomVertAxis = -1")));
    // The text defines one custom axis, so 0 is the only valid place. Having it there matters: a
    // reader that fell back to the first custom axis would return it instead of null, and the
    // series would not end up on the left axis.
    for (const char* index : {"-1", "6"}) {
        const QByteArray text = QByteArray("object Chart1: TChart\n"
                                           "  CustomAxes = <\n"
                                           "    item\n"
                                           "    end>\n"
                                           "  object Series1: TTestSeries\n"
                                           "    CustomVertAxis = ") +
                                index + "\n  end\nend\n";
        ChartFixture read;
        ReadChartFile(BinaryOfText(text), read.chart);
        ASSERT_EQ(read.chart.SeriesCount(), 1) << index;
        EXPECT_EQ(read.chart.Series(0)->CustomVertAxis(), nullptr) << index;
        EXPECT_EQ(read.chart.Series(0)->GetVertAxis(), read.chart.LeftAxis()) << index;
    }
}

TEST(ChartFileGroups, AGroupKeepsItsNameAndMembersThroughAFile)
{
    ChartFixture source;
    std::vector<TTestSeries*> s;
    for (int i = 0; i < 3; ++i)
        s.push_back(source.AddSeries({0, 1}, {0, 1}));
    TSeriesGroup* mine = source.chart.SeriesList().AddGroup(QStringLiteral("Mine"));
    // Members are added as 2 and then 0, so that a file which sorted them or listed them in chart
    // order would fail the comparison below.
    mine->Add(s[2]);
    mine->Add(s[0]);
    // A group without members must also survive, as its name is still worth keeping. It is looked
    // for at the second place after reading, which checks the order of the groups too.
    source.chart.SeriesList().AddGroup(QStringLiteral("Empty"));
    const ChartFile file = WriteChartFile(source.chart);
    EXPECT_TRUE(file.text.contains(QLatin1String("SeriesGroups"))) << file.text.toStdString();
    EXPECT_TRUE(file.text.contains(QLatin1String("'Mine'")));

    ChartFixture target;
    ReadChartFile(file.bytes, target.chart);
    TChart& d = target.chart;
    ASSERT_EQ(d.SeriesCount(), 3);
    TSeriesGroups* groups = d.SeriesList().Groups();
    ASSERT_EQ(groups->Count(), 2);
    EXPECT_EQ(groups->Get(0)->Name, QStringLiteral("Mine"));
    // The members are compared with the series of the new chart, found at the same places 2 and 0.
    // Names or pointers from the source chart would not match.
    EXPECT_EQ(groups->Get(0)->Series()->Items(), (std::vector<TChartSeries*>{d.Series(2), d.Series(0)}))
        << "members in their order";
    // TempSeries must hold nothing once the read is complete; by then the members stand in the
    // group's own list.
    EXPECT_TRUE(groups->Get(0)->TempSeries.isEmpty());
    EXPECT_EQ(groups->Get(1)->Name, QStringLiteral("Empty"));
    EXPECT_EQ(groups->Get(1)->Series()->Count(), 0);

    ChartFixture plain;
    EXPECT_FALSE(WriteChartFile(plain.chart).text.contains(QLatin1String("SeriesGroups"))) << "no groups, no entry";
}

TEST(ChartFileGroups, AGroupWrittenByHandFindsItsSeriesAndSkipsWhatTheChartLacks)
{
    // The group comes before the child series in the file, so its entries cannot be turned into
    // series until the children have been read. With two series, place 1 and place 0 are found and
    // 5 is dropped, leaving the second series followed by the first.
    const QByteArray text("object Chart1: TChart\n"
                          "  SeriesGroups = <\n"
                          "    item\n"
                          "      Name = 'G'\n"
                          "      Series = (\n"
                          "        '1'\n"
                          "        '5'\n"
                          "        '0')\n"
                          "    end>\n"
                          "  object Series1: TTestSeries\n"
                          "  end\n"
                          "  object Series2: TTestSeries\n"
                          "  end\n"
                          "end\n");
    ChartFixture target;
    ReadChartFile(BinaryOfText(text), target.chart);
    TChart& d = target.chart;
    ASSERT_EQ(d.SeriesCount(), 2);
    ASSERT_EQ(d.SeriesList().Groups()->Count(), 1);
    TSeriesGroup* g = d.SeriesList().Groups()->Get(0);
    EXPECT_EQ(g->Name, QStringLiteral("G"));
    EXPECT_EQ(g->Series()->Items(), (std::vector<TChartSeries*>{d.Series(1), d.Series(0)}));
    d.FreeAllSeries();
}

// The first row of the settings table spells this number out in its stored entry, "Cursor = -21",
// so the two have to be changed together.
constexpr int kHandCursor = -21;

// Settings of the chart, its axes and series that a file must bring back.
struct KeptSetting {
    const char* name;
    const char* stored;  // the entry the file carries
    // One function changes the source chart or its series, and the other reads the result from the
    // chart loaded from the file. Results are compared as int, which is why the visibility row
    // converts its bool and expects 0.
    std::function<void(TChart&, TChartSeries&)> set;
    std::function<int(TChart&)> read;
    int expected;
};

// GoogleTest finds this function through the parameter's namespace and prints the row's name with
// it. Otherwise a failure would show the raw bytes of the struct.
void PrintTo(const KeptSetting& k, std::ostream* os)
{
    *os << k.name;
}

class ChartFileKeeps : public ::testing::TestWithParam<KeptSetting> {};

TEST_P(ChartFileKeeps, TheSettingComesBackFromTheFile)
{
    const KeptSetting& k = GetParam();
    ChartFixture source;
    // The series has 25 points because the paging row needs three pages of 10. The other rows do
    // not depend on the number of points.
    std::vector<double> x(25), y(25, 1.0);
    for (int i = 0; i < 25; ++i)
        x[std::size_t(i)] = i;
    TTestSeries* series = source.AddSeries(x, y);
    k.set(source.chart, *series);
    const ChartFile file = WriteChartFile(source.chart);
    // Checking the text before reading separates two failures: a setting that was never written,
    // and one that was written but not read back.
    EXPECT_TRUE(file.text.contains(QLatin1String(k.stored))) << file.text.toStdString();

    ChartFixture target;
    ReadChartFile(file.bytes, target.chart);
    ASSERT_EQ(target.chart.SeriesCount(), 1);
    EXPECT_EQ(k.read(target.chart), k.expected);
    target.chart.FreeAllSeries();
}

INSTANTIATE_TEST_SUITE_P(
    ChartStream, ChartFileKeeps,
    ::testing::Values(
        KeptSetting{"SeriesCursor", "Cursor = -21", [](TChart&, TChartSeries& s) { s.SeriesCursor = kHandCursor; },
                    [](TChart& c) { return c.Series(0)->SeriesCursor; }, kHandCursor},
        KeptSetting{"LabelsMarginToAxis", "LabelsMarginToAxis = 40",
                    [](TChart& c, TChartSeries&) { c.LeftAxis()->LabelsMargin = 40; },
                    [](TChart& c) { return c.LeftAxis()->LabelsMargin; }, 40},
        KeptSetting{"LabelsHoverLook", "LabelsSelected.Hover.Visible = False",
                    [](TChart& c, TChartSeries&) { c.BottomAxis()->Items().Selected()->Hover()->SetVisible(false); },
                    [](TChart& c) { return int(c.BottomAxis()->Items().Selected()->Hover()->Visible()); }, 0},
        // the pages follow the points of the series, which are read after the chart
        KeptSetting{"PageAboveOne", "Pages.Current = 3",
                    [](TChart& c, TChartSeries&) {
                        // Points per page must be set first. Without paging the chart has a single
                        // page, and page 3 exists only once 25 points are split into pages of 10.
                        c.Pages().SetMaxPointsPerPage(10);
                        c.Pages().SetCurrent(3);
                    },
                    [](TChart& c) { return c.Pages().Current(); }, 3}),
    [](const ::testing::TestParamInfo<KeptSetting>& i) { return std::string(i.param.name); });

// The chart's own events for series joining and leaving it, and its point count.
TEST(ChartSeriesList, AddAndRemoveEventsFollowTheList)
{
    ChartFixture fx;
    std::vector<std::pair<QString, int>> heard;
    // The index is asked inside the handler to show when the event comes. A series that has just
    // joined is already in the list, at 0 and then 1, whereas one that has left is no longer found
    // and gives -1.
    fx.chart.OnAddSeries = [&](TChartSeries* s) { heard.emplace_back("add", fx.chart.SeriesIndexOf(s)); };
    fx.chart.OnRemoveSeries = [&](TChartSeries* s) { heard.emplace_back("remove", fx.chart.SeriesIndexOf(s)); };
    TTestSeries* a = fx.AddSeries({0, 1, 2}, {1, 2, 3});
    TTestSeries* b = fx.AddSeries({0}, {1});
    // The result is the largest point count among the active series: 3 while the first counts, 1
    // when only the second is left, and 0 with none.
    EXPECT_EQ(fx.chart.GetMaxValuesCount(), 3);
    a->SetActive(false);
    EXPECT_EQ(fx.chart.GetMaxValuesCount(), 1) << "inactive series do not count";
    b->SetActive(false);
    EXPECT_EQ(fx.chart.GetMaxValuesCount(), 0);
    a->SetParentChart(nullptr);
    std::vector<std::pair<QString, int>> expected{{"add", 0}, {"add", 1}, {"remove", -1}};
    EXPECT_EQ(heard, expected) << "heard after joining the list, and after leaving it";
    // the other ways in: several at once, and one made of a class
    auto* c = new TTestSeries(nullptr);
    auto* d = new TTestSeries(nullptr);
    // One series has left, so the remaining one has index 0 and the newcomers get 1, 2 and 3. The
    // call with several series must raise the event once for each of them.
    fx.chart.AddSeries(std::vector<TChartSeries*>{c, d});
    TChartSeries* made = fx.chart.AddSeries(TTestSeries::StaticClassInfo());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->ClassInfo(), &TTestSeries::StaticClassInfo());
    EXPECT_EQ(fx.chart.AddSeries(TChartAxis::StaticClassInfo()), nullptr) << "not a series";
    EXPECT_EQ(fx.chart.SeriesCount(), 4);
    expected.insert(expected.end(), {{"add", 1}, {"add", 2}, {"add", 3}});
    // With four series the valid indices are 0 to 3, so -1 and 4 are the nearest wrong ones on
    // either side. The event list is compared afterwards to show that no removal was announced
    // either.
    fx.chart.RemoveSeries(-1);
    fx.chart.RemoveSeries(4);
    EXPECT_EQ(fx.chart.SeriesCount(), 4) << "an index out of the list removes nothing";
    EXPECT_EQ(heard, expected) << "heard after joining the list, and after leaving it";
    fx.chart.OnAddSeries = fx.chart.OnRemoveSeries = nullptr;  // heard goes before the chart
    // This series left the chart when its parent was set to null, so the chart no longer frees it
    // and the test has to.
    delete a;
}

// Notes, in order, the page-change broadcasts that reach a listener and the calls of the
// page's own handler, each with the current page and the number of pages at that moment.
class PageChangeLog : public IDuzEventListener {
public:
    // The log keeps a reference to the chart and hooks itself in as a listener and as the page
    // handler. It must therefore be destroyed before the chart, which a test gets by declaring it
    // after the fixture; the destructor then undoes both hooks.
    explicit PageChangeLog(TChart& AChart) : chart(AChart)
    {
        chart.AddListener(this);
        chart.Pages().OnPageChange = [this](TObject*) { Note("handler"); };
    }
    ~PageChangeLog() override
    {
        chart.Pages().OnPageChange = nullptr;
        chart.RemoveListener(this);
    }
    // Listeners receive other chart events too, so only page changes are noted.
    void DuzEvent(TDuzEvent* Event) override
    {
        if (dynamic_cast<TChartChangePage*>(Event))
            Note("broadcast");
    }
    void Note(const char* What)
    {
        // An entry such as "broadcast 4/5" means that a broadcast came while page 4 of 5 was
        // current. Reading both numbers at that moment shows that the change is already in force
        // when listeners hear of it.
        heard.push_back(QStringLiteral("%1 %2/%3").arg(QLatin1String(What)).arg(chart.Pages().Current()).arg(chart.NumPages()));
    }
    TChart& chart;
    QStringList heard;
};

// Listeners hear of a page change first, then the handler; a change of the points per
// page is broadcast even when the current page stays, and pulls the current page back
// when it no longer exists.
TEST(ChartPages, ListenersHearOfEveryChangeBeforeTheHandler)
{
    ChartFixture fx;
    std::vector<double> x(25), y(25, 1.0);
    for (int i = 0; i < 25; ++i)
        x[std::size_t(i)] = i;
    fx.AddSeries(x, y);
    TChartPage& pages = fx.chart.Pages();
    // The first paging is set before the log exists, so it leaves no entry. It splits the 25
    // points into 5 pages.
    pages.SetMaxPointsPerPage(5);
    PageChangeLog log(fx.chart);

    // The steps build on one another and cannot be reordered. From page 5 of 5, three points per
    // page give 9 pages and page 5 stays. Ten per page give 3, so the page falls back to 3: that
    // change is announced to listeners and handler, then the new page size is broadcast. Paging
    // off leaves 1 page in the same way.
    const struct {
        const char* step;
        std::function<void()> act;
        QStringList heard;
    } cases[] = {
        {"a new page", [&] { pages.SetCurrent(4); }, {"broadcast 4/5", "handler 4/5"}},
        {"the same page", [&] { pages.SetCurrent(4); }, {}},
        {"next", [&] { fx.chart.NextPage(); }, {"broadcast 5/5", "handler 5/5"}},
        {"next past the last", [&] { fx.chart.NextPage(); }, {}},
        {"fewer pages, current kept", [&] { pages.SetMaxPointsPerPage(3); }, {"broadcast 5/9"}},
        {"same points per page", [&] { pages.SetMaxPointsPerPage(3); }, {"broadcast 5/9"}},
        {"current no longer exists",
         [&] { pages.SetMaxPointsPerPage(10); },
         {"broadcast 3/3", "handler 3/3", "broadcast 3/3"}},
        {"paging off", [&] { pages.SetMaxPointsPerPage(0); }, {"broadcast 1/1", "handler 1/1", "broadcast 1/1"}},
        {"a wrong value", [&] { EXPECT_THROW(pages.SetMaxPointsPerPage(-1), ChartException); }, {}},
    };
    for (const auto& c : cases) {
        // Clearing before the action leaves just this step's entries to compare, so an empty
        // expectation means that nothing was announced.
        log.heard.clear();
        c.act();
        EXPECT_EQ(log.heard, c.heard) << c.step << ": " << log.heard.join(", ").toStdString();
    }
    // The refused -1 must not have changed anything: the value is still the 0 from the step
    // before.
    EXPECT_EQ(pages.MaxPointsPerPage(), 0);
}

// A series' legend picture, or a point's picture, takes the symbol's place in the legend
// when the legend symbol allows images; the symbol comes back without them.
TEST(ChartLegendPictures, APictureTakesTheSymbolsPlace)
{
    const struct {
        const char* name;
        bool perPoint;
        bool useImages;
        bool picture;
    } rows[] = {
        {"series legend picture", false, true, true},
        {"series legend picture, images off", false, false, true},
        {"series without legend picture", false, true, false},
        {"point picture", true, true, true},
        {"point picture, images off", true, false, true},
    };
    // The bitmap is declared outside the loop and so outlives the charts that show it. Its blue
    // differs from the series colour, so one pixel tells picture and symbol apart.
    TBitmap bitmap(8, 8);
    bitmap.Image().fill(Qt::blue);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ChartFixture fx;
        fx.chart.Legend()->Symbol()->SetUseImages(row.useImages);
        TTestSeries* s = fx.AddSeries({0, 1}, {1, 2});
        s->SetSeriesColor(kSeriesColor);
        // The style is set explicitly so that the first legend row is known: point 0 with
        // lsValues, the series itself with lsSeries. Hence the point picture below goes to index
        // 0, the row that is sampled.
        fx.chart.Legend()->SetLegendStyle(row.perPoint ? lsValues : lsSeries);
        if (row.perPoint) {
            if (row.picture)
                s->Pictures()->Put(0, TDuzPictureList::FromGraphic(&bitmap));
        } else if (row.picture) {
            s->Legend()->Picture()->SetGraphic(&bitmap);
        }
        const QImage image = fx.Render();
        const TRect symbol = fx.chart.Legend()->Items()[0]->SymbolRect;
        ASSERT_GT(symbol.Right - symbol.Left, 2);
        const TColor centre =
            ChartFixture::Pixel(image, (symbol.Left + symbol.Right) / 2, (symbol.Top + symbol.Bottom) / 2);
        // The picture is expected only if there is one and images are allowed. In each other case
        // the symbol must be filled with the series colour, so images switched off bring it back
        // and do not leave a gap.
        EXPECT_EQ(centre, row.picture && row.useImages ? TColor(0xFF0000) : kSeriesColor);
    }
}

// The chart's clipping and 3D walls switches repaint it when they change, and only then.
TEST(ChartSettings, ClipPointsAndThreeDWallsRepaintWhenChanged)
{
    const struct {
        const char* name;
        // Setter and field are kept as member pointers so that both switches go through the same
        // steps. The field is read directly to confirm that the value was stored as well as the
        // repaint requested.
        void (TCustomAxisPanel::*set)(bool);
        bool TCustomAxisPanel::*field;
    } rows[] = {
        {"ClipPoints", &TCustomAxisPanel::SetClipPoints, &TCustomAxisPanel::ClipPoints},
        {"View3DWalls", &TCustomAxisPanel::SetView3DWalls, &TCustomAxisPanel::View3DWalls},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ChartFixture fx;
        QImage screen(400, 300, QImage::Format_RGB32);
        // The painter lives only within this call, so it has finished with the picture before the
        // checks run.
        auto paint = [&] {
            QPainter p(&screen);
            fx.chart.Paint(&p);
        };
        auto* canvas = dynamic_cast<TDuzCanvas3D*>(fx.chart.Canvas());
        ASSERT_NE(canvas, nullptr);
        paint();
        // Painting must leave the canvas clean, or the checks after it would mean nothing. Both
        // switches start as true, so setting true again changes nothing and must keep it clean,
        // while false is a real change and must mark it dirty.
        ASSERT_FALSE(canvas->Dirty());
        (fx.chart.*row.set)(true);
        EXPECT_FALSE(canvas->Dirty()) << "unchanged";
        (fx.chart.*row.set)(false);
        EXPECT_FALSE(fx.chart.*row.field);
        EXPECT_TRUE(canvas->Dirty());
    }
}

// A tool that outlives its chart keeps no axis of it.
TEST(ChartTools, AnAxisToolForgetsItsAxisWhenItsChartGoes)
{
    // The tool is declared outside the inner block so that the chart is destroyed first. Both
    // links must then be null, since the axis and the panel they named no longer exist.
    TDuzCustomToolAxis tool(nullptr);
    {
        ChartFixture fx;
        fx.chart.Tools().Add(&tool);
        tool.SetAxis(fx.chart.LeftAxis());
        ASSERT_EQ(tool.Axis(), fx.chart.LeftAxis());
    }
    EXPECT_EQ(tool.Axis(), nullptr);
    EXPECT_EQ(tool.ParentPanel(), nullptr);
}

// The widest mark leaves out points whose own mark is hidden.
TEST(ChartMarks, AHiddenPointMarkTakesNoRoomInTheWidestMark)
{
    ChartFixture fx;
    fx.Render();  // the canvas measures with the chart's fonts
    TTestSeries* s = fx.AddSeries({0, 1}, {1, 2});
    s->SetXLabel(0, QStringLiteral("a"));
    s->SetXLabel(1, QStringLiteral("a much longer label"));
    s->Marks()->SetVisible(true);
    // The widest mark is first that of the long label, and with that mark hidden it must drop to
    // the width of the short one. Showing it again must restore the old width, so a width
    // remembered from an earlier call would fail one of the two checks.
    const int both = fx.chart.MaxMarkWidth();
    const int shortOne = s->Marks()->TextWidth(0);
    ASSERT_GT(both, shortOne);
    s->Marks()->Items().Get(1)->SetVisible(false);
    EXPECT_EQ(fx.chart.MaxMarkWidth(), shortOne);
    s->Marks()->Items().Get(1)->SetVisible(true);
    EXPECT_EQ(fx.chart.MaxMarkWidth(), both);
}

// A sub-axis is visible as its master is, whichever series it carries.
// Whether an axis is shown is what the last drawing's axis layout found; its sub-axes
// take their master's answer.
TEST(ChartAxes, VisibilityIsTheLastLayoutsAndSubAxesFollowTheirMaster)
{
    ChartFixture fx;
    fx.AddSeries({0, 1}, {0, 1});
    TChartAxis* left = fx.chart.LeftAxis();
    TChartAxis* sub = left->SubAxes()->Add();
    fx.Render();
    EXPECT_TRUE(fx.chart.IsAxisVisible(left));
    EXPECT_TRUE(fx.chart.IsAxisVisible(sub));
    left->SetVisible(false);
    EXPECT_TRUE(fx.chart.IsAxisVisible(left)) << "until the next drawing";
    fx.Render();
    EXPECT_FALSE(fx.chart.IsAxisVisible(left));
    EXPECT_FALSE(fx.chart.IsAxisVisible(sub));
    // The axis is switched on again and the chart's own axis switch is turned off instead. This
    // shows that the chart-wide switch alone hides the master, and through it the sub-axis.
    left->SetVisible(true);
    fx.chart.SetAxisVisible(false);
    fx.Render();
    EXPECT_FALSE(fx.chart.IsAxisVisible(sub));
    EXPECT_FALSE(fx.chart.CalcIsAxisVisible(left));
}

// Without an active series the answer is the caller's default; an axis' visibility asks
// with true, so an empty chart shows its axes.
TEST(ChartAxes, WhetherASeriesUsesAnAxisDefaultsWithoutActiveSeries)
{
    ChartFixture fx;
    TChartAxis* left = fx.chart.LeftAxis();
    EXPECT_TRUE(fx.chart.HasActiveSeries(left, true));
    EXPECT_FALSE(fx.chart.HasActiveSeries(left, false));
    EXPECT_TRUE(fx.chart.CalcIsAxisVisible(left));
    TTestSeries* s = fx.AddSeries({0, 1}, {0, 1});
    s->SetActive(false);
    EXPECT_FALSE(fx.chart.HasActiveSeries(left, false)) << "inactive series do not count";
    s->SetActive(true);
    EXPECT_TRUE(fx.chart.HasActiveSeries(left, false));
    // As soon as a series is active the caller's default no longer counts: true is passed, yet the
    // answer is false because the only active series uses the left axis.
    EXPECT_FALSE(fx.chart.HasActiveSeries(fx.chart.RightAxis(), true)) << "active series, none on it";
}

TEST(ChartAxes, UntitledAxesAreNamedBySide)
{
    ChartFixture fx;
    // Neither axis has a title text here, so the name of the side stands in. A caption, as on the
    // left axis below, replaces it. The two side titles are turned opposite ways by default, 90
    // degrees on the left and 270 on the right.
    EXPECT_EQ(fx.chart.AxisTitleOrName(fx.chart.RightAxis()), QStringLiteral("Right Axis"));
    EXPECT_EQ(fx.chart.AxisTitleOrName(fx.chart.BottomAxis()), QStringLiteral("Bottom Axis"));
    fx.chart.LeftAxis()->Title()->SetCaption(QStringLiteral("Force"));
    EXPECT_EQ(fx.chart.AxisTitleOrName(fx.chart.LeftAxis()), QStringLiteral("Force"));
    EXPECT_EQ(fx.chart.LeftAxis()->Title()->Angle(), 90);
    EXPECT_EQ(fx.chart.RightAxis()->Title()->Angle(), 270);
}

// The chart has one after-draw event: a handler set through the panel it derives from
// is the one a paint calls, once, after the last part is drawn.
TEST(ChartEvents, AfterDrawSetThroughThePanelIsCalled)
{
    ChartFixture fx;
    fx.AddSeries({0, 1}, {0, 1});
    // Access goes through a reference to the base class on purpose. If the chart declared an event
    // of the same name, this would set the hidden one and the count would stay 0.
    TCustomDuzPanelExtended& panel = fx.chart;
    int calls = 0;
    bool seriesDrawn = false;
    panel.OnAfterDraw = [&](TObject* Sender) {
        ++calls;
        EXPECT_EQ(Sender, &fx.chart);
        // Points already recorded as drawn prove that the series came before the event. The cast
        // holds because the one series in the chart was made as a TTestSeries.
        seriesDrawn = !static_cast<TTestSeries*>(fx.chart.Series(0))->Drawn.empty();
    };
    fx.Render();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seriesDrawn);
    // The handler refers to local variables that go before the chart does, so it is taken off
    // first.
    panel.OnAfterDraw = nullptr;
}

// A canvas that keeps the names of the entities the chart opens.
class TEntityCanvas : public TDuzCanvas3D {
public:
    // The flag tells the chart that this canvas tags entities. The names are then kept in the
    // order of opening, and the tests rely on it when they look at what follows a given name.
    TEntityCanvas() { SupportsID = true; }
    void BeginEntity(const QString& Name, TVisualBlock*, TDuzTransform*) override { Entities << Name; }
    QStringList Entities;
};

// Counts its preparations; each worker touches only its own series.
class TPreparedSeries : public TTestSeries {
public:
    using TTestSeries::TTestSeries;
    bool CanBeforeParallel() const override { return true; }
    void DoBeforeParallel() override { ++Prepared; }
    // The counter is atomic because it is raised on a worker thread and read by the test's own
    // thread.
    std::atomic<int> Prepared{0};
};

// With two threads or more every active series that can be prepared apart is prepared once
// on the workers, with points or without; the drawing does not prepare it again.
TEST(ChartPipeline, ParallelPreparationReachesEveryActiveSeriesOnce)
{
    ChartFixture fx;
    // Two threads are enough to switch to the parallel way. An empty series is included because
    // having no points is no reason to skip preparation, and an inactive one because it must be
    // left out.
    fx.chart.ParallelThreads = 2;
    auto add = [&](std::initializer_list<double> ys, bool active) {
        auto* s = new TPreparedSeries(nullptr);
        fx.chart.AddSeries(s);
        double x = 0;
        for (double y : ys)
            s->AddXY(x++, y);
        s->SetActive(active);
        return s;
    };
    TPreparedSeries* withPoints = add({1, 2, 3}, true);
    TPreparedSeries* empty = add({}, true);
    TPreparedSeries* inactive = add({1, 2}, false);
    ASSERT_EQ(empty->Count(), 0);
    fx.chart.Draw();
    EXPECT_EQ(withPoints->Prepared, 1);
    EXPECT_EQ(empty->Prepared, 1);
    EXPECT_EQ(inactive->Prepared, 0);
}

TEST(ChartPipeline, SeriesEntitiesAreNamedAfterTheSeriesOrTheirPlace)
{
    ChartFixture fx;
    auto* canvas = new TEntityCanvas;
    fx.chart.SetInternalCanvas(canvas);
    TTestSeries* first = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* second = fx.AddSeries({0, 1}, {1, 0});
    // The second series gets a name, and its entity is called Load. The first has none and is
    // called after its place, counted from 1, so index 0 becomes Series1. Its marks on top are
    // drawn in an entity of their own with _Top added.
    second->SetName(QStringLiteral("Load"));
    first->Marks()->SetVisible(true);
    first->Marks()->SetOnTop(true);
    fx.chart.Draw();
    EXPECT_TRUE(canvas->Entities.contains(QStringLiteral("Series1"))) << canvas->Entities.join(u',').toStdString();
    EXPECT_TRUE(canvas->Entities.contains(QStringLiteral("Load")));
    EXPECT_TRUE(canvas->Entities.contains(QStringLiteral("Series1_Top")));
}

TEST(ChartPipeline, TheBuiltInAxesDrawInEntitiesNamedAfterTheirSide)
{
    ChartFixture fx;
    auto* canvas = new TEntityCanvas;
    fx.chart.SetInternalCanvas(canvas);
    fx.chart.Legend()->SetVisible(false);
    TTestSeries* s = fx.AddSeries({0, 1}, {0, 1});
    // An axis that no active series uses is not shown, so the second series goes to the right axis
    // and also keeps the bottom one in use when the first moves to the custom axis. The custom
    // axis has no side name and is entered under its class name.
    fx.AddSeries({0, 1}, {1, 0})->SetVertAxis(aRightAxis);
    TChartAxis* custom = fx.chart.CustomAxes()->Add();
    custom->SetHorizontal(true);
    s->SetCustomHorizAxis(custom);
    fx.chart.Draw();
    for (const char* name : {"Bottom", "Left", "Right", "TChartAxis"})
        EXPECT_TRUE(canvas->Entities.contains(QLatin1String(name))) << name << ": "
                                                                     << canvas->Entities.join(u',').toStdString();
}

// On a canvas that tags entities each legend row is one, named by its place in the legend.
TEST(ChartPipeline, LegendRowsAreEntitiesNamedByTheirPlace)
{
    ChartFixture fx;
    auto* canvas = new TEntityCanvas;
    fx.chart.SetInternalCanvas(canvas);
    for (int i = 0; i < 3; ++i)
        fx.AddSeries({0, 1}, {0, 1});
    fx.chart.Draw();
    // The rows are opened directly after Items, so the next three names must be their places
    // counted from 0. A missing Items would give -1 and the slice would start at the first entity,
    // which is why the test stops in that case.
    const qsizetype items = canvas->Entities.indexOf(QStringLiteral("Items"));
    ASSERT_GE(items, 0) << canvas->Entities.join(u',').toStdString();
    EXPECT_EQ(canvas->Entities.mid(items + 1, 3), (QStringList{"0", "1", "2"}))
        << canvas->Entities.join(u',').toStdString();
}

// On a canvas that tags entities each drawn point is one, named by its index, unless the
// series' visual template cannot be copied.
TEST(ChartPipeline, EachPointIsAnEntityOnACanvasThatTagsThem)
{
    // This template draws nothing; it exists to be one whose IsCloneable is false.
    class TFixedBlock : public TVisualBlock {
    public:
        using TVisualBlock::TVisualBlock;
        void DrawBlock(TDuzCanvas*, TDuzPen*, TDuzBrush*, int, TColor, int) override {}
        void Repaint() override {}
    };
    for (const bool fixedTemplate : {false, true}) {
        SCOPED_TRACE(fixedTemplate ? "template that cannot be copied" : "no visuals");
        ChartFixture fx;
        auto* canvas = new TEntityCanvas;
        fx.chart.SetInternalCanvas(canvas);
        TTestSeries* s = fx.AddSeries({0, 1, 2}, {0, 1, 2});
        TFixedBlock block(nullptr);
        block.IsCloneable = false;
        if (fixedTemplate)
            s->Visuals()->SetTemplate(&block);
        fx.chart.Draw();
        const int at = int(canvas->Entities.indexOf(QStringLiteral("Series1")));
        ASSERT_GE(at, 0) << canvas->Entities.join(u',').toStdString();
        // Point entities follow their series' entity directly. With no template the three names
        // after it are the point indices; with one that cannot be copied the points are drawn
        // without entities and something else follows.
        const QStringList points = canvas->Entities.mid(at + 1, 3);
        if (fixedTemplate)
            EXPECT_NE(points, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
        else
            EXPECT_EQ(points, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
        // The template is a local object of this round, so the series must let go of it before it
        // is destroyed at the end of the round.
        if (fixedTemplate)
            s->Visuals()->SetTemplate(nullptr);
    }
}

TEST(ChartPipeline, BeforeDrawChartComesFirstAndAfterDrawLast)
{
    ChartFixture fx;
    fx.AddSeries({0, 1}, {0, 1});
    QStringList events;
    fx.chart.OnBeforeDrawChart = [&](TObject*) { events << QStringLiteral("chart"); };
    fx.chart.OnBeforeDrawAxes = [&](TObject*) { events << QStringLiteral("axes"); };
    fx.chart.OnBeforeDrawSeries = [&](TObject*) { events << QStringLiteral("series"); };
    fx.chart.OnAfterDraw = [&](TObject*) { events << QStringLiteral("after"); };
    fx.Render();
    // Comparing the whole list checks that each event comes once as well as its place: chart,
    // axes, series, after.
    EXPECT_EQ(events, (QStringList{QStringLiteral("chart"), QStringLiteral("axes"), QStringLiteral("series"),
                                   QStringLiteral("after")}));
}

// Whether the view turns the drawing order of series around, and what that does to the
// order of points and series.
TEST(ChartPipeline, InvertedRotationByTheView)
{
    // The rows sit on both sides of the limits. In an orthogonal view the angle decides: 90 is not
    // inverted and 91 is. In a rotated view the rotation decides: 179 is inverted and 180 is not.
    // A flat chart is not inverted.
    const struct {
        const char* Name;
        bool View3D, Orthogonal;
        int OrthoAngle, Rotation;
        bool Inverted;
    } Cases[] = {
        {"2D", false, false, 45, 100, false},
        {"orthogonal at 45 degrees", true, true, 45, 100, false},
        {"orthogonal at 91 degrees", true, true, 91, 345, true},
        {"orthogonal at 90 degrees", true, true, 90, 345, false},
        {"rotated 345 degrees", true, false, 45, 345, false},
        {"rotated 179 degrees", true, false, 45, 179, true},
        {"rotated 180 degrees", true, false, 45, 180, false},
    };
    for (const auto& c : Cases) {
        ChartFixture fx;
        TTestSeries* s = fx.AddSeries({0, 1}, {0, 1});
        fx.chart.SetView3D(c.View3D);
        fx.chart.View3DOptions()->SetOrthogonal(c.Orthogonal);
        fx.chart.View3DOptions()->SetOrthoAngle(c.OrthoAngle);
        fx.chart.View3DOptions()->SetRotation(c.Rotation);
        fx.Render();
        EXPECT_EQ(fx.chart.InvertedRotation, c.Inverted) << c.Name;
        EXPECT_EQ(s->DrawValuesForward(), !c.Inverted) << c.Name;
        EXPECT_EQ(s->DrawSeriesForward(0), !c.Inverted) << c.Name;
        // An inverted axis turns the order of points once more, so it cancels the view's
        // inversion: an inverted view with an inverted axis draws forward again. No new drawing is
        // needed for it, as the series looks at the axis when asked.
        fx.chart.BottomAxis()->SetInverted(true);
        EXPECT_EQ(s->DrawValuesForward(), c.Inverted) << c.Name << ", inverted axis";
    }
}

TEST(ChartPipeline, SeriesAreDrawnBackToFrontFromBehindOrWithAnInvertedDepthAxis)
{
    // Looking from behind and inverting the depth axis each reverse the order, and together they
    // cancel, as the last row shows. The flat chart keeps the order of the list.
    const struct {
        const char* Name;
        bool View3D;
        int Rotation;
        bool DepthInverted;
        std::vector<int> Order;  // of the series by index
    } Cases[] = {
        {"2D", false, 345, false, {0, 1}},
        {"3D from the front", true, 345, false, {0, 1}},
        {"3D from behind", true, 200, false, {1, 0}},
        {"inverted depth axis", true, 345, true, {1, 0}},
        {"inverted depth axis from behind", true, 200, true, {0, 1}},
    };
    for (const auto& c : Cases) {
        ChartFixture fx;
        std::vector<TTestSeries*> series{fx.AddSeries({0, 1}, {0, 1}), fx.AddSeries({0, 1}, {1, 0})};
        fx.chart.SetView3D(c.View3D);
        fx.chart.View3DOptions()->SetOrthogonal(false);
        fx.chart.View3DOptions()->SetRotation(c.Rotation);
        fx.chart.DepthAxis()->SetInverted(c.DepthInverted);
        std::vector<int> order;
        fx.chart.OnDrawValue = [&](TChartSeries* S, int ValueIndex) {
            const int index = fx.chart.SeriesIndexOf(S);
            // The hook is called for each point, and noting only point 0 enters each series once,
            // when its drawing starts.
            if (ValueIndex == 0)
                order.push_back(index);
        };
        fx.Render();
        EXPECT_EQ(order, c.Order) << c.Name;
    }
}

// A hidden axis takes no room of its own, but the axes' label-room hook can still ask
// for room beside it; with every axis hidden only the hook shrinks the chart rectangle.
// A shown axis asks the hook only for the room of labels it shows.
TEST(ChartPipeline, AHiddenAxisLeavesTheRoomTheLabelHookAsksFor)
{
    const struct {
        const char* Name;
        bool BottomVisible, AxesVisible, LabelsVisible;
        int Room;
    } Cases[] = {
        {"bottom axis hidden", false, true, true, 40},
        {"all axes hidden", true, false, true, 40},
        {"labels shown", true, true, true, 40},
        {"labels hidden", true, true, false, 0},
    };
    for (const auto& c : Cases) {
        ChartFixture fx;
        fx.AddSeries({0, 1}, {0, 1});
        fx.chart.BottomAxis()->SetVisible(c.BottomVisible);
        fx.chart.BottomAxis()->SetLabels(c.LabelsVisible);
        fx.chart.SetAxisVisible(c.AxesVisible);
        fx.Render();
        const int bottom = fx.chart.ChartRect.Bottom;
        // The chart is drawn once without the hook and once with it, and only the bottom axis asks
        // for 40 more pixels. Since the other axes get their value back unchanged, the move of the
        // lower edge is the room of this one request.
        fx.chart.Axes().CalcPosLabels = [&](TChartAxis* Axis, int Value) {
            return Axis == fx.chart.BottomAxis() ? Value + 40 : Value;
        };
        fx.Render();
        fx.chart.Axes().CalcPosLabels = nullptr;
        EXPECT_EQ(fx.chart.ChartRect.Bottom, bottom - c.Room) << c.Name;
    }
}

// Series sharing an explicit depth slot in 3D are drawn together, point by point, by the
// series themselves, without the chart's point hook; in 2D one after the other through it.
TEST(ChartPipeline, SeriesSharingADepthSlotAreDrawnPointByPointIn3D)
{
    for (const bool view3D : {true, false}) {
        ChartFixture fx;
        TTestSeries* a = fx.AddSeries({0, 1, 2}, {0, 1, 2});
        TTestSeries* b = fx.AddSeries({0, 1, 2}, {2, 1, 0});
        a->SetZOrder(0);
        b->SetZOrder(0);
        fx.chart.SetView3D(view3D);
        // This list fills only if points go through the chart's hook. In 2D it takes the points
        // instead of the series, so Drawn stays empty and the list has 2 * 3 = 6 entries, with the
        // second series starting at entry 3.
        std::vector<std::pair<TChartSeries*, int>> hooked;
        fx.chart.OnDrawValue = [&](TChartSeries* S, int ValueIndex) { hooked.push_back({S, ValueIndex}); };
        fx.Render();
        if (view3D) {
            EXPECT_EQ(a->Drawn, (std::vector<int>{0, 1, 2}));
            EXPECT_EQ(b->Drawn, (std::vector<int>{0, 1, 2}));
            EXPECT_TRUE(hooked.empty()) << "the shared slot does not go through the hook";
        } else {
            EXPECT_TRUE(a->Drawn.empty());
            EXPECT_EQ(hooked.size(), 6u);
            EXPECT_EQ(hooked.front().first, a) << "one series after the other";
            EXPECT_EQ(hooked[3].first, b);
        }
    }
}

TEST(ChartPipeline, SeriesOfInternalUseTakeNoDepthSlot)
{
    ChartFixture fx;
    TTestSeries* a = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* helper = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* b = fx.AddSeries({0, 1}, {0, 1});
    helper->IInternalUse = true;
    fx.chart.SetView3D(true);
    fx.Render();
    // Three series take only two slots, 0 and 1, because the helper between them is passed over.
    // The first series in the list gets the higher slot and the last one slot 0.
    EXPECT_EQ(fx.chart.MaxZOrder, 1);
    EXPECT_EQ(a->IZOrder, 1);
    EXPECT_EQ(b->IZOrder, 0);
}

TEST(ChartSeriesOrder, ExchangeSkipsSeriesOfInternalUseAndFollowsIntoTheGroup)
{
    ChartFixture fx;
    std::vector<TTestSeries*> s;
    for (int i = 0; i < 4; ++i)
        s.push_back(fx.AddSeries({0, 1}, {0, 1}));
    s[1]->IInternalUse = true;
    TSeriesGroup* group = fx.chart.SeriesList().Groups()->AddGroup();
    group->Add(s[0]);
    group->Add(s[2]);
    // Starting from s0, s1, s2, s3, this swaps s0 with s2 and leaves the internal s1 where it is,
    // giving s2, s1, s0, s3. The group held s0, s2 and now holds s2, s0.
    fx.chart.ExchangeSeries(0, 1);  // 1 is of internal use: the next one, 2, is taken
    EXPECT_EQ(fx.chart.Series(0), s[2]);
    EXPECT_EQ(fx.chart.Series(1), s[1]);
    EXPECT_EQ(fx.chart.Series(2), s[0]);
    EXPECT_EQ(group->Series()->Get(0), s[2]) << "swapped in their group too";
    EXPECT_EQ(group->Series()->Get(1), s[0]);
    // Index 1 is passed over again and 2 taken, which holds s0 by now. Swapping it with s3 gives
    // s2, s1, s3, s0.
    fx.chart.ExchangeSeries(3, 1);  // nothing after the internal one but 2
    EXPECT_EQ(fx.chart.Series(3), s[0]);
    EXPECT_EQ(fx.chart.Series(2), s[3]);

    ChartFixture other;
    TTestSeries* foreign = other.AddSeries({0, 1}, {0, 1});
    // Given two series of different charts, the exchange moves each to the other's chart, so both
    // parent links must change.
    fx.chart.ExchangeSeries(s[3], foreign);
    EXPECT_EQ(s[3]->ParentChart(), &other.chart);
    EXPECT_EQ(foreign->ParentChart(), &fx.chart);
}

// The owner of the series lists them in the chart's order after an exchange.
TEST(ChartSeriesOrder, ExchangeAlsoSwapsTheSeriesInTheirOwner)
{
    ChartFixture fx;
    TComponent owner(nullptr);
    std::vector<TTestSeries*> s;
    for (int i = 0; i < 3; ++i)
        s.push_back(static_cast<TTestSeries*>(fx.chart.AddSeries(new TTestSeries(&owner))));
    // The owner's list is followed through both exchanges: s0, s1, s2 becomes s2, s1, s0, and
    // swapping places 1 and 0 then gives s1, s2, s0.
    fx.chart.ExchangeSeries(0, 2);
    EXPECT_EQ(owner.Components(0), s[2]);
    EXPECT_EQ(owner.Components(1), s[1]);
    EXPECT_EQ(owner.Components(2), s[0]);
    fx.chart.ExchangeSeries(1, 0);
    EXPECT_EQ(owner.Components(0), s[1]);
    EXPECT_EQ(owner.Components(1), s[2]);
    // The series belong to owner, which is declared after the chart and so is destroyed before it.
    // They are taken out of the chart first, without being freed, so that each is destroyed by its
    // owner alone.
    fx.chart.RemoveAllSeries();
}

// Freeing the series of one class leaves the others, and their order.
TEST(ChartSeriesOrder, FreeingAllSeriesOfAClass)
{
    ChartFixture fx;
    TTestSeries* a = fx.AddSeries({0}, {0});
    // The two classes alternate in the list, so removing one of them has to work in the middle and
    // at the end. A loop that lost its place after a removal would leave a series behind.
    fx.chart.AddSeries(new TOtherTestSeries(nullptr));
    TTestSeries* c = fx.AddSeries({0}, {0});
    fx.chart.AddSeries(new TOtherTestSeries(nullptr));
    fx.chart.FreeAllSeries(&TOtherTestSeries::StaticClassInfo());
    ASSERT_EQ(fx.chart.SeriesCount(), 2);
    EXPECT_EQ(fx.chart.Series(0), a);
    EXPECT_EQ(fx.chart.Series(1), c);
    fx.chart.FreeAllSeries(&TTestSeries::StaticClassInfo());  // a class and its descendants
    EXPECT_EQ(fx.chart.SeriesCount(), 0);
}

// The value sources a function editor offers: the value lists of the series' source.
TEST(ChartSources, AValueListIsOfferedTheListsOfItsSeriesSource)
{
    ChartFixture fx;
    TTestSeries* source = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* fed = fx.AddSeries({}, {});
    QStringList offered;
    auto collect = [&](const QString& name) { offered << name; };
    fx.chart.FillValueSourceItems(fed->YValues(), collect);
    EXPECT_TRUE(offered.isEmpty()) << "no source";
    // The offered names are those of the source's lists, X before Y, and not those of the series
    // being fed. Before this call there is no source and so nothing to offer.
    fed->SetDataSource(source);
    fx.chart.FillValueSourceItems(fed->YValues(), collect);
    EXPECT_EQ(offered, (QStringList{source->XValues()->Name(), source->YValues()->Name()}));
    offered.clear();
    fx.chart.FillSeriesSourceItems(fed, collect);
    EXPECT_TRUE(offered.isEmpty());
}

TEST(ChartClicks, EmptyChartIsNoneEvenInsideTheRectangle)
{
    ChartFixture fx;
    fx.Render();
    const TRect& r = fx.chart.ChartRect;
    TChartClickedPart part;
    // The point is the centre of the rectangle, which a chart with series would report as
    // cpChartRect. Without series it is no part at all.
    fx.chart.CalcClickedPart({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, part);
    EXPECT_EQ(part.Part, cpNone);
    // With no series to say otherwise, both questions are answered with true, so an empty chart
    // counts as one that uses axes and can be zoomed and scrolled.
    EXPECT_TRUE(fx.chart.ActiveSeriesUseAxis());
    EXPECT_TRUE(fx.chart.ActiveSeriesCanZoomScroll());
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// With text labels the depth axis names the series from the front slot to the back one.
TEST(ChartPipeline, DepthAxisWithTextLabelsShowsTheSeriesTitles)
{
    const struct {
        const char* Name;
        bool SecondActive;
        std::vector<std::string> Labels;
    } Cases[] = {
        {"two series", true, {"Alpha", "Beta"}},
        {"a hidden series takes no slot", false, {"Alpha"}},
    };
    for (const auto& c : Cases) {
        ChartFixture fx;
        fx.chart.SetView3D(true);
        TTestSeries* a = fx.AddSeries({0, 1}, {0, 1});
        TTestSeries* b = fx.AddSeries({0, 1}, {1, 0});
        a->SetTitle(QStringLiteral("Alpha"));
        b->SetTitle(QStringLiteral("Beta"));
        b->SetActive(c.SecondActive);
        TChartAxis* depth = fx.chart.DepthAxis();
        depth->SetVisible(true);
        depth->LabelStyle = talText;
        fx.Render();
        std::vector<std::string> labels;
        for (int i = 0; i < depth->Items().Count(); ++i)
            labels.push_back(depth->Items()[i]->Text().toStdString());
        // The titles are sorted before the comparison, so the check covers which labels appear and
        // how often, whatever order the axis keeps its items in.
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(labels, c.Labels) << c.Name;
    }
}

}  // namespace
}  // namespace duz::enginetest
