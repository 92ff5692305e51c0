#include "host/runtime/timers.hpp"

#include <algorithm>

namespace host {

std::uint64_t Timers::start(std::uint64_t window, std::int64_t at, std::int64_t period,
                            std::function<void()> work) {
    const std::uint64_t id = nextId_++;
    timers_.push_back(
        {id, window, at, period, std::make_shared<std::function<void()>>(std::move(work))});
    return id;
}

void Timers::stop(std::uint64_t id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void Timers::stopAllOf(std::uint64_t window) {
    std::erase_if(timers_, [window](const Timer& t) { return t.window == window; });
}

std::optional<std::int64_t> Timers::next() const {
    std::optional<std::int64_t> at;
    for (const Timer& t : timers_)
        if (!at || t.at < *at) at = t.at;
    return at;
}

std::optional<Timers::Due> Timers::take(std::int64_t now, std::uint64_t startedBefore) {
    // Ids grow with each start, so the first of the earliest is the one started first.
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->at <= now && it->id < startedBefore && (due == timers_.end() || it->at < due->at))
            due = it;
    if (due == timers_.end()) return std::nullopt;
    // The work is shared with the timer that stays, so it may stop itself while it runs.
    Due taken{due->id, due->window, due->at, [work = due->work] { (*work)(); }};
    if (due->period > 0) {
        const std::int64_t missed = (now - due->at) / due->period;
        due->at += (missed + 1) * due->period;
    } else {
        timers_.erase(due);
    }
    return taken;
}

}  // namespace host
