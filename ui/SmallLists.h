// The small list windows that close as soon as the user clicks into them or turns to
// another window: the histogram listing (13), the distribution-function value list (27),
// the configuration-file view (14) and the waiting notice (32); and the shared rule by
// which such a window closes on deactivation.
#pragma once
#include "platform/ui/Color.h"

#include <QString>

class TForm;
class TListBox;

// OnDeactivate of `form` closes it, whatever took the focus (a dialog too).
void CloseOnDeactivate(TForm* form);
// Closes such a window once: a deactivation caused by its own close handler (which may
// bring another window forward) does not close it again.
void CloseListWindow(TForm* form);

// One line of the histogram listing in its colour.
void AddListingLine(TListBox* list, const QString& text, TColor colour);

// Creation of the four windows (style, language texts, place and size, colours) and their
// close, deactivate, click and item-drawing handlers. The windows must exist.
void InstallSmallLists();
