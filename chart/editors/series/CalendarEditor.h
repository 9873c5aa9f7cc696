// The options page of calendar series: which rows and buttons show and upper-casing,
// with a shape editor for each kind of cell and the pen of the grid lines.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCalendarSeries;
class TFormDuzShape;

class TCalendarSeriesEditor : public ::TForm {
public:
    explicit TCalendarSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();

    TCalendarSeries* Calendar = nullptr;
    TFormDuzShape* IDays = nullptr;
    TFormDuzShape* IWeekDays = nullptr;
    TFormDuzShape* ISunday = nullptr;
    TFormDuzShape* ITrailing = nullptr;
    TFormDuzShape* IToday = nullptr;
    TFormDuzShape* IMonths = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabDays = nullptr;
    ::TTabSheet* TabWeekDays = nullptr;
    ::TTabSheet* TabToday = nullptr;
    ::TTabSheet* TabSunday = nullptr;
    ::TTabSheet* TabTrailing = nullptr;
    ::TTabSheet* TabMonths = nullptr;
    ::TTabSheet* TabLines = nullptr;
    ::TPageControl* PageDays = nullptr;
    ::TPageControl* PageWeekDays = nullptr;
    ::TPageControl* PageToday = nullptr;
    ::TPageControl* PageSunday = nullptr;
    ::TPageControl* PageTrailing = nullptr;
    ::TPageControl* PageMonths = nullptr;
    ::TCheckBox* CBWeekDays = nullptr;
    ::TCheckBox* CBWeekUpper = nullptr;
    ::TCheckBox* CBTrailing = nullptr;
    ::TCheckBox* CBToday = nullptr;
    ::TCheckBox* CBMonths = nullptr;
    ::TCheckBox* CBMonthUpper = nullptr;
    ::TCheckBox* CBPrevious = nullptr;
    ::TCheckBox* CBNext = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
