#include "frontend/qt/x11_watch.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

namespace qt {

namespace {

// Qt's reader drains the connection within microseconds: data left unread over this many
// checks this far apart has no reader.
constexpr int kChecks = 3;
constexpr int kCheckMs = 400;

// Bytes waiting to be read: -1 when nothing waits, 0 at the end of the connection.
int unreadBytes(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return -1;
    int n = 0;
    if (::ioctl(fd, FIONREAD, &n) != 0) return -1;
    return n;
}

}  // namespace

X11Watch::X11Watch(int fd, std::function<void()> lost)
    : fd_(fd), lost_(std::move(lost)), notifier_(fd, QSocketNotifier::Read) {
    timer_.setInterval(kCheckMs);
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { arrived(); });
    connect(&timer_, &QTimer::timeout, this, [this] { check(); });
}

// Data came: the notifier rests while the checks look whether it is read.
void X11Watch::arrived() {
    notifier_.setEnabled(false);
    checks_ = 0;
    unread_ = unreadBytes(fd_);
    timer_.start();
}

// Read if the bytes waiting ever went away or fewer; else, after kChecks, nobody reads.
void X11Watch::check() {
    const int now = unreadBytes(fd_);
    if (now < 0 || unread_ < 0 || now < unread_) {
        timer_.stop();
        notifier_.setEnabled(true);
        return;
    }
    unread_ = now;
    if (++checks_ < kChecks) return;
    timer_.stop();
    lost_();
}

std::unique_ptr<X11Watch> watchX11(std::function<void()> lost) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return nullptr;
    return std::make_unique<X11Watch>(xcb_get_file_descriptor(x11->connection()), std::move(lost));
}

}  // namespace qt
