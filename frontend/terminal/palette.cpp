/*
 * Maps the pages' colours to what the terminal can show and hands out curses colour pairs for
 * them. pairFor finds the nearest palette entry for ink and page, then reuses or creates the pair,
 * which made_ remembers. start must run before pairFor, since it sets the limits and forgets pairs
 * of an earlier run.
 */
#include "frontend/terminal/palette.hpp"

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

constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

// The squared distance orders colours just as the true one would, so no root is needed.
int distance(Rgb a, host::Color c) {
    const int dr = a.r - c.r, dg = a.g - c.g, db = a.b - c.b;
    return dr * dr + dg * dg + db * db;
}

Rgb xterm256(int n) {
    if (n < 16) return kBasic[std::size_t(n)];
    if (n >= 232) {
        const int v = 8 + 10 * (n - 232);
        return {v, v, v};
    }
    // The cube counts in base 6, red first. Colour 208 gives i = 192, digits 5, 2, 0 and so 255,
    // 135, 0.
    const int i = n - 16;
    return {kCubeLevels[std::size_t(i / 36)], kCubeLevels[std::size_t(i / 6 % 6)],
            kCubeLevels[std::size_t(i % 6)]};
}

}  // namespace

int nearestColour(host::Color c, int colours) {
    const int count = colours >= 256 ? 256 : colours >= 16 ? 16 : 8;
    // In 256 colours the first 16 differ from terminal to terminal: use the fixed ones.
    const int from = count == 256 ? 16 : 0;
    int best = 0, bestDistance = INT_MAX;
    for (int n = from; n < count; ++n) {
        const int d = distance(xterm256(n), c);
        // On a tie the lower number stays. Pure red becomes 196 of 256 colours, 9 of 16 and 1 of
        // 8.
        if (d < bestDistance) best = n, bestDistance = d;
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
    // To curses -1 means the terminal's own colour, which is valid only after use_default_colors
    // has succeeded.
    const int page = defaultColours_ ? -1 : COLOR_BLACK;
    const int ink = defaultColours_ ? -1 : COLOR_WHITE;
    const int b = bg.transparent ? page : nearestColour(bg, colours_);
    // Black on a transparent page becomes the terminal's ink, or it would vanish on a dark
    // terminal.
    const int f =
        fg.transparent || (bg.transparent && fg == host::Black) ? ink : nearestColour(fg, colours_);
    if (f == ink && b == page && defaultColours_) return 0;
    // Numbers start at 1 because pair 0 is the terminal's default.
    auto [it, fresh] = made_.try_emplace({f, b}, int(made_.size()) + 1);
    if (fresh) {
        if (it->second >= pairs_) {
            // The number is past the limit, so the entry goes again: made_ holds only pairs handed
            // to init_pair. The cell falls back to the default colours.
            made_.erase(it);
            return 0;
        }
        init_pair(static_cast<short>(it->second), static_cast<short>(f), static_cast<short>(b));
    }
    return it->second;
}

}  // namespace terminal
