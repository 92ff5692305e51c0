// Which TERM values name a terminal that speaks xterm's language, and which are refused
// before the terminal is touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "frontend/terminal/tty.hpp"

namespace {

// Checks two gates on TERM: xtermLike judges a name passed to it, while Tty::open takes its name
// from the environment and must fail with an exact message, leaving the Tty closed. The second
// test therefore changes the process's real TERM and relies on SavedTerm to put it back.
TEST(Tty, XtermLikeNamesAreKnownByTheirFamily) {
    // A suffix counts only after a dash: xterm-kitty passes, xtermish does not. Case matters, and
    // control bytes after a known name refuse it.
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

// TERM as the test found it, back when the test ends.
class SavedTerm {
  public:
    SavedTerm() {
        // The text is copied because a later setenv may invalidate the pointer getenv returned.
        if (const char* t = std::getenv("TERM")) saved_ = t;
    }
    ~SavedTerm() {
        // Unset and empty are different states, so a TERM that was absent is removed again, not
        // set to "".
        if (saved_)
            ::setenv("TERM", saved_->c_str(), 1);
        else
            ::unsetenv("TERM");
    }

  private:
    std::optional<std::string> saved_;
};

TEST(Tty, ATermThatCannotShowFormsIsRefusedWithItsReason) {
    const SavedTerm saved;
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "TERM is not set: no terminal to show the form on"},
        {"", "TERM is not set: no terminal to show the form on"},
        {"dumb", "the terminal (TERM=dumb) cannot show forms; use --headless"},
    };
    for (const auto& [term, says] : cases) {
        // A null term stands for an unset variable.
        if (term)
            ::setenv("TERM", term, 1);
        else
            ::unsetenv("TERM");
        terminal::Tty tty;
        const host::Result<std::string> opened = tty.open();
        EXPECT_FALSE(opened) << (term ? term : "unset");
        EXPECT_EQ(opened.reason(), says);
        EXPECT_FALSE(tty.isOpen());
    }
}

}  // namespace
