// Timers and work posted from other threads: both run between the person's events, at the top
// of an event loop (pump), on the thread that runs the forms.
#include <chrono>

#include "host/runtime/desktop.hpp"

namespace host {

std::int64_t Desktop::timeline() const {
    if (frontend_.simulatesTime()) return simulatedNow_;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TimerId Desktop::startTimer(Window& w, int ms, std::function<void()> work, Repeat repeat) {
    if (!work) return 0;
    const std::int64_t after = ms < 0 ? 0 : ms;
    // A repeating timer keeps a beat of at least a millisecond, so no loop turn is endless.
    const std::int64_t period = repeat == Repeat::every ? std::max<std::int64_t>(1, after) : 0;
    return timers_.start(w.id(), timeline() + after, period, std::move(work));
}

int Desktop::nextTimerIn() const {
    if (posted_.load()) return 0;
    const std::optional<std::int64_t> next = timers_.next();
    if (!next) return -1;
    if (frontend_.simulatesTime()) return -1;  // only passTime moves its time
    const std::int64_t left = *next - timeline();
    return left <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(left, 1 << 30));
}

// From any thread: only the flag and the front end's wake, both safe there.
void Desktop::workPosted() {
    posted_.store(true);
    frontend_.wake();
}

void Desktop::runPosted() {
    if (!posted_.exchange(false)) return;
    std::vector<std::uint64_t> ids;
    for (const auto& [id, w] : windows_) ids.push_back(id);
    for (std::uint64_t id : ids)
        if (Window* w = find(id)) w->runPosted();
}

// The earliest timer due by now, run in its window; false when none is due.
bool Desktop::runTimer(std::int64_t now, std::uint64_t startedBefore) {
    std::optional<Timers::Due> due = timers_.take(now, startedBefore);
    if (!due) return false;
    if (Window* w = find(due->window)) w->runAsMethod(due->work, "timer");
    return true;
}

void Desktop::runDue() {
    runPosted();
    if (frontend_.simulatesTime()) return;
    // Only those due now and started before: one started meanwhile waits for the next paint.
    const std::int64_t now = timeline();
    const std::uint64_t before = timers_.nextStart();
    while (!ended_ && !inputEnded_ && runTimer(now, before)) {
    }
}

void Desktop::passTime(int ms) {
    const std::int64_t end = simulatedNow_ + (ms < 0 ? 0 : ms);
    Clock& clock = services_.clock;
    auto moveTo = [&](std::int64_t at) {
        if (clock.simulated() && at > simulatedNow_) clock.sleep(int(at - simulatedNow_));
        simulatedNow_ = std::max(simulatedNow_, at);
    };
    for (std::optional<std::int64_t> next; !ended_ && (next = timers_.next()) && *next <= end;) {
        moveTo(*next);
        runTimer(simulatedNow_);
        runPosted();
        finishPendingCloses();
    }
    moveTo(end);
    runPosted();
}

}  // namespace host
