#include "frontend/image/scene.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "frontend/colours/contrast.hpp"
#include "frontend/image/entry_line.hpp"
#include "frontend/image/scale.hpp"
#include "frontend/image/text_layout.hpp"
#include "host/describe.hpp"

namespace image {

namespace {

// The rim of boxes and the bevel of buttons are 15 twips wide; a text set at an edge keeps 30
// twips from it.
constexpr int kRim = 15;
constexpr int kPadTwips = 30;
constexpr host::Font kTitleFont{"Arial", 10, true, host::White};

host::Rect inset(host::Rect r) {
    return {r.x + kRim, r.y + kRim, r.w - 2 * kRim, r.h - 2 * kRim};
}

bool covers(PixelRect r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The part of r inside within.
PixelRect clipped(PixelRect r, PixelRect within) {
    const int x0 = std::max(r.x, within.x), y0 = std::max(r.y, within.y);
    const int x1 = std::min(r.x + r.w, within.x + within.w);
    const int y1 = std::min(r.y + r.h, within.y + within.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

constexpr host::Color grey(std::uint8_t v) {
    return host::Color::rgb(v, v, v);
}

bool isGrey(host::Color c) {
    return !c.transparent && c.r == c.g && c.g == c.b;
}

// A grey of the design turned over for the dark tone; a hue stays as it is.
host::Color darkened(host::Color c) {
    return isGrey(c) ? grey(std::uint8_t(255 - c.r)) : c;
}

host::Color blackOrWhiteOn(host::Color fill) {
    const colours::Rgb f = colours::rgbOf(fill);
    return colours::contrast({0, 0, 0}, f) >= colours::contrast({255, 255, 255}, f) ? host::Black
                                                                                    : host::White;
}

// The fill behind an entry's selected text: of the light tone's and the dark's, the one its
// letters read on better, whatever the field under them.
host::Color selectionUnder(host::Color ink) {
    const host::Color light = paletteOf(Tone::light).selection;
    const host::Color dark = paletteOf(Tone::dark).selection;
    const colours::Rgb i = colours::rgbOf(ink);
    return colours::contrast(i, colours::rgbOf(light)) >= colours::contrast(i, colours::rgbOf(dark))
               ? light
               : dark;
}

struct Builder {
    Scene& scene;
    cairo_t* measure;
    host::Rect page;  // the page's own rectangle, in twips
    int top;          // the page's top in the picture, in twips: below the title bar if any
    colours::Choice choice;
    const Palette& own;          // the scene's own colours
    bool dark;                   // the design's greys turned over
    const host::Window& window;  // whose form says each object's states
    const Preedit* preedit;      // composed in the focused entry, or nullptr

    host::Color design(host::Color c) const { return dark ? darkened(c) : c; }

    // An object's rectangle in the picture: below the title bar, from the page's corner.
    PixelRect pixels(host::Rect r) const {
        return toPixels({r.x - page.x, r.y - page.y + top, r.w, r.h}, scene.scale);
    }

    void fill(PixelRect r, host::Color c) {
        if (r.w > 0 && r.h > 0 && !c.transparent) scene.ops.emplace_back(FillOp{r, c});
    }

    // Paints the band kRim twips wide round the inside of r: top and left in one colour,
    // bottom and right in the other.
    void rim(host::Rect r, host::Color topLeft, host::Color bottomRight) {
        const PixelRect o = pixels(r);
        if (r.w <= 2 * kRim || r.h <= 2 * kRim) return fill(o, topLeft);
        const PixelRect i = pixels(inset(r));
        fill({o.x, o.y, o.w, i.y - o.y}, topLeft);
        fill({o.x, i.y, i.x - o.x, i.h}, topLeft);
        fill({o.x, i.y + i.h, o.w, o.y + o.h - i.y - i.h}, bottomRight);
        fill({i.x + i.w, i.y, o.x + o.w - i.x - i.w, i.h}, bottomRight);
    }

    void text(PixelRect clip, std::string_view t, const host::Font& font) {
        if (t.empty() || font.color.transparent) return;
        TextOp op = layText(measure, clip, t, font, scene.scale);
        if (choice == colours::Choice::readable) readable(op);
        scene.ops.emplace_back(std::move(op));
    }

    // A text with its object's alignment, each of its lines on a line of its own; a disabled
    // object's in the tone's dim ink, as it is.
    void text(PixelRect clip, host::Object o, const host::ObjectData& d) {
        std::string_view t = d.text;
        if (t.empty() || d.font.color.transparent) return;
        host::Font font = d.font;
        // The form's own word on it: a day it refuses is dim and struck through, a marked one
        // bold and underlined, so neither rests on colour alone.
        const host::States said = host::states(window, o);
        const bool off = !host::Window::takesInput(o);
        if (off) font.color = own.dim;
        if (said.marked) font.bold = true;
        const int lines = 1 + int(std::count(t.begin(), t.end(), '\n'));
        Setting set{d.align, 0, lines, kPadTwips * scene.scale / double(kTwipsPerPixel)};
        // A button's caption may spread over its button before it is cut, as the stock forms'
        // captions do.
        if (d.container && d.container->cls == host::ObjClass::Button)
            set.room = pixels(d.container->pageRect).w;
        for (; set.line < lines; ++set.line) {
            const std::size_t end = t.find('\n');
            TextOp op = layText(measure, clip, t.substr(0, end), font, scene.scale, set);
            if (choice == colours::Choice::readable && !off) readable(op);
            // A refused day's letters take the dim ink once the dots under them are as light as
            // under the design's ink, so today's mark does not drown them.
            if (said.disabled) op.color = own.dim;
            const TextOp& drawn = std::get<TextOp>(scene.ops.emplace_back(std::move(op)));
            if (said.disabled || said.marked) strokes(drawn, said);
            t.remove_prefix(end == std::string_view::npos ? t.size() : end + 1);
        }
    }

    // The line through a refused day's letters and under a marked day's, in their ink, a dot
    // thick.
    void strokes(const TextOp& op, const host::States& said) {
        const int line = scene.dot;
        const PixelRect under{int(op.left), int(op.baseline) + line,
                              int(std::lround(2 * (op.centre - op.left))), line};
        const host::Color ink = op.color;
        const int through = int(op.baseline - op.size * 0.3);
        if (said.disabled) fill({under.x, through, under.w, line}, ink);
        if (said.marked) fill(under, ink);
    }

    // An entry: a sunken field (or one rimmed in its frame colour), its text from the left,
    // scrolled so the caret shows, the selection behind it, the caret where it has the focus,
    // and its placeholder dim while it is empty; text being composed in it underlined at its
    // caret. Its letters and caret read on the field as a text's do; the placeholder is the
    // tone's dim ink, shaded to read there too.
    void entry(host::Object o, bool dim) {
        const host::Rect b = o.pageRect();
        const host::Color field = o.color().transparent ? own.paper : design(o.color());
        fill(pixels(b), field);
        if (o.frameColor().transparent)
            rim(b, own.shadow, own.face);
        else
            rim(b, design(o.frameColor()), design(o.frameColor()));
        const PixelRect in = pixels(inset(b));
        const double pad = kPadTwips * scene.scale / double(kTwipsPerPixel);
        const EntryLine line = entryLine(o, preedit);
        const bool empty = line.text.empty();
        host::Font font = o.font();
        const bool shade = choice == colours::Choice::readable;
        const host::Color ink = shade ? inkOn(font.color, field) : font.color;
        const host::Color hint = shade ? colours::readableOn(own.dim, field) : own.dim;
        font.color = dim ? own.dim : empty ? hint : ink;
        const std::string shown = empty ? std::string(o.placeholder()) : line.text;
        const Setting set{host::Align::left, 0, 1, pad, false};
        TextOp op = layText(measure, in, shown, font, scene.scale, set);
        auto xAt = [&](std::size_t bytes) {
            return in.x + pad + textWidth(measure, line.text.substr(0, bytes), font, scene.scale);
        };
        const double caretX = xAt(line.caret);
        const double shift = std::max(0.0, caretX - (in.x + in.w - pad));
        op.left -= shift;
        op.centre -= shift;
        // The stretch of the line between two byte offsets, from y down h pixels.
        auto span = [&](std::size_t from, std::size_t to, int y, int h) {
            const int x0 = int(xAt(from) - shift), x1 = int(xAt(to) - shift);
            return clipped({x0, y, x1 - x0, h}, in);
        };
        if (line.selectionEnd > line.selectionStart)
            fill(span(line.selectionStart, line.selectionEnd, in.y, in.h), selectionUnder(ink));
        const int underline = int(op.baseline) + scene.dot;
        if (!op.text.empty()) scene.ops.emplace_back(std::move(op));
        if (line.composedEnd > line.composedStart)
            fill(span(line.composedStart, line.composedEnd, underline, scene.dot), ink);
        if (!o.hasFocus()) return;
        const int x = int(caretX - shift);
        scene.caret = clipped({x, in.y + scene.dot, scene.dot, in.h - 2 * scene.dot}, in);
        if (line.caretShown) fill(*scene.caret, ink);
    }

    // The shade of ink that reads on fill; in the dark tone a grey is black or white first,
    // whichever reads better on the fill.
    host::Color inkOn(host::Color ink, host::Color fill) const {
        if (dark && isGrey(ink)) ink = blackOrWhiteOn(fill);
        return colours::readableOn(ink, fill);
    }

    // The letters read on the topmost fill under their middle, and so do the dots there. In
    // the dark tone the dots start from the letters' colour, as black dots under black letters
    // do in light.
    void readable(TextOp& op) {
        const int x = op.clip.x + op.clip.w / 2, y = op.clip.y + op.clip.h / 2;
        DotsOp* dots = nullptr;
        for (std::size_t i = scene.ops.size(); i-- > 0;) {
            Op& under = scene.ops[i];
            if (auto* d = std::get_if<DotsOp>(&under); d && !dots && covers(d->rect, x, y))
                dots = d;
            const auto* f = std::get_if<FillOp>(&under);
            if (!f || !covers(f->rect, x, y)) continue;
            op.color = inkOn(op.color, f->color);
            break;
        }
        if (!dots) return;
        if (dark) dots->color = op.color;
        dots->color = colours::readableOn(dots->color, op.color);
    }

    // Read from the object's data at once: every object is drawn at every repaint.
    void object(host::Object o) {
        const host::ObjectData& d = *host::Window::dataOf(o);
        if (d.cls == host::ObjClass::Entry) return entry(o, !host::Window::takesInput(o));
        const host::Rect b = d.pageRect;
        const PixelRect r = pixels(b);
        if (d.cls == host::ObjClass::Page) fill(r, own.paper);
        if (d.cls == host::ObjClass::Button) {
            // A raised face: an outline, then a lit and a shaded edge, each one rim wide.
            fill(r, d.color.transparent ? own.face : design(d.color));
            rim(b, own.outline, own.outline);
            rim(inset(b), own.lit, own.shadow);
        } else {
            fill(r, design(d.color));
        }
        if (d.pattern == host::MediumDotPattern && r.w > 0 && r.h > 0)
            scene.ops.emplace_back(DotsOp{r, own.dot});
        const bool framed = d.cls == host::ObjClass::Box || d.cls == host::ObjClass::Text;
        if (framed && !d.frame.transparent) rim(b, design(d.frame), design(d.frame));
        text(r, o, d);
    }

    // The focus mark one dot wide round the inside of the button's face, a dot's gap in from
    // its bevel.
    void focus(host::Object button) {
        const PixelRect r = pixels(inset(inset(inset(button.pageRect()))));
        const int d = scene.dot;
        if (r.w < 3 * d || r.h < 3 * d) return;  // no room inside the bevel
        for (const PixelRect strip :
             {PixelRect{r.x, r.y, r.w, d}, PixelRect{r.x, r.y + r.h - d, r.w, d},
              PixelRect{r.x, r.y + d, d, r.h - 2 * d},
              PixelRect{r.x + r.w - d, r.y + d, d, r.h - 2 * d}})
            scene.ops.emplace_back(CheckerOp{strip, own.dot});
    }

    void titleBar() {
        const PixelRect bar = toPixels({0, 0, page.w, kTitleBarTwips}, scene.scale);
        fill(bar, kTitleBarColor);
        text(bar, scene.title, kTitleFont);
    }
};

}  // namespace

const Palette& paletteOf(Tone tone) {
    static constexpr Palette kLight{kPaperColor,    kButtonFace, host::White, kButtonShadow,
                                    kButtonOutline, kDotColor,   kDimInk,     kSelection};
    // Lit edges lighter than the faces and shadows darker, as on the light page; the outline
    // light enough to show round a button on the dark paper; the dim ink reading on the dark
    // paper as the light one does on white; a selection dark enough for light letters.
    static constexpr Palette kDark{grey(30),  grey(64),    grey(110), grey(20),
                                   grey(150), host::White, grey(134), kDarkSelection};
    return tone == Tone::dark ? kDark : kLight;
}

Scene buildScene(const host::Window& w, double scale, TitleBar bar, colours::Choice choice,
                 Tone tone, const Preedit* preedit) {
    Scene scene;
    scene.scale = scale;
    scene.dot = dotPixels(scale);
    scene.title = displayable(w.title());
    const host::Rect page = w.page().pageRect();
    const int top = bar == TitleBar::drawn ? kTitleBarTwips : 0;
    const PixelRect all = toPixels({0, 0, page.w, page.h + top}, scale);
    scene.width = all.w > 0 ? all.w : 1;
    scene.height = all.h > 0 ? all.h : 1;

    // Text is measured on a scratch surface with the options the painting uses.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    const bool dark = tone == Tone::dark && choice == colours::Choice::readable;
    const Palette& own = paletteOf(dark ? Tone::dark : Tone::light);
    Builder b{scene, cr.get(), page, top, choice, own, dark, w, preedit};
    if (bar == TitleBar::drawn) b.titleBar();
    // The form spans the page's corner and has no look of its own; its page is the picture.
    for (host::Object o : w.objects())
        if (o.cls() != host::ObjClass::Form && host::Window::shown(o)) b.object(o);
    // A form that reads no keys itself moves a focus among its buttons: it shows on top.
    if (w.hostMovesFocus() && w.focusedButton().isAssigned()) b.focus(w.focusedButton());
    return scene;
}

}  // namespace image
