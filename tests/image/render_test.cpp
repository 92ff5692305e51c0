// The renderer on a small form of its own: what each kind of object looks like, the SVG, and
// the errors a caller can cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "frontend/image/render.hpp"
#include "frontend/image/scene.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/image/picture.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

using host::Color;
using host::ObjClass;
using image_test::Picture;

// These tests open a small form built in code and draw it through image::renderWindow, then check
// the written file: PNG pixels read back into memory, or SVG text searched for exact fragments.
// The fixture registers the form with its own loader and opens it before each test body, so every
// test first asserts that the window exists. Expected positions are worked out by hand from the
// form's object table, so moving an object there means changing the numbers in the tests too. The
// last test covers the calls that must fail and leave no file behind.
struct Plain : host::Form {};

// Every place is a multiple of 15 twips, so at scale 1 each object covers whole pixels: the
// rectangle in pixels is the rectangle in twips / 15, 20 pixels lower for the title bar.
const host::FormClass& fixtureClass() {
    // Static, so the one description is built on the first call and outlives every loader and
    // desktop that is given it. A child's place counts from its parent: btA at (15, 15) in bxA at
    // (30, 180) is at (45, 195) on the page, which is pixel (3, 13), or (3, 33) below the title
    // bar. Columns left out at the end of a row take their defaults; bxB gets its Transparent
    // frame that way.
    static const host::FormClass cls{
        .title = "Fixture",
        .objects =
            {
                // clang-format off
                {ObjClass::Form,    "Fixture",  "",         {0, 0, 600, 450}},
                {ObjClass::Page,    "#page",    "Fixture",  {0, 0, 600, 450}},
                {ObjClass::Text,    "filled",   "#page",    {30, 45, 150, 90},     host::Red},
                {ObjClass::Text,    "clear",    "#page",    {210, 45, 150, 90}},
                {ObjClass::Box,     "bxA",      "#page",    {30, 180, 240, 150},   host::LightGray,    host::EmptyPattern,  host::Black},
                {ObjClass::Button,  "btA",      "bxA",      {15, 15, 210, 120}},
                {ObjClass::Box,     "bxB",      "#page",    {300, 180, 240, 150},  host::LightGray},
                {ObjClass::Button,  "btB",      "bxB",      {15, 15, 210, 120}},
                {ObjClass::Text,    "dotted",   "#page",    {30, 345, 150, 90},    host::Transparent,  host::MediumDotPattern},
                {ObjClass::Text,    "odd",      "#page",    {300, 345, 150, 90},   host::Yellow,       host::EmptyPattern,  host::Transparent,  host::Arial10,  "\xff<&>\x01\""},
                // clang-format on
            },
        .methods = {},
        .customMethods = {},
        .variables = {},
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Plain>(); },
    };
    return cls;
}

class Render : public ::testing::Test {
  protected:
    // The name opened must be the one loader() registers. A failed open shows up as a null
    // window_, which each test asserts against.
    Render() : desktop_(frontend_, loader()) { window_ = desktop_.open("fixture"); }

    static host::ModuleLoader loader() {
        host::ModuleLoader l("");
        l.registerForm("fixture", fixtureClass());
        return l;
    }

    // Draws the window and reads it back at once. Every call writes the same w.png, but the result
    // holds its own pixels, so a test can keep pictures at two scales side by side. The check is
    // an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    Picture png(int scale = 1) {
        const std::string file = dir_.file("w.png");
        const host::Result<void> drawn = image::renderWindow(*window_, file, scale);
        EXPECT_TRUE(drawn) << drawn.reason();
        return image_test::readPng(file);
    }

    testing_support::TempDir dir_{"fimage"};
    testing_support::TestFrontend frontend_;
    // Declared after frontend_, which its constructor takes: members are built in declaration
    // order.
    host::Desktop desktop_;
    host::Window* window_ = nullptr;
};

constexpr int kTop = 20;  // the title bar, in pixels at scale 1

