#include "frontend/qt/window_session.hpp"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QAccessible>
#include <QClipboard>
#include <cstdio>
#include <cstdlib>

#include "frontend/qt/desktop_ties.hpp"
#include "frontend/qt/display_loss.hpp"
#include "frontend/qt/toolkit.hpp"
#include "frontend/qt/x11_watch.hpp"
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/window.hpp"
#include "host/text/printable.hpp"

namespace qt {

namespace {

// How long an activation formhost asked for may take to arrive before another window's
// activation counts as the person's again.
constexpr qint64 kActivationMs = 1000;

#ifdef FORMHOST_LEAK_CHECKED
constexpr bool kFreeEverything = true;  // the sanitizer's leak check wants all of it freed
#else
constexpr bool kFreeEverything = false;
#endif

bool reachable(const host::DesktopView& d) {
    for (const host::Window* w : d.windows())
        if (w->state() != host::WindowState::hidden) return true;
    return false;
}

}  // namespace

WindowSession::WindowSession(std::unique_ptr<QApplication> app, int scale, colours::Choice colours)
    : app_(std::move(app)), scale_(scale), colours_(colours), watch_(watchX11([](bool broke) {
          if (broke) displayWentAway("the X11 connection broke");
          windowSystemFailed("the toolkit stopped reading the X11 connection");
      })) {
    guardUnexpectedExit(true);
    scheme_ = std::make_unique<ColourScheme>([this] { dirty_ = true; });
    timer_.setSingleShot(true);
}

WindowSession::~WindowSession() {
    windows_.clear();
    box_.reset();
    watch_.reset();
    scheme_.reset();
    app_.reset();  // Qt's last words to the display are still guarded
    guardUnexpectedExit(false);
}

// The windows leave the screen first, then the result is written. What is left is memory and
// the connection, which the process's end gives back at once, faster than Qt takes its windows
// down one by one. Qt's own end is kept where it still has something to hand over: a
// clipboard formhost holds (to the desktop's clipboard keeper), and the replies to a screen
// reader (the press of Done through its action is answered).
int WindowSession::finish(const std::optional<std::string>& result, int status) {
    for (auto& [id, fw] : windows_) fw->hide();
    if (box_) box_->hide();
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        xcb_flush(x11->connection());
    outputFollows();
    const int ended = Run::finish(result, status);
    if (kFreeEverything || QAccessible::isActive() || QGuiApplication::clipboard()->ownsClipboard())
        return ended;
    (void)std::fflush(stdout);
    std::_Exit(ended);
}

void WindowSession::beep() {
    QApplication::beep();
}

void WindowSession::message(std::string_view text) {
    status_.assign(text);
    for (auto& [id, fw] : windows_) fw->showMessage(status_);
    dirty_ = true;
}

// Only for a box the desktop cannot show (none while the session runs): one line.
void WindowSession::errorShow(std::string_view text) {
    host::sayOnStderr(text);
}

void WindowSession::view(std::string_view text) {
    errorShow(text);
}

void WindowSession::setMouseShape(host::MouseShape shape) {
    busy_ = shape == host::MouseWait;
    for (auto& [id, fw] : windows_) {
        if (busy_)
            fw->setCursor(Qt::WaitCursor);
        else
            fw->unsetCursor();
    }
    // The method goes on running: the pointer changes now, not when it returns.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool WindowSession::deliverNext(host::DesktopView& d) {
    if (quit_) return false;
    for (;;) {
        sync(d);
        // A run whose every window is hidden can take no more input, unless a box shows.
        if (!d.messageBox() && !reachable(d)) return false;
        while (!queue_.empty()) {
            const host::Input in = queue_.front();
            queue_.pop_front();
            if (deliver(d, in)) return true;
            if (quit_) return false;
        }
        if (!waitForEvents(d)) return true;
    }
}

// Waits for Qt's next events, no longer than the desktop's next timer; false when that (or
// work posted meanwhile) is due, once the windows have painted.
bool WindowSession::waitForEvents(host::DesktopView& d) {
    const int due = d.nextTimerIn();
    if (due == 0) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return false;
    }
    if (due > 0) timer_.start(due);
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const bool fired = due > 0 && !timer_.isActive();
    timer_.stop();
    return !(fired && queue_.empty());
}

// From any thread: an event posted to the application ends its wait; the desktop then says
// that work is due.
void WindowSession::wake() {
    QMetaObject::invokeMethod(
        app_.get(), [] {}, Qt::QueuedConnection);
}

