// Legend layout and items: the resolved style, rows that fit, the symbol square, texts
// split into columns, a horizontal legend too narrow for one column, hit rows, check
// boxes; and the paging arithmetic the value legend follows.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/TestSeries.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/SeriesGroups.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

class LegendTest : public ::testing::Test {
protected:
    void SetUp() override { legend = fx.chart.Legend(); }
    // Lays the legend out in a chart rectangle of 400 x 200 pixels.
    void Layout()
    {
        fx.chart.ChartRect = {0, 0, 400, 200};
        fx.chart.ReCalcWidthHeight();
        legend->CalcRect();
    }
    ChartFixture fx;
    TChartLegend* legend = nullptr;
};

TEST_F(LegendTest, StyleFollowsTheSeriesShown)
{
    fx.AddSeries({0, 1}, {0, 1});
    EXPECT_EQ(legend->CalcLegendStyle(), lsValues);
    fx.AddSeries({0, 1}, {0, 1});
    EXPECT_EQ(legend->CalcLegendStyle(), lsSeries);
    fx.chart.Series(1)->SetActive(false);
    EXPECT_EQ(legend->CalcLegendStyle(), lsValues);
    legend->SetCheckBoxes(true);
    EXPECT_EQ(legend->CalcLegendStyle(), lsSeries) << "check boxes list series";
}

TEST_F(LegendTest, VerticalRowsThatFit)
{
    std::vector<double> x(20), y(20);
    for (int i = 0; i < 20; ++i)
        x[std::size_t(i)] = y[std::size_t(i)] = i;
    fx.AddSeries(x, y);
    legend->Frame()->SetVisible(false);
    legend->Symbol()->SetHeightUnits(lcsPixels);
    legend->Symbol()->SetHeight(20);  // taller than the text: rows of 20 pixels
    Layout();
    EXPECT_EQ(legend->ItemHeight, 20);
    EXPECT_EQ(legend->ShapeBounds.Top, 20) << "TopPos 10 % of 200";
    EXPECT_EQ(legend->NumRows, 9) << "(200 - 20) div 20";
    EXPECT_EQ(legend->LastValue, 8);
    legend->SetMaxNumRows(5);
    Layout();
    EXPECT_EQ(legend->NumRows, 5);
    legend->SetFirstValue(3);
    legend->SetMaxNumRows(0);
    Layout();
    EXPECT_EQ(legend->TotalLegendItems, 17);
    EXPECT_EQ(legend->IItems.front().Text[0], QStringLiteral("3")) << "the first row shows value 3";
}

TEST_F(LegendTest, RightLegendLeavesItsMargin)
{
    fx.AddSeries({0, 1}, {0, 1});
    Layout();
    EXPECT_EQ(fx.chart.ChartRect.Right, legend->ShapeBounds.Left - 12) << "3 % of 400 pixels";
    legend->SetResizeChart(false);
    Layout();
    EXPECT_EQ(fx.chart.ChartRect.Right, 400);
}

TEST_F(LegendTest, SymbolIsASquareOfTheRowLessFour)
{
    TLegendSymbol symbol;
    symbol.CalcItemHeight = [] { return 20; };
    EXPECT_EQ(symbol.CalcWidth(100), 16);
    symbol.SetSquared(false);
    EXPECT_EQ(symbol.CalcWidth(100), 20) << "percent of the text width";
    symbol.SetWidthUnits(lcsPixels);
    symbol.SetWidth(9);
    EXPECT_EQ(symbol.CalcWidth(100), 9);
    symbol.SetVisible(false);
    EXPECT_EQ(symbol.CalcWidth(100), 0);
}

TEST_F(LegendTest, TextsSplitIntoColumns)
{
    fx.AddSeries({0, 1, 2}, {0, 1, 2});
    const QString sep(DuzColumnSeparator);
    const QString texts[] = {QStringLiteral("one"), QStringLiteral("a") + sep + QStringLiteral("b"),
                             QStringLiteral("x") + sep + QStringLiteral("y") + sep + QStringLiteral("z")};
    fx.chart.OnGetLegendText = [&](TCustomAxisPanel*, TLegendStyle, int Index, QString& Text) {
        Text = texts[Index];
    };
    Layout();
    ASSERT_EQ(legend->IItems.size(), 3u);
    EXPECT_EQ(legend->IItems[0].Text[0], QStringLiteral("one"));
    EXPECT_TRUE(legend->IItems[0].Text[1].isEmpty());
    EXPECT_EQ(legend->IItems[1].Text[1], QStringLiteral("b"));
    EXPECT_EQ(legend->IItems[2].Text[2], QStringLiteral("z"));
}

