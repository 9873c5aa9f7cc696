#include "platform/ui/qt/GuardedApplication.h"

#include "platform/ui/EventGuard.h"

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return EventGuard::Dispatch([&] { return QApplication::notify(receiver, event); });
}
