#include "frontend/qt/desktop_ties.hpp"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <string_view>
#include <vector>

#include "frontend/qt/form_window.hpp"

namespace qt {

namespace {

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_atom_t atom(xcb_connection_t* c, std::string_view name) {
    const auto cookie = xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's _NET_WM_STATE with the owned window's ties, set before it is mapped: Qt keeps
// a state it finds there when it sets its own, and a window manager drops the property when
// the window is hidden (openbox does), so every showing sets them again.
void setTiesUnmapped(QWidget& w, bool modal) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const xcb_window_t win = xcb_window_t(w.winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t modalAtom = atom(c, "_NET_WM_STATE_MODAL");
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, win, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int n = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
        for (int i = 0; i < n; ++i)
            if (data[i] != skip && data[i] != modalAtom) atoms.push_back(data[i]);
        std::free(reply);
    }
    atoms.push_back(skip);
    if (modal) atoms.push_back(modalAtom);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, state, XCB_ATOM_ATOM, 32,
                        std::uint32_t(atoms.size()), atoms.data());
    xcb_flush(c);
}

// A mapped window's modal hint, asked of the window manager.
void setModalMapped(QWidget& w, bool modal) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w.winId());
    e.type = atom(c, "_NET_WM_STATE");
    e.data.data32[0] = modal ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    e.data.data32[1] = atom(c, "_NET_WM_STATE_MODAL");
    e.data.data32[3] = 1;  // from an application
    xcb_get_geometry_reply_t* shape =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, e.window), nullptr);
    if (!shape) return;
    xcb_send_event(c, 0, shape->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    std::free(shape);
    xcb_flush(c);
}

// Where a window of size goes to be centred over the window at on, kept on the screen.
QPoint centred(const QRect& on, const QSize& size, const QRect& screen) {
    const QPoint at = on.center() - QRect(QPoint(), size).center();
    return {
        std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())),
        std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - size.height()))};
}

void showAgain(FormWindow& fw, bool wasMinimized) {
    // Wayland keeps a minimised surface out of sight until it is mapped anew.
    if (wasMinimized && !windowSystemReportsMinimized()) fw.hide();
    fw.showNormal();
}

}  // namespace

bool windowSystemReportsMinimized() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void applyState(FormWindow& fw, host::WindowState s, const QWidget* over, bool modal) {
    const std::optional<host::WindowState> was = fw.followedState();
    if (over && onX11() && fw.isVisible() && fw.modalShown() != modal) {
        setModalMapped(fw, modal);
        fw.setModalShown(modal);
    }
    if (was == s) return;
    fw.setFollowedState(s);
    switch (s) {
        case host::WindowState::normal:
            if (over && fw.isHidden()) {
                placeOver(fw, *over);
                if (onX11()) setTiesUnmapped(fw, modal);
                fw.setModalShown(modal);
            }
            if (fw.isHidden() || fw.isMinimized() || !windowSystemReportsMinimized())
                showAgain(fw, was == host::WindowState::minimized);
            break;
        case host::WindowState::minimized:
            if (fw.isMinimized()) break;  // the window manager did it
            // A window manager iconifies a transient window with its owner, and it has no
            // taskbar entry to come back from: the host's minimised calendar is out of sight.
            if (over)
                fw.hide();
            else
                fw.showMinimized();
            break;
        case host::WindowState::hidden:
            fw.hide();
            break;
    }
}

void tieToOwner(FormWindow& fw, QWidget& owner) {
    // Qt marks only a dialog's window as transient for another (WM_TRANSIENT_FOR).
    fw.setWindowFlag(Qt::Dialog);
    fw.winId();  // creates the native windows both
    owner.winId();
    fw.windowHandle()->setTransientParent(owner.windowHandle());
}

void placeOver(QWidget& w, const QWidget& over) {
    w.setGeometry(
        QRect(centred(over.geometry(), w.size(), over.screen()->availableGeometry()), w.size()));
}

}  // namespace qt
