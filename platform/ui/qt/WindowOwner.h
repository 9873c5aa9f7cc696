// The owner relation between the program's windows, as the window system keeps it.
#pragma once

class QWidget;

namespace qtpeers {

// Makes `owner`'s window the transient parent of `window` (none: no owner). Called before
// the window shows; the window system then keeps it above its owner, in the owner's layer.
void SetWindowOwner(QWidget* window, QWidget* owner);
// Tells the X window manager of the owner after the window has shown: the toolkit itself
// only does so for dialog-type windows, and removes the hint from the others as it maps them.
void PublishWindowOwner(QWidget* window);
// Maps a window again that the toolkit shows but the X server has unmapped with no window
// manager keeping it (neither normal nor iconic). True when it had to.
bool MapAgainIfWithdrawn(QWidget* window);

}  // namespace qtpeers