// Without justifying, a legend in which not even one column fits has no columns and no
// rows: its box is laid out and drawn with no row in it, and no row answers a click.
TEST_F(LegendTest, HorizontalLegendTooNarrowWithoutJustifyingHasNoColumns)
{
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    legend->SetAlignment(laBottom);
    legend->SetHorizJustify(ljNo);
    fx.chart.OnGetLegendText = [](TCustomAxisPanel*, TLegendStyle, int, QString& Text) {
        Text = QString(200, QLatin1Char('W'));
    };
    Layout();
    EXPECT_EQ(legend->NumCols, 0);
    EXPECT_EQ(legend->NumRows, 0);
    EXPECT_FALSE(legend->IJustify);
    EXPECT_EQ(legend->LastValue, legend->FirstValue() + 1) << "both items are still listed";
    legend->DrawLegend();  // ends, and places no row
    EXPECT_EQ(legend->Items().Count(), 0);
    const TRect box = legend->RectLegend();
    EXPECT_EQ(legend->Clicked((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2), -1);
}

// Justified columns of which not even one fits leave no legend, and the chart keeps its
// whole rectangle.
TEST_F(LegendTest, HorizontalLegendWithNoJustifiedColumnTakesNoRoom)
{
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    legend->SetAlignment(laBottom);
    fx.chart.OnGetLegendText = [](TCustomAxisPanel*, TLegendStyle, int, QString& Text) {
        Text = QString(200, QLatin1Char('W'));
    };
    for (const TLegendJustify justify : {ljAutomatic, ljYes}) {
        SCOPED_TRACE(int(justify));
        legend->SetHorizJustify(justify);
        Layout();
        EXPECT_EQ(legend->NumRows, 0);
        EXPECT_LT(legend->LastValue, legend->FirstValue());
        EXPECT_EQ(fx.chart.ChartRect, (TRect{0, 0, 400, 200})) << "the chart rectangle stays whole";
        legend->DrawLegend();
        EXPECT_EQ(legend->Items().Count(), 0) << "no row is placed";
    }
}

// The chart's events place the legend's rectangle and each row's text and symbol; they
// hear the chart itself and the row's index.
TEST_F(LegendTest, TheChartsEventsPlaceTheLegendAndItsRows)
{
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    Layout();
    legend->DrawLegend();
    const TRect plainBox = legend->ShapeBounds;
    const int plainLeft = legend->Items()[1]->Left(), plainTop = legend->Items()[1]->Top();
    const TRect plainSymbol = legend->Items()[1]->SymbolRect;

    const TRect moved{plainBox.Left - 30, plainBox.Top + 5, plainBox.Right - 30, plainBox.Bottom + 5};
    TCustomChart* rectSender = nullptr;
    fx.chart.OnGetLegendRect = [&](TCustomChart* Sender, TRect& Rect) {
        rectSender = Sender;
        EXPECT_EQ(Rect, plainBox) << "the event starts from the legend's own rectangle";
        Rect = moved;
    };
    std::vector<int> rows;
    fx.chart.OnGetLegendPos = [&](TCustomChart* Sender, int Index, int& X, int& Y, int& XColor) {
        EXPECT_EQ(Sender, &fx.chart);
        rows.push_back(Index);
        if (Index == 1) {
            X += 7;
            Y += 3;
            XColor += 11;
        }
    };
    Layout();
    EXPECT_EQ(rectSender, &fx.chart);
    EXPECT_EQ(legend->ShapeBounds, moved);
    EXPECT_EQ(legend->RectLegend(), moved);

    fx.chart.OnGetLegendRect = nullptr;
    Layout();
    legend->DrawLegend();
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));
    EXPECT_EQ(legend->Items()[1]->Left(), plainLeft + 7);
    EXPECT_EQ(legend->Items()[1]->Top(), plainTop + 3);
    EXPECT_EQ(legend->Items()[1]->SymbolRect.Left, plainSymbol.Left + 11);
    EXPECT_EQ(legend->Items()[1]->SymbolRect.Top, plainSymbol.Top + 3);
}

TEST_F(LegendTest, RowsUnderTheMouseAndCheckBoxes)
{
    TTestSeries* a = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* b = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* c = fx.AddSeries({0, 1}, {0, 1});
    legend->SetCheckBoxes(true);
    Layout();
    legend->DrawLegend();
    const int x = (legend->ShapeBounds.Left + legend->ShapeBounds.Right) / 2;
    const int first = legend->FirstItemTop() + 1;
    EXPECT_EQ(legend->Clicked(x, first + legend->ItemHeight / 2), 0);
    EXPECT_EQ(legend->Clicked(x, first + legend->ItemHeight * 2 + 2), 2);
    EXPECT_EQ(legend->Clicked(x, legend->ShapeBounds.Top - 5), -1);
    EXPECT_TRUE(legend->DoMouseDown(1));
    EXPECT_FALSE(b->Active()) << "a check box switches its series";
    legend->SetCheckBoxesStyle(cbsRadio);
    EXPECT_TRUE(legend->DoMouseDown(2));
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_TRUE(c->Active());
}

// The panel's canvas is left without a device after a picture is made of the chart: the
// rows must still be measured with the legend's font.
TEST(LegendAfterPicture, RowsUnderTheMouseRightAfterAPictureOfTheChart)
{
    ChartFixture fx;
    fx.chart.SetInternalCanvas(new TGDIPlusCanvas());  // the canvas a chart starts with
    TChartLegend* legend = fx.chart.Legend();
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    fx.Render();
    ASSERT_GT(legend->ItemHeight, 0);
    const int x = (legend->ShapeBounds.Left + legend->ShapeBounds.Right) / 2;
    const int first = legend->FirstItemTop() + 1;
    EXPECT_EQ(legend->Clicked(x, first + legend->ItemHeight / 2), 0);
    EXPECT_EQ(legend->Clicked(x, first + legend->ItemHeight * 2 + 2), 2);
}

TEST_F(LegendTest, NegativeFirstValueIsRefused)
{
    try {
        legend->SetFirstValue(-1);
        ADD_FAILURE() << "accepted";
    } catch (const LegendException& e) {
        EXPECT_EQ(e.Message(), DuzMsg_LegendFirstValue);
    }
    EXPECT_EQ(legend->FirstValue(), 0);
    EXPECT_NO_THROW(legend->SetFirstValue(0));
}

