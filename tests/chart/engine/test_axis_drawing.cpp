// Axis behaviour across scale, labels and drawing: sub-axes following a widened range,
// copies of an axis, the label kinds that draw nothing, trimmed point labels, the band
// of multi-line point labels, label alignment and boxes, the axis line's 3D forms and
// clicks on a 3D axis.
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/TestSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace duz::enginetest {
namespace {

constexpr TColor kMarker = 0x0000FF;  // red: no other part of the fixture's chart uses it

// A vertical axis title reads upward on the left side and downward on the right one; the
// angle it is created with is its default (not stored).
TEST(AxisTitle, DefaultAngleFollowsTheSideOfTheAxis)
{
    struct Case {
        const char* name;
        int axis;  // 0 left, 1 right, 2 custom vertical, 3 custom horizontal
        bool otherSide;
        int angle;
    } cases[] = {
        {"left", 0, false, 90},
        {"leftMovedToTheOtherSide", 0, true, 90},
        {"right", 1, true, 270},
        {"rightMovedToTheLeftSide", 1, false, 90},
        {"customVerticalOnTheLeft", 2, false, 90},
        {"customVerticalOnTheRight", 2, true, 270},
        {"customHorizontalOnTop", 3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartFixture fx;
        TChartAxis* axis = c.axis == 0   ? fx.chart.LeftAxis()
                           : c.axis == 1 ? fx.chart.RightAxis()
                                         : fx.chart.CustomAxes()->Add();
        if (c.axis == 3)
            axis->SetHorizontal(true);
        axis->OtherSide = c.otherSide;
        EXPECT_FALSE(axis->HasTitle());
        EXPECT_EQ(axis->Title()->Angle(), c.angle);
        EXPECT_EQ(axis->Title()->DefaultAngle, c.angle);
    }
}

// A sub-axis shows its master's range also after the series' margins and the offsets
// widened it, so that its labels stay in line with the master's points.
TEST(AxisSubAxes, TakeTheRangeTheirMasterWasWidenedTo)
{
    const struct {
        const char* Name;
        int MinimumOffset, MaximumOffset;
    } Cases[] = {{"no offsets", 0, 0}, {"minimum offset", 30, 0}, {"both offsets", 25, 40}};
    for (const auto& c : Cases) {
        ChartFixture fx;
        fx.AddSeries({0, 10}, {0, 10});
        TChartAxis* bottom = fx.chart.BottomAxis();
        TChartAxis* sub = bottom->SubAxes()->Add();
        bottom->MinimumOffset = c.MinimumOffset;
        bottom->MaximumOffset = c.MaximumOffset;
        fx.Render();
        if (c.MinimumOffset)
            EXPECT_LT(bottom->IMinimum, 0) << c.Name << ": the offset widens the master";
        EXPECT_DOUBLE_EQ(sub->IMinimum, bottom->IMinimum) << c.Name;
        EXPECT_DOUBLE_EQ(sub->IMaximum, bottom->IMaximum) << c.Name;
        EXPECT_EQ(sub->CalcPosValue(5), bottom->CalcPosValue(5)) << c.Name;
    }
}

// A sub-axis measures its labels band on the range it draws, its master's: the series
// bound to the master alone would give it 0..0 and a band too narrow for its labels.
TEST(AxisSubAxes, MeasureTheirLabelsOnTheirMastersRange)
{
    ChartFixture fx(500, 300);
    fx.AddSeries({0, 10}, {0, 1000000});
    TChartAxis* sub = fx.chart.LeftAxis()->SubAxes()->Add();
    fx.Render();
    fx.chart.Canvas()->AssignFont(sub->LabelsFont());
    EXPECT_GE(sub->FPosLabels - sub->FPosTitle, fx.chart.Canvas()->TextWidth(QStringLiteral("1,000,000")));
}

// A copy of an axis carries its back box and its sub-axes; a copy of an axis without
// them takes them away again (the box stays, hidden as a new one).
TEST(AxisAssign, CarriesTheBackBoxAndTheSubAxes)
{
    ChartFixture fx;
    TChartAxis* source = fx.chart.CustomAxes()->Add();
    TChartAxis* target = fx.chart.CustomAxes()->Add();
    TChartAxis* plain = fx.chart.CustomAxes()->Add();
    source->Shape()->SetVisible(true);
    source->Shape()->SetColor(kMarker);
    source->SubAxes()->Add()->TickLength = 9;

    target->Assign(source);
    ASSERT_TRUE(target->HasShape());
    EXPECT_TRUE(target->Shape()->Visible());
    EXPECT_EQ(target->Shape()->Color(), kMarker);
    ASSERT_EQ(target->SubAxes()->Count(), 1);
    EXPECT_EQ(target->SubAxes()->Get(0)->TickLength, 9);
    EXPECT_EQ(target->SubAxes()->Get(0)->Master(), target);
    EXPECT_NE(target->SubAxes()->Get(0), source->SubAxes()->Get(0));

    source->Title()->SetCaption(QStringLiteral("Load"));
    target->Assign(source);
    EXPECT_EQ(target->Title()->Caption(), QStringLiteral("Load"));

    // From an axis without them: the back box and the title as a fresh one, no sub-axes.
    TAxisBackShape* shape = target->Shape();
    target->Assign(plain);
    EXPECT_EQ(target->Shape(), shape);
    EXPECT_FALSE(target->Shape()->Visible());
    EXPECT_FALSE(target->HasSubAxes());
    ASSERT_TRUE(target->HasTitle());
    EXPECT_TRUE(target->Title()->Caption().isEmpty());
    EXPECT_FALSE(plain->HasTitle());
}

// Which labels and ticks the labels pass makes when labels or their kind say none: the
// "none" kind draws nothing even for a grid drawn always; hidden value labels still give
// the grid its ticks when the grid is drawn always.
TEST(AxisLabelKinds, NoneAndHiddenLabelsGiveTicksOnlyForAGridDrawnAlways)
{
    const struct {
        const char* Name;
        TAxisLabelStyle Style;
        bool Labels, DrawAlways;
        bool Ticks, Items;
    } Cases[] = {
        {"value labels", talValue, true, false, true, true},
        {"none, grid drawn always", talNone, true, true, false, false},
        {"none", talNone, true, false, false, false},
        {"hidden value labels, grid drawn always", talValue, false, true, true, false},
        {"hidden value labels", talValue, false, false, false, false},
    };
    for (const auto& c : Cases) {
        TChartAxis axis;
        axis.SetHorizontal(true);
        axis.LabelStyle = c.Style;
        axis.SetLabelsSeparation(0);
        axis.SetIncrement(10);
        axis.SetLabels(c.Labels);
        axis.Grid()->SetDrawAlways(c.DrawAlways);
        axis.IMinimum = 0;
        axis.IMaximum = 100;
        axis.SetPixelExtent(0, 400);
        axis.DoDrawLabels();
        EXPECT_EQ(!axis.Tick.empty(), c.Ticks) << c.Name;
        EXPECT_EQ(axis.Items().Count() > 0, c.Items) << c.Name;
    }
}

// A point label too long for the room after the previous one is dropped, or, with the
// labels' trimming on, shortened from its end until it fits.
TEST(AxisPointLabels, ALabelWithoutRoomIsDroppedOrTrimmed)
{
    for (const bool trim : {false, true}) {
        ChartFixture fx;
        TTestSeries* s = fx.AddSeries({0, 6, 100}, {1, 2, 3});
        s->SetXLabel(0, QStringLiteral("A"));
        s->SetXLabel(1, QStringLiteral("BBBBBBBBBBBBBBBB"));
        s->SetXLabel(2, QStringLiteral("C"));
        TChartAxis* bottom = fx.chart.BottomAxis();
        EXPECT_FALSE(bottom->LabelsAutomatic()->Trim()) << "trimming starts off";
        bottom->LabelsAutomatic()->SetTrim(trim);
        fx.Render();
        std::vector<QString> texts;
        for (int i = 0; i < bottom->Items().Count(); ++i)
            texts.push_back(bottom->Items()[i]->Text());
        if (!trim) {
            EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("C")}));
            continue;
        }
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], QStringLiteral("A"));
        EXPECT_FALSE(texts[1].isEmpty());
        EXPECT_LT(texts[1].size(), 16);
        EXPECT_TRUE(QStringLiteral("BBBBBBBBBBBBBBBB").startsWith(texts[1]));
        EXPECT_EQ(texts[2], QStringLiteral("C"));
    }
}

