/*
 * Edits a calendar series: check boxes for what is shown, a shape editor for each of six kinds of
 * cell, and a pen page for the lines. The constructor builds empty page controls for the cells,
 * and the first show with a series puts the shape editors into them. Each show then retargets
 * those editors, loads the check boxes with Filling set and refreshes the editors last. Check box
 * clicks go directly to the calendar, while page changes inside a cell tab are passed on to that
 * cell's editor.
 */
#include "chart/editors/series/CalendarEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/diagrams/DuzCalendar.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

namespace {
::TPageControl* calendarCellPages(::TComponent* Owner, ::TTabSheet* Tab, const char* Name)
{
    // The size given here is only a start, since client alignment makes the control fill its tab.
    auto* pages = MakeCtl<::TPageControl>(Owner, Tab, Name, 0, 0, 412, 240);
    pages->SetAlign(alClient);
    return pages;
}
}  // namespace

TCalendarSeriesEditor::TCalendarSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("CalendarSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 440, 270, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabDays = MakeSheet(this, PageControl1, "TabDays", "Days");
    TabWeekDays = MakeSheet(this, PageControl1, "TabWeekDays", "Weekdays");
    TabToday = MakeSheet(this, PageControl1, "TabToday", "Today");
    TabSunday = MakeSheet(this, PageControl1, "TabSunday", "Sunday");
    TabTrailing = MakeSheet(this, PageControl1, "TabTrailing", "Trailing");
    TabMonths = MakeSheet(this, PageControl1, "TabMonths", "Months");
    TabLines = MakeSheet(this, PageControl1, "TabLines", "Lines");
    PageDays = calendarCellPages(this, TabDays, "PageDays");
    PageWeekDays = calendarCellPages(this, TabWeekDays, "PageWeekDays");
    PageToday = calendarCellPages(this, TabToday, "PageToday");
    PageSunday = calendarCellPages(this, TabSunday, "PageSunday");
    PageTrailing = calendarCellPages(this, TabTrailing, "PageTrailing");
    PageMonths = calendarCellPages(this, TabMonths, "PageMonths");

    const auto box = [this](const char* Name, int Left, int Top, const char* Caption) {
        return MakeCtl<::TCheckBox>(this, TabOptions, Name, Left, Top, 170, 17, QString::fromUtf8(Caption));
    };
    CBWeekDays = box("CBWeekDays", 8, 10, "Show &Weekdays");
    CBWeekUpper = box("CBWeekUpper", 200, 10, "&Uppercase");
    CBTrailing = box("CBTrailing", 8, 36, "&Trailing days");
    CBToday = box("CBToday", 8, 62, "Show T&oday");
    CBMonths = box("CBMonths", 8, 88, "Show &Months");
    CBMonthUpper = box("CBMonthUpper", 200, 88, "U&ppercase");
    CBPrevious = box("CBPrevious", 8, 122, "Show Pr&evious Button");
    CBNext = box("CBNext", 8, 148, "Show Ne&xt Button");
    PageControl1->SetActivePage(TabOptions);

    // Wraps a check box action so that it does nothing while the boxes are loaded or without a
    // calendar. Calendar is read through this at click time, so one handler serves whichever
    // series the last show found.
    const auto bound = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Calendar)
                apply();
        };
    };
    CBWeekDays->OnClick = bound([this] { Calendar->WeekDays()->SetVisible(CBWeekDays->Checked()); });
    CBWeekUpper->OnClick = bound([this] { Calendar->WeekDays()->SetUpperCase(CBWeekUpper->Checked()); });
    CBTrailing->OnClick = bound([this] { Calendar->Trailing()->SetVisible(CBTrailing->Checked()); });
    CBToday->OnClick = bound([this] { Calendar->Today()->SetVisible(CBToday->Checked()); });
    CBMonths->OnClick = bound([this] { Calendar->Months()->SetVisible(CBMonths->Checked()); });
    CBMonthUpper->OnClick = bound([this] { Calendar->Months()->SetUpperCase(CBMonthUpper->Checked()); });
    CBPrevious->OnClick = bound([this] { Calendar->SetPreviousButtonVisible(CBPrevious->Checked()); });
    CBNext->OnClick = bound([this] { Calendar->SetNextButtonVisible(CBNext->Checked()); });

    // Each cell's page control passes its page changes on to its shape editor.
    const std::pair<::TPageControl*, TFormDuzShape**> cellPages[] = {
        {PageDays, &IDays},         {PageWeekDays, &IWeekDays}, {PageToday, &IToday},
        {PageSunday, &ISunday},     {PageTrailing, &ITrailing}, {PageMonths, &IMonths},
    };
    // The editors are still null at this point, so each handler keeps the address of the member
    // rather than its value and sees the editor once FormShow has made it. Both pointers are
    // copied into the lambda because the table is local to the constructor.
    for (const auto& [pages, editor] : cellPages)
        pages->OnChange = [pages = pages, editor = editor](::TObject*) {
            // A page change can come before the first show has created the editor.
            if (*editor)
                (*editor)->PC1Change(pages);
        };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TCalendarSeriesEditor::FormShow()
{
    Calendar = TagObject<TCalendarSeries>(this);
    if (!Calendar)
        return;
    // Ties each editor member to its page control and the shape it edits. The table is rebuilt on
    // each show because the shapes belong to the current calendar, and both loops below use it.
    const std::pair<TFormDuzShape**, std::pair<::TPageControl*, TDuzCustomShape*>> cells[] = {
        {&IDays, {PageDays, Calendar->Days()}},
        {&IWeekDays, {PageWeekDays, Calendar->WeekDays()}},
        {&ISunday, {PageSunday, Calendar->Sunday()}},
        {&ITrailing, {PageTrailing, Calendar->Trailing()}},
        {&IToday, {PageToday, Calendar->Today()}},
        {&IMonths, {PageMonths, Calendar->Months()}},
    };
    for (const auto& [editor, where] : cells) {
        // The editor is created once and then reused, but its shape is set each time. Without
        // that, an editor kept from an earlier show would go on editing the former calendar's
        // shape.
        if (!*editor)
            *editor = InsertDuzObjectForm(where.first, where.second);
        (*editor)->TheShape = where.second;
    }
    // Loading a box may fire its click handler, which would write to the calendar while the
    // remaining boxes still hold old states.
    const bool filling = std::exchange(Filling, true);
    CBWeekDays->SetChecked(Calendar->WeekDays()->Visible());
    CBWeekUpper->SetChecked(Calendar->WeekDays()->UpperCase());
    CBTrailing->SetChecked(Calendar->Trailing()->Visible());
    CBToday->SetChecked(Calendar->Today()->Visible());
    CBMonths->SetChecked(Calendar->Months()->Visible());
    CBMonthUpper->SetChecked(Calendar->Months()->UpperCase());
    CBPrevious->SetChecked(Calendar->PreviousButtonVisible());
    CBNext->SetChecked(Calendar->NextButtonVisible());
    Filling = filling;
    // Reading the buttons makes them when missing.
    Calendar->PreviousMonthButton();
    // Called only for its effect of making the button, so the result is dropped.
    Calendar->NextMonthButton();
    // This second pass comes after all six editors exist and point at the current shapes, and it
    // loads their controls from them.
    for (const auto& [editor, where] : cells)
        (*editor)->RefreshControls(where.second);
    // The upper-case choices are offered only when the language setting allows it. Hiding them
    // leaves the series' own values as they are.
    CBWeekUpper->SetVisible(DuzLanguageCanUpper);
    CBMonthUpper->SetVisible(DuzLanguageCanUpper);
    PageControl1Change();
}

void TCalendarSeriesEditor::PageControl1Change()
{
    // The pen page is the only one built on demand here, since the cell editors are made when the
    // form is shown.
    if (Calendar && PageControl1->ActivePage() == TabLines)
        FillTabOnce(TabLines, [this] { TPenDialog::InsertForm(Calendar->Pen(), TabLines); });
}

}  // namespace duz