TEST(LegendPaging, PagesOfASeries)
{
    ChartFixture fx;
    std::vector<double> x(25), y(25);
    for (int i = 0; i < 25; ++i)
        x[std::size_t(i)] = y[std::size_t(i)] = i;
    TTestSeries* s = fx.AddSeries(x, y);
    TChartPage& pages = fx.chart.Pages();
    pages.SetMaxPointsPerPage(10);
    EXPECT_EQ(pages.Count(), 3);
    const struct {
        int page, first, last;
    } cases[] = {{1, 0, 9}, {2, 10, 19}, {3, 20, 24}};
    for (const auto& c : cases) {
        pages.SetCurrent(c.page);
        int first = 0, last = 0;
        CalcFirstLastPage(s, pages, first, last);
        EXPECT_EQ(first, c.first) << c.page;
        EXPECT_EQ(last, c.last) << c.page;
    }
    pages.SetCurrent(9);
    EXPECT_EQ(pages.Current(), 3) << "kept within the pages";
    // the shorter last page keeps the spacing of a full one
    pages.SetScaleLastPage(false);
    EXPECT_DOUBLE_EQ(fx.chart.MaxXValue(fx.chart.BottomAxis()), 28);
    EXPECT_DOUBLE_EQ(fx.chart.MinXValue(fx.chart.BottomAxis()), 20);
    EXPECT_THROW(pages.SetMaxPointsPerPage(-1), ChartException);
    pages.SetMaxPointsPerPage(0);
    EXPECT_EQ(pages.Count(), 1);
}

