#include "frontend/terminal/status_tracker.hpp"

#include "frontend/terminal/date_words.hpp"
#include "host/desktop.hpp"

namespace terminal {

namespace {

// Which window a form waits on, while one does.
std::string waitNote(const host::Desktop& d) {
    for (const host::Window* w : d.windows())
        if (const host::Window* awaited = d.awaitedBy(*w))
            return w->title() + " waits for " + awaited->title();
    return {};
}

}  // namespace

const StatusText& StatusTracker::update(const host::Desktop& d, host::Date today) {
    followDate(d, today);
    const std::string waiting = waitNote(d);
    status_.note = waiting.empty() || note_.empty() ? waiting + note_ : waiting + "; " + note_;
    return status_;
}

// The chosen day in words whenever it changes, for those who cannot see the yellow; gone
// when the window it belongs to closes or hides.
void StatusTracker::followDate(const host::Desktop& d, host::Date today) {
    if (const host::Window* owner = d.find(dateOwner_); !owner || !owner->visible()) {
        dateOwner_ = 0;
        dateText_.clear();
        status_.date.clear();
        status_.today = false;
    }
    const host::Window* w = d.active();
    if (!w) return;
    const host::Object date = w->find("wkDATE");
    if (!date.isAssigned()) return;
    if (w->id() == dateOwner_ && date.text() == dateText_) return;
    std::string words = dateInWords(date.text(), today);
    if (words.empty()) return;
    dateOwner_ = w->id();
    dateText_ = date.text();
    status_.today = words.ends_with(kTodaySuffix);
    if (status_.today) words.resize(words.size() - kTodaySuffix.size());
    status_.date = std::move(words);
}

}  // namespace terminal
