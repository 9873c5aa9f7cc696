// The windowed programs' application object: every event Qt dispatches to the windows
// runs through the event guard, so an exception from a command handler is shown as an
// error and the event loop goes on instead of ending the program.
#pragma once
#include <QApplication>

class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