TEST_F(LegendTest, AFileKeepsWhatDiffersFromTheLegendsDefaults)
{
    const QStringList plain = StoredPropertyNames(legend);
    for (const char* name : {"Alignment", "LegendStyle", "TextStyle", "ColorWidth", "TopPos", "ResizeChart",
                             "CheckBoxes", "Pen", "Angle", "Symbol.Width", "Symbol.Squared", "Symbol.Visible",
                             "DividingLines.EndStyle"})
        EXPECT_FALSE(plain.contains(QLatin1String(name))) << name << ": " << plain.join(' ').toStdString();

    legend->SetAlignment(laBottom);
    legend->SetLegendStyle(lsSeries);
    legend->SetTextStyle(ltsRightPercent);
    legend->SetColorWidth(35);
    legend->SetCheckBoxes(true);
    legend->SetTopPos(4);
    legend->Pen()->SetWidth(2);
    legend->Symbol()->SetSquared(false);
    legend->Symbol()->SetPosition(spRight);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        w.WriteProperties(legend);
        w.WriteListEnd();
    }
    ChartFixture other;
    TChartLegend* copy = other.chart.Legend();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadProperties(copy);
    EXPECT_EQ(copy->Alignment(), laBottom);
    EXPECT_EQ(copy->LegendStyle(), lsSeries);
    EXPECT_EQ(copy->TextStyle(), ltsRightPercent);
    EXPECT_EQ(copy->ColorWidth(), 35);
    EXPECT_TRUE(copy->CheckBoxes());
    EXPECT_EQ(copy->TopPos(), 4);
    EXPECT_EQ(copy->Pen()->Width(), 2) << "the outline travels as the frame";
    EXPECT_FALSE(copy->Symbol()->Squared());
    EXPECT_EQ(copy->Symbol()->Position(), spRight);
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// Copying a legend carries its selection look over; a legend without one leaves the
// target's as it was.
TEST(LegendAssign, CopiesTheSelectionLook)
{
    ChartFixture from, to;
    from.chart.Legend()->Selected()->Hover()->SetVisible(false);
    from.chart.Legend()->Selected()->Hover()->Font()->SetColor(clRed);
    to.chart.Legend()->Assign(from.chart.Legend());
    ASSERT_TRUE(to.chart.Legend()->HasSelected());
    EXPECT_FALSE(to.chart.Legend()->Selected()->Hover()->Visible());
    EXPECT_EQ(to.chart.Legend()->Selected()->Hover()->Font()->Color(), clRed);

    // A source that never made its selection or title has the defaults, and so has the copy.
    ChartFixture plain, reset;
    reset.chart.Legend()->Selected()->Hover()->SetVisible(false);
    reset.chart.Legend()->Title()->SetLines({QStringLiteral("Loads")});
    reset.chart.Legend()->Assign(plain.chart.Legend());
    EXPECT_FALSE(plain.chart.Legend()->HasSelected()) << "the source gains no selection object";
    EXPECT_FALSE(plain.chart.Legend()->HasTitle()) << "the source gains no title object";
    EXPECT_TRUE(reset.chart.Legend()->Selected()->Hover()->Visible());
    EXPECT_TRUE(reset.chart.Legend()->Title()->Lines().isEmpty());
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

class LegendRepaintCounter : public TChart {
public:
    void Invalidate() override
    {
        ++repaints;
        TChart::Invalidate();
    }
    int repaints = 0;
};

// Every setting of the legend, of its symbol and of its items repaints the chart when it
// changes; setting the value it already has does not (except the style, which is
// resolved again each time).
TEST(LegendSettings, EachOneRepaintsTheChartOnAChange)
{
    charttest::EnsureChartEnvironment();
    LegendRepaintCounter chart;
    TChartLegend* l = chart.Legend();
    TLegendSymbol* sym = l->Symbol();
    TTestSeries listed(nullptr);
    const struct {
        const char* name;
        std::function<void()> set;
        bool repaintsAgain;
    } cases[] = {
        {"Alignment", [&] { l->SetAlignment(laLeft); }, false},
        {"CheckBoxes", [&] { l->SetCheckBoxes(true); }, false},
        {"CheckBoxesStyle", [&] { l->SetCheckBoxesStyle(cbsRadio); }, false},
        {"ColorWidth", [&] { l->SetColorWidth(30); }, false},
        {"CurrentPage", [&] { l->SetCurrentPage(false); }, false},
        {"DividingLines", [&] { l->DividingLines()->SetVisible(true); }, false},
        {"DrawBehind", [&] { l->SetDrawBehind(true); }, false},
        {"FirstValue", [&] { l->SetFirstValue(2); }, false},
        {"FontSeriesColor", [&] { l->SetFontSeriesColor(true); }, false},
        {"GlobalTransparency", [&] { l->SetGlobalTransparency(50); }, false},
        {"HorizJustify", [&] { l->SetHorizJustify(ljYes); }, false},
        {"HorizMargin", [&] { l->SetHorizMargin(5); }, false},
        {"Inverted", [&] { l->SetInverted(true); }, false},
        {"LeftPercent", [&] { l->SetLeftPercent(5); }, false},
        {"LegendStyle", [&] { l->SetLegendStyle(lsValues); }, true},
        {"MaxNumRows", [&] { l->SetMaxNumRows(3); }, false},
        {"PositionUnits", [&] { l->SetPositionUnits(muPercent); }, false},
        {"ResizeChart", [&] { l->SetResizeChart(false); }, false},
        {"Series", [&] { l->SetSeries(&listed); }, false},
        {"TextStyle", [&] { l->SetTextStyle(ltsPlain); }, false},
        {"TextSymbolGap", [&] { l->SetTextSymbolGap(5); }, false},
        {"TopPercent", [&] { l->SetTopPercent(5); }, false},
        {"TopPos", [&] { l->SetTopPos(20); }, false},
        {"VertMargin", [&] { l->SetVertMargin(5); }, false},
        {"VertSpacing", [&] { l->SetVertSpacing(2); }, false},
        {"Symbol.Continuous", [&] { sym->SetContinuous(true); }, false},
        {"Symbol.DefaultPen", [&] { sym->SetDefaultPen(false); }, false},
        {"Symbol.Emboss", [&] { sym->Emboss()->SetVisible(true); }, false},
        {"Symbol.Gradient", [&] { sym->Gradient()->SetVisible(true); }, false},
        {"Symbol.Height", [&] { sym->SetHeight(80); }, false},
        {"Symbol.HeightUnits", [&] { sym->SetHeightUnits(lcsPixels); }, false},
        {"Symbol.Pen", [&] { sym->Pen()->SetWidth(2); }, false},
        {"Symbol.Position", [&] { sym->SetPosition(spRight); }, false},
        {"Symbol.Shadow", [&] { sym->Shadow()->SetSize(3); }, false},
        {"Symbol.Squared", [&] { sym->SetSquared(false); }, false},
        {"Symbol.UseImages", [&] { sym->SetUseImages(false); }, false},
        {"Symbol.Visible", [&] { sym->SetVisible(false); }, false},
        {"Symbol.Width", [&] { sym->SetWidth(25); }, false},
        {"Symbol.WidthUnits", [&] { sym->SetWidthUnits(lcsPixels); }, false},
        {"Items.Custom", [&] { l->Items().SetCustom(true); }, false},
        {"an item's text in a custom list", [&] { l->Item(1)->SetText(1, QStringLiteral("b")); }, false},
        {"an item's place", [&] { l->Item(1)->SetLeft(7); }, false},
        {"an item's font", [&] { l->Item(1)->Font()->SetColor(clRed); }, false},
    };
    for (const auto& c : cases) {
        int before = chart.repaints;
        c.set();
        EXPECT_GT(chart.repaints, before) << c.name;
        before = chart.repaints;
        c.set();
        EXPECT_EQ(chart.repaints > before, c.repaintsAgain) << c.name << " set again";
    }
    EXPECT_EQ(sym->Width(), 25);
    EXPECT_EQ(l->ColorWidth(), 25) << "the symbol's width";
}

// The symbol's shadow and emboss widen the box, and the shadow moves the texts (and the
// symbol too when it falls to the left); a shadow or emboss deeper than a sixth of a row
// adds the excess to the height.
TEST_F(LegendTest, SymbolEffectsMakeRoomInTheBox)
{
    fx.AddSeries({0, 1, 2}, {0, 1, 2});
    TLegendSymbol* sym = legend->Symbol();
    sym->Shadow()->SetVisible(false);
    Layout();
    const int width = legend->Width(), height = legend->Height();
    // the box grows to the left: the places are measured from its left side
    const int text = legend->XLegendText - legend->ShapeBounds.Left;
    const int colour = legend->XLegendColor - legend->ShapeBounds.Left;
    const int sixth = legend->ItemHeight / 6;
    const struct {
        const char* name;
        bool emboss;
        int horiz, vert;
        int dWidth, dText, dColour, dHeight;
    } cases[] = {
        {"shadow to the right", false, 3, 0, 3, 3, 0, 0},
        {"shadow to the left", false, -3, 0, 3, 3, 3, 0},
        {"deep shadow", false, 0, sixth + 4, 0, 0, 0, 4},
        {"emboss", true, 2, sixth + 1, 2, 0, 0, 1},
    };
    for (const auto& c : cases) {
        TDuzShadow* effect = c.emboss ? static_cast<TDuzShadow*>(sym->Emboss()) : sym->Shadow();
        effect->SetVisible(true);
        effect->SetHorizSize(c.horiz);
        effect->SetVertSize(c.vert);
        Layout();
        EXPECT_EQ(legend->Width() - width, c.dWidth) << c.name;
        EXPECT_EQ(legend->XLegendText - legend->ShapeBounds.Left - text, c.dText) << c.name;
        EXPECT_EQ(legend->XLegendColor - legend->ShapeBounds.Left - colour, c.dColour) << c.name;
        EXPECT_EQ(legend->Height() - height, c.dHeight) << c.name;
        effect->SetVisible(false);
    }
}

// The emboss of the legend box lifts a bottom legend; the chart's own shadow and emboss
// push the chart rectangle below a top legend.
TEST_F(LegendTest, BoxAndPanelEffectsMoveTheLegendAndTheChart)
{
    fx.AddSeries({0, 1}, {0, 1});
    fx.Render();  // the chart's bounds, which a horizontal legend's columns must fit
    legend->SetAlignment(laBottom);
    legend->Shadow()->SetVisible(false);
    Layout();
    const int bottom = legend->ShapeBounds.Bottom;
    legend->Emboss()->SetVisible(true);
    legend->Emboss()->SetVertSize(4);
    Layout();
    EXPECT_EQ(legend->ShapeBounds.Bottom, bottom - 4);

    legend->SetAlignment(laTop);
    Layout();
    const int top = fx.chart.ChartRect.Top;
    fx.chart.Shadow()->SetVisible(true);
    fx.chart.Shadow()->SetVertSize(5);
    fx.chart.Emboss()->SetVisible(true);
    fx.chart.Emboss()->SetVertSize(2);
    Layout();
    EXPECT_EQ(fx.chart.ChartRect.Top, top + 7);
}

// Visible dividing lines add their own width to a vertical legend's row.
TEST_F(LegendTest, DividingLinesAddTheirWidthToARow)
{
    fx.AddSeries({0, 1}, {0, 1});
    Layout();
    const int row = legend->ItemHeight;
    legend->DividingLines()->SetVisible(true);
    legend->DividingLines()->SetWidth(3);
    Layout();
    EXPECT_EQ(legend->ItemHeight, row + 3);
    legend->SetAlignment(laBottom);
    Layout();
    EXPECT_EQ(legend->ItemHeight, row) << "not between the columns of a horizontal legend";
}

// Switching to radio buttons in a legend of groups keeps the first shown group and hides
// the others, leaving the first group's series as they were.
TEST_F(LegendTest, RadioButtonsKeepTheFirstShownGroup)
{
    TTestSeries* a = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* b = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* c = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* d = fx.AddSeries({0, 1}, {0, 1});
    TSeriesGroups* groups = fx.chart.SeriesList().Groups();
    TSeriesGroup* off = groups->AddGroup();
    TSeriesGroup* first = groups->AddGroup();
    TSeriesGroup* last = groups->AddGroup();
    off->Add(a);
    first->Add(b);
    first->Add(c);
    last->Add(d);
    off->Hide();
    legend->SetLegendStyle(lsSeriesGroups);
    legend->SetCheckBoxes(true);
    legend->SetCheckBoxesStyle(cbsRadio);
    EXPECT_EQ(first->Active(), gaYes);
    EXPECT_TRUE(b->Active());
    EXPECT_TRUE(c->Active());
    EXPECT_EQ(last->Active(), gaNo);
    EXPECT_EQ(off->Active(), gaNo);
}

// With chart paging, a value legend of the current page starts at that page, a value
// legend of all values keeps its first value, and a legend of series starts at 0.
TEST(LegendPaging, FirstValueByStyleAndCurrentPage)
{
    ChartFixture fx;
    std::vector<double> x(25), y(25);
    for (int i = 0; i < 25; ++i)
        x[std::size_t(i)] = y[std::size_t(i)] = i;
    fx.AddSeries(x, y);
    fx.chart.Pages().SetMaxPointsPerPage(10);
    fx.chart.Pages().SetCurrent(2);
    TChartLegend* legend = fx.chart.Legend();
    fx.chart.ChartRect = {0, 0, 400, 300};
    legend->CalcRect();
    EXPECT_EQ(legend->FirstValue(), 10);
    EXPECT_LE(legend->TotalLegendItems, 10);

    legend->SetCurrentPage(false);
    legend->SetFirstValue(3);
    legend->CalcRect();
    EXPECT_EQ(legend->FirstValue(), 3) << "all values: the legend's own first value";

    fx.AddSeries(x, y);
    legend->CalcRect();
    EXPECT_EQ(legend->InternalLegendStyle, lsSeries);
    EXPECT_EQ(legend->FirstValue(), 0);
}

// Row texts in the series' colour change the canvas font only: the legend's own font
// keeps its colour (it is stored, and changing it would repaint without end).
TEST(LegendDrawing, SeriesColouredTextLeavesTheLegendFont)
{
    ChartFixture fx;
    TTestSeries* a = fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    a->SetSeriesColor(0x0000C0);
    TChartLegend* legend = fx.chart.Legend();
    legend->SetFontSeriesColor(true);
    const TColor own = legend->Font()->Color();
    const QImage image = fx.Render();
    EXPECT_EQ(legend->Font()->Color(), own);
    TLegendItem* row = legend->Items()[0];
    const TRect text{legend->XLegendText, row->Top(), legend->ShapeBounds.Right, row->Top() + legend->ItemHeight};
    EXPECT_GT(CountColour(image, text, 0x0000C0), 0) << "the first row's text in its series' colour";
}

// A legend with a global transparency blends its whole box with what is behind it.
TEST(LegendDrawing, GlobalTransparencyBlendsTheBox)
{
    ChartFixture fx;
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    TChartLegend* legend = fx.chart.Legend();
    legend->SetColor(0x00C000);
    legend->Shadow()->SetVisible(false);
    QImage image = fx.Render();
    const int x = legend->ShapeBounds.Left + 2, y = legend->ShapeBounds.Bottom - 3;
    ASSERT_EQ(ChartFixture::Pixel(image, x, y), TColor(0x00C000));
    const TColor back = ChartFixture::Pixel(image, legend->ShapeBounds.Left - 3, y);
    legend->SetGlobalTransparency(50);
    image = fx.Render();
    const TColor blended = ChartFixture::Pixel(image, x, y);
    for (int shift : {0, 8, 16}) {
        const int expected = ((back >> shift & 0xFF) + (0x00C000 >> shift & 0xFF)) / 2;
        EXPECT_NEAR(int(blended >> shift & 0xFF), expected, 3) << "channel at bit " << shift;
    }
}

// A custom item with its own font writes in it; the row after it goes back to the
// legend's font and keeps a copy of it as its own.
TEST(LegendDrawing, AnItemsOwnFontStaysWithIt)
{
    ChartFixture fx;
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    TChartLegend* legend = fx.chart.Legend();
    legend->Item(0)->SetText(QStringLiteral("WWWW"));
    legend->Item(1)->SetText(QStringLiteral("WWWW"));
    legend->Item(0)->Font()->SetColor(0x0000C0);
    const QImage image = fx.Render();
    ASSERT_TRUE(legend->Item(1)->HasFont());
    EXPECT_EQ(legend->Item(1)->Font()->Color(), legend->Font()->Color());
    const auto rowText = [&](int i) {
        return TRect{legend->XLegendText, legend->Item(i)->Top(), legend->ShapeBounds.Right,
                     legend->Item(i)->Top() + legend->ItemHeight};
    };
    EXPECT_GT(CountColour(image, rowText(0), 0x0000C0), 0);
    EXPECT_EQ(CountColour(image, rowText(1), 0x0000C0), 0);
}

// With the symbol on the right of a horizontal legend, each column's symbol follows that
// column's own texts.
TEST(LegendDrawing, SymbolOnTheRightFollowsItsColumnsTexts)
{
    ChartFixture fx(600, 300);
    fx.AddSeries({0, 1}, {0, 1})->SetTitle(QStringLiteral("a"));
    fx.AddSeries({0, 1}, {0, 1})->SetTitle(QStringLiteral("a much longer title"));
    TChartLegend* legend = fx.chart.Legend();
    legend->SetAlignment(laBottom);
    legend->SetHorizJustify(ljYes);
    legend->Symbol()->SetPosition(spRight);
    fx.Render();
    ASSERT_GE(legend->NumCols, 2);
    const int fw = legend->FrameWidth();
    const auto& w = legend->ColumnWidths;
    const int expected = legend->ShapeBounds.Left + fw / 2 + 6 + legend->ColumnWidth(0) + w[3] + w[4] + w[5]
                         + legend->TextSymbolGap() + 2;
    EXPECT_EQ(legend->Item(1)->SymbolRect.Left, expected);
}

// What a legend starts with: the title's shadow, the box's gradient as the marks' one
// (neither stored), and a symbol emboss that is not shown.
TEST(LegendDefaults, TitleShadowBoxGradientAndSymbolEmboss)
{
    ChartFixture fx;
    TChartLegend* legend = fx.chart.Legend();
    EXPECT_EQ(legend->Title()->Shadow()->Color(), TColor(0xC0C0C0));
    EXPECT_EQ(legend->Title()->Shadow()->Size(), 2);
    const TDuzGradient* g = legend->Gradient();
    EXPECT_EQ(g->Direction(), gdRightLeft);
    EXPECT_EQ(g->StartColor(), TColor(0xC0C0C0));
    EXPECT_EQ(g->EndColor(), TColor(0xFFFFFF));
    EXPECT_FALSE(legend->Symbol()->Emboss()->Visible());
    const QString stored = StoredPropertyNames(legend).join(' ');
    EXPECT_FALSE(stored.contains(QLatin1String("Gradient"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QLatin1String("Title.Shadow"))) << stored.toStdString();
    legend->SetTitle(nullptr);
    EXPECT_FALSE(legend->HasTitle());
    legend->Selected();
    legend->SetSelected(nullptr);
    EXPECT_FALSE(legend->HasSelected());
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// The names a chart file may carry for the legend, and no others.
TEST(LegendPublished, ExactlyTheLegendsProperties)
{
    QStringList names;
    for (const TPropInfo& p : TChartLegend::StaticClassInfo().Properties())
        names << p.Name;
    names.sort();
    QStringList expected{
        "Alignment",      "Bevel",       "BevelWidth",   "Brush",         "CheckBoxes",
        "CheckBoxesStyle", "Children",   "ClipText",     "Color",         "ColorWidth",
        "CurrentPage",    "Cursor",      "CustomPosition", "DividingLines", "DrawBehind",
        "Emboss",         "FirstValue",  "Font",         "FontSeriesColor", "Frame",
        "GlobalTransparency", "Gradient", "HorizJustify", "HorizMargin",  "Inverted",
        "Left",           "LeftPercent", "LegendStyle",  "Margins",       "MaxNumRows",
        "Picture",        "PositionUnits", "ResizeChart", "RoundSize",    "Selected",
        "Shadow",         "ShapeCallout", "ShapeStyle",  "Symbol",        "TextFormat",
        "TextStyle",      "TextSymbolGap", "Title",      "Top",           "TopPercent",
        "TopPos",         "Transparency", "Transparent", "VertMargin",    "VertSpacing",
        "Visible"};
    expected.sort();
    EXPECT_EQ(names.join(' ').toStdString(), expected.join(' ').toStdString());

    QStringList symbol;
    for (const TPropInfo& p : TLegendSymbol::StaticClassInfo().Properties())
        symbol << p.Name;
    EXPECT_EQ(symbol.join(' ').toStdString(), "Continuous DefaultPen Emboss Gradient Height HeightUnits Pen Position "
                                              "Shadow Squared UseImages Visible Width WidthUnits");
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// The top of row r of a drawn vertical legend.
int RowTop(TChartLegend* L, int R)
{
    return L->FirstItemTop() + 1 + L->ItemsTopMargin + L->ItemHeight * R + L->VertSpacing() / 2;
}

// The default symbol is a square of the row height less 4, 2 pixels below the row's top;
// continuous symbols make one strip, with the top gap only above the first and the
// bottom gap only below the last.
TEST_F(LegendTest, SymbolRectanglesOfTheRows)
{
    fx.AddSeries({0, 1, 2}, {0, 1, 2});
    fx.Render();
    const int h = legend->ItemHeight;
    for (int r = 0; r < 3; ++r) {
        const TRect s = legend->Items()[r]->SymbolRect;
        EXPECT_EQ(s.Top, RowTop(legend, r) + 2) << r;
        EXPECT_EQ(s.Bottom - s.Top, h - 4) << r;
        EXPECT_EQ(s.Right - s.Left, h - 4) << r;
    }
    legend->Symbol()->SetContinuous(true);
    fx.Render();
    for (int r = 0; r < 3; ++r) {
        const TRect s = legend->Items()[r]->SymbolRect;
        EXPECT_EQ(s.Top, RowTop(legend, r) + (r == 0 ? 2 : 0)) << r;
        EXPECT_EQ(s.Bottom, RowTop(legend, r) + h + 1 - (r == 2 ? 3 : 0)) << r;
        if (r > 0)
            EXPECT_LE(s.Top, legend->Items()[r - 1]->SymbolRect.Bottom) << "touches the row above: " << r;
    }
}

// The first text column of a value row is right-aligned for the styles that begin with
// the value, left-aligned otherwise; a series legend is always left-aligned.
TEST_F(LegendTest, FirstColumnAlignmentByTextStyle)
{
    fx.AddSeries({0, 1}, {0, 1});
    const struct {
        TLegendTextStyle style;
        int align;
    } cases[] = {{ltsLeftValue, 2}, {ltsPlain, 0}, {ltsRightValue, 0}, {ltsXValue, 2}, {ltsXAndText, 0},
                 {ltsPercent, 2}};
    for (const auto& c : cases) {
        legend->SetTextStyle(c.style);
        fx.Render();
        EXPECT_EQ(legend->Items()[0]->Align(), c.align) << int(c.style);
    }
    fx.AddSeries({0, 1}, {0, 1});
    legend->SetTextStyle(ltsLeftValue);
    fx.Render();
    EXPECT_EQ(legend->InternalLegendStyle, lsSeries);
    EXPECT_EQ(legend->Items()[0]->Align(), 0);
}

// A click on the title of a vertical legend, inside the box above the first row, is on
// no row.
TEST_F(LegendTest, AClickOnTheTitleIsOnNoRow)
{
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    legend->Title()->SetCaption(QStringLiteral("Title"));
    fx.Render();
    ASSERT_TRUE(legend->IDrawTitle);
    const int x = (legend->ShapeBounds.Left + legend->ShapeBounds.Right) / 2;
    EXPECT_EQ(legend->Clicked(x, legend->ShapeBounds.Top + 3), -1);
    EXPECT_EQ(legend->Clicked(x, legend->FirstItemTop() + 1 + legend->ItemHeight / 2), 0);
}

// The symbol's handler draws every row's symbol, even when the symbol column has no
// width, and the legend then draws none itself.
TEST_F(LegendTest, TheSymbolHandlerDrawsEveryRow)
{
    TTestSeries* s = fx.AddSeries({0, 1, 2}, {0, 1, 2});
    s->SetSeriesColor(0x0000C0);
    s->SetColorEachPoint(false);
    std::vector<int> values;
    legend->Symbol()->OnDraw = [&](TObject*, TChartSeries* Series, int ValueIndex, const TRect&) {
        EXPECT_EQ(Series, s);
        values.push_back(ValueIndex);
    };
    QImage image = fx.Render();
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CountColour(image, legend->Items()[0]->SymbolRect, 0x0000C0), 0) << "no symbol of the legend's own";
    values.clear();
    legend->Symbol()->SetVisible(false);
    fx.Render();
    EXPECT_EQ(legend->IColorWidth, 0);
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2})) << "a column of no width";
}