void WindowSession::setClipboard(std::string text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string WindowSession::clipboard() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void WindowSession::sync(host::DesktopView& d) {
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (d.find(it->first))
            ++it;
        else
            it = windows_.erase(it);
    }
    const bool repaint = dirty_ && !d.screenHeld();
    std::vector<FormWindow*> fresh;
    for (host::Window* w : d.windows()) {
        auto& fw = windows_[w->id()];
        if (fw) continue;
        fw = std::make_unique<FormWindow>(w->id(), scale_, queue_);
        fw->setStatus(status_);
        if (busy_) fw->setCursor(Qt::WaitCursor);
        fresh.push_back(fw.get());
    }
    for (FormWindow* fw : fresh)
        if (FormWindow* owner = ownerOf(*d.find(fw->id()))) tieToOwner(*fw, *owner);
    for (host::Window* w : d.windows()) {
        FormWindow& fw = *windows_.at(w->id());
        const bool composed = fw.preeditChanged() && !d.screenHeld();
        place(d, fw, *w, repaint || composed || !fw.followedState());
    }
    if (repaint) dirty_ = false;
    followBox(d);
    if (!d.messageBox()) follow(d.active());
}

// The desktop's message box in its window, over the active form's; once it closes, the active
// form's window gets the keyboard back.
void WindowSession::followBox(const host::DesktopView& d) {
    const host::MessageBox* box = d.messageBox();
    if (!box) {
        if (box_) activeShown_ = 0;
        box_.reset();
        return;
    }
    if (!box_) box_ = std::make_unique<BoxWindow>(scale_, queue_);
    const host::Window* active = d.active();
    FormWindow* owner = nullptr;
    if (active) {
        if (const auto over = windows_.find(active->id()); over != windows_.end())
            owner = over->second.get();
    }
    box_->show(*box, owner);
}

// Title, picture and state of one window as the host has them.
void WindowSession::place(const host::DesktopView& d, FormWindow& fw, const host::Window& w,
                          bool repaint) {
    const QString title = QString::fromStdString(w.title());
    if (fw.windowTitle() != title) fw.setWindowTitle(title);
    if (repaint && w.state() != host::WindowState::hidden) {
        fw.redraw(w, colours_, scheme_->tone());
    }
    FormWindow* owner = ownerOf(w);
    const host::Window* opener = owner ? d.find(owner->id()) : nullptr;
    applyState(fw, w.state(), owner, opener && d.awaitedBy(*opener) == &w);
}

// The window of the form that opened w's, while it is open.
FormWindow* WindowSession::ownerOf(const host::Window& w) const {
    const auto it = windows_.find(w.opener());
    return it == windows_.end() ? nullptr : it->second.get();
}

// The host's active window raised and given the keyboard.
void WindowSession::follow(const host::Window* active) {
    if (!active || active->id() == activeShown_) return;
    activeShown_ = active->id();
    FormWindow& fw = *windows_.at(active->id());
    fw.raise();
    fw.activateWindow();
    activating_ = active->id();
    activatingSince_.start();
}

// An activation of a window the host has minimised is the person restoring it when the window
// shows; one that the window's hiding overtook is old.
bool WindowSession::stale(const host::DesktopView& d, const host::Window& w,
                          const host::ActivateInput& in) const {
    if (w.state() == host::WindowState::minimized) {
        const FormWindow& fw = *windows_.at(w.id());
        return fw.isHidden() || fw.isMinimized();
    }
    if (d.active() == &w) return true;
    return activating_ != 0 && activating_ != in.window &&
           activatingSince_.elapsed() < kActivationMs;
}

// On the screen as the window system has it: shown and not minimised there, whatever the host
// last heard (the window manager restores a transient window with its owner).
bool WindowSession::onScreen(const host::Window& w) const {
    const auto it = windows_.find(w.id());
    return it != windows_.end() && it->second->isVisible() && !it->second->isMinimized();
}

// A window the person or the window manager made active. A form that waits stays behind the
// one it waits on, as a modal window keeps its owner behind it: that one comes back to the
// front and gets the keyboard again when it is on the screen, also when the window manager
// brought it back with its owner and the host still counts it minimised (the host follows);
// one the window manager keeps minimised stays so (never undone here).
bool WindowSession::activate(host::DesktopView& d, const host::ActivateInput& a) {
    host::Window* w = d.find(a.window);
    if (a.window == activating_) activating_ = 0;
    if (!w || stale(d, *w, a)) return false;
    if (host::Window* awaited = w->isSuspended() ? d.awaitedEnd(*w) : nullptr;
        awaited && onScreen(*awaited)) {
        activeShown_ = 0;  // raised again even if it is the host's active window still
        return d.deliver(host::ActivateInput{awaited->id()});
    }
    const bool taken = d.deliver(a);
    if (taken) activeShown_ = a.window;
    return taken;
}

// One input queued by the windows: activations are the window manager's and may be old or
// meant for the window a form waits on (above); the rest is the host's to decide. A box the
// input closed goes at once, though the method it held goes on; a window raised while the box
// is open sends the person back to the box.
bool WindowSession::deliver(host::DesktopView& d, const host::Input& in) {
    if (std::holds_alternative<host::QuitInput>(in)) quit_ = true;
    const auto* a = std::get_if<host::ActivateInput>(&in);
    const bool taken = a ? activate(d, *a) : d.deliver(in);
    followBox(d);
    if (a && !taken && box_) {
        box_->raise();
        box_->activateWindow();
    }
    return taken;
}

}  // namespace qt
