// The message box the desktop runs (Desktop::messageBox()): drawn over the desktop, closed by
// Enter, Esc or a click. The terminal's own commands work as they do without a box.
#include <curses.h>

#include "frontend/terminal/terminal.hpp"
#include "host/printable.hpp"

namespace terminal {

namespace {

bool closesBox(int code) {
    return code == '\r' || code == '\n' || code == KEY_ENTER || code == 27;
}

}  // namespace

// The screen's box follows the desktop's; a box that opens or closes repaints the screen.
void Terminal::followBox(const host::Desktop& d) {
    const host::MessageBox* box = d.messageBox();
    const std::optional<std::string> title = box ? std::optional(box->title) : std::nullopt;
    if (title == boxTitle_ && (!box || box->text == boxText_)) return;
    boxTitle_ = title;
    boxText_ = box ? box->text : std::string();
    if (box)
        screen_.showBox(box->title, host::printable(box->text));
    else
        screen_.closeBox();
    dirty_ = true;
}

// While a box is open the windows take no input: the box closes, or a command runs.
Terminal::Outcome Terminal::handleInBox(host::Desktop& d, const Input& in) {
    if (in.kind == Input::Kind::click || in.kind == Input::Kind::doubleClick) {
        d.closeMessageBox();
        return Outcome::delivered;
    }
    switch (const Command c = commandFor(in.code)) {
        case Command::quit:
        case Command::interrupt:
        case Command::suspend:
        case Command::redraw:
            return handleCommand(d, c);
        default:
            break;
    }
    if (in.code == KEY_RESIZE) redrawAll();
    if (!closesBox(in.code)) return Outcome::handled;
    d.closeMessageBox();
    return Outcome::delivered;
}

}  // namespace terminal
