// The small list windows that close as soon as the user clicks into them or turns to
// another window: the histogram listing (13), the distribution-function value list (27),
// the configuration-file view (14) and the waiting notice (32); and the shared rule by
// which such a window closes on deactivation, except while a dialog of its own is open.
#pragma once
#include "platform/ui/Color.h"

#include <QString>

class TForm;
class TListBox;

// While alive, the windows that close on deactivation stay open: a question asked by one
// of their own commands takes the focus from them without being "another window".
class OwnDialogScope {
public:
    OwnDialogScope();
    ~OwnDialogScope();
    OwnDialogScope(const OwnDialogScope&) = delete;
    OwnDialogScope& operator=(const OwnDialogScope&) = delete;
};
bool OwnDialogOpen();

// OnDeactivate of `form` closes it, unless one of its own dialogs is open.
void CloseOnDeactivate(TForm* form);
// Closes such a window once: a deactivation caused by its own close handler (which may
// bring another window forward) does not close it again.
void CloseListWindow(TForm* form);

// One line of the histogram listing in its colour.
void AddListingLine(TListBox* list, const QString& text, TColor colour);

// Creation of the four windows (style, language texts, place and size, colours) and their
// close, deactivate, click and item-drawing handlers. The windows must exist.
void InstallSmallLists();
