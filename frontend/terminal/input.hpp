// The person's input as it comes from the terminal: keys, mouse presses grouped into clicks
// and double-clicks, and a note that a signal arrived.
#pragma once

#include <deque>
#include <optional>

#include "frontend/terminal/mouse.hpp"

namespace terminal {

struct Input {
    enum class Kind { key, click, doubleClick, wheel, signal, hangup };
    Kind kind = Kind::key;
    int code = 0;          // key: the code from wgetch; wheel: -1 up, +1 down
    int col = 0, row = 0;  // click, wheel: the screen cell
};

class InputReader {
  public:
    // After curses has started: claims the SGR mouse prefix as a key code of its own.
    void start(int ttyFd, int signalFd);

    // The next input, waiting at most timeoutMs (< 0: until one comes); nullopt meanwhile,
    // and as soon as readyFd (where given) is readable. A signal ends the wait at once, before
    // any queued input.
    std::optional<Input> next(int timeoutMs = -1, int readyFd = -1);

  private:
    struct Raw {
        bool mouse = false;
        int code = 0;
        MouseReport report;
        long long ms = 0;
    };
    int readInput();  // the codes read
    void queueCode(int c);
    std::optional<Input> stalled();
    std::optional<MouseReport> readMouseBody();
    enum class Woke { timeout, input, signal, hangup, ready };
    Woke wait(int timeoutMs);
    Woke firstLook(bool woken);
    static std::optional<Input> interrupted(Woke woke);
    std::optional<Input> fromQueue(bool& needMore);
    std::optional<Input> clickFromQueue();

    int ttyFd_ = -1, signalFd_ = -1;
    int readyFd_ = -1;  // watched for the call of next() that names it
    int mouseKey_ = 0;
    std::deque<Raw> queue_;
    int stalls_ = 0;
};

long long nowMs();

}  // namespace terminal
