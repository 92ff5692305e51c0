// Watches the X11 connection that Qt reads in a thread of its own. That thread stops for good
// on one ClientMessage that any other client may send, and from then on the window would take
// no input and never learn that the display went away: the watch ends the run then instead.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

namespace qt {

class X11Watch : public QObject {
  public:
    // Watches fd, Qt's connection to the X server; calls lost() once nobody reads it.
    X11Watch(int fd, std::function<void()> lost);

  private:
    void arrived();
    void check();

    int fd_;
    std::function<void()> lost_;
    QSocketNotifier notifier_;
    QTimer timer_;
    int checks_ = 0;
    int unread_ = 0;
};

// The watch for the application's X11 connection; nullptr on another window system.
std::unique_ptr<X11Watch> watchX11(std::function<void()> lost);

}  // namespace qt
