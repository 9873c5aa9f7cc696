/*
 * Checks two chart series, a month calendar and a word cloud, through the layout and state they
 * report after a draw. A test makes a series in the fixture's chart, sets it up, draws, and then
 * reads cell positions, word rectangles or pixels, or feeds coordinates back in as clicks. The
 * draw has to come before such reads, and again after a change, because clicks and rectangles
 * refer to the last layout. Calendar tests use fixed dates whose weekdays are known, so the
 * expected columns and rows can be worked out by hand.
 */
#include "chart/engine/ChartValueList.h"
#include "chart/diagrams/DuzCalendar.h"
#include "chart/diagrams/DuzTagCloud.h"
#include "chart/engine/PanelHost.h"
#include "chart/io/DuzStore.h"
#include "platform/gdi/GdiTypes.h"
#include "chart/gauges/GaugeFixture.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScreenPoint.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>

namespace calendar_tag_cloud_test {
using namespace duz;
using namespace duz::charttest;

using Calendar = GaugeChartTest;

// The centre of a cell (columns and rows from 1) on the drawn calendar.
duz::TPoint CellCentre(const TCalendarSeries* C, TCustomAxisPanel* Chart, int Column, int Row)
{
    // Rows() counts the month title and weekday rows while they are visible, so with both shown
    // the first week is row 3. Subtracting 0.5 hits the middle of a cell: column 7 gives 6.5 cell
    // widths from the left edge.
    const duz::TRect r = Chart->ChartRect;
    const double w = (r.Right - r.Left) / 7.0, h = double(r.Bottom - r.Top) / C->Rows();
    return {r.Left + int((Column - 0.5) * w), r.Top + int((Row - 0.5) * h)};
}

// The first day counts from Monday as 0, so 6 puts Sunday in column 1 and 0 moves the same Sunday
// to column 7. Day one is in row 3 because the title and the weekday names take the two rows above
// it.
TEST_F(Calendar, SundayFirstPutsASundayOneInColumnOne)
{
    auto* c = Make<TCalendarSeries>();
    c->SetFirstDay(6);
    c->SetDate(EncodeDate(2026, 2, 10));  // 1 February 2026 is a Sunday
    DrawSaved(QStringLiteral("calendar_sunday_first"));
    EXPECT_EQ(c->DayOneColumn, 1);
    EXPECT_EQ(c->DayOneRow, 3);
    c->SetFirstDay(0);
    Draw();
    EXPECT_EQ(c->DayOneColumn, 7);
}

// Six week rows are enough for any month. March 2026 starts on a Sunday: with Monday in column 1,
// day 1 fills a row alone and the other 30 days need five more. The two header rows make it 8.
TEST_F(Calendar, HiddenHeadersLeaveSixWeekRows)
{
    auto* c = Make<TCalendarSeries>();
    EXPECT_EQ(c->Rows(), 8);
    c->WeekDays()->SetVisible(false);
    c->Months()->SetVisible(false);
    EXPECT_EQ(c->Rows(), 6);
    c->SetDate(EncodeDate(2026, 3, 15));
    Draw();
    EXPECT_EQ(c->DayOneRow, 1);
    EXPECT_EQ(c->SeriesRect().Top, chart->ChartRect.Top) << "the weeks fill the whole area";
}

// In a turned 3D view the grid lines lie on the cells' edges, at the cells' own depth.
TEST_F(Calendar, GridLinesFollowTheCellsIn3D)
{
    auto* c = Make<TCalendarSeries>();
    c->SetDate(EncodeDate(2026, 3, 15));
    // The low byte of a colour is red, so this is pure red, which the pixel test below looks for.
    c->Pen()->SetColor(0x0000FF);
    c->Pen()->SetWidth(1);
    // With these cells hidden, their fills and texts cannot cover or imitate the red grid lines.
    for (TCalendarCell* cell : {c->Days(), c->Sunday(), c->Today(), c->Trailing()})
        cell->SetVisible(false);
    chart->SetView3D(true);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetRotation(315);
    chart->View3DOptions()->SetElevation(330);
    auto b = Draw();
    const duz::TRect r = chart->ChartRect;
    // The line between columns 3 and 4 is probed halfway down row 5, at 4.5 row heights, so that
    // no horizontal grid line passes through the probed point.
    const int x = r.Left + int(std::lround((r.Right - r.Left) * 3 / 7.0));
    const int y = r.Top + int((4.5 * (r.Bottom - r.Top)) / c->Rows());
    const duz::TPoint p = chart->Canvas()->Calculate3DPosition(x, y, c->StartZ);
    // The two searches reach 2 pixels around the projected place and 1 around the flat one. A
    // shift of more than 4 keeps their columns apart, so one line cannot answer for both.
    ASSERT_GT(std::abs(p.X - x), 4) << "the view must move the line for this test to tell";
    // Lines are drawn smoothed: a strong red where the line lies.
    const auto reddish = [](TColor C) { return (C & 0xFF) > 0xC0 && ((C >> 8) & 0xFF) < 0x60 && ((C >> 16) & 0xFF) < 0x60; };
    bool red = false;
    for (int dx = -2; dx <= 2; ++dx)
        red = red || reddish(Pixel(*b, p.X + dx, p.Y));
    EXPECT_TRUE(red) << "a vertical grid line at its projected place";
    for (int dx = -1; dx <= 1; ++dx)
        EXPECT_FALSE(reddish(Pixel(*b, x + dx, y))) << "no line left at the flat place";
}

// Follows one calendar through a click on a day of the next month, a click on the weekday names
// and a click on a hidden day. The chart is drawn again after each change, since the cells are hit
// by their last layout.
TEST_F(Calendar, ClicksSelectDaysAndMoveMonths)
{
    auto* c = Make<TCalendarSeries>();
    c->SetFirstDay(0);
    c->SetDate(EncodeDate(2026, 3, 15));  // 1 March 2026 is a Sunday: column 7
    Draw();
    double d = 0;
    // Row 3 holds only 1 March, and rows 4 to 7 hold 2 to 29 March. Row 8 then starts with 30 and
    // 31 March and ends with 5 April in column 7.
    const duz::TPoint last = CellCentre(c, chart.get(), 7, 8);  // the last cell: a day of April
    ASSERT_TRUE(c->ClickedDate(last.X, last.Y, d));
    c->CheckClick(last.X, last.Y);
    int y = 0, m = 0, day = 0;
    DecodeDate(c->Date(), y, m, day);
    EXPECT_EQ(m, 4);
    EXPECT_EQ(day, 5);

    Draw();
    const duz::TPoint weekday = CellCentre(c, chart.get(), 3, 2);
    const double before = c->Date();
    c->CheckClick(weekday.X, weekday.Y);
    EXPECT_EQ(c->Date(), before) << "the weekday row selects nothing";
    EXPECT_FALSE(c->ClickedDate(weekday.X, weekday.Y, d));

    c->Trailing()->SetVisible(false);
    Draw();
    // With Monday first, 1 April is in column 3, so column 1 of row 3 would show 30 March. Hiding
    // the trailing days covers those before the month as well as those after it.
    const duz::TPoint lead = CellCentre(c, chart.get(), 1, 3);  // before 1 April (a Wednesday)
    EXPECT_FALSE(c->ClickedDate(lead.X, lead.Y, d)) << "no trailing days, nothing to select";
}

// Items are indexed from 0, so item 1 is February and item 6 is July. 31 March becomes 28 February
// because the day is cut to the month's length; July then keeps 28, as the earlier 31 is not
// remembered.
TEST_F(Calendar, MonthMenuKeepsTheDayWhereItCan)
{
    auto* c = Make<TCalendarSeries>();
    c->SetDate(EncodeDate(2026, 3, 31));
    ::TPopupMenu* menu = c->PopupMenu();
    ASSERT_EQ(menu->Items()->Count(), 12);
    EXPECT_FALSE(menu->Items()->Items(1)->Caption().isEmpty());
    menu->Items()->Items(1)->Click();
    EXPECT_EQ(c->Date(), EncodeDate(2026, 2, 28));
    menu->Items()->Items(6)->Click();
    EXPECT_EQ(c->Date(), EncodeDate(2026, 7, 28));
}

// A click on the month title pops the month menu up at the point of the screen where the
// window system puts the clicked point (a window's title bar lies above its controls).
TEST_F(Calendar, MonthMenuPopsUpWhereTheWindowSystemPutsTheClick)
{
    auto* c = Make<TCalendarSeries>();
    c->SetDate(EncodeDate(2026, 3, 15));
    TDuzPanelHost host(chart.get(), nullptr);
    Draw();
    // The title's bounds come from the draw above; its middle is a point that surely belongs to
    // the title.
    const duz::TRect title = c->Months()->ShapeBounds;
    const int x = (title.Left + title.Right) / 2, y = (title.Top + title.Bottom) / 2;
    const auto saved = ControlToScreenHook;
    // Answers for the chart's own control alone. The two offsets differ, so swapped coordinates
    // would show up in the popup point.
    ControlToScreenHook = [&](const ::TControl* Control, int X, int Y, ::TPoint& Result) {
        if (Control != host.Control())
            return false;
        Result = {X + 300, Y + 231};
        return true;
    };
    c->CheckClick(x, y);
    // The hook refers to the local host, so it must be put back before the test ends; a later call
    // would otherwise reach a host that is gone.
    ControlToScreenHook = saved;
    EXPECT_EQ(c->PopupMenu()->PopupPoint(), (::TPoint{x + 300, y + 231}));
    EXPECT_EQ(c->Date(), EncodeDate(2026, 3, 15));
}

// The handler gets the proposed date by reference before it is stored. Writing the series' current
// date back therefore cancels the step to 5 June. In the second half, 5 May steps back to 5 April
// and the handler adds a day, giving 6 April.
TEST_F(Calendar, OnChangeMayVetoOrAlter)
{
    auto* c = Make<TCalendarSeries>();
    c->SetDate(EncodeDate(2026, 5, 5));
    int calls = 0;
    c->OnChange = [&](TCalendarSeries* S, double& V) {
        ++calls;
        V = S->Date();
    };
    c->NextMonth();
    EXPECT_EQ(c->Date(), EncodeDate(2026, 5, 5));
    EXPECT_EQ(calls, 1);
    c->OnChange = [](TCalendarSeries*, double& V) { V += 1; };
    c->PreviousMonth();
    EXPECT_EQ(c->Date(), EncodeDate(2026, 4, 6));
}

// Going forward from 31 January is cut to 28 February, and going back gives 28 January, not 31: a
// step starts from the current date only.
TEST_F(Calendar, ButtonsStepTheMonth)
{
    auto* c = Make<TCalendarSeries>();
    ASSERT_NE(c->NextMonthButton(), nullptr);
    EXPECT_EQ(c->NextMonthButton()->Caption(), QStringLiteral(">"));
    EXPECT_EQ(c->PreviousMonthButton()->Caption(), QStringLiteral("<"));
    EXPECT_TRUE(c->NextMonthButton()->Visible()) << "visible while the series is active";
    EXPECT_TRUE(c->NextButtonVisible());
    c->SetDate(EncodeDate(2026, 1, 31));
    c->NextMonthButton()->Click();
    EXPECT_EQ(c->Date(), EncodeDate(2026, 2, 28));
    c->PreviousMonthButton()->Click();
    EXPECT_EQ(c->Date(), EncodeDate(2026, 1, 28));
}

// The buttons' visibility is the buttons' own: switching the series on shows them again.
TEST_F(Calendar, ButtonsAreShownExactlyWhileTheSeriesIsActive)
{
    auto* c = Make<TCalendarSeries>();
    c->SetNextButtonVisible(false);
    EXPECT_FALSE(c->NextMonthButton()->Visible());
    EXPECT_FALSE(c->NextButtonVisible());
    EXPECT_TRUE(c->PreviousButtonVisible());
    c->SetActive(false);
    EXPECT_FALSE(c->NextButtonVisible());
    EXPECT_FALSE(c->PreviousButtonVisible()) << "an inactive series hides both";
    c->SetActive(true);
    EXPECT_TRUE(c->NextButtonVisible());
    EXPECT_TRUE(c->PreviousButtonVisible());
    c->SetActive(false);
    // Leaving the chart and joining it again makes new buttons, which must take their visibility
    // from the inactive series and not start out shown.
    c->SetParentChart(nullptr);
    c->SetParentChart(&*chart);
    EXPECT_FALSE(c->NextButtonVisible()) << "made again, hidden with the inactive series";
}

// The hidden state has to survive reading even though activating a series shows its buttons. That
// the previous button is still visible proves the next one is not hidden merely because the loaded
// series is inactive.
TEST_F(Calendar, AHiddenButtonStaysHiddenThroughAChartFile)
{
    auto* c = Make<TCalendarSeries>();
    c->SetName(QStringLiteral("Calendar1"));
    c->SetNextButtonVisible(false);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveChartToStream(chart.get(), buffer, true, false);
    TChart loaded;
    LoadChartFromBytes(&loaded, bytes);
    ASSERT_EQ(loaded.SeriesCount(), 1);
    auto* l = dynamic_cast<TCalendarSeries*>(loaded.Series(0));
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->NextButtonVisible());
    EXPECT_TRUE(l->PreviousButtonVisible());
}

