// What the terminal can do, read once from the terminfo database (tinfo) by its TERM name: the
// strings that switch its modes, move the cursor, set attributes and colours, and the byte
// strings of its keys. Nothing of the database stays loaded once they are copied here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace terminal {

struct KeyString {
    std::string bytes;
    int code = 0;  // a key code of keys.hpp
};

// A capability of one number (a move, a column, a colour) with its string for each number worked
// out once: tiparm reads the whole capability every time, and the painter asks for the same
// columns and colours on every key. One that keeps static variables (%P and %g of A to Z,
// which carry over from one call to the next) is worked out every time.
class NumberedCapability {
  public:
    NumberedCapability() = default;
    explicit NumberedCapability(std::string cap);
    bool empty() const { return cap_.empty(); }
    std::string operator()(int n) const;  // "" where there is no such string

  private:
    std::string cap_;
    bool keepsState_ = false;
    mutable std::vector<std::string> known_;  // by number; "" not worked out yet
};

struct Capabilities {
    std::string name;  // the entry read
    // Modes: the alternate screen, the keypad sending its own codes, the cursor, the bell.
    std::string enterScreen, leaveScreen, keypadOn, keypadOff, hideCursor, showCursor, beep;
    // The screen: cleared, a line cleared from the cursor to its end.
    std::string clear, clearToEnd;
    // Attributes: all off (colours too), bold, reverse, underline, dim (a disabled object's
    // letters, a refused day's; "" where the terminal has none); colours back to the
    // terminal's own.
    std::string plain, bold, reverse, underline, dim, defaultColours;
    // Line graphics: made ready (once), on, off, and the terminal's character for each VT100
    // one.
    std::string graphicsReady, graphicsOn, graphicsOff, graphicsMap;
    int colours = 0;          // 0: none that can be set
    bool wrapsAtEdge = true;  // a character in the last column moves the cursor to the next line
    bool holdsLastColumn = false;  // ... but only with the next character (xterm's "xenl")

    std::string moveTo(int row, int col) const;
    std::string right(int n) const;  // "" when the terminal has no such move
    std::string left(int n) const;
    std::string toColumn(int col) const;
    std::string foreground(int colour) const;
    std::string background(int colour) const;

    std::vector<KeyString> keys;

    // Parameterised strings, as the database has them.
    std::string cup;
    NumberedCapability cuf, cub, hpa, setaf, setab;
};

// The capabilities of the entry term; nullopt when the database has no such entry or the
// terminal cannot put its cursor on a cell (a terminal no form can be drawn on).
std::optional<Capabilities> loadCapabilities(const std::string& term);

}  // namespace terminal