TEST_F(Render, PictureIsTheTitleBarAboveThePage) {
    ASSERT_NE(window_, nullptr);
    const Picture pic = png();
    // The page is 600 x 450 twips, so 600 / 15 = 40 pixels wide and 450 / 15 = 30 high under the
    // title bar.
    ASSERT_EQ(pic.width, 40);
    ASSERT_EQ(pic.height, kTop + 30);
    EXPECT_EQ(pic.at(0, 0), image::kTitleBarColor);
    EXPECT_EQ(pic.at(39, kTop - 1), image::kTitleBarColor);
    EXPECT_EQ(pic.at(0, kTop), image::kPaperColor);
    const Picture twice = png(2);
    EXPECT_EQ(twice.width, 80);
    EXPECT_EQ(twice.height, 2 * (kTop + 30));
}

TEST_F(Render, FillCoversExactlyItsRectangle) {
    ASSERT_NE(window_, nullptr);
    const Picture pic = png();
    // The four corners of filled: 10 x 6 pixels from (2, 23) end at column 11 and row 28. The next
    // loop steps one pixel out on each side.
    for (auto [x, y] : {std::pair{2, 23}, {11, 23}, {2, 28}, {11, 28}})
        EXPECT_EQ(pic.at(x, y), host::Red) << x << "," << y;
    for (auto [x, y] : {std::pair{1, 23}, {12, 23}, {2, 22}, {2, 29}})
        EXPECT_EQ(pic.at(x, y), image::kPaperColor) << x << "," << y;
    EXPECT_EQ(pic.at(14, 23), image::kPaperColor) << "a Transparent fill draws nothing";
}

TEST_F(Render, FrameLiesOnTheRimAndTransparentDrawsNone) {
    ASSERT_NE(window_, nullptr);
    const Picture pic = png();
    // bxA is (2, 32) 16 x 10 pixels, its button (3, 33) 14 x 8.
    for (auto [x, y] : {std::pair{2, 36}, {17, 36}, {9, 32}, {9, 41}})
        EXPECT_EQ(pic.at(x, y), host::Black) << x << "," << y;
    // The button: its outline, then its lit and shaded edges round its face.
    EXPECT_EQ(pic.at(3, 36), image::kButtonOutline);
    // The button's 14 columns from 3 end at 16, its 8 rows from 33 at 40. Going inwards, the
    // outline is column 16, the shadow column 15 and row 39; the lit edges are column 4 and row
    // 34. Row 36 and column 9 keep the samples away from the corners, where edges meet.
    EXPECT_EQ(pic.at(16, 36), image::kButtonOutline);
    EXPECT_EQ(pic.at(4, 36), host::White);
    EXPECT_EQ(pic.at(9, 34), host::White);
    EXPECT_EQ(pic.at(15, 36), image::kButtonShadow);
    EXPECT_EQ(pic.at(9, 39), image::kButtonShadow);
    EXPECT_EQ(pic.at(9, 36), image::kButtonFace);
    // bxB, framed Transparent, shows its own fill on the rim.
    for (auto [x, y] : {std::pair{20, 36}, {35, 36}, {27, 32}, {27, 41}})
        EXPECT_EQ(pic.at(x, y), host::LightGray) << x << "," << y;
}

// The dots are counted from the picture's corner, not the object's: dotted starts on the odd row
// 43, so its first dots are on row 44.
TEST_F(Render, DotPatternDotsEverySecondPixelBothWays) {
    ASSERT_NE(window_, nullptr);
    const Picture pic = png();
    // dotted is (2, 43) 10 x 6 pixels over the paper.
    for (int y = 43; y < 49; ++y)
        for (int x = 2; x < 12; ++x)
            EXPECT_EQ(pic.at(x, y), x % 2 == 0 && y % 2 == 0 ? host::Black : image::kPaperColor)
                << x << "," << y;
    EXPECT_EQ(pic.at(1, 44), image::kPaperColor);
}

