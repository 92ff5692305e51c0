#include "frontend/terminal/writer/capabilities.hpp"

#include <term.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "frontend/terminal/writer/key_codes.hpp"

namespace terminal {

namespace {

// s without the delays ("$<5>", "$<2*/>") the entries of slow terminals of old ask for:
// terminals today need none, and the bytes would show.
std::string withoutPadding(std::string_view s) {
    if (s.find("$<") == std::string_view::npos) return std::string(s);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t end = s.substr(i, 2) == "$<" ? s.find('>', i) : std::string_view::npos;
        const bool delay = end != std::string_view::npos &&
                           s.substr(i + 2, end - i - 2).find_first_not_of("0123456789.*/") ==
                               std::string_view::npos;
        if (delay)
            i = end;
        else
            out += s[i];
    }
    return out;
}

// A string capability of the entry loaded, "" where it has none.
std::string text(const char* name) {
    const char* s = tigetstr(name);
    const bool none = !s || reinterpret_cast<std::uintptr_t>(s) == UINTPTR_MAX;  // -1: no string
    return none ? std::string() : withoutPadding(s);
}

struct KeyName {
    const char* cap;
    int code;
};

// The keys by their capability names; F13 to F24 are Shift+F1 to Shift+F12 as terminals send
// them.
constexpr std::array kKeyNames{
    KeyName{"kcub1", kKeyLeft},
    KeyName{"kcuf1", kKeyRight},
    KeyName{"kcuu1", kKeyUp},
    KeyName{"kcud1", kKeyDown},
    KeyName{"kLFT", kKeyLeft | kShifted},
    KeyName{"kRIT", kKeyRight | kShifted},
    KeyName{"kri", kKeyUp | kShifted},
    KeyName{"kind", kKeyDown | kShifted},
    KeyName{"kpp", kKeyPageUp},
    KeyName{"knp", kKeyPageDown},
    KeyName{"kPRV", kKeyPageUp | kShifted},
    KeyName{"kNXT", kKeyPageDown | kShifted},
    KeyName{"khome", kKeyHome},
    KeyName{"kHOM", kKeyHome | kShifted},
    KeyName{"kend", kKeyEnd},
    KeyName{"kEND", kKeyEnd | kShifted},
    KeyName{"kich1", kKeyInsert},
    KeyName{"kdch1", kKeyDelete},
    KeyName{"kDC", kKeyDelete | kShifted},
    KeyName{"kbs", kKeyBackspace},
    KeyName{"kent", kKeyEnter},
    KeyName{"kcbt", kKeyBackTab},
};

std::vector<KeyString> keyStrings() {
    std::vector<KeyString> keys;
    const auto add = [&](const std::string& bytes, int code) {
        // A key sent as one plain character (kbs as DEL, say) is read as that character.
        if (bytes.size() > 1) keys.push_back({bytes, code});
    };
    for (const KeyName& k : kKeyNames) add(text(k.cap), k.code);
    for (int n = 1; n <= 24; ++n) {
        const std::string cap = "kf" + std::to_string(n);
        add(text(cap.c_str()), n <= 12 ? functionKey(n) : functionKey(n - 12) | kShifted);
    }
    return keys;
}

// tiparm's answer lives in a buffer of its own until the next call: copied at once.
std::string param(const std::string& cap, int a) {
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), a);
    return s ? withoutPadding(s) : std::string();
}

bool keepsState(std::string_view cap) {
    for (std::size_t i = cap.find('%'); i != std::string_view::npos && i + 2 < cap.size();
         i = cap.find('%', i + 2)) {
        const bool staticVariable = cap[i + 2] >= 'A' && cap[i + 2] <= 'Z';
        if ((cap[i + 1] == 'P' || cap[i + 1] == 'g') && staticVariable) return true;
    }
    return false;
}

// Numbers past a screen's columns or a terminal's colours are rare: worked out each time.
constexpr int kKnownMost = 1024;

}  // namespace

NumberedCapability::NumberedCapability(std::string cap)
    : cap_(std::move(cap)), keepsState_(keepsState(cap_)) {}

std::string NumberedCapability::operator()(int n) const {
    if (keepsState_ || n < 0 || n >= kKnownMost) return param(cap_, n);
    if (std::size_t(n) >= known_.size()) known_.resize(std::size_t(n) + 1);
    std::string& known = known_[std::size_t(n)];
    if (known.empty()) known = param(cap_, n);
    return known;
}

std::string Capabilities::moveTo(int row, int col) const {
    const char* s = tiparm(cup.c_str(), row, col);
    return s ? withoutPadding(s) : std::string();
}
std::string Capabilities::right(int n) const {
    return cuf(n);
}
std::string Capabilities::left(int n) const {
    return cub(n);
}
std::string Capabilities::toColumn(int col) const {
    return hpa(col);
}
std::string Capabilities::foreground(int colour) const {
    return setaf(colour);
}
std::string Capabilities::background(int colour) const {
    return setab(colour);
}

std::optional<Capabilities> loadCapabilities(const std::string& term) {
    // No terminal to look at: only the entry's strings are wanted, not the terminal's modes.
    int status = 0;
    if (setupterm(term.c_str(), -1, &status) != 0) return std::nullopt;
    Capabilities c;
    c.name = term;
    c.cup = text("cup");
    c.enterScreen = text("smcup");
    c.leaveScreen = text("rmcup");
    c.keypadOn = text("smkx");
    c.keypadOff = text("rmkx");
    c.hideCursor = text("civis");
    c.showCursor = text("cnorm");
    c.beep = text("bel");
    c.clear = text("clear");
    c.clearToEnd = text("el");
    c.plain = text("sgr0");
    c.bold = text("bold");
    c.reverse = text("rev");
    c.underline = text("smul");
    c.dim = text("dim");
    c.defaultColours = text("op");
    c.graphicsReady = text("enacs");
    c.graphicsOn = text("smacs");
    c.graphicsOff = text("rmacs");
    c.graphicsMap = text("acsc");
    c.cuf = NumberedCapability(text("cuf"));
    c.cub = NumberedCapability(text("cub"));
    c.hpa = NumberedCapability(text("hpa"));
    c.setaf = NumberedCapability(text("setaf"));
    c.setab = NumberedCapability(text("setab"));
    c.colours = c.setaf.empty() || c.setab.empty() ? 0 : std::max(0, tigetnum("colors"));
    c.wrapsAtEdge = tigetflag("am") > 0;
    c.holdsLastColumn = tigetflag("xenl") > 0;
    c.keys = keyStrings();
    del_curterm(cur_term);
    if (c.cup.empty() || c.clear.empty()) return std::nullopt;
    return c;
}

}  // namespace terminal
