// The windowed programs' application object: every event Qt dispatches to the windows
// runs through the event guard, so an exception from a command handler is shown as an
// error and the event loop goes on instead of ending the program.
#pragma once
#include <QApplication>

class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The windows are laid out in pixels for an 8-point interface font (the size of the
// desktop they were drawn for, and the size their layout check measures with); the
// system's own size, usually 9 or 10 points, would cut their captions. The system's
// font family stays.
void UseDesignFontSize();
