// The forms' colours on the terminal.
#include <gtest/gtest.h>

#include "frontend/terminal/writer/palette.hpp"

namespace {

TEST(Palette, EachColourOfTheFormsHasABasicTerminalColour) {
    // With 16 colours or more, red, green and yellow go to the bright half. The 256-colour palette
    // must give the same numbers, although its colour cube holds equal colours too: White stays 15
    // and is not 231.
    const std::pair<host::Color, int> sixteen[] = {
        {host::Black, 0},   {host::Red, 9},       {host::Green, 10},
        {host::Yellow, 11}, {host::LightGray, 7}, {host::White, 15},
    };
    for (const auto& [colour, n] : sixteen) {
        EXPECT_EQ(terminal::nearestColour(colour, 16), n) << host::colorName(colour);
        EXPECT_EQ(terminal::nearestColour(colour, 256), n) << host::colorName(colour);
    }
    // Eight colours have no bright half, so red, green and yellow drop to 1, 2 and 3, and white
    // shares 7 with light grey.
    const std::pair<host::Color, int> eight[] = {
        {host::Black, 0},  {host::Red, 1},       {host::Green, 2},
        {host::Yellow, 3}, {host::LightGray, 7}, {host::White, 7},
    };
    for (const auto& [colour, n] : eight)
        EXPECT_EQ(terminal::nearestColour(colour, 8), n) << host::colorName(colour);
}

TEST(Palette, TheXtermPaletteAndTheContrastMeasure) {
    EXPECT_EQ(terminal::xtermColour(9), (terminal::Rgb{255, 0, 0}));
    EXPECT_EQ(terminal::xtermColour(16), (terminal::Rgb{0, 0, 0}));
    // Numbers 16 to 231 are a cube of six levels a channel: 28 - 16 = 12 is 0 * 36 + 2 * 6 + 0, so
    // only green is lit, at its level 2, which is 135. The greys start at 232.
    EXPECT_EQ(terminal::xtermColour(28), (terminal::Rgb{0, 135, 0}));
    EXPECT_EQ(terminal::xtermColour(231), (terminal::Rgb{255, 255, 255}));
    EXPECT_EQ(terminal::xtermColour(232), (terminal::Rgb{8, 8, 8}));
    EXPECT_NEAR(terminal::contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    // Both basic colours fall short of 4.5 on the light grey 229, which is why choosePair can't
    // simply take the nearest colour for each half.
    EXPECT_NEAR(terminal::contrast({0, 255, 0}, {229, 229, 229}), 1.08, 0.01);  // bright green
    EXPECT_NEAR(terminal::contrast({255, 0, 0}, {229, 229, 229}), 3.17, 0.01);  // bright red
}

// Every pair of letters on a fill that the forms use reads at 4.5 : 1 or better in each
// palette, and keeps its hues: green stays green, red red, grey grey.
TEST(Palette, EveryPairReadsInEachPalette) {
    using namespace host;
    struct Case {
        Color fg, bg;
    };
    const Case cases[] = {
        {Black, Transparent}, {Black, LightGray}, {Green, LightGray},
        {Red, LightGray},     {Black, Yellow},    {Black, White},
        {Red, Transparent},   {Black, Green},     {Black, Red},
    };
    // Names a hue by which channels lead by more than 40: one for green or red, both red and green
    // over blue for yellow. Greys, black and white give '-'. Shades of one hue compare equal, so a
    // darker green still counts as green.
    const auto dominant = [](terminal::Rgb c) {
        if (c.g > c.r + 40 && c.g > c.b + 40) return 'g';
        if (c.r > c.g + 40 && c.r > c.b + 40) return 'r';
        if (c.r > c.b + 40 && c.g > c.b + 40) return 'y';
        return '-';
    };
    for (const int colours : {8, 16, 256}) {
        for (const bool defaults : {true, false}) {
            for (const Case& c : cases) {
                // The pair holds terminal colour numbers; shown turns them back into the colours
                // seen, and it is those that are measured.
                const terminal::ColourPair p = terminal::choosePair(c.fg, c.bg, colours, defaults);
                const auto [fg, bg] = terminal::shown(p);
                const std::string what = colorName(c.fg) + " on " + colorName(c.bg) + " in " +
                                         std::to_string(colours) +
                                         (defaults ? " default" : " fixed");
                EXPECT_GE(terminal::contrast(fg, bg), terminal::kMinContrast) << what;
                // Black letters are held to the contrast alone.
                if (!c.fg.transparent && !(c.fg == Black)) {
                    EXPECT_EQ(dominant(fg), dominant({c.fg.r, c.fg.g, c.fg.b})) << what;
                }
                // Of the fills above this leaves yellow, green and red; the light ones and the
                // transparent one are held to the contrast alone.
                if (!c.bg.transparent && !(c.bg == LightGray) && !(c.bg == White)) {
                    EXPECT_EQ(dominant(bg), dominant({c.bg.r, c.bg.g, c.bg.b})) << what;
                }
            }
        }
    }
}

// Where the basic colours already read, they stay: their codes are the shortest.
TEST(Palette, PairsThatReadKeepTheBasicColours) {
    EXPECT_EQ(terminal::choosePair(host::Black, host::Yellow, 256, true),
              (terminal::ColourPair{0, 11}));
    EXPECT_EQ(terminal::choosePair(host::Black, host::LightGray, 256, true),
              (terminal::ColourPair{0, 7}));
    // Neither half takes a number from the palette: both are -1.
    EXPECT_EQ(terminal::choosePair(host::Black, host::Transparent, 256, true),
              (terminal::ColourPair{-1, -1}));
}

}  // namespace
