// The calendar's picture, checked at places computed from its design: opened on 10/08/1994
// with today 10/21/1994, cell 14 is selected and cell 27 dotted, and Done is the default.
#include <gtest/gtest.h>

#include "frontend/image/render.hpp"
#include "frontend/image/scene.hpp"
#include "host/dates/clock.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/image/picture.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

using host::Color;
using image_test::Picture;

class CalendarPicture : public ::testing::Test {
  protected:
    CalendarPicture() : desktop_(frontend_, loader()) {
        desktop_.services().windowsDirSetting = dir_.path();
        host::writeProfileString(host::filePath(dir_.path(), "cal.ini"), "Calendar V3.1", "date",
                                 "10/08/1994");
        desktop_.services().clock.simulate(host::Date::fromCivil(1994, 10, 21), host::TimeOfDay{});
        window_ = desktop_.open("calendar");
    }

    static host::ModuleLoader loader() { return host::ModuleLoader(FORM_DIR); }

    std::string render(const std::string& name, int scale,
                       colours::Choice choice = colours::Choice::readable) {
        std::string file = dir_.file(name);
        const host::Result<void> drawn = image::renderWindow(*window_, file, scale, choice);
        EXPECT_TRUE(drawn) << drawn.reason();
        return file;
    }

    testing_support::TempDir dir_{"fimage"};
    testing_support::TestFrontend frontend_;
    host::Desktop desktop_;
    host::Window* window_ = nullptr;
};

// At scale 1 a pixel is 15 twips; the page starts below the title bar.
constexpr int kTop = image::kTitleBarTwips / 15;

TEST_F(CalendarPicture, YellowCoversExactlyTheSelectedCell) {
    ASSERT_NE(window_, nullptr) << desktop_.lastError();
    const Picture pic = image_test::readPng(render("cal.png", 1));
    ASSERT_EQ(pic.width, 211);  // the page, 3172 twips wide
    // wkDATE14, row 2 column 7: (15 + 450 * 6, 540 + 270 * 2) on the page, 450 x 270.
    const int x0 = 2715 / 15, y0 = 1080 / 15 + kTop, x1 = x0 + 30 - 1, y1 = y0 + 18 - 1;
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}})
        EXPECT_EQ(pic.at(x, y), host::Yellow) << x << "," << y;
    for (auto [x, y] : {std::pair{x0 - 1, y0},
                        {x1 + 1, y0},
                        {x0, y0 - 1},
                        {x0, y1 + 1},
                        {x1 + 1, y1},
                        {x1, y1 + 1}})
        EXPECT_EQ(pic.at(x, y), image::kPaperColor) << x << "," << y;
}

// The four columns at the left of a cell lie clear of its centred day number. The design's
// dots are black; readable ones are the grey the black number reads on.
TEST_F(CalendarPicture, TodaysCellIsDottedAndItsNeighbourIsNot) {
    ASSERT_NE(window_, nullptr) << desktop_.lastError();
    for (const auto& [choice, dot] :
         {std::pair{colours::Choice::design, image::kDotColor},
          std::pair{colours::Choice::readable, Color::rgb(117, 117, 117)}}) {
        const Picture pic = image_test::readPng(render("cal.png", 1, choice));
        const int y0 = 1620 / 15 + kTop;  // row 4
        auto count = [&](int x0, Color c) {
            int n = 0;
            for (int y = y0; y < y0 + 18; ++y)
                for (int x = x0; x < x0 + 4; ++x) n += pic.at(x, y) == c;
            return n;
        };
        const int cell27 = 2265 / 15, cell26 = 1815 / 15;
        EXPECT_EQ(count(cell27, dot), 4 * 18 / 4);  // every second pixel both ways
        EXPECT_EQ(count(cell27, image::kPaperColor), 4 * 18 * 3 / 4);
        EXPECT_EQ(count(cell26, image::kPaperColor), 4 * 18);
    }
}