// The labels band of a flat bottom axis is as high as its tallest point label has lines;
// turned labels and value labels keep one line's height.
TEST(AxisLabelsBand, GrowsWithTheLinesOfThePointLabels)
{
    const struct {
        const char* Name;
        QString Second;
        int Angle;
        int Factor;
    } Cases[] = {
        {"one line", QStringLiteral("two"), 0, 1},
        {"two lines", QStringLiteral("two") + DuzLineSeparator + QStringLiteral("lines"), 0, 2},
        {"three lines", QStringLiteral("a") + DuzLineSeparator + "b" + DuzLineSeparator + "c", 0, 3},
        {"turned", QStringLiteral("two") + DuzLineSeparator + QStringLiteral("lines"), 90, 1},
    };
    int oneLine = 0;
    for (const auto& c : Cases) {
        ChartFixture fx;
        TTestSeries* s = fx.AddSeries({1, 2}, {5, 6});
        s->SetXLabel(0, QStringLiteral("one"));
        s->SetXLabel(1, c.Second);
        TChartAxis* bottom = fx.chart.BottomAxis();
        bottom->SetLabelsAngle(c.Angle);
        fx.Render();
        EXPECT_EQ(bottom->IHeightFactor, c.Factor) << c.Name;
        if (c.Angle == 0 && c.Factor == 1)
            oneLine = bottom->SizeLabels();
        else if (c.Angle == 0)
            EXPECT_EQ(bottom->SizeLabels(), oneLine * c.Factor) << c.Name;
    }
    ChartFixture fx;
    fx.AddSeries({1, 2}, {5, 6});
    fx.chart.BottomAxis()->LabelsMultiLine = true;
    fx.chart.BottomAxis()->AxisValuesFormat = QStringLiteral("0 'x'");
    fx.Render();
    EXPECT_EQ(fx.chart.BottomAxis()->IHeightFactor, 1) << "value labels";
}

// The widest text label is measured after the chart's label event has changed it.
TEST(AxisLabelsWidth, TextLabelsAreMeasuredAsTheEventGivesThem)
{
    ChartFixture fx;
    TTestSeries* s = fx.AddSeries({1, 2}, {5, 6});
    s->SetXLabel(0, QStringLiteral("a"));
    s->SetXLabel(1, QStringLiteral("b"));
    TChartAxis* left = fx.chart.LeftAxis();
    left->LabelStyle = talText;
    fx.Render();
    TCanvas3D* canvas = fx.chart.Canvas();
    canvas->AssignFont(left->LabelsFont());
    const QString longer = QStringLiteral("a much longer label");
    EXPECT_LT(left->OwnMaxLabelsWidth(), canvas->TextWidth(longer));
    fx.chart.OnGetAxisLabel = [&](TChartAxis*, TChartSeries* series, int, QString& text) {
        if (series)
            text = longer;
    };
    canvas->AssignFont(left->LabelsFont());
    EXPECT_EQ(left->OwnMaxLabelsWidth(), canvas->TextWidth(longer));
}

// Labels of a vertical axis centred in their band: the label of 0 is centred halfway
// across the band, not right-aligned at its inner edge.
TEST(AxisLabelsAlign, CentredLabelsSitInTheMiddleOfTheBand)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 100000});
    TChartAxis* left = fx.chart.LeftAxis();
    for (const TAxisLabelAlign align : {alDefault, alCenter}) {
        left->LabelsAlign = align;
        const QImage image = fx.Render();
        const int y = left->CalcPosValue(0);
        int minX = -1, maxX = -1;
        for (int x = 0; x < left->FPosLabels + 2; ++x)
            for (int dy = -5; dy <= 5; ++dy)
                if (ChartFixture::Pixel(image, x, y + dy) == clBlack) {
                    if (minX < 0)
                        minX = x;
                    maxX = x;
                }
        ASSERT_GE(minX, 0) << "the label 0 is drawn";
        const int band = left->SizeLabels();
        if (align == alDefault)
            EXPECT_NEAR(maxX, left->FPosLabels, 2);
        else
            EXPECT_NEAR((minX + maxX) / 2, left->FPosLabels - band / 2, 2);
    }
}

// An opaque labels format draws its back behind each label.
TEST(AxisLabelsBox, AnOpaqueFormatDrawsItsBackBehindTheLabels)
{
    for (const int angle : {0, 90})
        for (const bool transparent : {true, false}) {
            SCOPED_TRACE(angle);
            ChartFixture fx;
            fx.AddSeries({0, 10}, {0, 10});
            TChartAxis* bottom = fx.chart.BottomAxis();
            bottom->SetLabelsAngle(angle);  // a turned label turns its box with it
            TCustomTextShape* format = bottom->LabelsFormat();
            format->SetTransparent(transparent);
            format->SetColor(kMarker);
            format->Pen()->SetVisible(false);
            const QImage image = fx.Render();
            const TRect band{bottom->IStartPos - 10, bottom->FPosLabels, bottom->IEndPos + 10,
                             bottom->FPosLabels + bottom->SizeLabels()};
            EXPECT_EQ(CountColour(image, band, kMarker) > 0, !transparent) << transparent;
        }
}