// A black symbol on a black legend is outlined in white, the outline a pen's width inside
// the symbol's rectangle.
TEST_F(LegendTest, ABlackSymbolOnABlackLegendIsOutlinedInWhite)
{
    TTestSeries* s = fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    s->SetSeriesColor(0x000000);
    legend->SetColor(0x000000);
    const QImage image = fx.Render();
    const TRect r = legend->Items()[0]->SymbolRect;
    EXPECT_EQ(ChartFixture::Pixel(image, r.Left, (r.Top + r.Bottom) / 2), TColor(0x000000));
    EXPECT_EQ(ChartFixture::Pixel(image, r.Left + 1, (r.Top + r.Bottom) / 2), TColor(0xFFFFFF));
    EXPECT_EQ(ChartFixture::Pixel(image, (r.Left + r.Right) / 2, r.Top + 1), TColor(0xFFFFFF));
    EXPECT_EQ(ChartFixture::Pixel(image, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), TColor(0x000000));
}

// A horizontal legend whose rows need more than one line lays them out in justified
// columns, at most 10 rows unless its row limit says otherwise.
TEST_F(LegendTest, HorizontalRowsGoIntoJustifiedColumns)
{
    for (int i = 0; i < 40; ++i)
        fx.AddSeries({0, 1}, {0, 1});
    legend->SetAlignment(laBottom);
    fx.Render();
    EXPECT_TRUE(legend->IJustify);
    EXPECT_GT(legend->NumCols, 1);
    EXPECT_EQ(legend->NumRows, std::min(10, (40 + legend->NumCols - 1) / legend->NumCols));
    EXPECT_EQ(legend->LastValue, std::min(40, legend->NumRows * legend->NumCols) - 1);
    legend->SetMaxNumRows(2);
    fx.Render();
    EXPECT_EQ(legend->NumRows, 2);
    EXPECT_EQ(legend->LastValue, 2 * legend->NumCols - 1);
}

