#include "frontend/terminal/writer/palette.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace terminal {

namespace {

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
constexpr Rgb kXtermInk{0, 0, 0}, kXtermPage{255, 255, 255};

// xterm's 256 colours: the basic 16, the 6 x 6 x 6 cube, 24 greys.
constexpr Rgb computedColour(int n) {
    if (n < 16) return kBasic[std::size_t(n)];
    if (n < 232) {
        const int i = n - 16;
        return {kCubeLevels[std::size_t(i / 36)], kCubeLevels[std::size_t(i / 6 % 6)],
                kCubeLevels[std::size_t(i % 6)]};
    }
    const int grey = 8 + 10 * (n - 232);
    return {grey, grey, grey};
}

// Which channels carry the colour: a shade of a colour lights the same ones. Greys, black and
// white light all three.
constexpr int hueOf(Rgb c) {
    const int top = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    const int range = top - low;
    if (range < 16) return 7;
    const auto lit = [&](int channel) { return (channel - low) * 2 > range; };
    return (lit(c.r) ? 1 : 0) | (lit(c.g) ? 2 : 0) | (lit(c.b) ? 4 : 0);
}

// The palette and each colour's hue as tables, made by the compiler: the search for a pair
// that reads weighs hundreds of candidates.
struct XtermColour {
    Rgb rgb;
    int hue;
};
constexpr std::array<XtermColour, 256> kXterm = [] {
    std::array<XtermColour, 256> t{};
    for (int n = 0; n < 256; ++n) t[std::size_t(n)] = {computedColour(n), hueOf(computedColour(n))};
    return t;
}();

int distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

using colours::rgbOf;

// The terminal colours of a palette with the hue of c: the basic ones first.
std::vector<int> shadesOf(Rgb c, int colours) {
    std::vector<int> out;
    const int count = colours >= 256 ? 256 : colours >= 16 ? 16 : 8;
    const int hue = hueOf(c);
    for (int n = 0; n < count; ++n)
        if (kXterm[std::size_t(n)].hue == hue) out.push_back(n);
    return out;
}

}  // namespace

Rgb xtermColour(int n) {
    if (n < 0) return kXtermInk;
    return kXterm[std::size_t(std::min(n, 255))].rgb;
}

std::pair<Rgb, Rgb> shown(ColourPair p) {
    return {p.fg < 0 ? kXtermInk : xtermColour(p.fg), p.bg < 0 ? kXtermPage : xtermColour(p.bg)};
}

int nearestColour(host::Color c, int colours) {
    const int count = colours >= 16 ? 16 : 8;
    int best = 0, bestDistance = INT_MAX;
    for (int n = 0; n < count; ++n) {
        const int d = distance(kBasic[std::size_t(n)], rgbOf(c));
        if (d < bestDistance) best = n, bestDistance = d;
    }
    return best;
}

namespace {

// The luminance of each colour of xterm's palette, and of its ink (-1), worked out once: the
// search below weighs hundreds of pairs.
double shownLuminance(int n) {
    static const std::array<double, 257> table = [] {
        std::array<double, 257> t{};
        for (std::size_t k = 0; k < t.size(); ++k)
            t[k] = colours::luminance(xtermColour(static_cast<int>(k) - 1));
        return t;
    }();
    return table[n < 0 ? 0 : static_cast<std::size_t>(n) + 1];
}

// Whether letters of terminal colour fg read on terminal colour bg (-1 the ink, or the page).
bool pairReads(ColourPair p) {
    const double f = shownLuminance(p.fg);
    const double b = p.bg < 0 ? colours::luminance(kXtermPage) : shownLuminance(p.bg);
    return (std::max(f, b) + 0.05) / (std::min(f, b) + 0.05) >= kMinContrast;
}

}  // namespace

ColourPair choosePair(host::Color fg, host::Color bg, int colours, bool defaultColours) {
    constexpr int kBlack = 0, kWhite = 7;
    const int page = defaultColours ? -1 : kBlack;
    const int ink = defaultColours ? -1 : kWhite;
    ColourPair p{
        fg.transparent || (bg.transparent && fg == host::Black) ? ink : nearestColour(fg, colours),
        bg.transparent ? page : nearestColour(bg, colours)};
    if (pairReads(p) || fg.transparent) return p;
    // The shades of both colours, the pair nearest to the forms' own that reads. Hundreds of
    // pairs are weighed: each fill's distance is worked out once.
    const Rgb want = rgbOf(fg), wantFill = rgbOf(bg);
    const std::vector<int> fgs = shadesOf(want, colours);
    const std::vector<int> bgs = p.bg < 0 ? std::vector<int>{p.bg} : shadesOf(wantFill, colours);
    std::vector<int> fillDistance(bgs.size());
    for (std::size_t i = 0; i < bgs.size(); ++i)
        fillDistance[i] = bgs[i] < 0 ? 0 : distance(xtermColour(bgs[i]), wantFill);
    ColourPair best = p;
    int bestDistance = INT_MAX;
    for (const int f : fgs) {
        const int df = distance(xtermColour(f), want);
        for (std::size_t i = 0; i < bgs.size(); ++i) {
            const ColourPair q{f, bgs[i]};
            const int d = df + fillDistance[i];
            if (d < bestDistance && pairReads(q)) best = q, bestDistance = d;
        }
    }
    return best;
}

void Palette::start(int colours, bool defaultColours) {
    colours_ = colours;
    defaultColours_ = defaultColours;
    chosen_.clear();
    last_.reset();
}

// A cell's colours as one key: 25 bits each, transparency and the three channels.
std::uint64_t Palette::key(host::Color fg, host::Color bg) {
    const auto pack = [](host::Color c) {
        return std::uint64_t(c.transparent) << 24 | std::uint64_t(c.r) << 16 |
               std::uint64_t(c.g) << 8 | c.b;
    };
    return pack(fg) << 25 | pack(bg);
}

// Cells side by side mostly share their colours: the last answer comes first.
ColourPair Palette::pairFor(host::Color fg, host::Color bg) {
    const std::uint64_t k = key(fg, bg);
    if (last_ && last_->first == k) return last_->second;
    const auto [known, fresh] = chosen_.try_emplace(k);
    if (fresh) known->second = choosePair(fg, bg, colours_, defaultColours_);
    last_ = *known;
    return known->second;
}

}  // namespace terminal