// The hovered label takes the hover look as its format: an opaque hover draws its back.
TEST(AxisLabelsBox, TheHoveredLabelIsDrawnInTheHoverLook)
{
    ChartFixture fx;
    fx.chart.Legend()->SetVisible(false);
    fx.AddSeries({0, 10}, {0, 10});
    TChartAxis* bottom = fx.chart.BottomAxis();
    TDuzHover* hover = bottom->Items().Selected()->Hover();
    hover->SetVisible(true);
    hover->SetTransparent(false);
    hover->SetColor(kMarker);
    hover->Pen()->SetVisible(false);
    fx.Render();
    ASSERT_GT(bottom->Items().Count(), 2);
    const TRect band{bottom->IStartPos - 10, bottom->FPosLabels, bottom->IEndPos + 10,
                     bottom->FPosLabels + bottom->SizeLabels()};
    EXPECT_EQ(CountColour(fx.Render(), band, kMarker), 0) << "nothing hovered";
    bottom->Items().Selected()->SetHoverIndex(1);
    const int x = bottom->Items()[1]->LabelPos;
    const QImage image = fx.Render();
    EXPECT_GT(CountColour(image, {x - 15, band.Top, x + 15, band.Bottom}, kMarker), 0);
    EXPECT_EQ(CountColour(image, {band.Left, band.Top, x - 30, band.Bottom}, kMarker), 0) << "only that label";
}

// Over an opaque back box, labels placed off the box are not drawn.
TEST(AxisBackBox, LabelsOffAnOpaqueBoxAreNotDrawn)
{
    const struct {
        const char* Name;
        bool Box, Transparent;
        bool Drawn;
    } Cases[] = {
        {"no box", false, false, true},
        {"transparent box", true, true, true},
        {"opaque box", true, false, false},
    };
    for (const auto& c : Cases) {
        ChartFixture fx(400, 400);
        fx.AddSeries({0, 10}, {0, 10});
        TChartAxis* bottom = fx.chart.BottomAxis();
        fx.chart.SetMarginBottom(25);
        bottom->LabelsMargin = 500;  // labels far below the box
        bottom->Shape()->SetVisible(c.Box);
        bottom->Shape()->SetTransparent(c.Transparent);
        bottom->Shape()->Pen()->SetVisible(false);
        const QImage image = fx.Render();
        const TRect box = bottom->ShapeRect();
        const TRect labels{bottom->IStartPos - 10, std::max(box.Bottom, bottom->FPosLabels), bottom->IEndPos + 10,
                           bottom->FPosLabels + bottom->SizeLabels()};
        ASSERT_LT(box.Bottom, labels.Bottom) << c.Name;
        EXPECT_EQ(CountColour(image, labels, clBlack) > 0, c.Drawn) << c.Name;
    }
}

// Point-value labels show the mandatory value only on the series' own mandatory axis: a
// series on both vertical axes shows its Y values on the left, its X values on the right.
TEST(AxisPointValueLabels, TheMandatoryValueOnlyOnTheSeriesMandatoryAxis)
{
    ChartFixture fx;
    fx.chart.Legend()->SetVisible(false);
    fx.AddSeries({0, 1, 2}, {50, 60, 70})->SetVertAxis(aBothVertAxis);
    for (TChartAxis* a : {fx.chart.LeftAxis(), fx.chart.RightAxis()}) {
        a->LabelStyle = talPointValue;
        a->SetLabelsSeparation(0);
    }
    fx.Render();
    auto texts = [](TChartAxis* a) {
        QStringList t;
        for (int i = 0; i < a->Items().Count(); ++i)
            t << a->Items()[i]->Text();
        t.sort();
        return t;
    };
    EXPECT_EQ(texts(fx.chart.LeftAxis()), (QStringList{"50", "60", "70"}));
    EXPECT_EQ(texts(fx.chart.RightAxis()), (QStringList{"0", "1", "2"}));
}

// A label in HTML is drawn whole as HTML, and its line breaks count as lines when it is
// centred on its tick.
TEST(AxisHtmlLabels, AnHtmlLabelIsDrawnWholeAndCentredByItsRenderedLines)
{
    struct Text {
        int y;
        QString text;
        bool html;
    };
    class TTextCanvas : public TDuzCanvas3D {
    public:
        void TextOut3D(int x, int y, int z, const QString& Text, bool AllowHTML) override
        {
            texts.push_back({y, Text, AllowHTML});
            TDuzCanvas3D::TextOut3D(x, y, z, Text, AllowHTML);
        }
        std::vector<Text> texts;
    };
    auto labelAt50 = [](TTextFormat format, const QString& label) {
        ChartFixture fx;
        auto* canvas = new TTextCanvas;
        fx.chart.SetInternalCanvas(canvas);
        fx.chart.Legend()->SetVisible(false);
        fx.AddSeries({0, 10}, {0, 100});
        fx.chart.LeftAxis()->LabelsFormat()->SetTextFormat(format);
        fx.chart.OnGetAxisLabel = [label](TChartAxis* a, TChartSeries*, int, QString& t) {
            if (t == QLatin1String("50"))
                t = label;
        };
        fx.Render();
        for (const Text& t : canvas->texts)
            if (t.text == label)
                return std::make_pair(t, canvas->TextHeight(QStringLiteral("W")));
        return std::make_pair(Text{0, {}, false}, 0);
    };
    const auto [plain, h] = labelAt50(ttfNormal, QStringLiteral("A"));
    const auto [html, h2] = labelAt50(ttfHtml, QStringLiteral("A<br>B"));
    ASSERT_FALSE(plain.text.isEmpty());
    ASSERT_FALSE(html.text.isEmpty()) << "drawn in one piece";
    EXPECT_TRUE(html.html);
    EXPECT_FALSE(plain.html);
    EXPECT_EQ(plain.y - html.y, DuzRound(h * 0.5 * 2) - DuzRound(h * 0.5)) << "two lines high";
}

// In 3D the back box lies at the axis' depth, projected like the axis line and labels.
TEST(AxisBackBox, In3DTheBoxIsDrawnAtTheAxisDepth)
{
    ChartFixture fx(400, 400);
    fx.chart.SetView3D(true);
    fx.chart.Legend()->SetVisible(false);
    fx.AddSeries({0, 10}, {0, 10})->SetVertAxis(aRightAxis);
    TChartAxis* right = fx.chart.RightAxis();
    right->Shape()->SetVisible(true);
    right->Shape()->SetTransparent(false);
    right->Shape()->SetColor(kMarker);
    right->Shape()->Brush()->SetStyle(bsSolid);
    right->Shape()->Pen()->SetVisible(false);
    right->Shape()->Gradient()->SetVisible(false);
    const QImage image = fx.Render();
    const TRect box = right->ShapeRect();
    ASSERT_GT(right->IZPos, 0);
    const TPoint projected = fx.chart.Canvas()->Calculate3DPosition(box.Left, box.Top, right->IZPos);
    ASSERT_NE(projected, (TPoint{box.Left, box.Top})) << "the depth moves the box";
    int left = image.width(), top = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ChartFixture::Pixel(image, x, y) == kMarker) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    EXPECT_NEAR(left, projected.X, 2);
    EXPECT_NEAR(top, projected.Y, 2);
}

