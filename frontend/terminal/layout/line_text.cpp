/*
 * Builds the help line and the status line as strings measured in screen cells. For the help line,
 * helpLine splits the form's hint into items, adds those of kWindowKeys, ranks them and lets
 * fitItems choose what the width allows. For the status line, statusLine sets a note beside a
 * fixed date field and shortens it with fitWords. The functions keep no state, so the same input
 * gives the same line.
 */
#include "frontend/terminal/layout/line_text.hpp"

#include <algorithm>
#include <utility>

#include "frontend/terminal/layout/window_keys.hpp"
#include "host/text.hpp"
#include "host/text/utf8.hpp"

namespace terminal {

namespace {

constexpr std::string_view kItemGap = "  ";

// In cells, as the line shows it: a wide (East Asian) character takes two.
int length(std::string_view s) {
    return host::textWidth(s);
}

// s with blanks after it to take cells cells.
std::string padded(std::string s, int cells) {
    // Text already wider than cells comes back uncut; callers shorten it first.
    return s.append(std::size_t(std::max(0, cells - length(s))), ' ');
}

}  // namespace

std::vector<std::string> hintItems(std::string_view hint) {
    std::vector<std::string> items;
    while (!hint.empty()) {
        const std::size_t gap = hint.find(kItemGap);
        std::string_view item = hint.substr(0, gap);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // A run of more than two blanks leaves empty pieces or pieces with a leading blank;
        // trimming and this test keep them out of the items.
        if (!item.empty()) items.emplace_back(item);
        if (gap == std::string_view::npos) break;
        hint.remove_prefix(gap + kItemGap.size());
    }
    return items;
}

// Chooses by rank first and joins in item order afterwards. Items of 10, 6 and 8 cells with rank
// 0, 2, 1 and width 20 keep the first and third: 10 + 2 + 8 = 20.
std::string fitItems(std::span<const std::string> items, std::span<const std::size_t> rank,
                     int width) {
    std::vector<bool> taken(items.size(), false);
    int used = 0;
    for (const std::size_t i : rank) {
        if (i >= items.size() || taken[i]) continue;
        const int more = length(items[i]) + (used > 0 ? length(kItemGap) : 0);
        // Goes on instead of stopping, since a shorter item of lower rank may still fit.
        if (used + more > width) continue;
        taken[i] = true;
        used += more;
    }
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!taken[i]) continue;
        if (!line.empty()) line += kItemGap;
        line += items[i];
    }
    return line;
}

std::string helpLine(std::string_view formKeys, int width) {
    std::vector<std::string> items = hintItems(formKeys);
    const std::size_t formCount = items.size();
    // The window keys' items after the form's, and their places by how long each is kept.
    std::vector<std::pair<int, std::size_t>> windowRank;
    for (const WindowKey& k : kWindowKeys) {
        if (k.help.empty()) continue;
        windowRank.emplace_back(k.keep, items.size());
        items.emplace_back(k.help);
    }
    std::sort(windowRank.begin(), windowRank.end());
    std::vector<std::size_t> rank;
    if (formCount > 0) rank.push_back(0);
    // Relies on kWindowKeys having at least one row with help text. With two form items the full
    // rank is 0, 5, 1, 2, 4, 3, 6: form, quit, form, next window, close, minimise, redraw.
    rank.push_back(windowRank.front().second);  // the longest kept: quitting never out of sight
    for (std::size_t i = 1; i < formCount; ++i) rank.push_back(i);
    for (std::size_t i = 1; i < windowRank.size(); ++i) rank.push_back(windowRank[i].second);
    return fitItems(items, rank, width);
}

std::string fitWords(std::string_view text, int width) {
    if (length(text) <= width) return std::string(text);
    constexpr std::string_view kMore = "...";
    // Too narrow even for the dots, so the line stays empty.
    if (width < length(kMore)) return {};
    // Takes one cell more than the room before the dots, so that a blank right after the last
    // fitting word is seen. "Saving the file now" in 13 cells gives the head "Saving the " and so
    // "Saving the..."; without the extra cell it would be "Saving...".
    std::string_view head =
        text.substr(0, host::utf8::bytesWithin(text, width - length(kMore) + 1));
    const std::size_t blank = head.rfind(' ');
    head = blank == std::string_view::npos ? std::string_view() : head.substr(0, blank);
    while (!head.empty() &&
           (head.back() == ' ' || head.back() == ',' || head.back() == ';' || head.back() == ':'))
        head.remove_suffix(1);
    return std::string(head) + std::string(kMore);
}

std::string statusLine(const StatusText& status, int width) {
    const int field = kDateField + kAboutField;
    // At width 80 the field takes 34 cells and the gap 2, which leaves 44 for the note.
    const int room = width - field - length(kItemGap);
    if (status.date.empty() || width < field || (status.fresh && length(status.note) > room))
        return fitWords(status.note, width);
    // Sets the date to the right of its 27 cells, so its end and the text after it stay in place:
    // "Friday 21 October 1994" has 22 cells and gets 5 blanks before it.
    std::string dated(std::size_t(std::max(0, kDateField - length(status.date))), ' ');
    dated += status.date;
    const std::string about =
        status.about.empty() ? "" : fitWords(", " + status.about, kAboutField);
    dated += padded(about, kAboutField);
    // At widths 34 to 36 room is zero or less and the note gives way to the date.
    return padded(room > 0 ? fitWords(status.note, room) : std::string(), width - field) + dated;
}

}  // namespace terminal
