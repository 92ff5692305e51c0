#include "frontend/terminal/decoder.hpp"

#include "frontend/terminal/keys.hpp"
#include "host/text/utf8.hpp"

namespace terminal {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteStart = "\x1b[200~", kPasteEnd = "\x1b[201~";
constexpr std::size_t kMouseBodyMax = 24, kSequenceMax = 32;

Decoded key(int code) {
    return Decoded{Decoded::Kind::key, code, {}, {}};
}

// The key of a CSI or SS3 sequence by its final byte and first parameter; 0 for none.
int sequenceKey(char final, int first) {
    switch (final) {
        case 'A':
            return kKeyUp;
        case 'B':
            return kKeyDown;
        case 'C':
            return kKeyRight;
        case 'D':
            return kKeyLeft;
        case 'H':
            return kKeyHome;
        case 'F':
            return kKeyEnd;
        case 'Z':
            return kKeyBackTab;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return functionKey(final - 'P' + 1);
        case '~':
            break;
        default:
            return 0;
    }
    switch (first) {
        case 1:
        case 7:
            return kKeyHome;
        case 2:
            return kKeyInsert;
        case 3:
            return kKeyDelete;
        case 4:
        case 8:
            return kKeyEnd;
        case 5:
            return kKeyPageUp;
        case 6:
            return kKeyPageDown;
        default:
            break;
    }
    // F1 to F12 as xterm numbers them, with gaps at 16 and 22.
    if (first >= 11 && first <= 15) return functionKey(first - 10);
    if (first >= 17 && first <= 21) return functionKey(first - 11);
    if (first == 23 || first == 24) return functionKey(first - 12);
    return 0;
}

// Up to two numbers of a CSI sequence's parameters, "1;2"; false for any other form.
bool parameters(std::string_view p, int& first, int& second) {
    int* into = &first;
    bool digits = false;
    for (const char c : p) {
        if (c == ';' && into == &first) {
            into = &second;
            *into = 0;
            digits = false;
        } else if (c >= '0' && c <= '9' && *into < 1000) {
            *into = (digits ? *into * 10 : 0) + (c - '0');
            digits = true;
        } else {
            return false;
        }
    }
    return true;
}

// A key with its xterm modifier: 1 none, 2 Shift, 5 Ctrl, 6 both (a text entry moves by words
// with Ctrl). Alt makes no key of the forms.
std::optional<Decoded> withModifier(int code, int modifier) {
    if (code == 0 || (modifier != 1 && modifier != 2 && modifier != 5 && modifier != 6))
        return std::nullopt;
    const int shift = modifier == 2 || modifier == 6 ? kShifted : 0;
    const int ctrl = modifier >= 5 ? kCtrl : 0;
    return key(code | shift | ctrl);
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The start of a UTF-8 character whose other bytes have not come yet.
bool unfinishedCharacter(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    const std::size_t need = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
    if (rest.size() >= need) return false;
    for (std::size_t i = 1; i < rest.size(); ++i)
        if (!isContinuation(rest[i])) return false;
    return true;
}

}  // namespace

void Decoder::feed(std::string_view bytes) {
    if (at_ == buf_.size()) {
        buf_.clear();
        at_ = 0;
    }
    buf_.append(bytes);
}

// The longest key string of the terminal's entry that rest starts with, or that rest may yet
// become.
Decoder::Step Decoder::knownKey(std::string_view rest) const {
    Step best;
    for (const KeyString& k : keys_) {
        if (rest.starts_with(k.bytes) && k.bytes.size() > best.length)
            best = {Match::whole, k.bytes.size(), key(k.code)};
        else if (best.match == Match::none && std::string_view(k.bytes).starts_with(rest))
            best.match = Match::partial;
    }
    return best;
}

Decoder::Step Decoder::paste(std::string_view rest) const {
    const std::size_t end = rest.find(kPasteEnd, kPasteStart.size());
    if (end == std::string_view::npos) return {Match::partial, 0, std::nullopt};
    Decoded d{Decoded::Kind::paste,
              0,
              {},
              std::string(rest.substr(kPasteStart.size(), end - kPasteStart.size()))};
    return {Match::whole, end + kPasteEnd.size(), std::move(d)};
}

// ESC [ < button ; column ; row, then M for a press or m for a release.
Decoder::Step Decoder::mouse(std::string_view rest) const {
    const std::size_t end = rest.find_first_of("Mm", 3);
    if (end == std::string_view::npos)
        return {rest.size() < 3 + kMouseBodyMax ? Match::partial : Match::whole, 1, key(27)};
    const auto report = parseSgrMouse(rest.substr(3, end - 2));
    if (!report) return {Match::whole, end + 1, std::nullopt};
    return {Match::whole, end + 1, Decoded{Decoded::Kind::mouse, 0, *report, {}}};
}

// ESC [ parameters, intermediates, one final byte: a key with its modifier, or none.
Decoder::Step Decoder::csi(std::string_view rest) const {
    std::size_t i = 2;
    while (i < rest.size() && rest[i] >= 0x30 && rest[i] <= 0x3F) ++i;
    const std::size_t paramsEnd = i;
    while (i < rest.size() && rest[i] >= 0x20 && rest[i] <= 0x2F) ++i;
    if (i == rest.size()) return {i < kSequenceMax ? Match::partial : Match::whole, 1, key(27)};
    if (rest[i] < 0x40 || rest[i] > 0x7E) return {Match::whole, 1, key(27)};
    int first = 1, second = 1;
    const bool plain = paramsEnd == i && parameters(rest.substr(2, paramsEnd - 2), first, second);
    const int code = plain ? sequenceKey(rest[i], first) : 0;
    return {Match::whole, i + 1, withModifier(code, second)};
}

// Esc and a character in one burst is how a terminal sends that character with Alt held: no
// key of the forms, so the chord is dropped whole rather than read as Esc (which would end a
// calendar) and the character. Esc before a control character is Esc, and what follows is read
// afresh.
Decoder::Step Decoder::altChord(std::string_view rest) {
    const auto next = static_cast<unsigned char>(rest[1]);
    if (next >= 0x20 && next < 0x7F) return {Match::whole, 2, std::nullopt};
    if (next < 0x80) return {Match::whole, 1, key(27)};
    const host::utf8::Decoded d = host::utf8::decode(rest.substr(1));
    if (d.length > 0) return {Match::whole, 1 + d.length, std::nullopt};
    if (unfinishedCharacter(rest.substr(1))) return {Match::partial, 0, std::nullopt};
    return {Match::whole, 1, key(27)};
}

Decoder::Step Decoder::atEscape(std::string_view rest) const {
    if (Step k = knownKey(rest); k.match != Match::none) return k;
    if (rest.size() < 2) return {Match::partial, 0, std::nullopt};
    if (rest[1] == 'O') {
        if (rest.size() < 3) return {Match::partial, 0, std::nullopt};
        const int code = rest[2] == 'M' ? kKeyEnter : sequenceKey(rest[2], 1);
        return {Match::whole, 3, withModifier(code, 1)};
    }
    if (rest[1] != '[') return altChord(rest);
    if (rest.starts_with(kPasteStart)) return paste(rest);
    if (rest.size() > 2 && rest[2] == '<') return mouse(rest);
    return csi(rest);
}

std::optional<Decoded> Decoder::take(std::size_t length, std::optional<Decoded> input) {
    at_ += length;
    return input;
}

std::optional<Decoded> Decoder::next() {
    while (at_ < buf_.size()) {
        const std::string_view rest = std::string_view(buf_).substr(at_);
        if (rest[0] == kEsc) {
            Step s = atEscape(rest);
            if (s.match == Match::partial) return std::nullopt;
            if (auto in = take(s.length, std::move(s.input))) return in;
            continue;
        }
        const auto lead = static_cast<unsigned char>(rest[0]);
        if (lead < 0x80) return take(1, key(lead));
        const host::utf8::Decoded d = host::utf8::decode(rest);
        if (d.length > 0) return take(d.length, key(static_cast<int>(d.ch)));
        if (unfinishedCharacter(rest)) return std::nullopt;
        ++at_;  // a byte that starts no character
    }
    return std::nullopt;
}

std::optional<Decoded> Decoder::flush() {
    if (!pending()) return std::nullopt;
    const std::string_view rest = std::string_view(buf_).substr(at_);
    if (rest.starts_with(kPasteStart)) {  // a paste whose end never came: what did
        Decoded d{Decoded::Kind::paste, 0, {}, std::string(rest.substr(kPasteStart.size()))};
        return take(rest.size(), std::move(d));
    }
    if (rest[0] == kEsc) return take(1, key(27));
    ++at_;
    return next();
}

}  // namespace terminal