// The axis line in 3D is a line, a cylinder or a box as thick as the pen each way; a
// flat chart draws the line whatever the mode.
TEST(AxisLine, ItsFormIn3DAndAlwaysALineWhenFlat)
{
    const struct {
        const char* Name;
        bool View3D;
        TPenLineMode Mode;
        int MinRows, MaxRows;
    } Cases[] = {
        {"flat line", false, lmLine, 1, 3},
        {"flat, cylinder asked", false, lmCylinder, 1, 3},
        {"flat, box asked", false, lmRectangle, 1, 3},
        {"3D line", true, lmLine, 1, 3},
        {"3D box", true, lmRectangle, 4, 40},
        {"3D cylinder", true, lmCylinder, 4, 40},
    };
    for (const auto& c : Cases) {
        ChartFixture fx;
        fx.AddSeries({0, 10}, {0, 10});
        fx.chart.SetView3D(c.View3D);
        TChartAxis* bottom = fx.chart.BottomAxis();
        bottom->AxisPen()->SetColor(kMarker);
        bottom->AxisPen()->SetLineMode(c.Mode);
        bottom->Ticks()->SetVisible(false);
        const QImage image = fx.Render();
        const int x = (bottom->IStartPos + bottom->IEndPos) / 2;
        // red, or a shade of it on a cylinder
        auto reddish = [](TColor p) {
            return (p & 0xFF) >= 0x60 && ((p >> 8) & 0xFF) < 0x50 && ((p >> 16) & 0xFF) < 0x50;
        };
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int dx = -20; dx <= 20; ++dx)
                if (reddish(ChartFixture::Pixel(image, x + dx, y))) {
                    ++rows;
                    break;
                }
        EXPECT_GE(rows, c.MinRows) << c.Name;
        const int px = fx.chart.BottomAxis()->CalcPosValue(10), py = fx.chart.LeftAxis()->CalcPosValue(10);
        EXPECT_FALSE(reddish(ChartFixture::Pixel(image, px - 1, py))) << c.Name << ": the series keeps its own fill";
        EXPECT_LE(rows, c.MaxRows) << c.Name;
    }
}

