// Readable colours: every letter the forms paint reads at 4.5 : 1 or better on the fill under
// it, and on the dots under it, in the hue the design gave it; the design's own colours stay
// exactly as they were behind the choice "design".
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frontend/colours/contrast.hpp"
#include "frontend/colours/shades.hpp"
#include "frontend/image/scene.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

using colours::Choice;
using colours::contrast;
using colours::rgbOf;
using host::Color;

// Which channels carry a colour, as a person would name its hue: g, r, y, or - for a grey.
char hue(Color c) {
    if (c.g > c.r + 40 && c.g > c.b + 40) return 'g';
    if (c.r > c.g + 40 && c.r > c.b + 40) return 'r';
    if (c.r > c.b + 40 && c.g > c.b + 40) return 'y';
    if (c.b > c.r + 40 && c.b > c.g + 40) return 'b';
    return '-';
}

TEST(Shades, EachPairOfTheDesignReadsInItsOwnHue) {
    const Color navy = Color::rgb(0, 0, 128);
    struct Case {
        Color ink, fill;
        Color want;  // the shade of ink chosen
    };
    const Case cases[] = {
        {host::Green, host::LightGray, Color::rgb(0, 92, 0)},      // Done
        {host::Red, host::LightGray, Color::rgb(163, 0, 0)},       // Cancel
        {host::Black, host::LightGray, host::Black},               // the other buttons
        {host::Black, host::Yellow, host::Black},                  // the chosen day
        {host::Black, host::White, host::Black},                   // days, titles, date boxes
        {host::White, navy, host::White},                          // a picture's title
        {host::Black, host::Black, Color::rgb(117, 117, 117)},     // dots under a day number
        {host::Yellow, host::White, Color::rgb(122, 122, 0)},      // lighter fills darken ink
        {host::Green, host::Black, host::Green},                   // which reads already
        {Color::rgb(0, 0, 128), navy, Color::rgb(130, 130, 192)},  // dark fills lighten it
    };
    for (const Case& c : cases) {
        const Color got = colours::readableOn(c.ink, c.fill);
        const std::string what = host::colorName(c.ink) + " on " + host::colorName(c.fill);
        EXPECT_EQ(got, c.want) << what << " gives " << host::colorName(got);
        EXPECT_GE(contrast(rgbOf(got), rgbOf(c.fill)), colours::kMinContrast) << what;
        if (!(c.ink == host::Black) && !(c.ink == host::White)) {
            EXPECT_EQ(hue(got), hue(c.ink)) << what;
        }
    }
    EXPECT_EQ(colours::readableOn(host::Transparent, host::White), host::Transparent);
    EXPECT_EQ(colours::readableOn(host::Green, host::Transparent), host::Green);
}

// What lies under the middle of each line of text in a scene, found by painting order.
struct Painted {
    std::string text;
    Color ink, fill;
    std::optional<Color> dots;
};