// Switching the check boxes to radio buttons leaves only the first active series of the
// legend active.
TEST_F(LegendTest, RadioButtonsLeaveTheFirstActiveSeries)
{
    TTestSeries* a = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* b = fx.AddSeries({0, 1}, {0, 1});
    TTestSeries* c = fx.AddSeries({0, 1}, {0, 1});
    a->SetActive(false);
    legend->SetCheckBoxes(true);
    legend->SetCheckBoxesStyle(cbsRadio);
    EXPECT_FALSE(a->Active());
    EXPECT_TRUE(b->Active());
    EXPECT_FALSE(c->Active());
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

// A legend made before it has a chart (a pie's other-slice legend, an extra legend read
// from a file) draws its symbols and title on the chart it is given later.
TEST(LegendParent, SymbolAndTitleFollowTheLegendsChart)
{
    ChartFixture fx;
    TChartLegend legend(nullptr);
    legend.Title()->SetCaption(QStringLiteral("T"));
    legend.SetParent(&fx.chart);
    EXPECT_EQ(legend.Symbol()->Parent, &fx.chart);
    EXPECT_EQ(legend.Title()->ParentChart(), &fx.chart);
}

// A series' value texts follow the legend it is given (an extra legend), else the chart's.
TEST(LegendText, ASeriesValueFollowsItsOwnLegendWhenItHasOne)
{
    ChartFixture fx;
    TTestSeries* s = fx.AddSeries({1, 2}, {10, 20});
    s->SetXLabel(1, QStringLiteral("b"));
    fx.chart.Legend()->SetTextStyle(ltsPlain);
    TChartLegend own(nullptr);
    own.SetParent(&fx.chart);
    own.SetTextStyle(ltsValue);
    EXPECT_EQ(fx.chart.FormattedValueLegend(s, 1), QStringLiteral("b"));
    s->ILegend = &own;
    EXPECT_EQ(fx.chart.FormattedValueLegend(s, 1), QStringLiteral("20"));
    s->ILegend = nullptr;
    EXPECT_EQ(fx.chart.FormattedValueLegend(nullptr, 1), QString());
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

int CountDark(const QImage& Image, const TRect& R)
{
    int n = 0;
    for (int y = std::max(0, R.Top); y < std::min(Image.height(), R.Bottom); ++y)
        for (int x = std::max(0, R.Left); x < std::min(Image.width(), R.Right); ++x)
            n += (ChartFixture::Pixel(Image, x, y) & 0xFFFFFF) == 0;
    return n;
}

// Row texts in the HTML subset are written as such: the tags are not drawn.
TEST(LegendDrawing, HtmlRowTextsDrawNoTags)
{
    ChartFixture fx;
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    TChartLegend* legend = fx.chart.Legend();
    legend->Font()->SetColor(0x000000);
    legend->Item(0)->SetText(QStringLiteral("<u>x</u>"));
    legend->Item(1)->SetText(QStringLiteral("x"));
    const auto ink = [&] {
        const QImage image = fx.Render();
        const TRect row{legend->XLegendText - 2, legend->Item(0)->Top(), legend->ShapeBounds.Right - 2,
                        legend->Item(0)->Top() + legend->ItemHeight - 1};
        return CountDark(image, row);
    };
    const int plain = ink();
    legend->SetTextFormat(ttfHtml);
    const int html = ink();
    EXPECT_GT(html, 0);
    EXPECT_LT(html, plain) << "the tags' own letters are gone";
}

}  // namespace
}  // namespace duz::enginetest
