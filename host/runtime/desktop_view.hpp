// What a front end sees of the desktop and hands it: the windows to show front to back, the
// message box on top, whether the screen is held; and the person's input, through one call.
// A front end reaches the desktop only through this face (Frontend::deliverNext gives it).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/runtime/input.hpp"
#include "host/runtime/method_run.hpp"

namespace host {

class Window;
struct Services;

// A box with a title ("View", "Error") and a text, over the desktop until the person closes
// it. Each box the desktop opens has an id of its own, so a front end follows the box on top
// by its id alone.
struct MessageBox {
    std::string title;
    std::string text;
    std::uint64_t id = 0;
};

class DesktopView {
  public:
    // Windows, front to back.
    virtual std::span<Window* const> windows() const = 0;
    virtual Window* active() const = 0;
    virtual Window* find(std::uint64_t id) const = 0;
    virtual Window* findByTitle(std::string_view title) const = 0;  // the front-most one
    // The window waiter's innermost wait is on; nullptr when it waits on none.
    virtual Window* awaitedBy(const Window& waiter) const = 0;
    // The window at the end of waiter's waits, through waits on waits: the one a person is
    // sent to while waiter waits; nullptr when waiter waits on none.
    virtual Window* awaitedEnd(const Window& waiter) const = 0;
    // The message box on top, while one is open.
    virtual const MessageBox* messageBox() const = 0;
    // A form holds the screen (delayScreenUpdates): show the windows as they were.
    virtual bool screenHeld() const = 0;

    // The person's input. The desktop decides what it does: while a message box is open only
    // Enter, Esc or a click close the box (and quitting quits); input aimed at a form whose
    // method waits is refused with a beep and brings the window it waits on to the front;
    // hidden windows are out of reach. False when the input reached nothing.
    virtual bool deliver(const Input& in) = 0;

    // Milliseconds until the desktop's next timer falls due (0 when one is due), -1 with none:
    // the longest a front end's wait for input may last.
    virtual int nextTimerIn() const = 0;
    // The scripted driver lets simulated time pass: each timer due meanwhile runs at its own
    // time, the clock (when simulated) moved on to it, in order; then the posted work.
    virtual void passTime(int ms) = 0;

    // The scripted driver acts as a form would: it calls a form's custom method, and it sets
    // the desktop's clock.
    virtual Called call(Window& w, std::string_view method, const std::string& arg) = 0;
    virtual Services& services() = 0;

  protected:
    DesktopView() = default;
    ~DesktopView() = default;
    DesktopView(const DesktopView&) = default;
    DesktopView& operator=(const DesktopView&) = default;
};

}  // namespace host
