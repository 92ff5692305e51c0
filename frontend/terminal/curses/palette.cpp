/*
 * Turns the colours of a cell into a curses colour pair. Letters and fill are each matched to the
 * nearest basic colour by squared RGB distance, and the two numbers found are the key to the pairs
 * already made. A new combination is set up on first use, until the terminal's pairs run out.
 */
#include "frontend/terminal/curses/palette.hpp"

#include <curses.h>

#include <array>
#include <climits>

namespace terminal {

namespace {

struct Rgb {
    int r, g, b;
};

constexpr std::array<Rgb, 16> kBasic{{
    {0, 0, 0},
    {205, 0, 0},
    {0, 205, 0},
    {205, 205, 0},
    {0, 0, 238},
    {205, 0, 205},
    {0, 205, 205},
    {229, 229, 229},
    {127, 127, 127},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {92, 92, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

int distance(Rgb a, host::Color c) {
    const int dr = a.r - c.r, dg = a.g - c.g, db = a.b - c.b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

int nearestColour(host::Color c, int colours) {
    const int count = colours >= 16 ? 16 : 8;
    int best = 0, bestDistance = INT_MAX;
    for (int n = 0; n < count; ++n) {
        const int d = distance(kBasic[std::size_t(n)], c);
        // Strictly less, so of two equally near colours the lower number wins.
        if (d < bestDistance) {
            best = n;
            bestDistance = d;
        }
    }
    return best;
}

void Palette::start(int colours, int pairs, bool defaultColours) {
    colours_ = colours;
    pairs_ = pairs;
    defaultColours_ = defaultColours;
    made_.clear();
}

int Palette::pairFor(host::Color fg, host::Color bg) {
    const int page = defaultColours_ ? -1 : COLOR_BLACK;
    const int ink = defaultColours_ ? -1 : COLOR_WHITE;
    const int b = bg.transparent ? page : nearestColour(bg, colours_);
    const int f =
        fg.transparent || (bg.transparent && fg == host::Black) ? ink : nearestColour(fg, colours_);
    // Pair 0 already shows the terminal's own colours, so this case uses up no pair.
    if (f == ink && b == page && defaultColours_) return 0;
    // The size is read before the insertion: the first pair made is 1, as curses keeps 0 for
    // itself.
    auto [it, fresh] = made_.try_emplace({f, b}, int(made_.size()) + 1);
    if (fresh) {
        if (it->second >= pairs_) {
            // With 64 pairs the last number is 63. The entry goes out again, or a later call would
            // find a pair that init_pair never set.
            made_.erase(it);
            return 0;
        }
        init_pair(static_cast<short>(it->second), static_cast<short>(f), static_cast<short>(b));
    }
    return it->second;
}

}  // namespace terminal
