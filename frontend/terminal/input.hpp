// The person's input as it comes from the terminal: keys, mouse presses grouped into clicks
// and double-clicks, and a note that a signal arrived.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "frontend/terminal/mouse.hpp"
#include "host/runtime/key_press.hpp"

namespace terminal {

struct Input {
    // text: characters beyond ASCII, as UTF-8; paste: what came between the terminal's paste
    // brackets; wake: another thread posted work for the forms.
    enum class Kind { key, click, doubleClick, wheel, signal, hangup, text, paste, wake };
    Kind kind = Kind::key;
    int code = 0;          // key: the code from wgetch; wheel: -1 up, +1 down
    int col = 0, row = 0;  // click, wheel: the screen cell
    std::string text = {};
    std::optional<host::KeyPress> press = {};  // a key the reader named itself (Ctrl+Left)
};

class InputReader {
  public:
    // After curses has started: claims the SGR mouse prefix, the paste bracket and the Ctrl
    // arrows as key codes of its own. wakeFd: readable when another thread has posted work.
    void start(int ttyFd, int signalFd, int wakeFd = -1);

    // The next input, waiting at most timeoutMs (< 0: until one comes); nullopt meanwhile.
    // A signal ends the wait at once, before any queued input.
    std::optional<Input> next(int timeoutMs = -1);

  private:
    struct Raw {
        bool mouse = false;
        int code = 0;
        MouseReport report;
        long long ms = 0;
        std::optional<Input> ready = {};  // decoded at once: text, a paste, a named key
    };
    int readInput();  // the codes read
    void queueCode(int c);
    std::optional<Input> stalled();
    std::optional<MouseReport> readMouseBody();
    std::string readPasteBody();
    std::string readUtf8(int lead);
    int ownKey(const char* sequence);
    enum class Woke { timeout, input, signal, hangup, wake };
    Woke wait(int timeoutMs);
    Woke firstLook(bool woken);
    static std::optional<Input> interrupted(Woke woke);
    std::optional<Input> fromQueue(bool& needMore);
    std::optional<Input> clickFromQueue();

    int ttyFd_ = -1, signalFd_ = -1, wakeFd_ = -1;
    int mouseKey_ = 0;
    int pasteKey_ = 0;
    struct OwnKey {
        int code;
        host::KeyPress press;
    };
    std::vector<OwnKey> ownKeys_;
    std::deque<Raw> queue_;
    int stalls_ = 0;
};

long long nowMs();

}  // namespace terminal