// The month buttons sit on the chart's window: freeing the window first frees them, and
// the chart freed afterwards must not free them again; the other order frees each once.
TEST_F(Calendar, ButtonsSurviveTheWindowGoingFirstOrLast)
{
    for (const bool windowFirst : {true, false}) {
        auto window = std::make_unique<::TForm>(nullptr);
        auto shown = std::make_unique<TChart>();
        auto host = std::make_unique<TDuzPanelHost>(shown.get(), window.get());
        // The chart owns the series, so the series is freed with it in both orders and is never
        // deleted here.
        auto* c = new TCalendarSeries(shown.get());
        c->SetParentChart(shown.get());
        ASSERT_EQ(c->NextMonthButton()->Parent(), host->Control()) << windowFirst;
        ASSERT_EQ(c->PreviousMonthButton()->Parent(), host->Control()) << windowFirst;
        if (windowFirst) {
            window.reset();  // the chart's control goes, and the buttons on it
            // The host still refers to the control that went with the window, so it is told of the
            // loss before it is freed itself.
            host->ControlDestroyed();
            host.reset();
            // Asking for the button after the loss makes another one, which has no parent because
            // the chart no longer has a window.
            EXPECT_EQ(c->NextMonthButton()->Parent(), nullptr) << "a new button, not the freed one";
            shown.reset();
        } else {
            host.reset();
            shown.reset();
            // Freeing the host leaves its control on the window, which frees it in the next step.
            EXPECT_EQ(window->ControlCount(), 1) << "only the chart's control is left on the window";
            window.reset();
        }
    }
}

