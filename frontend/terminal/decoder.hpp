// The bytes the terminal sends, read as the person's keys: UTF-8 characters as characters, the
// key strings of the terminal's terminfo entry and the usual xterm sequences (with Shift) as
// key codes (keys.hpp), SGR mouse reports, and a bracketed paste as one text. A sequence that
// no key makes (a key with Alt held among them) is dropped whole, never taken as the characters
// in it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/terminal/mouse.hpp"
#include "frontend/terminal/writer/capabilities.hpp"

namespace terminal {

struct Decoded {
    enum class Kind { key, mouse, paste };
    Kind kind = Kind::key;
    int code = 0;       // key: a code of keys.hpp
    MouseReport mouse;  // mouse
    std::string text;   // paste: the text pasted, as it came
};

class Decoder {
  public:
    explicit Decoder(std::vector<KeyString> keys = {}) : keys_(std::move(keys)) {}

    void feed(std::string_view bytes);
    // The next input that what was fed holds whole; nullopt when there is none, or when what
    // is left may be the start of one still coming (pending()).
    std::optional<Decoded> next();
    // What is left is the start of a sequence or a character that has not come whole.
    bool pending() const { return at_ < buf_.size(); }
    // Once the terminal's escape delay has passed: the start taken for what it is (Esc, then
    // whatever follows read afresh), or a broken character dropped.
    std::optional<Decoded> flush();

  private:
    enum class Match { none, partial, whole };
    struct Step {
        Match match = Match::none;
        std::size_t length = 0;
        std::optional<Decoded> input;  // none for a sequence dropped whole
    };
    Step atEscape(std::string_view rest) const;
    static Step altChord(std::string_view rest);
    Step knownKey(std::string_view rest) const;
    Step paste(std::string_view rest) const;
    Step mouse(std::string_view rest) const;
    Step csi(std::string_view rest) const;
    std::optional<Decoded> take(std::size_t length, std::optional<Decoded> input);

    std::vector<KeyString> keys_;
    std::string buf_;
    std::size_t at_ = 0;
};

}  // namespace terminal
