// The texts of the lines around the desktop, fitted to the terminal's width: the keys of the
// help line and the parts of the status line. A line that does not fit loses whole items or
// whole words, never part of one, and is never wrapped.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// The items of a key hint: "key: action" pieces, written two blanks apart.
std::vector<std::string> hintItems(std::string_view hint);

// The items that fit in width, two blanks apart, in their own order. When all do not fit,
// items are taken by rank (the index into items of the most wanted first) while they fit.
std::string fitItems(std::span<const std::string> items, std::span<const std::size_t> rank,
                     int width);

// The help line: the active form's keys, then the window keys. Where both do not fit, the
// form's first keys and "^Q quit" stay longest.
std::string helpLine(std::string_view formKeys, int width);

// text cut after its last whole word that fits in width, with "..." when cut.
std::string fitWords(std::string_view text, int width);

// The status line: the note (a wait, a notice, a form's message) from the left, and the
// chosen date in words in a field of its own at the right end, with what the form says more
// of it after a comma; a fresh note too long to stand beside the date has the line to itself.
// The field keeps its place and width whatever date it shows, so a new date rewrites only the
// characters that change.
inline constexpr int kDateField = 27;  // "Wednesday 30 September 1994"
inline constexpr int kAboutField = 7;  // ", today"
struct StatusText {
    std::string note;
    std::string date;    // "Friday 21 October 1994", or "" for none
    std::string about;   // the form's word or two more about it ("today"), or ""
    bool fresh = false;  // the note is new: it may take the whole line until the next input
};
std::string statusLine(const StatusText& status, int width);

}  // namespace terminal