using TagCloud = GaugeChartTest;

// "liab" is found inside "Reliability" and "LIABLE" but not in "Beam". A hidden word keeps its
// index with an empty rectangle, so the positions still match the tags one to one.
TEST_F(TagCloud, FilterIgnoresCase)
{
    auto* s = Make<TTagCloudSeries>();
    s->AddTag(QStringLiteral("Reliability"), 5);
    s->AddTag(QStringLiteral("Beam"), 3);
    s->AddTag(QStringLiteral("LIABLE"), 1);
    s->SetFilter(QStringLiteral("liab"));
    EXPECT_TRUE(s->ShouldDraw(0));
    EXPECT_FALSE(s->ShouldDraw(1));
    EXPECT_TRUE(s->ShouldDraw(2));
    DrawSaved(QStringLiteral("tagcloud_filter"));
    EXPECT_EQ(s->Positions()[1], (duz::TRect{0, 0, 0, 0})) << "a filtered word takes no place";
    EXPECT_EQ(s->Clicked(s->CalcXPos(0), s->CalcYPos(0)), 0);
}

// The filter and the label are compared upper-cased, so letters whose capital is longer
// match their capitals both ways.
TEST_F(TagCloud, FilterMatchesUpperCasedTexts)
{
    // The sharp s upper-cases to "SS", so the first two tags both become "STRASSE". The filter
    // "ss" matches them, and so does a sharp s alone, while "STRAND" contains "STRA" but no "SS".
    auto* s = Make<TTagCloudSeries>();
    s->AddTag(QStringLiteral("Stra\u00DFe"), 5);
    s->AddTag(QStringLiteral("STRASSE"), 3);
    s->AddTag(QStringLiteral("Strand"), 1);
    struct Case {
        const char* filter;
        bool shown[3];
    };
    for (const Case& c : {Case{"ss", {true, true, false}}, Case{"\u00DF", {true, true, false}},
                          Case{"asse", {true, true, false}}, Case{"stra", {true, true, true}}}) {
        s->SetFilter(QString::fromUtf8(c.filter));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s->ShouldDraw(i), c.shown[i]) << "filter " << c.filter << ", tag " << i;
    }
}