// In 3D a click finds the top axis where it is drawn, at the back of the chart.
TEST(AxisClicks, A3DAxisIsFoundWhereItIsProjected)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10})->SetHorizAxis(aTopAxis);
    fx.chart.SetView3D(true);
    TChartAxis* top = fx.chart.TopAxis();
    fx.Render();
    const TRect flat = top->AxisRect();
    const TRect drawn = OrientRectangle(fx.chart.Canvas()->CalcRect3D(flat, fx.chart.Width3D));
    // the corner the projection moves out of the flat rectangle (back: right and up)
    const int x = drawn.Right - 1, y = drawn.Top + 1;
    ASSERT_FALSE(PointInRect(flat, x, y)) << "the projection moves the axis";
    EXPECT_TRUE(top->Clicked(x, y));
    EXPECT_FALSE(top->Clicked((flat.Left + flat.Right) / 2, flat.Top - 40));
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// Axis titles beside their axes: the left title turned up, the right one turned down,
// the bottom and top ones flat, each in its band outside the labels; an opaque title
// draws its box.
TEST(AxisTitles, EachTitleLiesInItsBandOutsideTheLabels)
{
    ChartFixture fx(400, 300);
    fx.AddSeries({0, 10}, {0, 10});
    TTestSeries* other = fx.AddSeries({0, 10}, {0, 10});
    other->SetHorizAxis(aTopAxis);
    other->SetVertAxis(aRightAxis);
    fx.chart.Legend()->SetVisible(false);
    TChartAxis* axes[] = {fx.chart.LeftAxis(), fx.chart.RightAxis(), fx.chart.BottomAxis(), fx.chart.TopAxis()};
    for (TChartAxis* a : axes) {
        a->Title()->SetCaption(QStringLiteral("Title"));
        a->Title()->SetTransparent(false);
        a->Title()->SetColor(kMarker);
        a->Title()->Shadow()->SetVisible(false);
    }
    const QImage image = fx.Render();
    for (TChartAxis* a : axes) {
        const int mid = a->ICenterPos;
        // the box lies between the title position and the outer edge of the picture
        const TRect band = a->Horizontal() ? (a->OtherSide ? TRect{mid - 5, 0, mid + 5, a->FPosTitle}
                                                           : TRect{mid - 5, a->FPosTitle, mid + 5, image.height()})
                                           : (a->OtherSide ? TRect{a->FPosTitle, mid - 5, image.width(), mid + 5}
                                                           : TRect{0, mid - 5, a->FPosTitle, mid + 5});
        EXPECT_GT(CountColour(image, band, kMarker), 0) << a->Horizontal() << a->OtherSide;
        const TRect labels = a->Horizontal() ? TRect{mid - 5, std::min(a->FPosLabels, a->FPosAxis), mid + 5,
                                                     std::max(a->FPosLabels, a->FPosAxis)}
                                             : TRect{std::min(a->FPosLabels, a->FPosAxis), mid - 5,
                                                     std::max(a->FPosLabels, a->FPosAxis), mid + 5};
        EXPECT_EQ(CountColour(image, labels, kMarker), 0) << a->Horizontal() << a->OtherSide;
    }
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// A chart that keeps a theme gives a new axis the format of the theme's first visible
// axis of the same direction; without a theme a new axis keeps its own defaults.
TEST(AxisTheme, ANewAxisTakesTheThemesAxisOfItsDirection)
{
    ChartFixture fx;
    TChartAxis* plain = fx.chart.CustomAxes()->Add();
    EXPECT_EQ(plain->TickLength, 4);
    auto theme = std::make_unique<TChart>();
    theme->BottomAxis()->TickLength = 7;
    theme->LeftAxis()->TickLength = 9;
    theme->LeftAxis()->SetLabelsAngle(45);
    fx.chart.Theme = std::move(theme);
    TChartAxis* added = fx.chart.CustomAxes()->Add();
    EXPECT_EQ(added->TickLength, 9);
    EXPECT_EQ(added->LabelsAngle(), 45);
    EXPECT_FALSE(added->Horizontal());
    EXPECT_EQ(fx.chart.Axes().IndexOf(added), fx.chart.Axes().Count() - 1);
    EXPECT_EQ(plain->TickLength, 4) << "axes made before keep their format";
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// Turned labels of the bottom axis start below the labels' edge: upright ones (90 and
// 270 degrees) centred on their tick, slanted ones (45) ending at it.
TEST(AxisTurnedLabels, StartBelowTheAxisAtTheirTick)
{
    const struct {
        int Angle;
        bool EndsAtTick;
    } Cases[] = {{90, false}, {270, false}, {45, true}};
    for (const auto& c : Cases) {
        ChartFixture fx(400, 300);
        TTestSeries* s = fx.AddSeries({0, 10, 20}, {0, 1, 2});
        s->SetXLabel(0, QStringLiteral("Alpha"));
        s->SetXLabel(1, QStringLiteral("Beta long"));
        s->SetXLabel(2, QStringLiteral("Gamma"));
        TChartAxis* bottom = fx.chart.BottomAxis();
        bottom->SetLabelsAngle(c.Angle);
        const QImage image = fx.Render();
        fx.chart.Canvas()->AssignFont(bottom->LabelsFont());
        const int h = fx.chart.Canvas()->TextHeight(QStringLiteral("W"));
        const int tick = bottom->CalcPosValue(10);
        // the ink of the middle label, below the axis line, clear of its neighbours
        int minX = image.width(), maxX = -1, minY = image.height();
        for (int y = bottom->FPosAxis + 3; y < image.height(); ++y)
            for (int x = tick - 60; x < tick + 2 * h; ++x)
                if (ChartFixture::Pixel(image, x, y) == clBlack) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                }
        ASSERT_GE(maxX, 0) << c.Angle;
        EXPECT_GE(minY, bottom->FPosLabels - 1) << c.Angle;
        if (c.EndsAtTick) {
            EXPECT_NEAR(maxX, tick, 4) << c.Angle;
            EXPECT_LT(minX, tick - 2 * h) << c.Angle;
        } else {
            EXPECT_GE(minX, tick - h) << c.Angle;
            EXPECT_LE(maxX, tick + h) << c.Angle;
        }
    }
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// A copied title keeps its place along the axis and its angle; a drawn title answers a
// click on its box, a hidden or empty one does not.
TEST(AxisTitles, CopiesKeepTheirPlaceAndDrawnTitlesAnswerClicks)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10});
    TChartAxis* bottom = fx.chart.BottomAxis();
    TChartAxisTitle* title = bottom->Title();
    title->SetCaption(QStringLiteral("Along"));
    title->Position = tpEnd;
    title->SetAngle(10);
    TChartAxisTitle copy;
    copy.Assign(title);
    EXPECT_EQ(copy.Position, tpEnd);
    EXPECT_EQ(copy.Angle(), 10);
    EXPECT_EQ(copy.Caption(), QStringLiteral("Along"));

    title->SetAngle(0);
    fx.Render();
    const TRect box = title->ShapeBounds;
    ASSERT_GT(box.Right - box.Left, 0);
    const int x = (box.Left + box.Right) / 2, y = (box.Top + box.Bottom) / 2;
    EXPECT_GT(x, bottom->ICenterPos) << "placed towards the end";
    EXPECT_TRUE(title->Clicked(x, y));
    EXPECT_FALSE(title->Clicked(box.Left - 5, y));
    title->SetVisible(false);
    EXPECT_FALSE(title->Clicked(x, y));
    title->SetVisible(true);
    title->SetCaption(QString());
    EXPECT_FALSE(title->Clicked(x, y));
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// Outer ticks of each side, with a 2-pixel axis line and ticks 4 long: the run of tick
// pixels across the axis starts past the line on the bottom and left axes (the bottom
// one from 302 to 306 with the line at 300) and one pixel off the line on the top and
// right ones.
TEST(AxisTicks, EachSideStartsItsTicksWhereTheLineEnds)
{
    const struct {
        const char* Name;
        int First, Last;  // offsets from the axis line, outward
    } Cases[] = {{"bottom", 2, 5}, {"left", 2, 5}, {"top", 1, 4}, {"right", 1, 4}};
    for (const auto& c : Cases) {
        ChartFixture fx;
        TTestSeries* s = fx.AddSeries({0, 10}, {0, 10});
        const QString name = QString::fromLatin1(c.Name);
        if (name == u"top")
            s->SetHorizAxis(aTopAxis);
        if (name == u"right")
            s->SetVertAxis(aRightAxis);
        TChartAxis* axis = name == u"bottom" ? fx.chart.BottomAxis()
                           : name == u"left" ? fx.chart.LeftAxis()
                           : name == u"top"  ? fx.chart.TopAxis()
                                             : fx.chart.RightAxis();
        axis->AxisPen()->SetWidth(2);
        axis->Ticks()->SetColor(kMarker);
        axis->Grid()->SetVisible(false);
        axis->MinorTicks()->SetVisible(false);
        const QImage image = fx.Render();
        ASSERT_GE(axis->Tick.size(), 3u) << c.Name;
        const int at = axis->Tick[1];
        const int outward = (axis->Horizontal() != axis->OtherSide) ? 1 : -1;  // bottom, right grow
        std::vector<int> run;
        for (int k = -8; k <= 12; ++k) {
            const int across = axis->FPosAxis + outward * k;
            const TColor p = axis->Horizontal() ? ChartFixture::Pixel(image, at, across)
                                                : ChartFixture::Pixel(image, across, at);
            if (p == kMarker)
                run.push_back(k);
        }
        ASSERT_FALSE(run.empty()) << c.Name;
        EXPECT_EQ(run.front(), c.First) << c.Name;
        EXPECT_EQ(run.back(), c.Last) << c.Name;
        EXPECT_EQ(int(run.size()), c.Last - c.First + 1) << c.Name;
    }
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// With the pixel clamp on, a position is rounded as a whole (start + distance) and held
// within the clamp; without it the distance alone is rounded and added to the start.
TEST(AxisPositions, TheClampRoundsTheWholePositionAndHoldsItIn)
{
    const struct {
        bool Clamp;
        double Value;
        int Pixel;
    } Cases[] = {
        {false, 0.5, 1},       // 1 + nearest(0.5)
        {true, 0.5, 2},        // nearest(1.5)
        {true, 2.5, 4},        // nearest(3.5)
        {true, 1e6, 32767},    // held at the clamp
        {true, -1e6, -32767},
    };
    for (const auto& c : Cases) {
        TChartAxis axis;
        axis.SetHorizontal(true);
        axis.IMinimum = 0;
        axis.IMaximum = 400;
        axis.SetPixelExtent(1, 401);
        axis.IUseDuzMaxPixelPos = c.Clamp;
        EXPECT_EQ(axis.CalcXPosValue(c.Value), c.Pixel) << c.Clamp << " " << c.Value;
    }
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// The black pixels inside R, as a box (empty when there are none).
TRect InkBox(const QImage& Image, const TRect& R)
{
    TRect ink{R.Right, R.Bottom, R.Left - 1, R.Top - 1};
    for (int y = std::max(0, R.Top); y < std::min(Image.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Image.width(), R.Right); ++x)
            if (ChartFixture::Pixel(Image, x, y) == clBlack) {
                ink.Left = std::min(ink.Left, x);
                ink.Top = std::min(ink.Top, y);
                ink.Right = std::max(ink.Right, x);
                ink.Bottom = std::max(ink.Bottom, y);
            }
    return ink;
}

// The label draw event is told where the label is placed: X where its box is aligned (the
// middle on horizontal axes, the near edge on vertical ones), Y one line above the box's
// top (above its bottom on the top axis). The box stays where the axis placed it: a handler
// that changes X or Y changes nothing in the picture; one that clears DrawLabel hides it.
TEST(AxisLabelEvent, TellsThePlacedPositionAndKeepsTheLabelThere)
{
    enum Side { Left, Right, Bottom, Top };
    const struct {
        const char* Name;
        Side S;
    } Cases[] = {{"left", Left}, {"right", Right}, {"bottom", Bottom}, {"top", Top}};
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        ChartFixture fx(400, 300);
        fx.chart.Legend()->SetVisible(false);
        TTestSeries* s = fx.AddSeries({0, 100}, {0, 100});
        s->SetHorizAxis(c.S == Top ? aTopAxis : aBottomAxis);
        s->SetVertAxis(c.S == Right ? aRightAxis : aLeftAxis);
        TChartAxis* axis = c.S == Left    ? fx.chart.LeftAxis()
                           : c.S == Right ? fx.chart.RightAxis()
                           : c.S == Top   ? fx.chart.TopAxis()
                                          : fx.chart.BottomAxis();
        const QImage plain = fx.Render();

        struct Told {
            int X = 0, Y = 0, Z = 0;
            int Count = 0;
        } told;
        int moveX = 0, moveY = 0;
        axis->OnDrawLabel = [&](TChartAxis*, int& X, int& Y, int& Z, QString& Text, bool&) {
            if (Text != QStringLiteral("100"))
                return;
            told = {X, Y, Z, told.Count + 1};
            X += moveX;
            Y += moveY;
        };
        const QImage same = fx.Render();
        EXPECT_TRUE(same == plain) << "a handler that moves nothing leaves the picture as it was";
        ASSERT_EQ(told.Count, 1);
        EXPECT_EQ(told.Z, axis->IZPos);

        fx.chart.Canvas()->AssignFont(axis->LabelsFont());
        const int h = fx.chart.Canvas()->TextHeight(QStringLiteral("W"));
        const int pos = axis->CalcPosValue(100);
        const int band = axis->SizeLabels();
        const int p = axis->FPosLabels;
        // where the label "100" can be, clear of its neighbours
        const TRect area = c.S == Bottom ? TRect{pos - 15, p, pos + 15, p + band + 4}
                           : c.S == Top  ? TRect{pos - 15, p - band - 4, pos + 15, p}
                           : c.S == Left ? TRect{p - band - 4, pos - h, p + 1, pos + h}
                                         : TRect{p, pos - h, p + band + 4, pos + h};
        const TRect ink = InkBox(same, area);
        ASSERT_LE(ink.Left, ink.Right) << "the label is drawn";
        if (c.S == Top) {
            EXPECT_GE(ink.Top, told.Y - 1);
            EXPECT_LE(ink.Bottom, told.Y + h + 1);
        } else {
            EXPECT_GE(ink.Top, told.Y + h - 1);
            EXPECT_LE(ink.Bottom, told.Y + 2 * h + 1);
        }
        if (c.S == Left)
            EXPECT_NEAR(ink.Right, told.X, 3);
        else if (c.S == Right)
            EXPECT_NEAR(ink.Left, told.X, 3);
        else
            EXPECT_NEAR((ink.Left + ink.Right) / 2, told.X, 2);

        moveX = 3;
        moveY = 2;
        EXPECT_TRUE(fx.Render() == plain) << "a moved X or Y does not move the label";

        axis->OnDrawLabel = [&](TChartAxis*, int&, int&, int&, QString& Text, bool& Draw) {
            if (Text == QStringLiteral("100"))
                Draw = false;
        };
        const TRect hidden = InkBox(fx.Render(), area);
        EXPECT_GT(hidden.Left, hidden.Right) << "a label the handler declines is not drawn";
        axis->OnDrawLabel = nullptr;
    }
}

// The box of the pixels of one colour inside R (empty when there are none).
TRect ColourBox(const QImage& Image, const TRect& R, TColor Colour)
{
    TRect box{R.Right, R.Bottom, R.Left - 1, R.Top - 1};
    for (int y = std::max(0, R.Top); y < std::min(Image.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Image.width(), R.Right); ++x)
            if (ChartFixture::Pixel(Image, x, y) == Colour) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x);
                box.Bottom = std::max(box.Bottom, y);
            }
    return box;
}

