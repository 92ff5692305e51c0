// The terminal's colours for the colours of the forms, chosen per palette (8, 16 or 256
// colours) so that every letter reads against its fill: each pair keeps its hues and takes
// the shades, nearest to the forms' own, whose contrast is at least 4.5 : 1 in xterm's
// default palette.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "frontend/colours/contrast.hpp"
#include "host/look.hpp"

namespace terminal {

using colours::contrast;
using colours::kMinContrast;
using colours::Rgb;

// The colour n (0 to 255) of xterm's default palette.
Rgb xtermColour(int n);

// The terminal colour nearest to c among the basic ones (the first 8, or 16 where the
// terminal has them): their codes are the shortest to send.
int nearestColour(host::Color c, int colours);

// A pair of terminal colours; -1 is the terminal's own ink or page.
struct ColourPair {
    int fg = -1, bg = -1;
    constexpr bool operator==(const ColourPair&) const = default;
};

// How the terminal shows a pair, in xterm's default palette (black ink on a white page).
std::pair<Rgb, Rgb> shown(ColourPair p);

// The colours for letters fg on fill bg with a palette of this many colours. Transparent is
// the terminal's own page, and Black letters on it its own ink, so the page reads on light
// and dark themes; without default colours those are white on black.
ColourPair choosePair(host::Color fg, host::Color bg, int colours, bool defaultColours);

// The terminal colours of the forms' colours, chosen once for each pair of them.
class Palette {
  public:
    void start(int colours, bool defaultColours);
    // The terminal colours for these letters on this fill.
    ColourPair pairFor(host::Color fg, host::Color bg);

  private:
    static std::uint64_t key(host::Color fg, host::Color bg);

    int colours_ = 8;
    bool defaultColours_ = false;
    std::unordered_map<std::uint64_t, ColourPair> chosen_;      // the forms' colours to a pair
    std::optional<std::pair<std::uint64_t, ColourPair>> last_;  // the last of chosen_ asked for
};

}  // namespace terminal