// Sizes run from 8 for the smallest value to 32 for the largest. While the values are all equal
// there is no range to scale by, so every word gets 32; adding 2 beside the tens opens the range.
TEST_F(TagCloud, FontSizesFollowTheValues)
{
    auto* s = Make<TTagCloudSeries>();
    s->AddTag(QStringLiteral("a"), 10);
    s->AddTag(QStringLiteral("b"), 10);
    EXPECT_EQ(s->GetTagFontSize(0), 32);
    EXPECT_EQ(s->GetTagFontSize(1), 32) << "equal values get the full size";
    s->AddTag(QStringLiteral("c"), 2);
    EXPECT_EQ(s->GetTagFontSize(0), 32);
    EXPECT_EQ(s->GetTagFontSize(2), 8) << "the smallest a quarter";
}

// Sixty wide letters do not fit beside another word, so the long word starts a new line at the
// left edge and the next word has to go below it.
TEST_F(TagCloud, WideWordTakesALineOfItsOwn)
{
    auto* s = Make<TTagCloudSeries>();
    s->AddTag(QStringLiteral("a"), 1);
    s->AddTag(QString(60, QChar(u'W')), 1);
    s->AddTag(QStringLiteral("b"), 1);
    Draw();
    const std::vector<duz::TRect>& p = s->Positions();
    EXPECT_GT(p[1].Top, p[0].Top);
    EXPECT_GT(p[2].Top, p[1].Top);
    EXPECT_EQ(p[1].Left, chart->ChartRect.Left);
}