TEST_F(Render, SvgIsWellFormedWithARectanglePerFilledObject) {
    ASSERT_NE(window_, nullptr);
    const std::string file = dir_.file("w.svg");
    const host::Result<void> drawn = image::renderWindow(*window_, file, 1);
    ASSERT_TRUE(drawn) << drawn.reason();
    const std::string svg = testing_support::fileText(file);
    EXPECT_TRUE(image_test::wellFormed(svg));
    for (const char* rect : {
             R"(<rect x="2" y="23" width="10" height="6" fill="#ff0000"/>)",    // filled
             R"(<rect x="2" y="32" width="16" height="10" fill="#c0c0c0"/>)",   // bxA
             R"(<rect x="20" y="32" width="16" height="10" fill="#c0c0c0"/>)",  // bxB
             R"(<rect x="20" y="43" width="10" height="6" fill="#ffff00"/>)",   // odd
             R"x(<rect x="2" y="43" width="10" height="6" fill="url(#dots)"/>)x",
         })
        EXPECT_NE(svg.find(rect), std::string::npos) << rect;
    EXPECT_EQ(svg.find("x=\"14\" y=\"23\""), std::string::npos) << "clear is not filled";
}

// Bytes that are no text and characters that are markup still make a whole picture.
TEST_F(Render, TextThatIsNoUtf8OrMarkupIsDrawnSafely) {
    ASSERT_NE(window_, nullptr);
    // Small enough to fit its 10 pixels whole, so no ellipsis stands in for any of it.
    window_->find("odd").setFont({"Arial", 1, false, host::Black});
    const std::string file = dir_.file("w.svg");
    const host::Result<void> drawn = image::renderWindow(*window_, file, 1);
    ASSERT_TRUE(drawn) << drawn.reason();
    const std::string svg = testing_support::fileText(file);
    EXPECT_TRUE(image_test::wellFormed(svg));
    EXPECT_NE(svg.find(">\xEF\xBF\xBD&lt;&amp;&gt;\xEF\xBF\xBD&quot;</text>"), std::string::npos);
    // cairo refuses such text and stops painting; a whole picture is written instead.
    EXPECT_EQ(png().width, 40);
}

// DEL and the C1 controls (a terminal's CSI among them) are as unfit to draw as C0 controls.
TEST_F(Render, DeleteAndTheC1ControlsAreMarkedLikeOtherControls) {
    ASSERT_NE(window_, nullptr);
    // Small enough to fit its 10 pixels whole, so no ellipsis stands in for any of it.
    window_->find("odd").setFont({"Arial", 1, false, host::Black});
    window_->find("odd").setText(
        "a\x7f"
        "b\xc2\x85"
        "c\xc2\x9b"
        "d\xc2\xa0");
    const std::string file = dir_.file("w.svg");
    const host::Result<void> drawn = image::renderWindow(*window_, file, 1);
    ASSERT_TRUE(drawn) << drawn.reason();
    const std::string svg = testing_support::fileText(file);
    EXPECT_NE(svg.find(">a\xEF\xBF\xBD"
                       "b\xEF\xBF\xBD"
                       "c\xEF\xBF\xBD"
                       "d\xC2\xA0</text>"),
              std::string::npos)
        << svg;
}

struct Refusal {
    const char* file;
    int scale;
    const char* says;
};

TEST_F(Render, RefusesWhatItCannotWriteWithAMessage) {
    ASSERT_NE(window_, nullptr);
    // The suffix is matched with its dot and in lower case, and 0 and 17 lie just outside the
    // accepted scales on either side. Each row has a single reason to be refused, so the expected
    // message does not depend on which check runs first.
    const Refusal kRefusals[] = {
        {"w.gif", 1, ".png or .svg"},
        {"w.PNG", 1, ".png or .svg"},
        {"png", 1, ".png or .svg"},
        {"w.png", 0, "scale must be 1 to 16"},
        {"w.svg", 17, "scale must be 1 to 16"},
        {"no-such-dir/w.png", 1, "cannot write"},
        {"no-such-dir/w.svg", 1, "cannot write"},
    };
    for (const Refusal& r : kRefusals) {
        const std::string file = dir_.file(r.file);
        const host::Result<void> drawn = image::renderWindow(*window_, file, r.scale);
        const std::string& error = drawn.reason();
        EXPECT_FALSE(drawn) << r.file;
        EXPECT_NE(error.find(r.says), std::string::npos) << r.file << ": " << error;
        // Rows at scale 1 are refused because of their file, so the message has to name it; the
        // others are refused for the scale alone.
        if (r.scale == 1) {
            EXPECT_NE(error.find(file), std::string::npos) << error;
        }
        // A refused call must not leave an empty or partial file; no call in this test is meant to
        // succeed, so none should exist.
        EXPECT_FALSE(std::filesystem::exists(file)) << r.file;
    }
}

}  // namespace
