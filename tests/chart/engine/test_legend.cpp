// Legend layout and items: the resolved style, rows that fit, the symbol square, texts
// split into columns, a horizontal legend too narrow for one column, hit rows, check
// boxes; and the paging arithmetic the value legend follows.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/TestSeries.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/GDIPlusCanvas.h"

#include <QBuffer>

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
    legend->Symbol()->HeightUnits = lcsPixels;
    legend->Symbol()->Height = 20;  // taller than the text: rows of 20 pixels
    Layout();
    EXPECT_EQ(legend->ItemHeight, 20);
    EXPECT_EQ(legend->ShapeBounds.Top, 20) << "TopPos 10 % of 200";
    EXPECT_EQ(legend->NumRows, 9) << "(200 - 20) div 20";
    EXPECT_EQ(legend->LastValue, 8);
    legend->MaxNumRows = 5;
    Layout();
    EXPECT_EQ(legend->NumRows, 5);
    legend->SetFirstValue(3);
    legend->MaxNumRows = 0;
    Layout();
    EXPECT_EQ(legend->TotalLegendItems, 17);
    EXPECT_EQ(legend->IItems.front().Text[0], QStringLiteral("3")) << "the first row shows value 3";
}

TEST_F(LegendTest, RightLegendLeavesItsMargin)
{
    fx.AddSeries({0, 1}, {0, 1});
    Layout();
    EXPECT_EQ(fx.chart.ChartRect.Right, legend->ShapeBounds.Left - 12) << "3 % of 400 pixels";
    legend->ResizeChart = false;
    Layout();
    EXPECT_EQ(fx.chart.ChartRect.Right, 400);
}

TEST_F(LegendTest, SymbolIsASquareOfTheRowLessFour)
{
    TLegendSymbol symbol;
    symbol.CalcItemHeight = [] { return 20; };
    EXPECT_EQ(symbol.CalcWidth(100), 16);
    symbol.Squared = false;
    EXPECT_EQ(symbol.CalcWidth(100), 20) << "percent of the text width";
    symbol.WidthUnits = lcsPixels;
    symbol.Width = 9;
    EXPECT_EQ(symbol.CalcWidth(100), 9);
    symbol.Visible = false;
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

TEST_F(LegendTest, HorizontalLegendTooNarrowStillLaysOutOneColumn)
{
    fx.AddSeries({0, 1}, {0, 1});
    fx.AddSeries({0, 1}, {0, 1});
    legend->SetAlignment(laBottom);
    legend->HorizJustify = ljNo;
    fx.chart.OnGetLegendText = [](TCustomAxisPanel*, TLegendStyle, int, QString& Text) {
        Text = QString(200, QLatin1Char('W'));
    };
    Layout();
    EXPECT_EQ(legend->NumCols, 1);
    EXPECT_EQ(legend->NumRows, 2);
    legend->DrawLegend();  // ends, and places both rows
    EXPECT_EQ(legend->Items().Count(), 2);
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
                             "CheckBoxes", "Pen", "Angle", "Symbol.Width", "Symbol.Squared", "Symbol.Visible"})
        EXPECT_FALSE(plain.contains(QLatin1String(name))) << name << ": " << plain.join(' ').toStdString();

    legend->SetAlignment(laBottom);
    legend->SetLegendStyle(lsSeries);
    legend->TextStyle = ltsRightPercent;
    legend->SetColorWidth(35);
    legend->SetCheckBoxes(true);
    legend->TopPos = 4;
    legend->Pen()->SetWidth(2);
    legend->Symbol()->Squared = false;
    legend->Symbol()->Position = spRight;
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
    EXPECT_EQ(copy->TextStyle, ltsRightPercent);
    EXPECT_EQ(copy->ColorWidth(), 35);
    EXPECT_TRUE(copy->CheckBoxes());
    EXPECT_EQ(copy->TopPos, 4);
    EXPECT_EQ(copy->Pen()->Width(), 2) << "the outline travels as the frame";
    EXPECT_FALSE(copy->Symbol()->Squared);
    EXPECT_EQ(copy->Symbol()->Position, spRight);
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

    ChartFixture plain, kept;
    kept.chart.Legend()->Selected()->Hover()->SetVisible(false);
    kept.chart.Legend()->Assign(plain.chart.Legend());
    EXPECT_FALSE(plain.chart.Legend()->HasSelected()) << "the source gains no selection object";
    EXPECT_FALSE(kept.chart.Legend()->Selected()->Hover()->Visible());
}

}  // namespace
}  // namespace duz::enginetest