// Equal values give all 200 words the full font size, more than the chart can hold. Words without
// a place have an empty rectangle at 0,0, so a click at that very point must still answer -1 and
// not one of them.
TEST_F(TagCloud, UnplacedWordsAreNeverHit)
{
    auto* s = Make<TTagCloudSeries>();
    for (int i = 0; i < 200; ++i)
        s->AddTag(QStringLiteral("word%1").arg(i), 100);
    DrawSaved(QStringLiteral("tagcloud_overflow"));
    const std::vector<duz::TRect>& p = s->Positions();
    ASSERT_EQ(p.size(), 200u);
    EXPECT_EQ(p.back(), (duz::TRect{0, 0, 0, 0}));
    EXPECT_EQ(s->CalcXPos(199), 0);
    EXPECT_EQ(s->Clicked(0, 0), -1);
    EXPECT_EQ(s->Clicked(s->CalcXPos(1), s->CalcYPos(1)), 1);
}

// Sorting by toNone leaves the order of adding. The other orders move label and value together:
// after the descending sort by value, index 0 holds both 3 and "apple".
TEST_F(TagCloud, SortOrders)
{
    auto* s = Make<TTagCloudSeries>();
    s->AddTag(QStringLiteral("pear"), 2);
    s->AddTag(QStringLiteral("apple"), 3);
    s->AddTag(QStringLiteral("fig"), 1);
    s->Sort(toNone, loAscending);
    EXPECT_EQ(s->GetXLabel(0), QStringLiteral("pear"));
    s->Sort(toText, loAscending);
    EXPECT_EQ(s->GetXLabel(0), QStringLiteral("apple"));
    EXPECT_EQ(s->GetXLabel(2), QStringLiteral("pear"));
    s->Sort(toValue, loDescending);
    EXPECT_EQ(s->YValues()->GetValue(0), 3);
    EXPECT_EQ(s->GetXLabel(0), QStringLiteral("apple"));
}

// A bottom alignment set while a word is prepared writes the word up from the line's
// bottom: the word's rectangle is not moved up by its height then.
TEST_F(TagCloud, BottomAlignedWordsKeepTheirLineBottom)
{
    auto* s = Make<TTagCloudSeries>();
    s->AddTag(QStringLiteral("beam"), 2);
    s->AddTag(QStringLiteral("column"), 1);
    Draw();
    // Taken as a copy, because the draws below lay the words out again.
    const duz::TRect plain = s->Positions()[0];
    EXPECT_LT(plain.Top, plain.Bottom);
    for (const int align : {int(gdi::TA_BOTTOM), int(gdi::TA_BASELINE)}) {
        SCOPED_TRACE(align);
        // The handler stays on the series after this pass of the loop, so it keeps its own copy of
        // the alignment.
        s->OnDrawTag = [align](TTagCloudSeries* Sender, int) { Sender->ParentPanel()->Canvas()->SetTextAlign(align); };
        Draw();
        const duz::TRect r = s->Positions()[0];
        EXPECT_EQ(r.Bottom, plain.Bottom);
        EXPECT_EQ(r.Top, r.Bottom);
        EXPECT_EQ(r.Right - r.Left, plain.Right - plain.Left);
    }
}

}  // namespace calendar_tag_cloud_test
