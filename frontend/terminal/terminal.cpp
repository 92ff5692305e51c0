#include "frontend/terminal/terminal.hpp"

#include <curses.h>

#include <clocale>

#include "frontend/terminal/date_words.hpp"
#include "frontend/terminal/signals.hpp"
#include "host/date.hpp"
#include "host/printable.hpp"

// The panel library keeps one block for the screen's own bottom panel and frees it only in its
// debugging builds, and curses keeps the block it set aside for a screen when newterm refuses
// the terminal type; the leak checker of the sanitizer builds is told so, by the name its
// runtime looks for.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:new_panel\nleak:new_prescr\n";
}

namespace terminal {

bool Terminal::start(std::string& error) {
    if (started_) return true;
    (void)std::setlocale(LC_CTYPE, "");  // without a UTF-8 locale, plain characters are drawn
    if (!installSignals()) {
        error = "cannot set up the signal handlers";
        return false;
    }
    if (!tty_.open(error)) {
        uninstallSignals();
        return false;
    }
    screen_.start();
    input_.start(tty_.fd(), signalFd());
    started_ = true;
    dirty_ = true;
    return true;
}

void Terminal::stop() {
    if (!started_) return;
    screen_.stop();
    tty_.close();
    uninstallSignals();
    started_ = false;
}

void Terminal::end(int status) {
    if (!ended_) status_ = status;
    ended_ = true;
}

void Terminal::beep() {
    if (started_) ::beep();
}

// What a form shows may repeat outside text: control bytes in it are drawn escaped.
void Terminal::message(std::string_view text) {
    note_ = host::printable(text);
    dirty_ = true;
}

void Terminal::errorShow(std::string_view text) {
    modal("Error", host::printable(text));
}
void Terminal::view(std::string_view text) {
    modal("View", host::printable(text));
}

bool Terminal::deliverNext(host::Desktop& d) {
    desktop_ = &d;
    while (!ended_ && started_) {
        if (dirty_ && !d.screenHeld()) paint(d);
        const auto in = input_.next();
        if (!in) continue;
        switch (handle(d, *in)) {
            case Outcome::delivered:
                return true;
            case Outcome::handled:
                continue;
            case Outcome::ended:
                return false;
        }
    }
    return false;
}

void Terminal::paint(host::Desktop& d) {
    announceSelection(d);
    const std::string waiting = waitNote(d);
    statusText_.note = waiting.empty() || note_.empty() ? waiting + note_ : waiting + "; " + note_;
    screen_.paint(d, statusText_);
    dirty_ = false;
}

// The chosen day in words whenever it changes, for those who cannot see the yellow; gone
// when the window it belongs to closes or hides.
void Terminal::announceSelection(const host::Desktop& d) {
    if (const host::Window* owner = d.find(dateOwner_); !owner || !owner->visible()) {
        dateOwner_ = 0;
        dateText_.clear();
        statusText_.date.clear();
    }
    const host::Window* w = d.active();
    if (!w) return;
    const host::Object date = w->find("wkDATE");
    if (!date.isAssigned()) return;
    if (w->id() == dateOwner_ && date.text() == dateText_) return;
    std::string words = dateInWords(date.text(), d.services().clock.today());
    if (words.empty()) return;
    dateOwner_ = w->id();
    dateText_ = date.text();
    statusText_.today = words.ends_with(kTodaySuffix);
    if (statusText_.today) words.resize(words.size() - kTodaySuffix.size());
    statusText_.date = std::move(words);
}

// Which window a form waits on, while one does.
std::string Terminal::waitNote(const host::Desktop& d) const {
    for (const host::Window* w : d.windows())
        if (const host::Window* awaited = d.awaitedBy(*w))
            return w->title() + " waits for " + awaited->title();
    return {};
}

}  // namespace terminal
