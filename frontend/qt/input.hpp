// The person's input as the windows' event handlers queue it, for the host's loop to deliver
// once Qt's event processing has returned.
#pragma once

#include <cstdint>
#include <deque>
#include <variant>

#include "host/runtime/key_press.hpp"

namespace qt {

struct ClickInput {
    std::uint64_t window;
    int x, y;  // page twips
    bool dbl;
};
struct KeyInput {
    host::KeyPress press;
};
struct WheelInput {
    std::uint64_t window;
    int steps;  // whole notches, negative away from the person
};
struct ActivateInput {
    std::uint64_t window;
};
struct CloseInput {
    std::uint64_t window;
};
struct MinimizeInput {
    std::uint64_t window;
};
struct BoxCloseInput {};  // the person closed the message box
struct QuitInput {};      // Ctrl+Q

using Input = std::variant<ClickInput, KeyInput, WheelInput, ActivateInput, CloseInput,
                           MinimizeInput, BoxCloseInput, QuitInput>;
using InputQueue = std::deque<Input>;

}  // namespace qt
