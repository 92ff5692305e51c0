// Which TERM values name a terminal that speaks xterm's language.
#include <gtest/gtest.h>

#include "frontend/terminal/tty.hpp"

namespace {

TEST(Tty, XtermLikeNamesAreKnownByTheirFamily) {
    const std::pair<const char*, bool> cases[] = {
        {"xterm", true},
        {"xterm-256color", true},
        {"xterm-kitty", true},
        {"alacritty", true},
        {"alacritty-direct", true},
        {"foot", true},
        {"wezterm", true},
        {"screen", false},
        {"tmux-256color", false},
        {"linux", false},
        {"vt100", false},
        {"", false},
        {"xterm\x1b]2;X\a", false},
        {"Xterm", false},
        {"xtermish", false},
    };
    for (const auto& [term, like] : cases) EXPECT_EQ(terminal::xtermLike(term), like) << term;
}

}  // namespace
