#include "frontend/qt/desktop_ties.hpp"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <array>
#include <string_view>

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

// Sets _NET_WM_STATE_SKIP_TASKBAR before the window is mapped: Qt keeps a state it finds
// there when it sets its own.
void skipTaskbar(QWidget& w) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const std::array states{atom(c, "_NET_WM_STATE_SKIP_TASKBAR")};
    xcb_change_property(c, XCB_PROP_MODE_APPEND, xcb_window_t(w.winId()), atom(c, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, std::uint32_t(states.size()), states.data());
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

void applyState(FormWindow& fw, host::WindowState s, const QWidget* over) {
    const std::optional<host::WindowState> was = fw.followedState();
    if (was == s) return;
    fw.setFollowedState(s);
    switch (s) {
        case host::WindowState::normal:
            if (over && fw.isHidden()) placeOver(fw, *over);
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
    if (onX11()) skipTaskbar(fw);
}

void placeOver(QWidget& w, const QWidget& over) {
    w.move(centred(over.frameGeometry(), w.frameGeometry().size(),
                   over.screen()->availableGeometry()));
}

}  // namespace qt
