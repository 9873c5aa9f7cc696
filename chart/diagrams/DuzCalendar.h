// A one-month calendar on a chart: month title, weekday names and six week rows; a click
// selects a day, the title opens a menu of the months, two buttons step the month.
#pragma once

#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/DuzShape.h"
#include "platform/ui/ComponentRef.h"

#include <functional>
#include <memory>

class TSpeedButton;
class TPopupMenu;

namespace duz {

class TCalendarSeries;

class TCalendarCell : public TDuzShape {
    DUZ_CLASS(TCalendarCell)
    DUZ_PUBLISH
public:
    explicit TCalendarCell(TCalendarSeries* AParent = nullptr);
    TCalendarSeries* Parent = nullptr;
};

class TCalendarCellUpper : public TCalendarCell {
    DUZ_CLASS(TCalendarCellUpper)
    DUZ_PUBLISH
public:
    explicit TCalendarCellUpper(TCalendarSeries* AParent = nullptr);
    void Assign(const TPersistent* Source) override;
    QString Format() const { return FFormat; }
    void SetFormat(const QString& Value);
    bool UpperCase() const { return FUpperCase; }
    void SetUpperCase(bool Value);

private:
    QString FFormat;
    bool FUpperCase = false;
};

using TCalendarChangeEvent = std::function<void(TCalendarSeries* Sender, double& Value)>;
using TCalendarDrawCellEvent =
    std::function<void(TCalendarSeries* Sender, int Column, int Row, const QString& Text, bool& DrawText)>;

class TCalendarSeries : public TChartSeries, public IDuzEventListener {
    DUZ_CLASS(TCalendarSeries)
    DUZ_PUBLISH
public:
    explicit TCalendarSeries(TComponent* AOwner = nullptr);
    ~TCalendarSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("TCalendarSeriesEditor"); }
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DrawAllValues() override;
    int Clicked(int X, int Y) override;
    bool UseAxis() const override { return false; }
    void PrepareForGallery() override;
    int NumSampleValues() const override { return 1; }
    void DuzEvent(TDuzEvent* Event) override;

    double Date() const { return FDate; }
    void SetDate(double Value);
    void NextMonth();
    void PreviousMonth();
    int Month() const;
    // The day of a cell (columns and rows from 1), or false for a cell without one.
    bool CellDate(int Column, int Row, double& Result) const;
    bool ClickedDate(int X, int Y, double& Result) const;
    // A left click: the month menu over the title, else the day under the point.
    void CheckClick(int X, int Y);
    // Chooses month Index (0-based) from the menu.
    void ChooseMonth(int Index);

    TCalendarCell* Days() const { return FDays.get(); }
    TCalendarCellUpper* Months() const { return FMonths.get(); }
    TCalendarCell* Sunday() const { return FSunday.get(); }
    TCalendarCell* Today() const { return FToday.get(); }
    TCalendarCell* Trailing() const { return FTrailing.get(); }
    TCalendarCellUpper* WeekDays() const { return FWeekDays.get(); }
    void SetDays(const TCalendarCell* Value) { FDays->Assign(Value); }
    void SetMonths(const TCalendarCellUpper* Value) { FMonths->Assign(Value); }
    void SetSunday(const TCalendarCell* Value) { FSunday->Assign(Value); }
    void SetToday(const TCalendarCell* Value) { FToday->Assign(Value); }
    void SetTrailing(const TCalendarCell* Value) { FTrailing->Assign(Value); }
    void SetWeekDays(const TCalendarCellUpper* Value) { FWeekDays->Assign(Value); }
    // The buttons' own visibility (a button is made when first asked for).
    bool NextButtonVisible() const;
    void SetNextButtonVisible(bool Value);
    bool PreviousButtonVisible() const;
    void SetPreviousButtonVisible(bool Value);
    ::TSpeedButton* NextMonthButton();
    ::TSpeedButton* PreviousMonthButton();
    ::TPopupMenu* PopupMenu();
    int Columns() const { return IColumns; }
    int Rows() const;
    // 0 = Monday … 6 = Sunday.
    int FirstDay() const { return IFirstDay; }
    void SetFirstDay(int Value) { IFirstDay = Value; }
    TRect SeriesRect() const;
    int DayOneRow = 0, DayOneColumn = 0;

    TCalendarChangeEvent OnChange;
    TCalendarDrawCellEvent OnDrawCell;

private:
    double XCell(double X) const;
    double YCell(double Y) const;
    TRect RectCell(int C, int R) const;
    void Extent(int& HStart, int& HLength, int& VStart, int& VLength) const;
    void DrawBack(TCalendarCell* Cell, TRect R);
    void DrawCell(int C, int R, const QString& Text);
    void DrawDay(TCalendarCell* Cell, int C, int R, int Day);
    ::TSpeedButton* CreateButton(const QString& Caption, int Left);
    void FreeButtons();

    double FDate = 0;
    std::unique_ptr<TCalendarCell> FDays, FSunday, FToday, FTrailing;
    std::unique_ptr<TCalendarCellUpper> FMonths, FWeekDays;
    // The series frees its buttons, but the window they sit on frees them too when it
    // goes first: the references turn null then.
    TComponentRef<::TSpeedButton> FNextMonth, FPreviousMonth;
    std::unique_ptr<::TPopupMenu> FPopupMenu;
    int IColumns = 7;
    int IRows = 8;
    int IFirstDay = 0;
    TCustomDuzPanel* FListening = nullptr;
};

void RegisterDuzCalendarUnit();
void UnRegisterDuzCalendarUnit();

}  // namespace duz
