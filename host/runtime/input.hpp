// The person's input as every front end hands it to the desktop (DesktopView::deliver): what a
// person did, in the host's terms. A front end only translates its own events into these (a
// terminal's mouse report, a window manager's close); what each one does, and what is refused
// while a form waits or a message box is open, is the desktop's to decide.
#pragma once

#include <cstdint>
#include <string>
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
// Characters typed that no key of host/keys.hpp names (é, composed text from an input method,
// the driver's `type`), to the focused entry of the active window, one character at a time.
struct TextInput {
    std::string text;  // UTF-8
};
// Text pasted in one piece (a terminal's bracketed paste, the driver's `paste`): to the focused
// entry, line breaks and tabs as blanks, with one change event.
struct PasteInput {
    std::string text;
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

using Input = std::variant<ClickInput, KeyInput, TextInput, PasteInput, WheelInput, ActivateInput,
                           MinimizeInput, CloseInput, SwitchInput, BoxCloseInput, QuitInput>;

}  // namespace host
