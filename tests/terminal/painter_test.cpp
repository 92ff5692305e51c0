// The writer's bytes where they depend on the terminal and the locale: line graphics without
// UTF-8, the last cell of a terminal that would scroll, wide characters. (What the bytes show
// on a terminal: e2e/replay_test.cpp.)
#include <gtest/gtest.h>

#include "frontend/terminal/writer/painter.hpp"

namespace {

using terminal::Grid;

struct Fixture {
    explicit Fixture(const char* term, bool utf8 = true) : caps(terminal::loadCapabilities(term)) {
        if (!caps) return;
        palette.start(caps->colours, true);
        painter.start(*caps, {false, utf8}, palette);
    }
    std::string paint(const Grid* shown, const Grid& next) {
        std::string out;
        painter.paint(shown, next, std::nullopt, out);
        return out;
    }
    std::optional<terminal::Capabilities> caps;
    terminal::Palette palette;
    terminal::Painter painter;
};

TEST(Painter, WithoutUtf8TheFrameIsInTheTerminalsLineGraphics) {
    Fixture f("screen", false);
    if (!f.caps) GTEST_SKIP() << "no screen entry";
    Grid g(10, 3);
    g.at(1, 1).ch = U'┌';
    g.at(2, 1).ch = U'─';
    g.at(3, 1).ch = U'x';
    g.at(4, 1).ch = U'é';
    const std::string out = f.paint(nullptr, g);
    EXPECT_EQ(out.find(f.caps->graphicsReady), 0u);
    EXPECT_NE(out.find(f.caps->graphicsOn + "lq" + f.caps->graphicsOff + "x?"), std::string::npos)
        << out;
}

// A blank screen sends nothing but the clearing; an unchanged one nothing at all.
TEST(Painter, OnlyWhatDiffersGoesOut) {
    Fixture f("xterm-256color");
    if (!f.caps) GTEST_SKIP() << "no xterm-256color entry";
    Grid blank(80, 24);
    EXPECT_EQ(f.paint(nullptr, blank), f.caps->plain + f.caps->clear + f.caps->hideCursor);
    EXPECT_EQ(f.paint(&blank, blank), "");
    Grid one = blank;
    one.at(5, 2).ch = U'7';
    EXPECT_EQ(f.paint(&blank, one), f.caps->moveTo(2, 5) + "7");
}

// An entry of an old terminal asks for delays ("$<50>" after clearing, on the vt100): none of
// them is sent, as the bytes would show on a terminal of today.
TEST(Painter, NoDelaysOfOldTerminals) {
    Fixture f("vt100");
    if (!f.caps) GTEST_SKIP() << "no vt100 entry";
    Grid blank(80, 24), one = blank;
    one.at(70, 20).ch = U'7';
    one.at(3, 4).attrs = terminal::kBold;
    one.at(3, 4).ch = U'x';
    std::string out = f.paint(nullptr, one);
    out += f.paint(&one, blank);
    EXPECT_EQ(out.find("$<"), std::string::npos) << out;
}

// A character two cells wide is written once, from its left cell, and the cursor is known to
// stand two cells on.
TEST(Painter, AWideCharacterTakesTwoCells) {
    Fixture f("xterm-256color");
    if (!f.caps) GTEST_SKIP() << "no xterm-256color entry";
    Grid blank(20, 3), wide = blank;
    wide.at(2, 1).ch = U'日';
    wide.at(3, 1).ch = terminal::kWideTail;
    wide.at(4, 1).ch = U'x';
    f.paint(nullptr, blank);
    EXPECT_EQ(f.paint(&blank, wide), f.caps->moveTo(1, 2) + "日x");
    // Its right half written over: its left half is written anew, as the terminal loses it.
    Grid over = wide;
    over.at(3, 1).ch = U'y';
    over.at(2, 1).ch = U' ';
    const std::string out = f.paint(&wide, over);
    EXPECT_TRUE(out.ends_with(" y")) << out;
    EXPECT_EQ(out.find('x'), std::string::npos) << out;
}

// A number's string is worked out once and given again as it was; one whose capability keeps a
// static variable (here: the number before) is worked out every time, as tiparm gives it.
TEST(Painter, NumberedCapabilitiesGiveTheStringsTiparmGives) {
    const terminal::NumberedCapability column("\x1b[%i%p1%dG");
    EXPECT_EQ(column(7), "\x1b[8G");
    EXPECT_EQ(column(7), "\x1b[8G");
    EXPECT_EQ(column(2000), "\x1b[2001G");
    const terminal::NumberedCapability previous("%gB%d%p1%PB");
    const std::string first = previous(5);
    EXPECT_EQ(previous(5), "5") << first;
    EXPECT_EQ(previous(6), "5");
    EXPECT_EQ(previous(6), "6");
}

}  // namespace
