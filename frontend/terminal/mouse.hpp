// Mouse reports in the terminal's SGR form (ESC [ < b ; x ; y M or m), and when two presses
// make a double-click.
#pragma once

#include <optional>
#include <string_view>

namespace terminal {

struct MouseReport {
    int button = 0;        // 0 left, 1 middle, 2 right
    int col = 0, row = 0;  // screen cell, from 0
    bool press = false;    // false for a release
    bool motion = false;
    bool wheel = false;
    constexpr bool operator==(const MouseReport&) const = default;
};

// The report of the text after "ESC [ <", up to and with its final M or m; nullopt when it
// is malformed.
std::optional<MouseReport> parseSgrMouse(std::string_view body);

// A left press on the same cell as the one before it, this soon after, is a double-click.
inline constexpr int kDoubleClickMs = 300;

struct Press {
    int col = 0, row = 0;
    long long ms = 0;
};
bool isDoubleClick(const Press& first, const Press& second);

// The mode switches that make the terminal send SGR reports of presses and releases, and
// pasted text between brackets (so a paste is told from typing).
inline constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h\x1b[?2004h";
inline constexpr std::string_view kMouseOff = "\x1b[?2004l\x1b[?1006l\x1b[?1000l";

}  // namespace terminal
