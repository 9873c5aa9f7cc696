// A date or time chooser. The value is a date-time as the rest of the program keeps it:
// whole days since 30 December 1899, the time of day as the fraction.
#pragma once
#include "platform/ui/Control.h"

enum TDateTimeKind { dtkDate, dtkTime };

class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* AOwner = nullptr);
    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind k);
    double DateTime() const { return value_; }
    // A real change fires OnChange.
    void SetDateTime(double v);
    // The time of day alone (0 <= t < 1); setting it keeps the date.
    double Time() const;
    void SetTime(double t);

    TNotifyEvent OnChange;

private:
    TDateTimeKind kind_ = dtkDate;
    double value_ = 0;
};
