// The calendar and tag cloud series editors, embedded as on the series page.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/series/CalendarEditor.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/series/TagCloudEditor.h"
#include "chart/engine/ChartValueList.h"
#include "chart/diagrams/DuzCalendar.h"
#include "chart/diagrams/DuzTagCloud.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace calendartagcloudeditorstest {
using namespace duz;

// Checks the calendar and tag cloud editors by switching their controls and comparing the series
// behind them. A series is set up on the chart, embedded through a host, and its editor is then
// compared with it in both directions: the form shows what the series holds, and a control writes
// to it. Nested editors for shapes, pens, fonts and brushes are checked by pointer, so they must
// work on the series' own objects and not on copies. Some pages are filled only when first
// visited, so tests select a page before reading its controls.
class CalendarTagCloudEditors : public editortest::SeriesEditorsFixture {
protected:
    TCalendarSeries* AddCalendar()
    {
        auto* series = new TCalendarSeries(&chart_);
        series->SetParentChart(&chart_);
        return series;
    }
};

TEST_F(CalendarTagCloudEditors, CalendarBoxesEditTheCells)
{
    TCalendarSeries* calendar = AddCalendar();
    // Both settings are made before the embedding, so the boxes can agree with them only by
    // reading the series.
    calendar->Months()->SetUpperCase(true);
    calendar->Trailing()->SetVisible(false);
    auto* editor = host_.Embed<TCalendarSeriesEditor>(calendar);
    ASSERT_NE(editor, nullptr);
    // The form shows the series.
    EXPECT_TRUE(editor->CBMonthUpper->Checked());
    EXPECT_FALSE(editor->CBTrailing->Checked());
    EXPECT_TRUE(editor->CBMonths->Checked());
    EXPECT_TRUE(editor->CBNext->Checked());

    // Pairs a check box with a reader for the property it should drive.
    struct Case {
        ::TCheckBox* box;
        std::function<bool()> property;
    };
    // The readers capture by reference and run after each switch, so they give the current state
    // of the calendar and not the one at set-up.
    const Case cases[] = {
        {editor->CBWeekDays, [&] { return calendar->WeekDays()->Visible(); }},
        {editor->CBWeekUpper, [&] { return calendar->WeekDays()->UpperCase(); }},
        {editor->CBTrailing, [&] { return calendar->Trailing()->Visible(); }},
        {editor->CBToday, [&] { return calendar->Today()->Visible(); }},
        {editor->CBMonths, [&] { return calendar->Months()->Visible(); }},
        {editor->CBMonthUpper, [&] { return calendar->Months()->UpperCase(); }},
        {editor->CBPrevious, [&] { return calendar->PreviousButtonVisible(); }},
        {editor->CBNext, [&] { return calendar->NextButtonVisible(); }},
    };
    // Each box is turned from whatever state it starts in and then turned back. Both directions
    // are tested without assuming a default, and the calendar is left as it was for the row count
    // below.
    for (const Case& c : cases) {
        const bool before = c.box->Checked();
        c.box->SetChecked(!before);
        EXPECT_EQ(c.property(), !before) << c.box->Name().toStdString();
        c.box->SetChecked(before);
        EXPECT_EQ(c.property(), before) << c.box->Name().toStdString();
    }

    // Without the month row the weekday row is on top and the rows share the height.
    const int rows = calendar->Rows();
    // The loop has put the month row back, so it is counted in rows, and hiding it must take away
    // exactly one.
    editor->CBMonths->SetChecked(false);
    EXPECT_EQ(calendar->Rows(), rows - 1);
}

TEST_F(CalendarTagCloudEditors, CalendarCellPagesAndLines)
{
    TCalendarSeries* calendar = AddCalendar();
    auto* editor = host_.Embed<TCalendarSeriesEditor>(calendar);
    ASSERT_NE(editor, nullptr);
    const std::pair<TFormDuzShape*, TDuzCustomShape*> cells[] = {
        {editor->IDays, calendar->Days()},       {editor->IWeekDays, calendar->WeekDays()},
        {editor->ISunday, calendar->Sunday()},   {editor->ITrailing, calendar->Trailing()},
        {editor->IToday, calendar->Today()},     {editor->IMonths, calendar->Months()},
    };
    // Each nested form must point at the very cell of the calendar it is named with; mixing up two
    // cells would fail here.
    for (const auto& [form, shape] : cells) {
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->TheShape, shape);
    }
    // A cell's own page control holds its shape editor's pages, which edit that cell.
    ASSERT_GT(editor->PageSunday->PageCount(), 1);
    editor->PageControl1->SelectPageByUser(editor->TabSunday);
    // Both values are read before the change. The days cell serves as the control: switching
    // Sunday must leave it alone.
    const bool sunday = calendar->Sunday()->Transparent(), days = calendar->Days()->Transparent();
    editor->ISunday->CBTransparent->SetChecked(!sunday);
    EXPECT_EQ(calendar->Sunday()->Transparent(), !sunday);
    EXPECT_EQ(calendar->Days()->Transparent(), days);

    // Showing again keeps the same editors.
    TFormDuzShape* daysForm = editor->IDays;
    // A second FormShow must reuse the nested editors. The pointer is compared because a rebuilt
    // form would look the same from outside.
    editor->FormShow();
    EXPECT_EQ(editor->IDays, daysForm);

    EXPECT_EQ(editor->TabLines->ControlCount(), 0) << "filled on its first visit";
    editor->PageControl1->SelectPageByUser(editor->TabLines);
    auto* pen = dynamic_cast<TPenDialog*>(editor->TabLines->Controls(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->ThePen, calendar->Pen());
}

