// The focus mark of a form that reads no keys itself (twindate): a dotted line one dot wide
// inside the focused button's bevel, dots and gaps by turns, painted by the one painter for
// pictures and windows. Tab moves it; a form with key handling of its own shows none.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "frontend/image/render.hpp"
#include "frontend/image/scene.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/image/picture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

using image::PixelRect;
using image_test::Picture;

class FocusPicture : public ::testing::Test {
  protected:
    FocusPicture() : desktop_(frontend_, host::ModuleLoader(FORM_DIR)) {
        desktop_.services().windowsDirSetting = dir_.path();
    }

    // The focus mark's strips in w's picture.
    static std::vector<PixelRect> strips(const host::Window& w, int scale) {
        std::vector<PixelRect> found;
        const image::Scene scene = image::buildScene(w, scale, image::TitleBar::none);
        for (const image::Op& op : scene.ops)
            if (const auto* c = std::get_if<image::CheckerOp>(&op)) found.push_back(c->rect);
        return found;
    }

    // The strips round the inside of a button at twips: 45 twips in (its outline and bevel
    // and a dot's gap), one dot wide.
    static std::vector<PixelRect> markOf(host::Rect twips, int scale) {
        const PixelRect r =
            image::toPixels({twips.x + 45, twips.y + 45, twips.w - 90, twips.h - 90}, scale);
        const int d = scale;
        return {{r.x, r.y, r.w, d},
                {r.x, r.y + r.h - d, r.w, d},
                {r.x, r.y + d, d, r.h - 2 * d},
                {r.x + r.w - d, r.y + d, d, r.h - 2 * d}};
    }

    testing_support::TempDir dir_{"fimage-focus"};
    testing_support::TestFrontend frontend_;
    host::Desktop desktop_;
};

constexpr host::Rect kGetDate1{810, 570, 1740, 1260};
constexpr host::Rect kGetDate2{4614, 600, 1740, 1260};

TEST_F(FocusPicture, TheFocusedButtonAloneShowsTheMarkAndTabMovesIt) {
    host::Window* w = desktop_.open("twindate");
    ASSERT_NE(w, nullptr) << desktop_.lastError();
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(strips(*w, scale), markOf(kGetDate1, scale));
    }
    desktop_.deliver(host::KeyInput{{"VK_TAB", false}});
    EXPECT_EQ(strips(*w, 1), markOf(kGetDate2, 1));
    desktop_.deliver(host::KeyInput{{"VK_TAB", false}});
    EXPECT_EQ(strips(*w, 2), markOf(kGetDate1, 2));
}

TEST_F(FocusPicture, TheMarkIsDotsAndGapsByTurnsOverTheFace) {
    host::Window* w = desktop_.open("twindate");
    ASSERT_NE(w, nullptr) << desktop_.lastError();
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const std::string file = dir_.file("twindate.png");
        const host::Result<void> drawn = image::renderWindow(*w, file, scale);
        ASSERT_TRUE(drawn) << drawn.reason();
        const Picture pic = image_test::readPng(file);
        // The top strip, below the picture's title bar: a dot where the dot places' row and
        // column are both even or both odd, counted from the picture's corner.
        const PixelRect top = markOf(kGetDate1, scale).front();
        const int y = top.y + image::kTitleBarTwips * scale / 15;
        for (int x = top.x; x < top.x + top.w; ++x) {
            const bool dot = (x / scale + y / scale) % 2 == 0;
            for (int row = y; row < y + scale; ++row)
                EXPECT_EQ(pic.at(x, row), dot ? image::kDotColor : image::kButtonFace)
                    << x << "," << row;
        }
        // Get Date2 has no mark: its face shows where the mark would be.
        const PixelRect other = markOf(kGetDate2, scale).front();
        const int y2 = other.y + image::kTitleBarTwips * scale / 15;
        for (int x = other.x; x < other.x + other.w; ++x)
            EXPECT_EQ(pic.at(x, y2), image::kButtonFace) << x;
    }
}

TEST_F(FocusPicture, AFormWithItsOwnKeysShowsNoMark) {
    host::Window* w = desktop_.open("calendar");
    ASSERT_NE(w, nullptr) << desktop_.lastError();
    EXPECT_EQ(strips(*w, 1), std::vector<PixelRect>{});
}

}  // namespace