TEST_F(CalendarPicture, OnlyTheDefaultButtonsBoxShowsABlackRim) {
    ASSERT_NE(window_, nullptr) << desktop_.lastError();
    const Picture pic = image_test::readPng(render("cal.png", 1));
    // bxDONE: (2250, 2520) 840 x 360, its rim the outermost pixel all round.
    const int left = 2250 / 15, top = 2520 / 15 + kTop, right = 3090 / 15 - 1,
              bottom = 2880 / 15 + kTop - 1;
    for (auto [x, y] : {std::pair{left, top + 12},
                        {right, top + 12},
                        {left + 28, top},
                        {left + 28, bottom},
                        {left, top},
                        {right, bottom}})
        EXPECT_EQ(pic.at(x, y), host::Black) << x << "," << y;
    EXPECT_NE(pic.at(left + 1, top + 12), host::Black) << "the button lies inside the rim";
    // bxTODAY: (1170, 2520) 840 x 300, framed Transparent: its light grey shows on the rim.
    EXPECT_EQ(pic.at(1170 / 15, 2520 / 15 + kTop + 10), host::LightGray);
    EXPECT_EQ(pic.at(1170 / 15 + 20, 2520 / 15 + kTop), host::LightGray);
}

// wkDATE29 ends at 447 in the grid and wkDATE30 starts at 450: with both filled, the strip
// between them shows at scale 5, where a pixel is 3 twips, and is too thin to show at scale 1.
TEST_F(CalendarPicture, StripBetweenCells29And30ShowsAtScale5) {
    ASSERT_NE(window_, nullptr) << desktop_.lastError();
    window_->find("wkDATE29").setColor(host::Yellow);
    window_->find("wkDATE30").setColor(host::Yellow);
    const Picture big = image_test::readPng(render("cal5.png", 5));
    const int strip = (15 + 447) / 3, y5 = (540 + 1350) / 3 + image::kTitleBarTwips / 3 + 1;
    EXPECT_EQ(big.at(strip - 1, y5), host::Yellow);
    EXPECT_EQ(big.at(strip, y5), image::kPaperColor);
    EXPECT_EQ(big.at(strip + 1, y5), host::Yellow);
    const Picture small = image_test::readPng(render("cal1.png", 1));
    const int y1 = (540 + 1350) / 15 + kTop;
    for (int x = 29; x <= 31; ++x) EXPECT_EQ(small.at(x, y1), host::Yellow) << x;
}

TEST_F(CalendarPicture, SvgHoldsARectanglePerFilledObject) {
    ASSERT_NE(window_, nullptr) << desktop_.lastError();
    const std::string svg = testing_support::fileText(render("cal.svg", 1));
    EXPECT_TRUE(image_test::wellFormed(svg));
    int filled = 0;
    for (host::Object o : window_->objects()) {
        if (o.color().transparent) continue;
        ++filled;
        const host::Rect r = o.pageRect();
        const image::PixelRect p = image::toPixels({r.x, r.y + image::kTitleBarTwips, r.w, r.h}, 1);
        char want[96];
        (void)std::snprintf(want, sizeof want,
                            R"(<rect x="%d" y="%d" width="%d" height="%d" fill=")", p.x, p.y, p.w,
                            p.h);
        EXPECT_NE(svg.find(want), std::string::npos) << o.name() << ": " << want;
    }
    EXPECT_EQ(filled, 9) << "seven boxes, the Cancel caption and the selected cell";
}

// Today's dots under its number are the readable grey, a pattern of their own in the SVG.
TEST_F(CalendarPicture, SvgDrawsTodaysDotsInTheColoursChosen) {
    ASSERT_NE(window_, nullptr) << desktop_.lastError();
    const std::string readable = testing_support::fileText(render("cal.svg", 1));
    EXPECT_TRUE(image_test::wellFormed(readable));
    EXPECT_NE(readable.find(R"(<pattern id="dots-757575")"), std::string::npos);
    EXPECT_NE(readable.find(R"svg(fill="url(#dots-757575)")svg"), std::string::npos);
    const std::string design =
        testing_support::fileText(render("design.svg", 1, colours::Choice::design));
    EXPECT_EQ(design.find("dots-"), std::string::npos);
    EXPECT_NE(design.find(R"svg(fill="url(#dots)")svg"), std::string::npos);
}

}  // namespace