TEST_F(CalendarTagCloudEditors, UppercaseBoxesHiddenWhereTheLanguageCannotUpperCase)
{
    for (const bool canUpper : {true, false}) {
        // The flag is set before the embedding, and each pass embeds a new editor in a new host,
        // so the form is built and shown under the value being tested.
        DuzLanguageCanUpper = canUpper;
        editortest::SeriesEditorHost host;
        auto* editor = host.Embed<TCalendarSeriesEditor>(AddCalendar());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->CBWeekUpper->Visible(), canUpper);
        EXPECT_EQ(editor->CBMonthUpper->Visible(), canUpper);
        // Only the two upper-case boxes depend on the flag; the box for the months themselves
        // stays in both passes.
        EXPECT_TRUE(editor->CBMonths->Visible());
    }
}

// Adds a tag cloud to the fixture above, whose chart and host it uses.
class TagCloudEditor : public CalendarTagCloudEditors {
protected:
    // Adds three tags in an order that fits no sort: beta 3, alpha 9, gamma 1. Since beta is first
    // by neither text nor value, in either direction, a sort that does nothing is noticed.
    TTagCloudEditor* Embed()
    {
        cloud_ = new TTagCloudSeries(&chart_);
        cloud_->SetParentChart(&chart_);
        for (const auto& [text, value] : {std::pair{"beta", 3.0}, {"alpha", 9.0}, {"gamma", 1.0}})
            cloud_->AddTag(QString::fromLatin1(text), value);
        return host_.Embed<TTagCloudEditor>(cloud_);
    }
    // Null until Embed() is called, so tests call that first.
    TTagCloudSeries* cloud_ = nullptr;
};

TEST_F(TagCloudEditor, OptionsEditTheSeriesAndShowIt)
{
    // Clipping belongs to the chart and not to the series. It is turned off before the embedding
    // so that the box has to start unchecked.
    chart_.ClipPoints = false;
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(host_.Page(QStringLiteral("Grid 3D")), nullptr);
    EXPECT_EQ(editor->UDSep->Position(), cloud_->TagSeparation());
    EXPECT_FALSE(editor->CBClip->Checked());

    editor->EFilter->SetText(QStringLiteral("al"));
    EXPECT_EQ(cloud_->Filter(), QStringLiteral("al"));
    editor->CBClip->SetChecked(true);
    EXPECT_TRUE(chart_.ClipPoints);
    editor->ESep->SetText(QStringLiteral("20"));
    EXPECT_EQ(cloud_->TagSeparation(), 20);
    editor->TBTransp->SetPosition(40);
    EXPECT_EQ(cloud_->Transparency(), 40);

    // Set on the series behind the editor, each to a value other than the one typed above, so
    // stale controls would show.
    cloud_->SetFilter(QStringLiteral("x"));
    cloud_->SetTagSeparation(7);
    cloud_->SetTransparency(15);
    editor->FormShow();
    EXPECT_EQ(editor->EFilter->Text(), QStringLiteral("x"));
    EXPECT_EQ(editor->ESep->Text(), QStringLiteral("7"));
    EXPECT_EQ(editor->TBTransp->Position(), 15);
    EXPECT_EQ(cloud_->TagSeparation(), 7) << "showing writes nothing back";

    // Only while showing: a hidden form does not write separation or transparency.
    editor->Hide();
    // The form is hidden now, so 80 stays in the track bar and the series keeps 15.
    editor->TBTransp->SetPosition(80);
    EXPECT_EQ(cloud_->Transparency(), 15);
}

TEST_F(TagCloudEditor, SortsByTheChosenKeyAndOrder)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    struct Case {
        int by, order;
        const char* first;
    };
    // The first combo picks text (0) or value (1), the second ascending (0) or descending (1). By
    // value descending the order is 9, 3, 1, so alpha leads; ascending, gamma with 1 does. By
    // text, alpha leads ascending and gamma descending.
    for (const Case& c : {Case{1, 1, "alpha"}, Case{1, 0, "gamma"}, Case{0, 0, "alpha"}, Case{0, 1, "gamma"}}) {
        editor->PageControl1->SelectPageByUser(editor->TabSort);
        editor->ComboFlat1->SelectByUser(c.by);
        editor->ComboFlat2->SelectByUser(c.order);
        // Both combos are set before the click, and the order of the tags is read after it.
        editor->Button2->Click();
        EXPECT_EQ(cloud_->GetXLabel(0), QString::fromLatin1(c.first)) << c.by << " " << c.order;
    }
    // Descending by value puts the largest word first.
    editor->ComboFlat1->SelectByUser(1);
    // The last case left the tags by text descending with gamma, value 1, in front, so finding 9
    // there proves a new sort.
    editor->ComboFlat2->SelectByUser(1);
    editor->Button2->Click();
    EXPECT_EQ(cloud_->YValues()->GetValue(0), 9.0);
}

TEST_F(TagCloudEditor, FontBorderAndPatternPages)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    // Each page is selected before its first control is fetched, and the nested editor must hold
    // the cloud's own font, pen or brush.
    editor->PageControl1->SelectPageByUser(editor->TabFont);
    auto* font = dynamic_cast<TDuzFontEditor*>(editor->TabFont->Controls(0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->TheFont, cloud_->Font());
    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    auto* pen = dynamic_cast<TPenDialog*>(editor->TabBorder->Controls(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->ThePen, cloud_->Pen());
    editor->PageControl1->SelectPageByUser(editor->TabPattern);
    auto* brush = dynamic_cast<TBrushDialog*>(editor->TabPattern->Controls(0));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->TheBrush, cloud_->Brush());
}

}  // namespace calendartagcloudeditorstest
