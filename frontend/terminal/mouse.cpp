/*
 * Turns the text of one mouse report into a button, a cell and flags, and tells whether two
 * presses belong together.
 */
#include "frontend/terminal/mouse.hpp"

#include <array>

#include "host/text/ascii.hpp"

namespace terminal {

namespace {

// Reads a decimal number at text[at...], moving at past it; nullopt without digits.
std::optional<int> number(std::string_view text, std::size_t& at) {
    int n = 0;
    const std::size_t start = at;
    // Six digits at most keep n from overflowing; a seventh is left unread and fails the caller's
    // check of the next character.
    while (at < text.size() && host::isDigit(text[at]) && at - start < 6)
        n = n * 10 + (text[at++] - '0');
    if (at == start) return std::nullopt;
    return n;
}

}  // namespace

// "0;10;5M" gives a press of button 0 at column 9, row 4.
std::optional<MouseReport> parseSgrMouse(std::string_view body) {
    std::array<int, 3> fields{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto n = number(body, at);
        if (!n) return std::nullopt;
        fields[i] = *n;
        const char want = i + 1 < fields.size() ? ';' : '\0';
        if (want && (at >= body.size() || body[at++] != want)) return std::nullopt;
    }
    // Exactly one character may remain; the length test comes first so that body[at] is never read
    // past the end.
    if (at + 1 != body.size() || (body[at] != 'M' && body[at] != 'm')) return std::nullopt;
    // Reports count cells from 1, so zero is malformed and would become -1 below.
    if (fields[1] < 1 || fields[2] < 1) return std::nullopt;
    MouseReport r;
    r.button = fields[0] & 3;
    r.motion = (fields[0] & 32) != 0;
    r.wheel = (fields[0] & 64) != 0;
    r.press = body[at] == 'M';
    r.col = fields[1] - 1;
    r.row = fields[2] - 1;
    return r;
}

// Buttons are not compared, so the caller must pass left presses only. A gap of exactly 300 ms
// still counts.
bool isDoubleClick(const Press& first, const Press& second) {
    return first.col == second.col && first.row == second.row && second.ms >= first.ms &&
           second.ms - first.ms <= kDoubleClickMs;
}

}  // namespace terminal
