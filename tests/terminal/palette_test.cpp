// The forms' colours on the terminal.
#include <gtest/gtest.h>

#include "frontend/terminal/curses/palette.hpp"

namespace {

TEST(Palette, EachColourOfTheFormsHasABasicTerminalColour) {
    const std::pair<host::Color, int> sixteen[] = {
        {host::Black, 0},   {host::Red, 9},       {host::Green, 10},
        {host::Yellow, 11}, {host::LightGray, 7}, {host::White, 15},
    };
    for (const auto& [colour, n] : sixteen) {
        EXPECT_EQ(terminal::nearestColour(colour, 16), n) << host::colorName(colour);
        EXPECT_EQ(terminal::nearestColour(colour, 256), n) << host::colorName(colour);
    }
    const std::pair<host::Color, int> eight[] = {
        {host::Black, 0},  {host::Red, 1},       {host::Green, 2},
        {host::Yellow, 3}, {host::LightGray, 7}, {host::White, 7},
    };
    for (const auto& [colour, n] : eight)
        EXPECT_EQ(terminal::nearestColour(colour, 8), n) << host::colorName(colour);
}

}  // namespace
