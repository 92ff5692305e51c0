// click, clickat, double, doubleat: at the centre of an object, or at a point given in twips.
#include <charconv>
#include <optional>

#include "frontend/headless/commands/commands.hpp"

namespace headless {

namespace {

// The whole text must be one decimal int: "-5" passes, while "", "+5", "12px" and a value outside
// int give nullopt.
std::optional<int> number(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The command table's argument counts guarantee a[0] and a[1]. A failed lookup has already printed
// its error, so this just returns and nothing is delivered.
void mouseOn(Driver& s, host::DesktopView& d, const Args& a, bool dbl) {
    host::Window* w = s.window(d, a[0], true);
    if (!w) return;
    host::Object o = s.object(*w, a[1]);
    if (!o.isAssigned()) return;
    const host::Rect r = o.pageRect();
    // Integer division drops the half: x 100 and width 45 give 122.
    d.deliver(host::ClickInput{w->id(), r.x + r.w / 2, r.y + r.h / 2, dbl});
}

void mouseAt(Driver& s, host::DesktopView& d, const Args& a, bool dbl) {
    host::Window* w = s.window(d, a[0], true);
    if (!w) return;
    auto x = number(a[1].text), y = number(a[2].text);
    // One bad coordinate rejects the pair. The point is not compared with the window's size here.
    if (!x || !y) return s.error("not a point: " + a[1].text + " " + a[2].text);
    d.deliver(host::ClickInput{w->id(), *x, *y, dbl});
}

}  // namespace

void click(Driver& s, host::DesktopView& d, const Args& a) {
    mouseOn(s, d, a, false);
}
void doubleClick(Driver& s, host::DesktopView& d, const Args& a) {
    mouseOn(s, d, a, true);
}
void clickAt(Driver& s, host::DesktopView& d, const Args& a) {
    mouseAt(s, d, a, false);
}
void doubleClickAt(Driver& s, host::DesktopView& d, const Args& a) {
    mouseAt(s, d, a, true);
}

}  // namespace headless
