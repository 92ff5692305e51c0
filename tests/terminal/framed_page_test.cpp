// A window drawn into cells: frame and title, fills, the today dots, the default and focused
// buttons, the cursor on the chosen day, and the same with attributes alone.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/terminal/cells/framed_page.hpp"
#include "host/runtime/desktop.hpp"
#include "host/text.hpp"
#include "host/text/utf8.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

using C = host::ObjClass;

// Its current object is the cell filled yellow, as a calendar's is its chosen day.
class Sample : public host::Form {
  public:
    void key(host::Event&) {}
    host::Object currentObject() const override {
        for (const char* name : {"chosen", "today"})
            if (attach(name).color() == host::Yellow) return attach(name);
        return Form::currentObject();
    }
};

// One day cell chosen, one dotted, a framed box around a button, and a plain button.
host::FormClass sampleClass(bool readsKeys) {
    host::FormClass cls{
        .title = "Sample",
        .objects =
            {
                // clang-format off
                {C::Form,    "#form",    "",         {0, 0, 2000, 1200}},
                {C::Page,    "#page",    "#form",    {0, 0, 2000, 1200}},
                {C::Text,    "chosen",   "#page",    {90, 270, 450, 270},   host::Yellow,       host::EmptyPattern,      host::Transparent,  host::Arial10,                     "14"},
                {C::Text,    "today",    "#page",    {540, 270, 450, 270},  host::Transparent,  host::MediumDotPattern,  host::Transparent,  host::Arial10,                     "21"},
                {C::Box,     "bxOK",     "#page",    {180, 540, 540, 270},  host::LightGray,    host::EmptyPattern,      host::Black},
                {C::Button,  "btOK",     "bxOK",     {0, 0, 540, 270}},
                {C::Text,    "#cap",     "btOK",     {120, 60, 300, 150},   host::Transparent,  host::EmptyPattern,      host::Transparent,  {"Arial", 10, true, host::Green},  "OK"},
                {C::Button,  "btOther",  "#page",    {1170, 540, 540, 270}},
                {C::Text,    "#cap2",    "btOther",  {120, 60, 300, 150},   host::Transparent,  host::EmptyPattern,      host::Transparent,  host::Arial10,                     "No"},
                // clang-format on
            },
        .methods = {},
        .customMethods = {},
        .variables = {},
        .create = [] { return std::unique_ptr<host::Form>(new Sample); },
    };
    if (readsKeys) cls.methods.emplace_back("#page", host::On::keyPhysical, &Sample::key);
    return cls;
}

class SceneTest : public ::testing::Test {
  protected:
    host::Window* open(bool readsKeys) {
        cls = sampleClass(readsKeys);
        loader.registerForm("sample", cls);
        desktop = std::make_unique<host::Desktop>(frontend, loader);
        return desktop->open("sample");
    }
    testing_support::TestFrontend frontend;
    host::ModuleLoader loader{"/nonexistent"};
    host::FormClass cls;
    std::unique_ptr<host::Desktop> desktop;
};

TEST_F(SceneTest, DrawsTheFrameTitleAndObjects) {
    host::Window* w = open(true);
    ASSERT_NE(w, nullptr);
    const auto pic = terminal::drawWindow(*w, {true, true}, true);
    const auto& g = pic.grid;
    ASSERT_EQ(g.cols(), 2 + 16);  // the content: the last object ends at column 14, one margin
    ASSERT_EQ(g.rows(), 2 + 4);
    EXPECT_EQ(g.rowText(0), "┌─ Sample ─[_][x]┐");
    EXPECT_EQ(g.rowText(2), "│  14 ·21·       │");
    EXPECT_EQ(g.rowText(3), "│  [OK]      No  │");  // the default's rim hugs its caption
    EXPECT_EQ(g.rowText(5), "└────────────────┘");
    // The chosen day: filled yellow, with the cursor on its first letter.
    EXPECT_EQ(g.at(2, 2).bg, host::Yellow);
    EXPECT_EQ(g.at(5, 2).bg, host::Yellow);
    EXPECT_EQ(g.at(6, 2).bg, host::Transparent);
    EXPECT_EQ(pic.cursor, (terminal::CellPos{3, 2}));
    // The caption keeps its colour and weight; the buttons show their face.
    EXPECT_EQ(g.at(5, 3).fg, host::Green);
    EXPECT_TRUE(g.at(5, 3).attrs & terminal::kBold);
    EXPECT_EQ(g.at(4, 3).bg, host::LightGray);
    EXPECT_EQ(g.at(14, 3).bg, host::LightGray);
    EXPECT_EQ(g.at(3, 3).ch, U'[');
    EXPECT_EQ(g.at(3, 3).fg, host::Black);
}