// With raised exponents on, a label without an exponent stands where a raised one would:
// half its height lower (an eighth on a vertical axis) and, on a horizontal axis, a tenth
// of its width to the left. Turned a quarter, a label on a horizontal axis takes its height
// from the turn and keeps only the shift to the left; on a vertical axis it still stands
// an eighth lower.
TEST(AxisExponentLabels, PlainLabelsStandWhereRaisedOnesDo)
{
    for (const auto& [horizontal, angle] : {std::pair{true, 0}, std::pair{false, 0}, std::pair{true, 90},
                                           std::pair{false, 90}}) {
        SCOPED_TRACE(std::string(horizontal ? "bottom" : "left") + (angle ? ", turned" : ""));
        int h = 0, w = 0;
        auto inkOf = [&](bool exponent) {
            ChartFixture fx;
            fx.chart.Legend()->SetVisible(false);
            fx.AddSeries({0, 100}, {0, 100});
            TChartAxis* axis = horizontal ? fx.chart.BottomAxis() : fx.chart.LeftAxis();
            axis->SetMinMax(0, 100);
            axis->SetIncrement(50);
            axis->LabelsExponent = exponent;
            axis->SetLabelsAngle(angle);
            const QImage image = fx.Render();
            fx.chart.Canvas()->AssignFont(axis->LabelsFont());
            h = fx.chart.Canvas()->TextHeight(QStringLiteral("W"));
            w = fx.chart.Canvas()->TextWidth(QStringLiteral("50"));
            const int pos = axis->CalcPosValue(50);
            const int p = axis->FPosLabels;
            const TRect area = horizontal ? TRect{pos - 30, p, pos + 30, p + 3 * h}
                                          : TRect{p - 60, pos - 2 * h, p + 1, pos + 2 * h};
            return InkBox(image, area);
        };
        const TRect plain = inkOf(false), raised = inkOf(true);
        ASSERT_LE(plain.Left, plain.Right);
        ASSERT_LE(raised.Left, raised.Right);
        EXPECT_EQ(raised.Top - plain.Top, horizontal && angle ? 0 : DuzRound(h * (horizontal ? 0.5 : 0.125)));
        EXPECT_EQ(raised.Left - plain.Left, horizontal ? -DuzRound(w * 0.1) : 0);
    }
}

