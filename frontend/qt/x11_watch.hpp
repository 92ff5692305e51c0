// Watches the X11 connection that Qt reads in a thread of its own. That thread stops for good
// on one ClientMessage that any other client may send, and from then on the window would take
// no input and never learn that the display went away: the watch ends the run then instead,
// as soon as the thread is gone, or once data waits unread.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

namespace qt {

class X11Watch : public QObject {
  public:
    // Watches fd, Qt's connection to the X server; calls lost() once nobody reads it, with
    // true when that is because the connection broke (the display went away).
    X11Watch(int fd, std::function<void(bool broke)> lost);
    ~X11Watch() override;
    X11Watch(const X11Watch&) = delete;
    X11Watch& operator=(const X11Watch&) = delete;

  private:
    void arrived();
    void check();
    bool readerGone() const;

    int fd_;
    void readerLost();

    std::function<void(bool)> lost_;
    QSocketNotifier notifier_;
    QTimer timer_;
    int checks_ = 0;
    int unread_ = 0;
    // Qt's reader thread, as /proc/self/task names it ("" when it is not to be found), and a
    // descriptor that becomes readable when it ends, where the kernel offers one.
    std::string reader_;
    int readerFd_ = -1;
    std::unique_ptr<QSocketNotifier> readerEnd_;
};

// The watch for the application's X11 connection; nullptr on another window system.
std::unique_ptr<X11Watch> watchX11(std::function<void(bool broke)> lost);

}  // namespace qt