TEST_F(SceneTest, TheActiveWindowsTitleBarStandsOut) {
    host::Window* w = open(true);
    ASSERT_NE(w, nullptr);
    const auto active = terminal::drawWindow(*w, {true, true}, true);
    const auto inactive = terminal::drawWindow(*w, {true, true}, false);
    EXPECT_TRUE(active.grid.at(4, 0).attrs & terminal::kReverse);
    EXPECT_FALSE(inactive.grid.at(4, 0).attrs & terminal::kReverse);
    EXPECT_EQ(active.grid.rowText(0), inactive.grid.rowText(0));
}

TEST_F(SceneTest, WithoutColoursFillsShowByAttributesAndTheDotsStay) {
    host::Window* w = open(true);
    ASSERT_NE(w, nullptr);
    const auto g = terminal::drawWindow(*w, {false, false}, true).grid;
    EXPECT_EQ(g.rowText(2), "│  14 .21.       │");
    const std::uint8_t chosen = g.at(3, 2).attrs, plain = g.at(8, 2).attrs,
                       button = g.at(14, 3).attrs;
    EXPECT_TRUE(chosen & terminal::kReverse);
    EXPECT_TRUE(chosen & terminal::kBold);
    EXPECT_FALSE(plain & terminal::kReverse);
    EXPECT_TRUE(button & terminal::kReverse);
    EXPECT_NE(chosen, button);
    EXPECT_EQ(g.at(3, 3).ch, U'[');
}

TEST_F(SceneTest, TheFocusedButtonOfAFormWithoutKeysIsBracketed) {
    host::Window* w = open(false);
    ASSERT_NE(w, nullptr);
    w->moveFocus(false);  // from btOK, the first button, where it opened, to btOther
    const auto g = terminal::drawWindow(*w, {true, true}, true).grid;
    EXPECT_EQ(g.rowText(3), "│  [OK]     [No] │");
    EXPECT_EQ(g.rowText(4).find_first_of("[]"), std::string::npos);
}

TEST_F(SceneTest, AFormThatReadsKeysShowsNoFocusOfTheHosts) {
    host::Window* w = open(true);
    ASSERT_NE(w, nullptr);
    w->moveFocus(true);  // btOther
    const auto g = terminal::drawWindow(*w, {true, true}, true).grid;
    EXPECT_EQ(g.at(10, 3).ch, U' ');
}

TEST_F(SceneTest, ChangesShowInTheNextPicture) {
    host::Window* w = open(true);
    ASSERT_NE(w, nullptr);
    const auto before = terminal::drawWindow(*w, {true, true}, true);
    w->find("chosen").setColor(host::Transparent);
    w->find("today").setColor(host::Yellow);
    w->find("bxOK").setFrameColor(host::Transparent);
    const auto after = terminal::drawWindow(*w, {true, true}, true);
    EXPECT_EQ(after.cursor, (terminal::CellPos{7, 2}));
    EXPECT_EQ(after.grid.at(2, 3).ch, U' ');
    EXPECT_EQ(after.grid.at(6, 2).bg, host::Yellow);
    EXPECT_EQ(after.grid.at(6, 2).ch, U'·');  // chosen and today at once
    EXPECT_FALSE(before.grid == after.grid);
}

