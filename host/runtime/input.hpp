// The person's input as every front end hands it to the desktop (DesktopView::deliver): what a
// person did, in the host's terms. A front end only translates its own events into these (a
// terminal's mouse report, a window manager's close); what each one does, and what is refused
// while a form waits or a message box is open, is the desktop's to decide.
#pragma once

#include <cstdint>
#include <variant>

#include "host/runtime/key_press.hpp"

namespace host {

// Windows are named by their id (Window::id()); 0 stands for the active window.
struct ClickInput {
    std::uint64_t window;
    int x, y;  // page twips
    bool dbl = false;
};
struct KeyInput {
    KeyPress press;  // to the active window
};
struct WheelInput {
    std::uint64_t window;
    int steps;  // whole notches, negative away from the person
};
struct ActivateInput {  // brought to the front: a click on its frame, the window manager
    std::uint64_t window;
};
struct MinimizeInput {
    std::uint64_t window;
};
struct CloseInput {
    std::uint64_t window;
};
struct SwitchInput {};    // the window-switch key: the next window a person can reach
struct BoxCloseInput {};  // the person closed the message box on top
struct QuitInput {};      // the person quits: the run ends as when the input does

using Input = std::variant<ClickInput, KeyInput, WheelInput, ActivateInput, MinimizeInput,
                           CloseInput, SwitchInput, BoxCloseInput, QuitInput>;

}  // namespace host
