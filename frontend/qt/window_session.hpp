// The window front end: one top-level window per visible host window, kept in step with the
// desktop whenever control is back in the host's loop, and the person's input delivered from
// the queue that the windows' Qt handlers fill.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <map>
#include <memory>

#include "frontend/colours/shades.hpp"
#include "frontend/entry.hpp"
#include "frontend/qt/box_window.hpp"
#include "frontend/qt/colour_scheme.hpp"
#include "frontend/qt/form_window.hpp"
#include "frontend/qt/input.hpp"
#include "frontend/qt/x11_watch.hpp"

namespace qt {

class WindowSession : public frontend::Run {
  public:
    WindowSession(std::unique_ptr<QApplication> app, int scale, colours::Choice colours);
    ~WindowSession() override;
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    void beep() override;
    void message(std::string_view text) override;
    void errorShow(std::string_view text) override;
    void view(std::string_view text) override;
    bool showsMessageBoxes() const override { return true; }
    void setMouseShape(host::MouseShape shape) override;
    void changed() override { dirty_ = true; }
    bool deliverNext(host::DesktopView& desktop) override;
    int finish(const std::optional<std::string>& result, int status) override;
    void wake() override;
    void setClipboard(std::string text) override;
    std::string clipboard() const override;

  private:
    bool waitForEvents(host::DesktopView& d);
    void sync(host::DesktopView& d);
    void place(const host::DesktopView& d, FormWindow& fw, const host::Window& w, bool repaint);
    FormWindow* ownerOf(const host::Window& w) const;
    void follow(const host::Window* active);
    void followBox(const host::DesktopView& d);
    bool deliver(host::DesktopView& d, const host::Input& in);
    bool stale(const host::DesktopView& d, const host::Window& w, const host::ActivateInput&) const;
    bool activate(host::DesktopView& d, const host::ActivateInput& a);
    bool onScreen(const host::Window& w) const;

    std::unique_ptr<QApplication> app_;
    int scale_;
    colours::Choice colours_;
    std::unique_ptr<ColourScheme> scheme_;  // the desktop's light or dark preference
    std::unique_ptr<X11Watch> watch_;
    InputQueue queue_;
    std::map<std::uint64_t, std::unique_ptr<FormWindow>> windows_;
    std::unique_ptr<BoxWindow> box_;  // while the desktop has a message box open
    bool dirty_ = true;
    bool busy_ = false;
    bool quit_ = false;   // the person pressed Ctrl+Q: no more input
    std::string status_;  // the last message
    // The window formhost last asked Qt to activate, until its activation arrives: an
    // activation of another window meanwhile is the old state, not the person.
    std::uint64_t activeShown_ = 0;
    std::uint64_t activating_ = 0;
    QElapsedTimer activatingSince_;
    QTimer timer_;  // ends the wait for events when the desktop's next timer falls due
};

}  // namespace qt
