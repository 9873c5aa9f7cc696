// The last line of defence of the windows' event handling: an exception that escapes a
// command handler is shown as an error through the dialogs seam and the program goes on.
// The Qt layer runs every event it dispatches through here (platform/ui/qt).
#pragma once
#include <QString>

#include <functional>

namespace EventGuard {

// Runs one event's handling and returns its result; when it throws, the exception's
// text is shown as an error and the result is false.
bool Dispatch(const std::function<bool()>& handle);

// Shows the text of an exception that escaped a handler.
void ReportEscaped(const QString& text);

}  // namespace EventGuard
