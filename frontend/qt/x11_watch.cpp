#include "frontend/qt/x11_watch.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <filesystem>
#include <fstream>

namespace qt {

namespace {

// Where Qt's reader thread is not to be found, data left unread over this many checks this far
// apart has no reader (Qt's drains the connection within microseconds). Where it is, a look
// soon after data came tells whether it is still there.
constexpr int kChecks = 3;
constexpr int kCheckMs = 400;
constexpr int kReaderCheckMs = 20;

// The name Qt gives its reader thread.
constexpr const char* kReaderName = "QXcbEventQueue";

// Bytes waiting to be read: -1 when nothing waits, 0 at the end of the connection.
int unreadBytes(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return -1;
    int n = 0;
    if (::ioctl(fd, FIONREAD, &n) != 0) return -1;
    return n;
}

// /proc/self/task/TID of the thread called name, or "".
std::string threadCalled(const char* name) {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string called;
        if (std::getline(comm, called) && called == name) return task.path().string();
    }
    return {};
}

// A descriptor that polls readable once thread tid ends (Linux 6.9's thread pidfd), or -1.
int threadEndFd(const std::string& task) {
#ifdef SYS_pidfd_open
    constexpr unsigned kPidfdThread = 0x80;  // PIDFD_THREAD, O_EXCL
    const pid_t tid = pid_t(std::stol(std::filesystem::path(task).filename().string()));
    return int(::syscall(SYS_pidfd_open, tid, kPidfdThread));
#else
    (void)task;
    return -1;
#endif
}

}  // namespace

X11Watch::X11Watch(int fd, std::function<void(bool)> lost)
    : fd_(fd),
      lost_(std::move(lost)),
      notifier_(fd, QSocketNotifier::Read),
      reader_(threadCalled(kReaderName)) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { arrived(); });
    connect(&timer_, &QTimer::timeout, this, [this] { check(); });
    if (!reader_.empty()) readerFd_ = threadEndFd(reader_);
    if (readerFd_ >= 0) {
        // The kernel says when the thread ends: nothing else needs watching.
        readerEnd_ = std::make_unique<QSocketNotifier>(readerFd_, QSocketNotifier::Read);
        connect(readerEnd_.get(), &QSocketNotifier::activated, this, [this] { readerLost(); });
        notifier_.setEnabled(false);
    }
}

X11Watch::~X11Watch() {
    readerEnd_.reset();
    if (readerFd_ >= 0) ::close(readerFd_);
}

bool X11Watch::readerGone() const {
    struct stat st {};
    return !reader_.empty() && ::stat(reader_.c_str(), &st) != 0;
}

// Data came: the notifier rests while the checks look whether it is read.
void X11Watch::arrived() {
    notifier_.setEnabled(false);
    checks_ = 0;
    unread_ = unreadBytes(fd_);
    timer_.start(reader_.empty() ? kCheckMs : kReaderCheckMs);
}

// A reader thread that has ended reads nothing more. Without one to look at: read if the
// bytes waiting ever went away or fewer; else, after kChecks, nobody reads.
void X11Watch::check() {
    if (!reader_.empty()) {
        timer_.stop();
        if (readerGone())
            readerLost();
        else
            notifier_.setEnabled(true);
        return;
    }
    const int now = unreadBytes(fd_);
    if (now < 0 || unread_ < 0 || now < unread_) {
        timer_.stop();
        notifier_.setEnabled(true);
        return;
    }
    unread_ = now;
    if (++checks_ < kChecks) return;
    timer_.stop();
    lost_(false);
}

// The reader ends at the end of the connection too: then the display went away.
void X11Watch::readerLost() {
    pollfd p{fd_, POLLOUT, 0};
    lost_(::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0);
}

std::unique_ptr<X11Watch> watchX11(std::function<void(bool)> lost) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return nullptr;
    return std::make_unique<X11Watch>(xcb_get_file_descriptor(x11->connection()), std::move(lost));
}

}  // namespace qt
