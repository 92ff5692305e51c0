/*
 * Answers which days may be chosen, from optional first and last bounds and a set of marked days
 * with notes. When onlyMarked is set, the searches walk the marks, relying on the map keeping them
 * in date order; otherwise they calculate the day directly. A search that finds no allowed day
 * returns an empty optional.
 */
#include "host/day_rules.hpp"

#include <cstdlib>

namespace host {

namespace {

// note() returns a reference, so the empty answer must be an object that outlives the call.
const std::string kNoNote;

}  // namespace

// Marking a day again keeps the longer note, and the earlier one on equal length. An empty note
// still marks the day, since the lookup inserts it.
void DayRules::mark(Date d, std::string note) {
    std::string& kept = marks_[d];
    if (note.size() > kept.size()) kept = std::move(note);
}

const std::string& DayRules::note(Date d) const {
    const auto it = marks_.find(d);
    return it == marks_.end() ? kNoNote : it->second;
}

bool DayRules::allows(Date d) const {
    return inBounds(d) && (!onlyMarked || marked(d));
}

std::optional<Date> DayRules::step(Date from, long long days) const {
    // A step of zero leads nowhere and would divide by zero in lands.
    if (days == 0) return std::nullopt;
    if (!onlyMarked) {
        try {
            const Date to = from + days;
            return inBounds(to) ? std::optional<Date>(to) : std::nullopt;
        } catch (const ConversionError&) {
            return std::nullopt;  // past the date range
        }
    }
    // Only marked days: the nearest one in the step's direction that the steps land on.
    const auto lands = [&](Date m) { return (m - from) % days == 0 && inBounds(m); };
    // upper_bound leaves out from itself. With days = 7 and marks 4 and 14 days ahead, 4 % 7 is
    // not 0, so the second is taken, two steps away.
    if (days > 0) {
        for (auto it = marks_.upper_bound(from); it != marks_.end(); ++it)
            if (lands(it->first)) return it->first;
    } else {
        // A reverse iterator made from lower_bound starts at the last mark before from.
        for (auto it = std::make_reverse_iterator(marks_.lower_bound(from)); it != marks_.rend();
             ++it)
            if (lands(it->first)) return it->first;
    }
    return std::nullopt;
}

// The allowed days at or after target and at or before it.
std::pair<std::optional<Date>, std::optional<Date>> DayRules::around(Date target) const {
    std::optional<Date> after, before;
    if (!onlyMarked) {
        // The target is pulled up to first or down to last; inBounds then rejects a result that
        // lies beyond the opposite bound.
        const Date lo = first && *first > target ? *first : target;
        const Date hi = last && *last < target ? *last : target;
        if (inBounds(lo)) after = lo;
        if (inBounds(hi)) before = hi;
        return {after, before};
    }
    for (auto it = marks_.lower_bound(target); it != marks_.end() && !after; ++it)
        if (inBounds(it->first)) after = it->first;
    for (auto it = std::make_reverse_iterator(marks_.upper_bound(target));
         it != marks_.rend() && !before; ++it)
        if (inBounds(it->first)) before = it->first;
    return {after, before};
}

std::optional<Date> DayRules::nearest(Date target, int direction) const {
    const auto [after, before] = around(target);
    if (direction > 0) return after ? after : before;
    if (direction < 0) return before ? before : after;
    if (!after) return before;
    if (!before) return after;
    // On equal distance the earlier day wins, because the comparison is strict.
    return std::llabs(*after - target) < std::llabs(target - *before) ? after : before;
}

}  // namespace host
