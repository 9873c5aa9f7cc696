/*
 * Keeps the owner relation of top-level windows in two places: Qt's transient parent and the X
 * server's WM_TRANSIENT_FOR property. SetWindowOwner records the owner in the QWindow and
 * PublishWindowOwner copies that record to the server, so it must come second. MapAgainIfWithdrawn
 * asks the server whether a window that Qt believes shown is really mapped. The X parts do nothing
 * when Qt runs on another platform and offers no xcb connection.
 */
#include "platform/ui/qt/WindowOwner.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>

namespace qtpeers {

void SetWindowOwner(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    // winId() forces creation of the native window; before that windowHandle() may be null. The
    // owner below needs the same.
    window->winId();
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    // An owner that is hidden, or is the window itself, counts as none, and an earlier parent is
    // cleared.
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
    // xcb only queues requests; without the flush the change could wait in the buffer.
    xcb_flush(connection);
}

namespace {

// The state the window manager gives a window it keeps, as ICCCM names it.
enum WmState : uint32_t { WithdrawnState = 0, NormalState = 1, IconicState = 3 };

xcb_atom_t wmStateAtom(xcb_connection_t* connection)
{
    // Asked once, then cached for the run. The 1 means only-if-exists, so the server answers NONE
    // when the atom has not been made; the 8 is the length of the name.
    static xcb_atom_t atom = [connection] {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, 8, "WM_STATE"), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }();
    return atom;
}

bool keptByWindowManager(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t atom = wmStateAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return false;
    // Reads one 32-bit item, the state. A missing property gives length 0 and so counts as not
    // kept.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, atom, atom, 0, 1), nullptr);
    bool kept = false;
    if (reply && xcb_get_property_value_length(reply) >= 4) {
        const uint32_t state = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        kept = state == NormalState || state == IconicState;
    }
    std::free(reply);
    return kept;
}

}  // namespace

bool MapAgainIfWithdrawn(QWidget* window)
{
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible() || window->isMinimized() || !window->isWindow())
        return false;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const auto self = xcb_window_t(handle->winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, self), nullptr);
    // Only UNMAPPED counts: a mapped window under an unmapped ancestor reports UNVIEWABLE. An
    // iconified window is unmapped too, which is why the window manager's state is asked next.
    const bool unmapped = attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED;
    std::free(attributes);
    if (!unmapped || keptByWindowManager(connection, self))
        return false;
    xcb_map_window(connection, self);
    xcb_flush(connection);
    return true;
}

}  // namespace qtpeers