bool covers(image::PixelRect r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

std::vector<Painted> lettersOf(const image::Scene& scene) {
    std::vector<Painted> found;
    for (std::size_t i = 0; i < scene.ops.size(); ++i) {
        const auto* t = std::get_if<image::TextOp>(&scene.ops[i]);
        if (!t) continue;
        Painted p{t->text, t->color, host::Transparent, std::nullopt};
        const int x = t->clip.x + t->clip.w / 2, y = t->clip.y + t->clip.h / 2;
        for (std::size_t j = 0; j < i; ++j) {
            if (const auto* f = std::get_if<image::FillOp>(&scene.ops[j]);
                f && covers(f->rect, x, y)) {
                p.fill = f->color;
                p.dots.reset();  // a fill over dots hides them
            }
            if (const auto* d = std::get_if<image::DotsOp>(&scene.ops[j]);
                d && covers(d->rect, x, y))
                p.dots = d->color;
        }
        found.push_back(p);
    }
    return found;
}

class Contrast : public ::testing::Test {
  protected:
    Contrast() : desktop_(frontend_, host::ModuleLoader(FORM_DIR)) {
        desktop_.services().windowsDirSetting = dir_.path();
        desktop_.services().clock.simulate(host::Date::fromCivil(1994, 10, 21), host::TimeOfDay{});
    }

    // The calendar opened on date, and twindate with its first calendar and a date in its box.
    std::vector<host::Window*> forms(const std::string& date) {
        host::writeProfileString(host::filePath(dir_.path(), "cal.ini"), "Calendar V3.1", "date",
                                 date);
        std::vector<host::Window*> opened{desktop_.open("calendar"), desktop_.open("twindate")};
        opened[1]->find("date1box").setText("10/21/1994");
        return opened;
    }

    testing_support::TempDir dir_{"fimage-contrast"};
    testing_support::TestFrontend frontend_;
    host::Desktop desktop_;
};

// Opened on the 8th, today (the 21st) is dotted apart from the chosen day; opened on the
// 21st, the chosen day is today, yellow under the dots. In the light tone and the dark.
TEST_F(Contrast, EveryLetterReadsOnItsFillAndDotsByDefault) {
    for (const auto tone : {image::Tone::light, image::Tone::dark})
        for (const std::string date : {"10/08/1994", "10/21/1994"}) {
            for (host::Window* w : forms(date)) {
                ASSERT_NE(w, nullptr) << desktop_.lastError();
                int dotted = 0;
                const image::Scene scene =
                    image::buildScene(*w, 1, image::TitleBar::none, Choice::readable, tone);
                for (const Painted& p : lettersOf(scene)) {
                    const std::string what = w->title() + " " + date + " \"" + p.text + "\" " +
                                             host::colorName(p.ink) + " on " +
                                             host::colorName(p.fill) +
                                             (tone == image::Tone::dark ? " (dark)" : "");
                    EXPECT_GE(contrast(rgbOf(p.ink), rgbOf(p.fill)), colours::kMinContrast) << what;
                    if (!p.dots) continue;
                    ++dotted;
                    EXPECT_GE(contrast(rgbOf(p.ink), rgbOf(*p.dots)), colours::kMinContrast)
                        << what;
                    EXPECT_NE(*p.dots, p.fill) << what << ": the dots still show";
                }
                if (w->title() == "Calendar V3.1") {
                    EXPECT_EQ(dotted, 1) << "today's number";
                }
            }
            desktop_.closeAll();
        }
}

// The dark tone: a dark page and faces, the design's hues kept where they were.
TEST_F(Contrast, TheDarkToneKeepsTheDesignsHues) {
    host::Window* cal = forms("10/21/1994")[0];
    ASSERT_NE(cal, nullptr) << desktop_.lastError();
    const image::Scene scene =
        image::buildScene(*cal, 1, image::TitleBar::none, Choice::readable, image::Tone::dark);
    const auto page = std::get_if<image::FillOp>(&scene.ops.front());
    ASSERT_NE(page, nullptr);
    EXPECT_LT(colours::luminance(rgbOf(page->color)), 0.05) << host::colorName(page->color);
    const auto of = [&](const std::string& text) {
        for (const Painted& p : lettersOf(scene))
            if (p.text == text) return p;
        return Painted{};
    };
    EXPECT_EQ(hue(of("Done").ink), 'g');
    EXPECT_EQ(hue(of("Cancel").ink), 'r');
    EXPECT_EQ(of("21").fill, host::Yellow);  // the chosen day
    EXPECT_LT(colours::luminance(rgbOf(of("Done").fill)), 0.1) << "a dark face";
    EXPECT_GT(colours::luminance(rgbOf(of("14").ink)), 0.5) << "light letters on the page";
}

struct Plain : host::Form {};

// Two entries (one typed into, with some of it selected and the focus; one empty, showing its
// placeholder) and a button that is disabled.
const host::FormClass& entriesClass() {
    using C = host::ObjClass;
    static const host::FormClass cls{
        .title = "Entries",
        .objects =
            {
                {.cls = C::Form, .name = "#form", .place = {0, 0, 4500, 1500}},
                {.cls = C::Page,
                 .name = "#page",
                 .container = "#form",
                 .place = {0, 0, 4500, 1500}},
                {.cls = C::Entry,
                 .name = "hint",
                 .container = "#page",
                 .place = {150, 150, 3000, 360},
                 .color = host::White,
                 .font = host::Arial10,
                 .align = host::Align::left,
                 .placeholder = "MM/DD/YYYY"},
                {.cls = C::Button,
                 .name = "ok",
                 .container = "#page",
                 .place = {3300, 150, 1050, 420}},
                {.cls = C::Text,
                 .container = "ok",
                 .place = {0, 75, 1050, 270},
                 .font = host::Arial10,
                 .text = "OK"},
                {.cls = C::Entry,
                 .name = "name",
                 .container = "#page",
                 .place = {150, 750, 3000, 360},
                 .color = host::White,
                 .font = host::Arial10,
                 .align = host::Align::left},
            },
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Plain>(); },
    };
    return cls;
}

