/*
 * Draws one month as a grid of day cells, with optional rows for the month title and the weekday
 * names, and lets the user pick a date in it. Everything shown derives from a single date, FDate:
 * buttons, popup menu and clicks all end in SetDate, which raises OnChange and repaints. Drawing
 * also records where day one landed and the bounds of the month title, and the click code reads
 * both, so clicks are resolved against the last drawn picture. The series listens to its panel for
 * mouse events and owns its two buttons, which are rebuilt whenever the panel changes.
 */
#include "chart/diagrams/DuzCalendar.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/PanelHost.h"
#include "platform/text/Format.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScreenPoint.h"

#include <QLocale>

#include <cmath>

namespace duz {

namespace {
constexpr int CalendarAlignCenter = 6;

// The system's first weekday as 0 = Monday … 6 = Sunday.
int LocaleFirstDay()
{
    // Qt numbers the weekdays from Monday 1 to Sunday 7, hence the subtraction.
    return int(QLocale::system().firstDayOfWeek()) - 1;
}

int DaysOfMonth(double Date)
{
    int y = 0, m = 0, d = 0;
    ::DecodeDate(Date, y, m, d);
    return ::DaysInMonth(y, m);
}

// The same day Months months later (the last day of a shorter month).
double AddMonths(double Date, int Months)
{
    int y = 0, m = 0, d = 0;
    ::DecodeDate(Date, y, m, d);
    // Months are counted from year 0, so year changes fall out of the division. One month before
    // January 2024 is 2024 * 12 + 0 - 1 = 24287, which gives year 2023, remainder 11, December.
    int total = y * 12 + (m - 1) + Months;
    y = total / 12;
    m = total % 12 + 1;
    d = std::min(d, ::DaysInMonth(y, m));
    // The fraction of the date, its time of day, is carried over.
    return ::EncodeDate(y, m, d) + (Date - std::floor(Date));
}
}  // namespace

// --- cells ------------------------------------------------------------------------------------

void TCalendarCell::Publish(TPublisher& p)
{
    (void)p;
}
DUZ_IMPLEMENT_CLASS(TCalendarCell, TDuzShape)

TCalendarCell::TCalendarCell(TCalendarSeries* AParent) : TDuzShape(nullptr), Parent(AParent)
{
    SetVisible(true);
}

void TCalendarCellUpper::Publish(TPublisher& p)
{
    auto b = p.For<TCalendarCellUpper>();
    b.String("Format", &TCalendarCellUpper::Format, &TCalendarCellUpper::SetFormat);
    b.Boolean("UpperCase", &TCalendarCellUpper::UpperCase, &TCalendarCellUpper::SetUpperCase).Default(0);
}
DUZ_IMPLEMENT_CLASS(TCalendarCellUpper, TCalendarCell)

TCalendarCellUpper::TCalendarCellUpper(TCalendarSeries* AParent) : TCalendarCell(AParent) {}

void TCalendarCellUpper::Assign(const TPersistent* Source)
{
    // Another kind of source skips this part and still reaches the inherited Assign.
    if (auto* c = dynamic_cast<const TCalendarCellUpper*>(Source)) {
        FFormat = c->FFormat;
        FUpperCase = c->FUpperCase;
    }
    TCalendarCell::Assign(Source);
}

void TCalendarCellUpper::SetFormat(const QString& Value)
{
    if (FFormat == Value)
        return;
    FFormat = Value;
    if (Parent)
        Parent->Repaint();
}

void TCalendarCellUpper::SetUpperCase(bool Value)
{
    if (FUpperCase == Value)
        return;
    FUpperCase = Value;
    if (Parent)
        Parent->Repaint();
}

// --- series ---------------------------------------------------------------------------------

void TCalendarSeries::Publish(TPublisher& p)
{
    using S = TCalendarSeries;
    // Inherited properties that are withdrawn from the published set of this series.
    for (const char16_t* name : {u"ColorEachPoint", u"ColorSource", u"Depth", u"Marks", u"SeriesColor",
                                 u"Transparency", u"TreatNulls", u"XLabelsSource", u"Brush", u"DataSource",
                                 u"PercentFormat", u"ValueFormat", u"XValues", u"YValues"})
        p.Remove(QStringView(name));
    auto b = p.For<S>();
    b.Boolean("ShowInLegend", &S::ShowInLegend, &S::SetShowInLegend).Default(1);
    b.Float("Date", &S::Date, &S::SetDate);
    b.Object<TCalendarCell>("Days", &S::Days, &S::SetDays);
    b.Object<TCalendarCellUpper>("Months", &S::Months, &S::SetMonths);
    b.Boolean("NextButtonVisible", &S::NextButtonVisible, &S::SetNextButtonVisible).Default(1);
    b.Boolean("PreviousButtonVisible", &S::PreviousButtonVisible, &S::SetPreviousButtonVisible).Default(1);
    b.Object<TCalendarCell>("Sunday", &S::Sunday, &S::SetSunday);
    b.Object<TCalendarCell>("Today", &S::Today, &S::SetToday);
    b.Object<TCalendarCell>("Trailing", &S::Trailing, &S::SetTrailing);
    b.Object<TCalendarCellUpper>("WeekDays", &S::WeekDays, &S::SetWeekDays);
}
DUZ_IMPLEMENT_CLASS(TCalendarSeries, TChartSeries)

TCalendarSeries::TCalendarSeries(TComponent* AOwner)
    : TChartSeries(AOwner),
      FDays(std::make_unique<TCalendarCell>(this)),
      FSunday(std::make_unique<TCalendarCell>(this)),
      FToday(std::make_unique<TCalendarCell>(this)),
      FTrailing(std::make_unique<TCalendarCell>(this)),
      FMonths(std::make_unique<TCalendarCellUpper>(this)),
      FWeekDays(std::make_unique<TCalendarCellUpper>(this))
{
    CalcVisiblePoints = false;
    SetShowInLegend(false);
    FDate = ::Date();
    // Read once here; a later change of the system's locale does not move the columns of an
    // existing series.
    IFirstDay = LocaleFirstDay();
    FWeekDays->Pen()->SetVisible(false);
    FWeekDays->SetFormat(QStringLiteral("ddd"));
    FMonths->SetTransparent(true);
    FMonths->SetFormat(QStringLiteral("mmmm, yyyy"));
    FDays->SetTransparent(true);
    FToday->Shadow()->SetSize(0);
    FToday->Font()->SetColor(0xFFFFFF);
    // clDuzColor marks a colour not chosen yet: SetParentChart replaces it with one from the
    // panel's palette.
    FToday->SetColor(clDuzColor);
    FSunday->Shadow()->SetSize(0);
    FSunday->SetColor(clDuzColor);
    FSunday->Font()->SetColor(0xFFFFFF);
    FTrailing->SetTransparent(true);
    FTrailing->Font()->SetColor(0x808080);
    // The grid is built from FDate, not from points; Clicked reports a hit as index 0.
    AddNull();
}

TCalendarSeries::~TCalendarSeries()
{
    // The panel must forget this listener before the object is gone, or its next event would reach
    // a destroyed series.
    if (FListening)
        FListening->RemoveListener(this);
    FreeButtons();
}

void TCalendarSeries::SetDate(double Value)
{
    // The handler runs while FDate still holds the old date. The comparison is repeated afterwards
    // because the handler may itself have changed FDate.
    if (OnChange && Value != FDate)
        OnChange(this, Value);
    if (Value == FDate)
        return;
    FDate = Value;
    Repaint();
}

void TCalendarSeries::NextMonth()
{
    // A day clamped to a short month stays clamped: 31 January goes to 28 February (29 in a leap
    // year) and from there to 28 or 29 March, not to the 31st.
    SetDate(AddMonths(FDate, 1));
}

void TCalendarSeries::PreviousMonth()
{
    SetDate(AddMonths(FDate, -1));
}

int TCalendarSeries::Month() const
{
    int y = 0, m = 0, d = 0;
    ::DecodeDate(FDate, y, m, d);
    return m;
}

void TCalendarSeries::FreeButtons()
{
    for (TComponentRef<::TSpeedButton>* ref : {&FNextMonth, &FPreviousMonth}) {
        ::TSpeedButton* button = ref->get();
        // The reference is cleared before the button is deleted, so it never leads to a
        // half-destroyed button. A null button passes through harmlessly.
        ref->reset();
        delete button;
    }
}

::TSpeedButton* TCalendarSeries::CreateButton(const QString& Caption, int Left)
{
    // Created without an owner; FreeButtons deletes it.
    auto* button = new ::TSpeedButton(nullptr);
    button->SetFlat(true);
    button->SetCaption(Caption);
    // A chart without a window (pictures, tests) keeps its buttons hidden.
    TCustomDuzPanel* chart = ParentPanel();
    ::TCustomPaintControl* control = chart && chart->Host() ? chart->Host()->Control() : nullptr;
    if (control)
        button->SetParent(control);
    button->SetBounds(Left, 6, 20, 20);
    // Both buttons share this handler, which tells them apart at the time of the click. By then
    // the caller has stored the new button in its reference.
    button->OnClick = [this, button](::TObject*) {
        if (button == FNextMonth.get())
            NextMonth();
        else
            PreviousMonth();
    };
    button->SetVisible(Active());
    return button;
}

::TSpeedButton* TCalendarSeries::NextMonthButton()
{
    if (!FNextMonth)
        FNextMonth = CreateButton(QStringLiteral(">"), 30);
    return FNextMonth.get();
}

::TSpeedButton* TCalendarSeries::PreviousMonthButton()
{
    if (!FPreviousMonth)
        FPreviousMonth = CreateButton(QStringLiteral("<"), 6);
    return FPreviousMonth.get();
}

bool TCalendarSeries::NextButtonVisible() const
{
    // The visible state lives in the button alone, so even reading it may have to create the
    // button; hence the cast.
    return const_cast<TCalendarSeries*>(this)->NextMonthButton()->Visible();
}

void TCalendarSeries::SetNextButtonVisible(bool Value)
{
    NextMonthButton()->SetVisible(Value);
}

bool TCalendarSeries::PreviousButtonVisible() const
{
    return const_cast<TCalendarSeries*>(this)->PreviousMonthButton()->Visible();
}

void TCalendarSeries::SetPreviousButtonVisible(bool Value)
{
    PreviousMonthButton()->SetVisible(Value);
}

::TPopupMenu* TCalendarSeries::PopupMenu()
{
    if (!FPopupMenu) {
        FPopupMenu = std::make_unique<::TPopupMenu>(nullptr);
        const QLocale locale = QLocale::system();
        // The index passed on runs from 0 to 11, while QLocale counts months from 1. Names are
        // taken when the menu is first built and kept.
        for (int i = 0; i < 12; ++i) {
            auto* item = new ::TMenuItem(FPopupMenu.get());
            item->SetCaption(locale.monthName(i + 1, QLocale::LongFormat));
            item->OnClick = [this, i](::TObject*) { ChooseMonth(i); };
            FPopupMenu->Items()->Add(item);
        }
    }
    return FPopupMenu.get();
}

void TCalendarSeries::ChooseMonth(int Index)
{
    int y = 0, m = 0, d = 0;
    ::DecodeDate(FDate, y, m, d);
    // The day is limited to the chosen month's length: the 31st with index 3 (April) becomes the
    // 30th.
    d = std::min(d, ::DaysInMonth(y, Index + 1));
    SetDate(::EncodeDate(y, Index + 1, d));
}

void TCalendarSeries::SetActive(bool Value)
{
    TChartSeries::SetActive(Value);
    // Buttons that do not exist yet are left uncreated; CreateButton gives them the current Active
    // state later.
    for (::TSpeedButton* button : {FNextMonth.get(), FPreviousMonth.get()})
        if (button)
            button->SetVisible(Active());
}

// Moves the series to another panel: it stops listening to the old one, hands the new parent to
// the cells, rebuilds the buttons and registers for the new panel's events. A null panel ends it
// after the old buttons are freed.
void TCalendarSeries::SetParentChart(TCustomDuzPanel* Value)
{
    if (FListening)
        FListening->RemoveListener(this);
    FListening = nullptr;
    TChartSeries::SetParentChart(Value);
    // A series being destroyed must not register again or create new buttons.
    if (ComponentState() & csDestroying)
        return;
    for (TCalendarCell* c : {FDays.get(), FSunday.get(), FToday.get(), FTrailing.get(),
                             static_cast<TCalendarCell*>(FMonths.get()), static_cast<TCalendarCell*>(FWeekDays.get())})
        c->SetParent(Value);
    // The old buttons sit on the previous panel's control, so they are dropped and made anew for
    // the next one.
    FreeButtons();
    if (!Value)
        return;
    Value->AddListener(this);
    FListening = Value;
    NextMonthButton();
    PreviousMonthButton();
    // Only the marker colour is replaced, so a colour set by the user, or taken from an earlier
    // panel, survives the move.
    if (FToday->Color() == clDuzColor)
        FToday->SetColor(Value->GetDefaultColor(3));
    if (FSunday->Color() == clDuzColor)
        FSunday->SetColor(Value->GetDefaultColor(0));
}

void TCalendarSeries::PrepareForGallery()
{
    TChartSeries::PrepareForGallery();
    Pen()->SetVisible(false);
    FDays->Font()->SetSize(6);
    FSunday->Font()->SetSize(6);
    FToday->Font()->SetSize(6);
    FWeekDays->Font()->SetSize(5);
    FWeekDays->Shadow()->SetSize(0);
    FMonths->SetVisible(false);
    FTrailing->SetVisible(false);
    SetNextButtonVisible(false);
    SetPreviousButtonVisible(false);
}

// --- geometry

int TCalendarSeries::Rows() const
{
    // IRows counts both header rows; each hidden one is taken off, and the remaining rows share
    // the full height.
    return IRows - (FWeekDays->Visible() ? 0 : 1) - (FMonths->Visible() ? 0 : 1);
}

void TCalendarSeries::Extent(int& HStart, int& HLength, int& VStart, int& VLength) const
{
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    TCustomAxisPanel* chart = ParentChart();
    const TRect r = chart ? chart->ChartRect : TRect{0, 0, 0, 0};
    // Each direction decides for itself: an axis with a positive size gives the range, otherwise
    // the chart rectangle does. Without a chart and axes all four results are 0.
    HStart = h && h->IAxisSize > 0 ? h->IStartPos : r.Left;
    HLength = h && h->IAxisSize > 0 ? h->IAxisSize : r.Right - r.Left;
    VStart = v && v->IAxisSize > 0 ? v->IStartPos : r.Top;
    VLength = v && v->IAxisSize > 0 ? v->IAxisSize : r.Bottom - r.Top;
}

double TCalendarSeries::XCell(double X) const
{
    int hs, hl, vs, vl;
    Extent(hs, hl, vs, vl);
    // X is a position in columns, not a cell number: 0 is the left edge and C - 0.5 the middle of
    // column C. With seven columns over 700 pixels starting at 10, 3.5 gives 360.
    return hs + DuzRound(hl * X / IColumns);
}

double TCalendarSeries::YCell(double Y) const
{
    int hs, hl, vs, vl;
    Extent(hs, hl, vs, vl);
    return vs + DuzRound(vl * Y / Rows());
}

TRect TCalendarSeries::RectCell(int C, int R) const
{
    // Columns and rows count from 1. The cell is drawn in by one pixel on each side, leaving room
    // for the grid lines: edges at 10 and 110 give 11 to 109.
    return {int(XCell(C - 1)) + 1, int(YCell(R - 1)) + 1, int(XCell(C)) - 1, int(YCell(R)) - 1};
}

TRect TCalendarSeries::SeriesRect() const
{
    int hs, hl, vs, vl;
    Extent(hs, hl, vs, vl);
    TRect r{hs, vs, hs + hl, vs + vl};
    // One header height is the full height divided by IRows; it comes off the top once for each
    // visible header row.
    const int header = DuzRound(double(vl) / IRows);
    if (FWeekDays->Visible())
        r.Top += header;
    if (FMonths->Visible())
        r.Top += header;
    return r;
}

// --- drawing

void TCalendarSeries::DrawBack(TCalendarCell* Cell, TRect R)
{
    // Makes room for the shadow inside the cell: a shadow 3 wide moves the right edge in by 2.
    R.Right -= Cell->Shadow()->HorizSize() - 1;
    R.Bottom -= Cell->Shadow()->VertSize() - 1;
    Cell->Draw(R, 0, StartZ);
    // CheckClick reads these bounds to recognise a click on the month title.
    Cell->ShapeBounds = R;
}

void TCalendarSeries::DrawCell(int C, int R, const QString& Text)
{
    bool draw = true;
    // The handler can suppress the text through the last argument; the cell's background is
    // already drawn at this point.
    if (OnDrawCell)
        OnDrawCell(this, C, R, Text, draw);
    if (!draw)
        return;
    TCanvas3D* canvas = ParentPanel()->Canvas();
    canvas->TextOut(DuzRound(XCell(C - 0.5)), DuzRound(YCell(R - 0.5)) - canvas->FontHeight() / 2, Text);
}

void TCalendarSeries::DrawDay(TCalendarCell* Cell, int C, int R, int Day)
{
    if (!Cell->Visible())
        return;
    DrawBack(Cell, RectCell(C, R));
    TCanvas3D* canvas = ParentPanel()->Canvas();
    canvas->AssignFont(Cell->Font());
    canvas->SetTextAlign(CalendarAlignCenter);
    canvas->SetBackMode(cbmTransparent);
    DrawCell(C, R, QString::number(Day));
}

void TCalendarSeries::DrawAllValues()
{
    TChartSeries::DrawAllValues();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    int y = 0, m = 0, d = 0;
    ::DecodeDate(FDate, y, m, d);
    auto header = [&](TCalendarCellUpper* Cell, const QString& Text, int C, int R) {
        canvas->AssignFont(Cell->Font());
        canvas->SetTextAlign(CalendarAlignCenter);
        canvas->SetBackMode(cbmTransparent);
        DrawCell(C, R, Cell->UpperCase() ? Text.toUpper() : Text);
    };
    if (FWeekDays->Visible()) {
        // The weekday names stand below the month title, or in the first row when the title is
        // hidden.
        const int q = FMonths->Visible() ? 2 : 1;
        // With Sunday first (IFirstDay 6), p = 1 asks for 8 January 1899, also a Sunday. The
        // highest day asked for is 7 + 6 + 1 = 14, so the date stays within January.
        for (int p = 1; p <= 7; ++p) {
            DrawBack(FWeekDays.get(), RectCell(p, q));
            // 1899-01-01 was a Sunday: column 1 is Monday when the week starts on Monday.
            header(FWeekDays.get(), ::FormatDateTime(FWeekDays->Format(), ::EncodeDate(1899, 1, p + IFirstDay + 1)), p,
                   q);
        }
    }
    if (FMonths->Visible()) {
        // The title's background spans the full width of row 1, from the bottom of an imaginary
        // row 0. Its text goes to column 4, the middle one of seven.
        const TRect top = RectCell(4, 0), bottom = RectCell(4, 1);
        int hs, hl, vs, vl;
        Extent(hs, hl, vs, vl);
        DrawBack(FMonths.get(), TRect{hs, top.Bottom, hs + hl, bottom.Bottom});
        header(FMonths.get(), ::FormatDateTime(FMonths->Format(), FDate), 4, 1);
    }
    const double first = ::EncodeDate(y, m, 1);
    const int w = (::DayOfWeek(first) + 5) % 7 + 1;  // Monday 1 … Sunday 7
    // Column of the first of the month. For a Wednesday (w = 3) this is 3 when weeks start on
    // Monday (0) and 4 when they start on Sunday (6). Adding 6 keeps the dividend from going
    // negative.
    int p = (w - IFirstDay + 6) % 7 + 1;
    int q = 3 - (FWeekDays->Visible() ? 0 : 1) - (FMonths->Visible() ? 0 : 1);
    // CellDate needs these two to turn a cell back into a date.
    DayOneRow = q;
    DayOneColumn = p;
    if (FTrailing->Visible() && p > 1) {
        // The day before the first is the last of the previous month, so this is that month's
        // length. With 31 days and p = 3, columns 1 and 2 show 30 and 31.
        const int prev = DaysOfMonth(first - 1);
        for (int c = 1; c < p; ++c)
            DrawDay(FTrailing.get(), c, q, prev + c - p + 1);
    }
    const int days = ::DaysInMonth(y, m);
    for (int day = 1; day <= days; ++day) {
        TCalendarCell* cell = FDays.get();
        // The day of FDate, which need not be the system's current day, takes precedence over the
        // Sunday look. With FToday hidden it is drawn like its neighbours.
        if (day == d && FToday->Visible())
            cell = FToday.get();
        else if (::DayOfWeek(first + day - 1) == 1)
            cell = FSunday.get();
        DrawDay(cell, p, q, day);
        if (++p > 7) {
            p = 1;
            ++q;
        }
    }
    // p and q now stand on the first cell after the month's last day; the numbering starts again
    // at 1 and runs to the end of the last row.
    if (FTrailing->Visible()) {
        int day = 1;
        while (q <= Rows()) {
            DrawDay(FTrailing.get(), p, q, day++);
            if (++p > 7) {
                p = 1;
                ++q;
            }
        }
    }
    if (Pen()->Visible()) {
        canvas->AssignVisiblePen(Pen());
        // The number of visible header rows, which is also the row position where the day grid
        // begins; lines are not drawn through the headers.
        const int a = (FWeekDays->Visible() ? 1 : 0) + (FMonths->Visible() ? 1 : 0);
        int hs, hl, vs, vl;
        Extent(hs, hl, vs, vl);
        // At the cells' own depth, so that in 3D the lines stay on the cells' edges.
        for (int i = 0; i <= 7; ++i) {
            const int x = int(XCell(i));
            canvas->LineWithZ(x, int(YCell(a)), x, vs + vl, StartZ);
        }
        // Both ends are included, so the top and bottom edges of the day grid get a line too.
        for (int r = a; r <= Rows(); ++r) {
            const int yy = int(YCell(r));
            canvas->LineWithZ(hs, yy, hs + hl, yy, StartZ);
        }
    }
}

// --- clicks

int TCalendarSeries::Clicked(int X, int Y)
{
    return Active() && PointInRect(SeriesRect(), X, Y) ? 0 : -1;
}

bool TCalendarSeries::CellDate(int Column, int Row, double& Result) const
{
    int y = 0, m = 0, d = 0;
    ::DecodeDate(FDate, y, m, d);
    const double first = ::EncodeDate(y, m, 1);
    const int days = ::DaysInMonth(y, m);
    if (Row < DayOneRow || Column < 1 || Column > 7)
        return false;
    int day;
    if (Row == DayOneRow) {
        if (Column < DayOneColumn) {
            if (!FTrailing->Visible())
                return false;
            const int prev = DaysOfMonth(first - 1);
            // The previous month's length cancels out, leaving first + Column - DayOneColumn: with
            // day one in column 3, column 1 is two days before the first.
            Result = first - 1 - (prev - (Column + prev + 1 - DayOneColumn));
            return true;
        }
        day = Column + 1 - DayOneColumn;
    } else {
        // With day one in column 3, the first row ends with day 5, and column 1 of the next row
        // gives 1 + 7 - 3 + 1 = 6.
        day = Column + 7 * (Row - DayOneRow) - DayOneColumn + 1;
    }
    // Without trailing days the cells after the month's end are empty and have no date.
    if (day > days && !FTrailing->Visible())
        return false;
    // Past the month's end the days run on into the next month.
    Result = first + day - 1;
    return true;
}

bool TCalendarSeries::ClickedDate(int X, int Y, double& Result) const
{
    if (const_cast<TCalendarSeries*>(this)->Clicked(X, Y) == -1)
        return false;
    int hs, hl, vs, vl;
    Extent(hs, hl, vs, vl);
    // Guards the divisions below against an empty extent.
    if (hl <= 0 || vl <= 0)
        return false;
    // At 100 pixels a column, a click 250 pixels in gives 2, plus 1 is column 3. A point exactly
    // on the right edge would give column 8, which CellDate refuses.
    const int column = int(std::trunc((X - hs) / (hl / 7.0))) + 1;
    const int row = int(std::trunc((Y - vs) / (double(vl) / Rows()))) + 1;
    return CellDate(column, row, Result);
}

void TCalendarSeries::CheckClick(int X, int Y)
{
    // The title is tested first and ends the handling, so a click there opens the month menu and
    // never selects a day.
    if (FMonths->Visible() && PointInRect(FMonths->ShapeBounds, X, Y)) {
        ::TPoint at{X, Y};
        if (TCustomDuzPanel* chart = ParentPanel(); chart && chart->Host() && chart->Host()->Control())
            at = ControlToScreen(chart->Host()->Control(), X, Y);  // the menu takes a screen point
        PopupMenu()->Popup(at.X, at.Y);
        return;
    }
    double date = 0;
    if (ClickedDate(X, Y, date))
        SetDate(date);
}

void TCalendarSeries::DuzEvent(TDuzEvent* Event)
{
    // Events of other types give a null pointer and are ignored; only a left press on an active
    // series counts.
    auto* e = dynamic_cast<TDuzMouseEvent*>(Event);
    if (e && e->Event == meDown && e->Button == dmbLeft && Active())
        CheckClick(e->X, e->Y);
}

void RegisterDuzCalendarUnit()
{
    RegisterDuzSeries(TCalendarSeries::StaticClassInfo(), &DuzMsg_CalendarSeries, &DuzMsg_GallerySamples, 1);
}

void UnRegisterDuzCalendarUnit()
{
    UnRegisterDuzSeries({&TCalendarSeries::StaticClassInfo()});
}

}  // namespace duz
