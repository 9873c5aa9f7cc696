// A change a user asks of a tab row or page control: their OnChanging may refuse it; a
// change made fires OnChange.
#pragma once

// Runs `change` unless the control's OnChanging refuses; true when the change was made.
template <class Control, class Change>
bool ChangeByUser(Control* control, Change change)
{
    bool allow = true;
    if (control->OnChanging)
        control->OnChanging(control, allow);
    if (!allow)
        return false;
    change();
    if (control->OnChange)
        control->OnChange(control);
    return true;
}
