#include "frontend/terminal/input.hpp"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "frontend/keys/key_names.hpp"

namespace terminal {

namespace {

constexpr const char* kSgrPrefix = "\x1b[<";
constexpr int kMouseBodyMax = 24;
constexpr const char* kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
// The most of one paste kept: a person's paste into a one-line entry is far less.
constexpr std::size_t kPasteMax = std::size_t{64} * 1024;

namespace key = host::key;

// Keys with modifiers that xterm and its kin send as sequences curses may not name.
struct Sequence {
    const char* bytes;
    key::Name name;
    bool shift, ctrl;
};
constexpr Sequence kCtrlKeys[] = {
    {"\x1b[1;5D", key::left, false, true}, {"\x1b[1;5C", key::right, false, true},
    {"\x1b[1;6D", key::left, true, true},  {"\x1b[1;6C", key::right, true, true},
    {"\x1b[3;5~", key::del, false, true},
};

bool isLeftPress(const MouseReport& r) {
    return r.press && r.button == 0 && !r.motion && !r.wheel;
}

// A turn of the wheel: up is back, down is forward.
Input wheelStep(const MouseReport& r) {
    return Input{Input::Kind::wheel, r.button == 0 ? -1 : 1, r.col, r.row};
}

}  // namespace

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A key code of the reader's own for sequence, past every code curses has bound.
int InputReader::ownKey(const char* sequence) {
    define_key(sequence, 0);
    static int next = KEY_MAX + 0x200;
    while (keybound(next, 0)) ++next;
    define_key(sequence, next);
    return next++;
}

void InputReader::start(int ttyFd, int signalFd, int wakeFd) {
    ttyFd_ = ttyFd;
    signalFd_ = signalFd;
    wakeFd_ = wakeFd;
    queue_.clear();
    // The terminal's own mouse entry may claim the prefix; reports are read here instead.
    mouseKey_ = ownKey(kSgrPrefix);
    pasteKey_ = ownKey(kPasteStart);
    ownKeys_.clear();
    for (const Sequence& k : kCtrlKeys) {
        host::KeyPress press = keys::press(k.name, k.shift);
        press.ctrl = k.ctrl;
        ownKeys_.push_back({ownKey(k.bytes), std::move(press)});
    }
}

// What comes after the paste bracket, up to the closing one: read at once, as the terminal
// sends it, never longer than kPasteMax.
std::string InputReader::readPasteBody() {
    std::string body;
    wtimeout(stdscr, 200);
    for (int c; (c = wgetch(stdscr)) != ERR;) {
        if (c >= KEY_MIN) continue;
        if (body.size() < kPasteMax + kPasteEnd.size()) body += static_cast<char>(c);
        if (body.ends_with(kPasteEnd)) {
            body.resize(body.size() - kPasteEnd.size());
            break;
        }
    }
    nodelay(stdscr, TRUE);
    if (body.size() > kPasteMax) body.resize(kPasteMax);
    return body;
}

// A character beyond ASCII: its lead byte, then as many more as the lead says.
std::string InputReader::readUtf8(int lead) {
    std::string text(1, static_cast<char>(lead));
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    wtimeout(stdscr, 50);
    for (int i = 0; i < more; ++i) {
        const int c = wgetch(stdscr);
        if (c == ERR || (c & 0xC0) != 0x80) break;
        text += static_cast<char>(c);
    }
    nodelay(stdscr, TRUE);
    return text;
}

std::optional<MouseReport> InputReader::readMouseBody() {
    std::string body;
    wtimeout(stdscr, 50);
    int c = 0;
    while (int(body.size()) < kMouseBodyMax && (c = wgetch(stdscr)) != ERR) {
        body += static_cast<char>(c);
        if (c == 'M' || c == 'm') break;
    }
    nodelay(stdscr, TRUE);
    return parseSgrMouse(body);
}

void InputReader::queueCode(int c) {
    Raw raw{false, c, {}, nowMs()};
    for (const OwnKey& k : ownKeys_)
        if (c == k.code) raw.ready = Input{Input::Kind::key, c, 0, 0, {}, k.press};
    if (c == pasteKey_) raw.ready = Input{Input::Kind::paste, 0, 0, 0, readPasteBody()};
    if (c >= 0xC2 && c <= 0xF4) raw.ready = Input{Input::Kind::text, 0, 0, 0, readUtf8(c)};
    if (c == mouseKey_) {
        const auto report = readMouseBody();
        if (!report) return;
        raw.mouse = true;
        raw.report = *report;
    }
    queue_.push_back(raw);
}

// Up to a key that curses decoded (or a mouse report): what comes after it stays in the
// terminal and wakes the next wait at once, so no poll is spent to find the terminal empty. A
// plain character may be the head of a sequence curses did not know, whose rest then waits in
// curses, where no wait on the terminal sees it: after one, curses is read until it is empty.
int InputReader::readInput() {
    int read = 0;
    for (int c; (c = wgetch(stdscr)) != ERR;) {
        ++read;
        queueCode(c);
        if (c >= KEY_MIN) break;
    }
    return read;
}

// The terminal says there is input, yet none can be read: in the background of the shell,
// wait to be brought back; in the foreground, the terminal is gone.
std::optional<Input> InputReader::stalled() {
    if (tcgetpgrp(ttyFd_) != getpgrp()) {
        stalls_ = 0;
        pollfd fd{signalFd_, POLLIN, 0};
        if (poll(&fd, signalFd_ >= 0 ? 1 : 0, 100) > 0) return Input{Input::Kind::signal};
        return std::nullopt;
    }
    if (++stalls_ >= 3) return Input{Input::Kind::hangup};
    return std::nullopt;
}

InputReader::Woke InputReader::wait(int timeoutMs) {
    pollfd fds[3] = {{ttyFd_, POLLIN, 0}, {signalFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int n = poll(fds, 3, timeoutMs);  // a descriptor of -1 is left out
    if (n <= 0) return n < 0 && errno == EINTR ? Woke::input : Woke::timeout;
    if (signalFd_ >= 0 && (fds[1].revents & POLLIN)) return Woke::signal;
    if (wakeFd_ >= 0 && (fds[2].revents & POLLIN)) {
        char drained[64];
        while (::read(wakeFd_, drained, sizeof drained) > 0) {
        }
        return Woke::wake;
    }
    if (fds[0].revents & POLLIN) return Woke::input;
    return Woke::hangup;
}

std::optional<Input> InputReader::interrupted(Woke woke) {
    if (woke == Woke::signal) return Input{Input::Kind::signal};
    if (woke == Woke::hangup) return Input{Input::Kind::hangup};
    if (woke == Woke::wake) return Input{Input::Kind::wake};
    return std::nullopt;
}

// The left press at the front of the queue as a click, or a double-click with the next press,
// once a later input has come to tell which; nullopt while nothing has.
std::optional<Input> InputReader::clickFromQueue() {
    const Raw& first = queue_.front();
    const Press a{first.report.col, first.report.row, first.ms};
    for (std::size_t i = 1; i < queue_.size(); ++i) {
        const Raw& r = queue_[i];
        if (r.mouse && !isLeftPress(r.report)) continue;
        const bool dbl = r.mouse && isDoubleClick(a, {r.report.col, r.report.row, r.ms});
        queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(dbl ? i + 1 : 1));
        return Input{dbl ? Input::Kind::doubleClick : Input::Kind::click, 0, a.col, a.row};
    }
    return std::nullopt;
}

// The first input the queue makes; needMore when a press waits to learn whether a second
// one makes it a double-click.
std::optional<Input> InputReader::fromQueue(bool& needMore) {
    needMore = false;
    while (!queue_.empty()) {
        const Raw first = queue_.front();
        if (first.ready) {
            queue_.pop_front();
            return first.ready;
        }
        if (!first.mouse) {
            queue_.pop_front();
            return Input{Input::Kind::key, first.code};
        }
        if (first.report.wheel && first.report.press) {
            queue_.pop_front();
            return wheelStep(first.report);
        }
        if (!isLeftPress(first.report)) {
            queue_.pop_front();  // releases and other buttons do nothing here
            continue;
        }
        if (auto click = clickFromQueue()) return click;
        if (nowMs() - first.ms < kDoubleClickMs) {
            needMore = true;
            return std::nullopt;
        }
        queue_.pop_front();
        return Input{Input::Kind::click, 0, first.report.col, first.report.row};
    }
    return std::nullopt;
}

// Where a turn of next() starts: a wait that has just seen input needs no second look;
// otherwise signals come before what the queue holds. With the queue empty, the wait at the
// end of the turn sees both.
InputReader::Woke InputReader::firstLook(bool woken) {
    if (woken) return Woke::input;
    return queue_.empty() ? Woke::timeout : wait(0);
}

std::optional<Input> InputReader::next(int timeoutMs) {
    const long long deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
    bool woken = false;
    for (;;) {
        const Woke woke = firstLook(woken);
        if (auto end = interrupted(woke)) return end;
        // Curses holds nothing back once it has read a key: without input, no read.
        if (woke == Woke::input) {
            if (readInput() > 0)
                stalls_ = 0;
            else if (auto end = stalled())
                return end;
        }
        bool needMore = false;
        if (auto in = fromQueue(needMore)) return in;
        int room = deadline < 0 ? -1 : int(std::max(0LL, deadline - nowMs()));
        if (needMore) {
            const int pressLeft = int(kDoubleClickMs - (nowMs() - queue_.front().ms));
            room = room < 0 ? std::max(0, pressLeft) : std::min(room, std::max(0, pressLeft));
        } else if (room == 0) {
            return std::nullopt;
        }
        const Woke next = wait(room);
        if (auto end = interrupted(next)) return end;
        woken = next == Woke::input;
    }
}

}  // namespace terminal
