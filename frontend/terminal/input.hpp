// The person's input as it comes from the terminal: keys, mouse presses grouped into clicks
// and double-clicks, pasted text, and a note that a signal arrived.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "frontend/terminal/decoder.hpp"
#include "frontend/terminal/mouse.hpp"

namespace terminal {

struct Input {
    enum class Kind { key, click, doubleClick, wheel, paste, signal, hangup };
    Kind kind = Kind::key;
    int code = 0;          // key: a code of keys.hpp; wheel: -1 up, +1 down
    int col = 0, row = 0;  // click, wheel: the screen cell
    std::string text;      // paste
};

class InputReader {
  public:
    // How long the rest of a sequence may take to follow its Esc.
    static constexpr int kEscapeDelayMs = 25;

    void start(int ttyFd, int signalFd, std::vector<KeyString> keys);

    // The next input, waiting at most timeoutMs (< 0: until one comes); nullopt meanwhile,
    // and as soon as readyFd (where given) is readable. A signal ends the wait at once, before
    // any queued input.
    std::optional<Input> next(int timeoutMs = -1, int readyFd = -1);

  private:
    struct Raw {
        Decoded in;
        long long ms = 0;
    };
    int readInput();  // the bytes read
    void queueDecoded(bool flush);
    std::optional<Input> stalled();
    enum class Woke { timeout, input, signal, hangup, ready };
    Woke wait(int timeoutMs);
    Woke firstLook(bool woken);
    static std::optional<Input> interrupted(Woke woke);
    std::optional<Input> fromQueue(bool& needMore);
    std::optional<Input> clickFromQueue();
    int room(long long deadline, bool needMore) const;

    int ttyFd_ = -1, signalFd_ = -1;
    int readyFd_ = -1;  // watched for the call of next() that names it
    Decoder decoder_;
    long long lastByteMs_ = 0;
    std::deque<Raw> queue_;
    int stalls_ = 0;
};

long long nowMs();

}  // namespace terminal