// A turned label with an exponent is written upright at its box, base and raised exponent
// side by side: wider than high, where the same text turned a quarter is higher than wide.
TEST(AxisExponentLabels, ATurnedLabelWithAnExponentIsWrittenUpright)
{
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "bottom" : "left");
        auto inkOf = [horizontal](bool exponent) {
            ChartFixture fx;
            fx.chart.Legend()->SetVisible(false);
            fx.AddSeries({0, 100}, {0, 100});
            TChartAxis* axis = horizontal ? fx.chart.BottomAxis() : fx.chart.LeftAxis();
            axis->SetMinMax(0, 100);
            axis->SetIncrement(50);
            axis->SetLabelsAngle(90);
            axis->LabelsExponent = exponent;
            // Only the middle label has a text.
            fx.chart.OnGetAxisLabel = [axis](TChartAxis* Sender, TChartSeries*, int, QString& Text) {
                if (Sender == axis)
                    Text = Text == QStringLiteral("50") ? QStringLiteral("8E8888") : QString();
            };
            const QImage image = fx.Render();
            const int p = axis->FPosLabels;
            const TRect area = horizontal ? TRect{0, p, image.width(), image.height()} : TRect{0, 0, p + 1, image.height()};
            return InkBox(image, area);
        };
        const TRect turned = inkOf(false), upright = inkOf(true);
        ASSERT_LE(turned.Left, turned.Right);
        ASSERT_LE(upright.Left, upright.Right);
        EXPECT_GT(turned.Bottom - turned.Top, turned.Right - turned.Left) << "the plain text is turned";
        EXPECT_GT(upright.Right - upright.Left, upright.Bottom - upright.Top) << "base and exponent stand upright";
    }
}

// A raised label's box is as wide as its whole text in the label font; the box writes the
// base as it aligns its text (centred) and the smaller exponent 1 pixel after it. With a
// short base and a long exponent the label stands well right of where a box as narrow as
// the raised pair would put it.
TEST(AxisExponentLabels, TheBoxIsMeasuredOnTheWholeText)
{
    const struct {
        const char* Name;
        bool Horizontal;
        const char* Text;
    } Cases[] = {{"bottom", true, "8E888888"}, {"left", false, "8E8888"}, {"left, long base", false, "8888E88"}};
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        ChartFixture fx;
        fx.chart.Legend()->SetVisible(false);
        fx.AddSeries({0, 100}, {0, 100});
        TChartAxis* axis = c.Horizontal ? fx.chart.BottomAxis() : fx.chart.LeftAxis();
        axis->SetMinMax(0, 100);
        axis->SetIncrement(50);
        axis->LabelsExponent = true;
        const QString text = QString::fromLatin1(c.Text);
        fx.chart.OnGetAxisLabel = [axis, text](TChartAxis* Sender, TChartSeries*, int, QString& Text) {
            if (Sender == axis && Text == QStringLiteral("50"))
                Text = text;
        };
        const QImage image = fx.Render();
        TCanvas3D* canvas = fx.chart.Canvas();
        canvas->AssignFont(axis->LabelsFont());
        const int h = canvas->TextHeight(QStringLiteral("W"));
        const int whole = canvas->TextWidth(text);
        const int base = canvas->TextWidth(text.left(text.indexOf(QLatin1Char('E'))));
        const int pos = axis->CalcPosValue(50);
        const int p = axis->FPosLabels;
        const TRect area = c.Horizontal ? TRect{pos - 80, p, pos + 80, p + 3 * h}
                                        : TRect{0, pos - 2 * h, p + 30, pos + 2 * h};
        const TRect ink = InkBox(image, area);
        ASSERT_LE(ink.Left, ink.Right);
        // the box: centred on the tick less a tenth of the text, or ending at the labels' edge
        const int boxLeft = c.Horizontal ? pos - DuzRound(whole * 0.1) - whole / 2 : p - whole;
        EXPECT_NEAR(ink.Left, boxLeft + whole / 2 - base / 2, 2) << "the base centred in the box";
    }
}

// A label of several lines is written by its box, which centres every line: on a vertical
// axis too, where the box itself stands against the labels' edge.
TEST(AxisLabelsBox, TheLinesOfALabelAreCentredInItsBox)
{
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "bottom" : "left");
        ChartFixture fx;
        fx.chart.Legend()->SetVisible(false);
        fx.AddSeries({0, 100}, {0, 100});
        TChartAxis* axis = horizontal ? fx.chart.BottomAxis() : fx.chart.LeftAxis();
        axis->SetMinMax(0, 100);
        axis->SetIncrement(50);
        fx.chart.OnGetAxisLabel = [axis](TChartAxis* Sender, TChartSeries*, int, QString& Text) {
            if (Sender == axis && Text == QStringLiteral("50"))
                Text = QStringLiteral("8") + DuzLineSeparator + QStringLiteral("88888");
        };
        const QImage image = fx.Render();
        fx.chart.Canvas()->AssignFont(axis->LabelsFont());
        const int h = fx.chart.Canvas()->TextHeight(QStringLiteral("W"));
        const int pos = axis->CalcPosValue(50);
        const int p = axis->FPosLabels;
        const TRect area = horizontal ? TRect{pos - 40, p, pos + 40, p + 3 * h}
                                      : TRect{0, pos - 2 * h, p + 1, pos + 2 * h};
        const TRect all = InkBox(image, area);
        ASSERT_LE(all.Left, all.Right);
        const TRect first = InkBox(image, {area.Left, all.Top, area.Right, all.Top + h - 2});
        const TRect second = InkBox(image, {area.Left, all.Top + h, area.Right, all.Bottom + 1});
        ASSERT_LE(first.Left, first.Right);
        ASSERT_LE(second.Left, second.Right);
        EXPECT_LT(first.Right - first.Left, second.Right - second.Left);
        EXPECT_NEAR(first.Left + first.Right, second.Left + second.Right, 3) << "both lines centred alike";
        if (!horizontal)
            EXPECT_NEAR(second.Right, p, 3) << "the widest line reaches the labels' edge";
    }
}