// An entry follows the tone as a text does: its letters and its caret read on its field, its
// placeholder too, in the tone's dim ink; the selection lies under letters that read on it; a
// disabled caption is in the tone's dim ink, which reads on the tone's paper.
TEST(EntryContrast, AnEntryAndADisabledCaptionFollowTheTone) {
    testing_support::TestFrontend frontend;
    host::ModuleLoader loader("");
    loader.registerForm("entries", entriesClass());
    host::Desktop desktop(frontend, std::move(loader));
    host::Window* w = desktop.open("entries");
    ASSERT_NE(w, nullptr) << desktop.lastError();
    w->find("name").setText("Ada Lovelace");
    w->find("name").select({0, 3});
    ASSERT_TRUE(w->find("name").focus());
    w->find("ok").setEnabled(false);
    for (const auto tone : {image::Tone::light, image::Tone::dark}) {
        const image::Palette& own = image::paletteOf(tone);
        const char* in = tone == image::Tone::dark ? " (dark)" : " (light)";
        EXPECT_GE(contrast(rgbOf(own.dim), rgbOf(own.paper)), colours::kMinContrast) << in;
        const image::Scene scene =
            image::buildScene(*w, 1, image::TitleBar::none, Choice::readable, tone);
        Painted typed, hint, ok;
        for (const Painted& p : lettersOf(scene))
            (p.text == "Ada Lovelace" ? typed : p.text == "MM/DD/YYYY" ? hint : ok) = p;
        ASSERT_EQ(ok.text, "OK") << in;
        EXPECT_EQ(ok.ink, own.dim) << in;
        EXPECT_GE(contrast(rgbOf(typed.ink), rgbOf(typed.fill)), colours::kMinContrast) << in;
        EXPECT_GE(contrast(rgbOf(hint.ink), rgbOf(hint.fill)), colours::kMinContrast) << in;
        EXPECT_NE(hint.ink, typed.ink) << in << ": the placeholder is dim";
        if (tone == image::Tone::dark) {
            EXPECT_LT(colours::luminance(rgbOf(typed.fill)), 0.05) << "a dark field";
        }
        // The caret, the last thing drawn (the focused entry is last in the design), and the
        // selection before the entry's letters.
        const auto* caret = std::get_if<image::FillOp>(&scene.ops.back());
        ASSERT_NE(caret, nullptr) << in;
        EXPECT_EQ(caret->color, typed.ink) << in;
        const auto* selection = std::get_if<image::FillOp>(&scene.ops[scene.ops.size() - 3]);
        ASSERT_NE(selection, nullptr) << in;
        EXPECT_GE(contrast(rgbOf(typed.ink), rgbOf(selection->color)), colours::kMinContrast)
            << in << " on the selection " << host::colorName(selection->color);
    }
}

TEST_F(Contrast, TheDesignsColoursAreKeptExactlyWhenChosen) {
    host::Window* cal = forms("10/21/1994")[0];
    ASSERT_NE(cal, nullptr) << desktop_.lastError();
    const auto inkOf = [&](Choice choice, const std::string& text) {
        for (const Painted& p :
             lettersOf(image::buildScene(*cal, 1, image::TitleBar::drawn, choice)))
            if (p.text == text) return p;
        return Painted{};
    };
    EXPECT_EQ(inkOf(Choice::design, "Done").ink, host::Green);
    EXPECT_EQ(inkOf(Choice::design, "Cancel").ink, host::Red);
    EXPECT_EQ(inkOf(Choice::design, "21").dots, image::kDotColor);
    // Whatever the desktop prefers.
    for (const Painted& p : lettersOf(
             image::buildScene(*cal, 1, image::TitleBar::drawn, Choice::design, image::Tone::dark)))
        if (p.text == "Done") {
            EXPECT_EQ(p.ink, host::Green);
        }
    EXPECT_EQ(hue(inkOf(Choice::readable, "Done").ink), 'g');
    EXPECT_EQ(hue(inkOf(Choice::readable, "Cancel").ink), 'r');
    EXPECT_EQ(inkOf(Choice::readable, "21").fill, host::Yellow);
}

}  // namespace
