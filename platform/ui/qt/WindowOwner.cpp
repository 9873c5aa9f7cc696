#include "platform/ui/qt/WindowOwner.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace qtpeers {

void SetWindowOwner(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    window->winId();
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow && ownerWindow != window && ownerWindow->isVisible()) {
        ownerWindow->winId();
        handle->setTransientParent(ownerWindow->windowHandle());
    } else {
        handle->setTransientParent(nullptr);
    }
}

void PublishWindowOwner(QWidget* window)
{
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || handle->type() != Qt::Window)
        return;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto self = xcb_window_t(handle->winId());
    const QWindow* owner = handle->transientParent();
    if (owner) {
        const auto ownerId = xcb_window_t(owner->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, self, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    } else {
        xcb_delete_property(connection, self, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(connection);
}

}  // namespace qtpeers
