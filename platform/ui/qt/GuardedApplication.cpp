/*
 * Sets the design font while the application object is built, then wraps Qt's own dispatch of each
 * event in a closure run by the guard.
 */
#include "platform/ui/qt/GuardedApplication.h"

#include "platform/ui/EventGuard.h"

#include <QFont>

TGuardedApplication::TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    UseDesignFontSize();
}

void UseDesignFontSize()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return EventGuard::Dispatch([&] { return QApplication::notify(receiver, event); });
}
