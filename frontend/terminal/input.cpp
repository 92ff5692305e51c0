#include "frontend/terminal/input.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace terminal {

namespace {

bool isLeftPress(const MouseReport& r) {
    return r.press && r.button == 0 && !r.motion && !r.wheel;
}

bool isMouse(const Decoded& d) {
    return d.kind == Decoded::Kind::mouse;
}

// A turn of the wheel: up is back, down is forward.
Input wheelStep(const MouseReport& r) {
    return Input{Input::Kind::wheel, r.button == 0 ? -1 : 1, r.col, r.row, {}};
}

}  // namespace

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void InputReader::start(int ttyFd, int signalFd, std::vector<KeyString> keys) {
    ttyFd_ = ttyFd;
    signalFd_ = signalFd;
    decoder_ = Decoder(std::move(keys));
    queue_.clear();
}

// Whatever the decoder holds whole; with flush, also the start of a sequence whose rest did
// not follow within the escape delay.
void InputReader::queueDecoded(bool flush) {
    const long long now = nowMs();
    for (;;) {
        std::optional<Decoded> d = decoder_.next();
        if (!d && flush) d = decoder_.flush();
        if (!d) return;
        queue_.push_back({std::move(*d), now});
    }
}

// One read takes all the terminal holds, up to a buffer.
int InputReader::readInput() {
    char buf[4096];
    const ssize_t n = ::read(ttyFd_, buf, sizeof buf);
    if (n <= 0) return 0;
    decoder_.feed(std::string_view(buf, std::size_t(n)));
    lastByteMs_ = nowMs();
    queueDecoded(false);
    return int(n);
}

// The terminal says there is input, yet none can be read: in the background of the shell,
// wait to be brought back; in the foreground, the terminal is gone.
std::optional<Input> InputReader::stalled() {
    if (tcgetpgrp(ttyFd_) != getpgrp()) {
        stalls_ = 0;
        pollfd fd{signalFd_, POLLIN, 0};
        if (poll(&fd, signalFd_ >= 0 ? 1 : 0, 100) > 0)
            return Input{Input::Kind::signal, 0, 0, 0, {}};
        return std::nullopt;
    }
    if (++stalls_ >= 3) return Input{Input::Kind::hangup, 0, 0, 0, {}};
    return std::nullopt;
}

InputReader::Woke InputReader::wait(int timeoutMs) {
    pollfd fds[3] = {{ttyFd_, POLLIN, 0}, {signalFd_, POLLIN, 0}, {readyFd_, POLLIN, 0}};
    const int n = poll(fds, 3, timeoutMs);  // a negative descriptor is left out
    if (n <= 0) return n < 0 && errno == EINTR ? Woke::input : Woke::timeout;
    if (signalFd_ >= 0 && (fds[1].revents & POLLIN)) return Woke::signal;
    if (fds[0].revents & POLLIN) return Woke::input;
    if (readyFd_ >= 0 && (fds[2].revents & POLLIN)) return Woke::ready;
    return Woke::hangup;
}

std::optional<Input> InputReader::interrupted(Woke woke) {
    if (woke == Woke::signal) return Input{Input::Kind::signal, 0, 0, 0, {}};
    if (woke == Woke::hangup) return Input{Input::Kind::hangup, 0, 0, 0, {}};
    return std::nullopt;
}

// The left press at the front of the queue as a click, or a double-click with the next press,
// once a later input has come to tell which; nullopt while nothing has.
std::optional<Input> InputReader::clickFromQueue() {
    const MouseReport& first = queue_.front().in.mouse;
    const Press a{first.col, first.row, queue_.front().ms};
    for (std::size_t i = 1; i < queue_.size(); ++i) {
        const Raw& r = queue_[i];
        if (isMouse(r.in) && !isLeftPress(r.in.mouse)) continue;
        const bool dbl = isMouse(r.in) && isDoubleClick(a, {r.in.mouse.col, r.in.mouse.row, r.ms});
        queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(dbl ? i + 1 : 1));
        return Input{dbl ? Input::Kind::doubleClick : Input::Kind::click, 0, a.col, a.row, {}};
    }
    return std::nullopt;
}

// The first input the queue makes; needMore when a press waits to learn whether a second
// one makes it a double-click.
std::optional<Input> InputReader::fromQueue(bool& needMore) {
    needMore = false;
    while (!queue_.empty()) {
        Raw& first = queue_.front();
        if (first.in.kind == Decoded::Kind::key) {
            const Input in{Input::Kind::key, first.in.code, 0, 0, {}};
            queue_.pop_front();
            return in;
        }
        if (first.in.kind == Decoded::Kind::paste) {
            Input in{Input::Kind::paste, 0, 0, 0, std::move(first.in.text)};
            queue_.pop_front();
            return in;
        }
        const MouseReport r = first.in.mouse;
        if (r.wheel && r.press) {
            queue_.pop_front();
            return wheelStep(r);
        }
        if (!isLeftPress(r)) {
            queue_.pop_front();  // releases and other buttons do nothing here
            continue;
        }
        if (auto click = clickFromQueue()) return click;
        if (nowMs() - first.ms < kDoubleClickMs) {
            needMore = true;
            return std::nullopt;
        }
        queue_.pop_front();
        return Input{Input::Kind::click, 0, r.col, r.row, {}};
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

// How long the next wait may take: to the deadline, and no longer than a press waits for its
// second click or a sequence's start for its rest.
int InputReader::room(long long deadline, bool needMore) const {
    const long long now = nowMs();
    long long left = deadline < 0 ? -1 : std::max(0LL, deadline - now);
    const auto cap = [&](long long most) { left = left < 0 ? most : std::min(left, most); };
    if (needMore) cap(std::max(0LL, kDoubleClickMs - (now - queue_.front().ms)));
    if (decoder_.pending()) cap(std::max(0LL, kEscapeDelayMs - (now - lastByteMs_)));
    return int(left);
}

std::optional<Input> InputReader::next(int timeoutMs, int readyFd) {
    readyFd_ = readyFd;
    const long long deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
    bool woken = false;
    for (;;) {
        const Woke woke = firstLook(woken);
        if (auto end = interrupted(woke)) return end;
        if (woke == Woke::input) {
            if (readInput() > 0)
                stalls_ = 0;
            else if (auto end = stalled())
                return end;
        }
        if (decoder_.pending() && nowMs() - lastByteMs_ >= kEscapeDelayMs) queueDecoded(true);
        bool needMore = false;
        if (auto in = fromQueue(needMore)) return in;
        const int wait = room(deadline, needMore);
        if (!needMore && deadline >= 0 && nowMs() >= deadline) return std::nullopt;
        const Woke next = this->wait(wait);
        if (auto end = interrupted(next)) return end;
        if (next == Woke::ready) return std::nullopt;
        woken = next == Woke::input;
    }
}

}  // namespace terminal
