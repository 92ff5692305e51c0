// The terminal's whole screen for a run of keys, drawn in process by the same code that
// paints the terminal: the forms on a desktop, the status the terminal would show, and the
// screen picture at the end. Whole-screen tests, the README's captures and the end-to-end
// tests' expected screens all come from here.
#pragma once

#include <string>
#include <vector>

#include "frontend/terminal/layout/screen_picture.hpp"
#include "frontend/terminal/status_tracker.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_frontend.hpp"

namespace screen_model {

inline host::Date today() {
    return host::Date::fromCivil(1994, 10, 21);
}

// The screen rows, each without its trailing blanks.
inline std::string text(const terminal::Grid& g) {
    std::string out;
    for (int r = 0; r < g.rows(); ++r) {
        std::string row = g.rowText(r);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out += row + '\n';
    }
    return out;
}

// One letter a cell for how it looks, so colours and attributes read as a picture too.
// Attributes: ' ' plain, 'B' bold, 'R' reverse, 'X' bold reverse. Without colours that is
// all. With colours, a filled cell shows its fill: 'g' grey, 'y' yellow, 'w' white, 'k' black
// (plain letters); bold letters on a fill show their colour: 'K' black, 'G' green, 'E' red.
// '?' is anything else.
inline char look(const terminal::Cell& c, bool colour) {
    using namespace host;
    const bool bold = c.attrs & terminal::kBold, reverse = c.attrs & terminal::kReverse;
    const char attrs = reverse ? (bold ? 'X' : 'R') : (bold ? 'B' : ' ');
    if (!colour || c.bg.transparent) return attrs;
    if (reverse) return '?';
    if (bold && c.ch != U' ')
        return c.fg == Black ? 'K' : c.fg == Green ? 'G' : c.fg == Red ? 'E' : '?';
    if (c.ch != U' ' && !(c.fg == Black)) return '?';
    return c.bg == LightGray ? 'g'
           : c.bg == Yellow  ? 'y'
           : c.bg == White   ? 'w'
           : c.bg == Black   ? 'k'
                             : '?';
}

inline std::string looks(const terminal::Grid& g, bool colour) {
    std::string out;
    for (int r = 0; r < g.rows(); ++r) {
        std::string row;
        for (int c = 0; c < g.cols(); ++c) row += look(g.at(c, r), colour);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out += row + '\n';
    }
    return out;
}

// The forms' messages reach the status line as on the terminal.
class Frontend : public testing_support::TestFrontend {
  public:
    terminal::StatusTracker status;
    void message(std::string_view t) override {
        TestFrontend::message(t);
        status.message(t);
    }
};

// The cell where text first shows on the screen: (-1, -1) when it does not.
inline terminal::CellPos find(const terminal::Grid& g, std::string_view text) {
    const std::u32string want = terminal::decodeUtf8(text);
    for (int r = 0; r < g.rows(); ++r) {
        const std::u32string row = terminal::decodeUtf8(g.rowText(r));
        if (const auto at = row.find(want); at != std::u32string::npos) return {int(at), r};
    }
    return {-1, -1};
}

// A click (or a double-click) in the middle of the first place where text shows, routed as
// the terminal routes it.
inline void click(host::DesktopView& d, const terminal::ScreenPicture& p, std::string_view text,
                  bool twice) {
    const terminal::CellPos at = find(p.grid, text);
    const int col = at.col + int(terminal::decodeUtf8(text).size()) / 2;
    const terminal::Hit hit = terminal::hitTest(p.placed, p.icons, col, at.row);
    host::Window* w = hit.kind == terminal::HitKind::none ? nullptr : d.find(hit.id);
    if (!w) return;
    const terminal::TwipsPoint pt = terminal::cellCentre(hit.col, hit.row);
    if (hit.kind == terminal::HitKind::content)
        d.deliver(host::ClickInput{w->id(), pt.x, pt.y, twice});
    else if (hit.kind == terminal::HitKind::minimize)
        d.deliver(host::MinimizeInput{w->id()});
    else if (hit.kind == terminal::HitKind::close)
        d.deliver(host::CloseInput{w->id()});
    else
        d.deliver(host::ActivateInput{w->id()});
}

// Opens form, acts (virtual-key names, "+shift" after one adding Shift; "click:TEXT" and
// "double:TEXT" on the first place where TEXT shows; "^W" and "^N", the window keys that switch
// windows and minimise the active one) and draws the screen of cols x lines as it is then; the
// person's calendar as dates gives it (the design's by default).
inline terminal::ScreenPicture after(const std::string& form, const std::vector<std::string>& keys,
                                     bool colour = false, int cols = 80, int lines = 24,
                                     bool utf8 = true, const host::DatePreferences& dates = {}) {
    testing_support::TempDir dir("screen_model");
    Frontend frontend;
    host::Desktop desktop{frontend, host::ModuleLoader(FORM_DIR)};
    desktop.services().clock.simulate(today(), {12 * 3600 * 1000});
    desktop.services().windowsDirSetting = dir.path();
    desktop.services().dates = dates;
    terminal::ScreenPicture picture;
    const auto draw = [&](host::DesktopView& d) {
        const terminal::StatusText& status = frontend.status.update(d);
        picture = terminal::drawScreen(d, {colour, utf8}, status, std::nullopt, cols, lines);
    };
    for (const std::string& k : keys) {
        const bool twice = k.starts_with("double:");
        if (twice || k.starts_with("click:")) {
            const std::string text = k.substr(k.find(':') + 1);
            frontend.input.emplace_back([&, text, twice](host::DesktopView& d) {
                draw(d);
                click(d, picture, text, twice);
            });
            continue;
        }
        if (k == "^W" || k == "^N") {
            // The status line follows every change, as the terminal's does after each input.
            frontend.input.emplace_back([&frontend, k](host::DesktopView& d) {
                frontend.status.update(d);
                if (k == "^W")
                    d.deliver(host::SwitchInput{});
                else if (host::Window* w = d.active())
                    d.deliver(host::MinimizeInput{w->id()});
                frontend.status.update(d);
            });
            continue;
        }
        const bool shift = k.ends_with("+shift");
        const std::string vk = shift ? k.substr(0, k.size() - 6) : k;
        frontend.input.emplace_back([vk, shift](host::DesktopView& d) {
            d.deliver(host::KeyInput{{vk, shift}});
        });
    }
    frontend.input.emplace_back(draw);
    if (desktop.open(form)) desktop.run();
    return picture;
}

}  // namespace screen_model
