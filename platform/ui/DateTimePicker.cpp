/*
 * Holds a date-time as one number and lets the time of day change without the date; both setters
 * end in SetDateTime, which drops non-finite or unchanged values before it notifies the peer and
 * then OnChange.
 */
#include "platform/ui/DateTimePicker.h"

#include <cmath>

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner)
{
    SetColor(clWindow);
    SetBounds(0, 0, 186, 21);
}

void TDateTimePicker::SetKind(TDateTimeKind k)
{
    if (k == kind_)
        return;
    kind_ = k;
    NotifyPeer(TPeerProp::Style);
}

void TDateTimePicker::SetDateTime(double v)
{
    if (!std::isfinite(v) || v == value_)
        return;
    value_ = v;
    NotifyPeer(TPeerProp::Value);
    if (OnChange)
        OnChange(this);
}

double TDateTimePicker::Time() const
{
    // Before the base date the fraction counts from the day's start just the same.
    return std::fabs(value_ - std::trunc(value_));
}

void TDateTimePicker::SetTime(double t)
{
    if (!std::isfinite(t))
        return;
    t = std::fabs(t - std::trunc(t));
    const double day = std::trunc(value_);
    // Below zero the fraction is subtracted: -2.25 set to 0.5 becomes -2.5, where adding would
    // give -1.5, another day.
    SetDateTime(day < 0 ? day - t : day + t);
}