// Custom labels drawn behind the ticks stand before or after their tick by half their width,
// as automatic labels do; drawn on top they stand at the tick.
TEST(AxisCustomLabels, BehindTheTicksTheyTakeTheShiftOfTheirPosition)
{
    const struct {
        const char* Name;
        bool Behind;
        TAxisLabelsPosition Position;
        int Shift;  // in halves of the text width
    } Cases[] = {{"on top, after", false, lpAfterTick, 0},
                 {"behind, at tick", true, lpAtTick, 0},
                 {"behind, after", true, lpAfterTick, 1},
                 {"behind, before", true, lpBeforeTick, -1},
                 {"behind, centre", true, lpCenter, -1}};
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        ChartFixture fx;
        fx.chart.Legend()->SetVisible(false);
        fx.AddSeries({0, 100}, {0, 100});
        TChartAxis* axis = fx.chart.BottomAxis();
        axis->SetMinMax(0, 100);
        axis->Items().Add(50, QStringLiteral("WWWWWW"));
        axis->LabelsBehind = c.Behind;
        axis->LabelsPosition = c.Position;
        const QImage image = fx.Render();
        fx.chart.Canvas()->AssignFont(axis->LabelsFont());
        const int w = fx.chart.Canvas()->TextWidth(QStringLiteral("WWWWWW"));
        const int h = fx.chart.Canvas()->TextHeight(QStringLiteral("W"));
        const int pos = axis->CalcPosValue(50);
        const TRect ink = InkBox(image, {pos - 2 * w, axis->FPosLabels, pos + 2 * w, axis->FPosLabels + 2 * h});
        ASSERT_LE(ink.Left, ink.Right);
        EXPECT_NEAR((ink.Left + ink.Right) / 2, pos + c.Shift * (w / 2), 2);
    }
}

// An opaque labels box holds the format's margins around its text, the horizontal ones
// twice over as every text box does, and the text starts below the top margin; a turned
// box turns with its margins.
TEST(AxisLabelsBox, AnOpaqueBoxHoldsTheFormatsMargins)
{
    const struct {
        const char* Name;
        bool Horizontal;
        int Angle;
    } Cases[] = {{"bottom", true, 0}, {"left", false, 0}, {"bottom turned", true, 90}};
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        ChartFixture fx;
        fx.chart.Legend()->SetVisible(false);
        fx.AddSeries({0, 100}, {0, 100});
        TChartAxis* axis = c.Horizontal ? fx.chart.BottomAxis() : fx.chart.LeftAxis();
        axis->SetMinMax(0, 100);
        axis->SetIncrement(50);
        axis->SetLabelsAngle(c.Angle);
        TCustomTextShape* format = axis->LabelsFormat();
        format->SetTransparent(false);
        format->SetColor(kMarker);
        format->Pen()->SetVisible(false);
        format->Margins()->SetUnits(maPixels);
        format->Margins()->SetLeft(3);
        format->Margins()->SetRight(5);
        format->Margins()->SetTop(4);
        format->Margins()->SetBottom(2);
        const QImage image = fx.Render();
        fx.chart.Canvas()->AssignFont(axis->LabelsFont());
        const int h = fx.chart.Canvas()->TextHeight(QStringLiteral("W"));
        const int w = fx.chart.Canvas()->TextWidth(QStringLiteral("50"));
        const int pos = axis->CalcPosValue(50);
        const int p = axis->FPosLabels;
        const TRect area = c.Horizontal ? TRect{pos - 40, p - 4, pos + 40, p + 5 * h}
                                        : TRect{0, pos - 2 * h, p + 1, pos + 2 * h};
        const TRect back = ColourBox(image, area, kMarker);
        ASSERT_LE(back.Left, back.Right) << "the box is drawn";
        const int across = w + 2 * (3 + 5), down = h + 4 + 2;
        if (c.Angle == 90) {
            EXPECT_NEAR(back.Right - back.Left + 1, down, 1);
            EXPECT_NEAR(back.Bottom - back.Top + 1, across, 1);
            continue;
        }
        EXPECT_NEAR(back.Right - back.Left + 1, across, 1);
        EXPECT_NEAR(back.Bottom - back.Top + 1, down, 1);
        if (c.Horizontal)
            EXPECT_NEAR((back.Left + back.Right) / 2, pos, 1) << "centred on its tick";
        else
            EXPECT_NEAR(back.Right, p, 2) << "against the labels' edge";
        const TRect ink = InkBox(image, back);
        ASSERT_LE(ink.Left, ink.Right) << "the text is drawn on the box";
        EXPECT_GE(ink.Top, back.Top + 4);
        EXPECT_NEAR((ink.Left + ink.Right) / 2, (back.Left + back.Right) / 2, 2) << "centred in the box";
    }
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// Without a desired increment the labels' room is measured also on the midpoint of the
// range, halved until it is no whole number, however large it starts.
TEST(AxisIncrement, TheMeasuredMidpointIsHalvedUntilItCarriesDecimals)
{
    const struct {
        double Max;
        const char* Mid;  // the text measured for the midpoint
    } Cases[] = {
        {100, "12.5"},               // 50, 25, 12.5
        {7, "3.5"},                  // not whole at once
        {std::ldexp(1.0, 70), "0.5"},  // 2^69 down to 1, then 0.5
        {1e300, nullptr},            // ends, whatever its text
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Max);
        ChartFixture fx;
        fx.AddSeries({0, 10}, {0, 10});
        fx.Render();
        TChartAxis* axis = fx.chart.BottomAxis();
        QStringList measured;
        fx.chart.OnGetAxisLabel = [&](TChartAxis*, TChartSeries*, int, QString& Text) { measured << Text; };
        axis->IMinimum = 0;
        axis->IMaximum = c.Max;
        axis->CalcIncrement();
        ASSERT_EQ(measured.size(), 3) << "the maximum, the minimum and the midpoint";
        if (c.Mid)
            EXPECT_EQ(measured[2], QString::fromLatin1(c.Mid)) << measured.join(u' ').toStdString();
        fx.chart.OnGetAxisLabel = nullptr;
    }
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// A label turned across the measured direction is measured by its lines' height: at 90
// and 270 degrees along a width, at 0 and 180 along a height; other angles keep the width.
TEST(AxisLabelSize, TurnedLabelsAreMeasuredAcross)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10});
    fx.Render();
    TChartAxis* axis = fx.chart.BottomAxis();
    axis->SetLabelsAngle(45);
    const int w = axis->LabelWidth(123456);
    ASSERT_EQ(axis->LabelHeight(123456), w) << "45 degrees: both are the text's width";
    axis->SetLabelsAngle(0);
    const int lineHeight = axis->LabelHeight(123456);
    ASSERT_LT(lineHeight, w);
    const struct {
        int angle;
        int width, height;
    } cases[] = {{0, w, lineHeight}, {90, lineHeight, w}, {180, w, lineHeight}, {270, lineHeight, w},
                 {-90, w, w},        {-180, w, w},        {-270, w, w}};
    for (const auto& c : cases) {
        axis->SetLabelsAngle(c.angle);
        EXPECT_EQ(axis->LabelWidth(123456), c.width) << c.angle;
        EXPECT_EQ(axis->LabelHeight(123456), c.height) << c.angle;
    }
}

}  // namespace
}  // namespace duz::enginetest
