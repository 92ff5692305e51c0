// The writer's bytes replayed by a terminal emulator (tmux): the calendar's first paint, then
// one arrow, each shows on the emulator's screen exactly the picture it was written from, the
// cursor on the chosen day. The bytes may change; the screen they make may not.
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/terminal/writer/painter.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/terminal/e2e/tmux_session.hpp"
#include "tests/terminal/screen_model.hpp"

namespace {

using e2e::TmuxSession;

std::string stream(terminal::Painter& painter, const terminal::Grid* shown,
                   const terminal::ScreenPicture& next) {
    std::string out;
    painter.paint(shown, next.grid, next.cursor, out);
    return out;
}

// The pane's own terminal type (256 colours) and an entry of 8 colours. (tmux captures line
// graphics as their VT100 letters: those of a locale without UTF-8 are in painter_test.cpp.)
struct Kind {
    const char* term;
    bool utf8;
    const char* yellowDay;  // the chosen day's colours and text as the pane shows them
    const char* movedDay;
};
constexpr Kind kKinds[] = {
    {"tmux-256color", true, "\x1b[103m·21·", "·21·\x1b[103m"},
    {"screen", true, "\x1b[43m·21·", "·21·\x1b[43m"},
};

TEST(TerminalReplay, AFirstPaintAndAnArrowShowTheirPictures) {
    if (!e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.term);
        const auto caps = terminal::loadCapabilities(kind.term);
        if (!caps) GTEST_SKIP() << "no terminfo entry " << kind.term;
        const auto first = screen_model::after("calendar", {}, true, 80, 24, kind.utf8);
        const auto arrow = screen_model::after("calendar", {"VK_RIGHT"}, true, 80, 24, kind.utf8);
        ASSERT_NE(screen_model::text(first.grid), screen_model::text(arrow.grid));

        terminal::Palette palette;
        palette.start(caps->colours, !caps->defaultColours.empty());
        terminal::Painter painter;
        painter.start(*caps, {true, kind.utf8}, palette);
        const std::string firstBytes = stream(painter, nullptr, first);
        const std::string arrowBytes = stream(painter, &first.grid, arrow);
        // The first paint sends no blank cell: fewer bytes than the screen has cells.
        EXPECT_LT(firstBytes.size(), std::size_t(first.grid.cols() * first.grid.rows()));

        testing_support::TempDir dir("fh-replay");
        ASSERT_FALSE(dir.path().empty()) << dir.error();
        std::ofstream(dir.path() + "/first") << firstBytes;
        std::ofstream(dir.path() + "/arrow") << arrowBytes;
        // The pane's shell replays the first paint with the terminal in raw mode, as formhost
        // has it, then the arrow once told, then waits.
        const std::string files = e2e::shellQuote(dir.path());
        TmuxSession t(80, 24, {"--version"}, {},
                      "stty raw -echo; cat " + files + "/first; while [ ! -f go ]; do sleep " +
                          "0.02; done; cat " + files + "/arrow; exec sleep 600");
        const auto shows = [&](const terminal::ScreenPicture& p) {
            const std::string want = screen_model::text(p.grid);
            EXPECT_TRUE(t.waitFor([&](const std::string& s) { return s == want; }))
                << "expected\n"
                << want << "\ngot\n"
                << t.lastScreen();
            ASSERT_TRUE(p.cursor);
            EXPECT_EQ(t.cursor(), std::make_pair(p.cursor->col, p.cursor->row));
        };
        shows(first);
        const std::string withColours = t.screen(true);
        EXPECT_NE(withColours.find(kind.yellowDay), std::string::npos) << withColours;
        t.touch("go");
        shows(arrow);
        // The yellow has moved to the 22nd, just after today's dotted cell.
        const std::string moved = t.screen(true);
        EXPECT_NE(moved.find(kind.movedDay), std::string::npos) << moved;
        EXPECT_EQ(moved.find(kind.yellowDay), std::string::npos) << moved;
    }
}

}  // namespace
