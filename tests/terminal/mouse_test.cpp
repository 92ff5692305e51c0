// SGR mouse reports and double-clicks.
#include <gtest/gtest.h>

#include "frontend/terminal/mouse.hpp"

namespace {

using terminal::MouseReport;

// Checks the two steps from mouse bytes to a double-click: parseSgrMouse reads a whole report body
// or refuses it, and isDoubleClick compares two presses by cell and time.
TEST(Mouse, ReadsSgrReports) {
    // Reports count cells from 1, the result from 0. In the button number 32 marks motion, 64 the
    // wheel and 4 Shift, which is dropped; a final M is a press, m a release.
    const std::pair<const char*, MouseReport> cases[] = {
        {"0;1;1M", {0, 0, 0, true, false, false}},
        {"0;12;7m", {0, 11, 6, false, false, false}},
        {"2;80;24M", {2, 79, 23, true, false, false}},
        {"32;5;5M", {0, 4, 4, true, true, false}},
        {"64;3;4M", {0, 2, 3, true, false, true}},
        {"4;300;2M", {0, 299, 1, true, false, false}},  // with Shift
    };
    for (const auto& [body, report] : cases) {
        const auto r = terminal::parseSgrMouse(body);
        ASSERT_TRUE(r.has_value()) << body;
        EXPECT_EQ(*r, report) << body;
    }
}

TEST(Mouse, RefusesMalformedReports) {
    // Position 0, an oversized number and bytes after the final letter are refused too.
    for (const char* body : {"", "0;1;1", "0;1M", "0;;1M", "0;1;1X", "0;1;1Mx", "a;1;1M", "0;0;1M",
                             "0;1;0M", "0;1;1;1M", "0;9999999;1M"})
        EXPECT_FALSE(terminal::parseSgrMouse(body).has_value()) << body;
}

TEST(Mouse, ASecondPressOnTheSameCellSoonAfterIsADoubleClick) {
    using terminal::isDoubleClick;
    using terminal::kDoubleClickMs;
    const terminal::Press first{10, 5, 1000};
    EXPECT_TRUE(isDoubleClick(first, {10, 5, 1000}));
    // The time limit is inclusive; one millisecond more is too late.
    EXPECT_TRUE(isDoubleClick(first, {10, 5, 1000 + kDoubleClickMs}));
    EXPECT_FALSE(isDoubleClick(first, {10, 5, 1001 + kDoubleClickMs}));
    EXPECT_FALSE(isDoubleClick(first, {11, 5, 1010}));
    EXPECT_FALSE(isDoubleClick(first, {10, 6, 1010}));
    // A press timed before the first one never pairs with it.
    EXPECT_FALSE(isDoubleClick(first, {10, 5, 999}));
}

}  // namespace