// A window's title and the brackets round its buttons count the cells each character takes:
// a title too long for the bar is cut by cells, never through a wide character, and the marks
// stand round the cells a caption takes. Every row still takes the frame's width in cells.
TEST_F(SceneTest, TheTitleAndTheMarksCountTheCellsOfWideCharacters) {
    const struct {
        const char* title;
        const char* ok;  // the default's caption, in its rim
        const char* no;  // the focused one's
        const char* bar;
        const char* buttons;
    } cases[] = {
        {"Sample", "OK", "No", "┌─ Sample ─[_][x]┐", "│  [OK]     [No] │"},
        {"Samples!", "OK", "No", "┌─ Samples─[_][x]┐", "│  [OK]     [No] │"},
        {"日付", "はい", "否", "┌─ 日付 ───[_][x]┐", "│ [はい]    [否] │"},
        {"サンプル", "OK", "No", "┌─ サンプ──[_][x]┐", "│  [OK]     [No] │"},
        {"e\u0301te\u0301", "O\u0308K", "No", "┌─ ete ────[_][x]┐", "│  [OK]     [No] │"},
    };
    for (const auto& c : cases) {
        host::FormClass design = sampleClass(false);
        design.title = c.title;
        design.objects[6].text = c.ok;
        design.objects[8].text = c.no;
        host::ModuleLoader forms{"/nonexistent"};
        forms.registerForm("sample", design);
        host::Desktop desk(frontend, forms);
        host::Window* w = desk.open("sample");
        ASSERT_NE(w, nullptr);
        w->moveFocus(false);  // to btOther
        const auto g = terminal::drawWindow(*w, {true, true}, true).grid;
        EXPECT_EQ(g.rowText(0), c.bar) << c.title;
        EXPECT_EQ(g.rowText(3), c.buttons) << c.ok;
        for (int row = 0; row < g.rows(); ++row)
            EXPECT_EQ(host::textWidth(g.rowText(row)), g.cols()) << c.title << " " << row;
    }
}

// An entry six cells wide, framed: its text drawn by the cells each character takes.
host::FormClass entryClass() {
    return {
        .title = "Entry",
        .objects =
            {
                // clang-format off
                {C::Form,   "#form",  "",       {0, 0, 1200, 810}},
                {C::Page,   "#page",  "#form",  {0, 0, 1200, 810}},
                {C::Entry,  "field",  "#page",  {224, 270, 672, 270},  host::White,  host::EmptyPattern,  host::Black,  host::Arial10,  "",  host::Align::left},
                // clang-format on
            },
        .methods = {},
        .customMethods = {},
        .variables = {},
        .create = [] { return std::make_unique<host::Form>(); },
    };
}

// Wide characters take two cells (the second a tail), combining marks none, and the caret
// stands where its character starts; the scroll that keeps the caret in view counts cells, and
// a wide character cut by either edge is not drawn in half. The caret and the selection still
// count characters. In reversed, 'R' is a reversed cell of the field.
TEST_F(SceneTest, AnEntryDrawsEachCharacterInTheCellsItTakes) {
    const struct {
        const char* text;
        host::TextSpan sel;
        const char* shown;  // the field between its brackets
        int caretCell;      // in the field
        const char* reversed;
    } cases[] = {
        {"abcdefgh", {8, 8}, "[defgh ]", 5, "      "},
        {"日本", {2, 2}, "[日本  ]", 4, "      "},
        {"日本", {1, 1}, "[日本  ]", 2, "      "},
        {"日本語", {1, 2}, "[日本語]", 4, "  RR  "},
        {"e\u0301te\u0301", {5, 5}, "[ete   ]", 3, "      "},
        {"e\u0301te\u0301", {1, 1}, "[ete   ]", 1, "      "},
        {"日本語テキスト", {7, 7}, "[ スト ]", 5, "      "},
        {"a日本語", {0, 0}, "[a日本 ]", 0, "      "},
        {"abcde日", {5, 5}, "[bcde日]", 4, "      "},
    };
    cls = entryClass();
    loader.registerForm("entry", cls);
    desktop = std::make_unique<host::Desktop>(frontend, loader);
    host::Window* w = desktop->open("entry");
    ASSERT_NE(w, nullptr);
    host::Object field = w->find("field");
    for (const auto& c : cases) {
        field.setText(c.text);
        field.select(c.sel);
        const auto pic = terminal::drawWindow(*w, {true, true}, true);
        const auto& g = pic.grid;
        std::string shown, reversed;
        for (int col = 2; col <= 9; ++col) {
            const terminal::Cell& cell = g.at(col, 2);
            if (cell.ch != terminal::kWideTail) terminal::appendUtf8(shown, cell.ch);
            if (col > 2 && col < 9) reversed += cell.attrs & terminal::kReverse ? 'R' : ' ';
            // Every wide character has its tail, and every tail its wide character.
            const bool wide = host::utf8::cells(cell.ch) == 2;
            EXPECT_EQ(wide, g.at(col + 1, 2).ch == terminal::kWideTail) << c.text << " " << col;
        }
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(reversed, c.reversed) << c.text;
        EXPECT_EQ(pic.cursor, (terminal::CellPos{3 + c.caretCell, 2})) << c.text;
    }
}

}  // namespace
