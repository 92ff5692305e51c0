#include "frontend/image/scene.hpp"

#include <cairo.h>

#include <memory>

#include "frontend/colours/contrast.hpp"
#include "frontend/image/text_layout.hpp"

namespace image {

namespace {

// The rim of boxes and the bevel of buttons are 15 twips wide.
constexpr int kRim = 15;
constexpr host::Font kTitleFont{"Arial", 10, true, host::White};

host::Rect inset(host::Rect r) {
    return {r.x + kRim, r.y + kRim, r.w - 2 * kRim, r.h - 2 * kRim};
}

bool covers(PixelRect r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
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

struct Builder {
    Scene& scene;
    cairo_t* measure;
    host::Rect page;  // the page's own rectangle, in twips
    int top;          // the page's top in the picture, in twips: below the title bar if any
    colours::Choice choice;
    const Palette& own;  // the scene's own colours
    bool dark;           // the design's greys turned over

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

    // The letters read on the topmost fill under their middle, and so do the dots there. In
    // the dark tone grey letters are black or white, whichever reads better on the fill, and
    // the dots start from the letters' colour, as black dots under black letters do in light.
    void readable(TextOp& op) {
        const int x = op.clip.x + op.clip.w / 2, y = op.clip.y + op.clip.h / 2;
        DotsOp* dots = nullptr;
        for (std::size_t i = scene.ops.size(); i-- > 0;) {
            Op& under = scene.ops[i];
            if (auto* d = std::get_if<DotsOp>(&under); d && !dots && covers(d->rect, x, y))
                dots = d;
            const auto* f = std::get_if<FillOp>(&under);
            if (!f || !covers(f->rect, x, y)) continue;
            if (dark && isGrey(op.color)) op.color = blackOrWhiteOn(f->color);
            op.color = colours::readableOn(op.color, f->color);
            break;
        }
        if (!dots) return;
        if (dark) dots->color = op.color;
        dots->color = colours::readableOn(dots->color, op.color);
    }

    void object(host::Object o) {
        const PixelRect r = pixels(o.pageRect());
        if (o.cls() == host::ObjClass::Page) fill(r, own.paper);
        if (o.cls() == host::ObjClass::Button) {
            // A raised face: an outline, then a lit and a shaded edge, each one rim wide.
            const host::Rect b = o.pageRect();
            fill(r, o.color().transparent ? own.face : design(o.color()));
            rim(b, own.outline, own.outline);
            rim(inset(b), own.lit, own.shadow);
        } else {
            fill(r, design(o.color()));
        }
        if (o.patternStyle() == host::MediumDotPattern && r.w > 0 && r.h > 0)
            scene.ops.emplace_back(DotsOp{r, own.dot});
        if (o.cls() == host::ObjClass::Box && !o.frameColor().transparent)
            rim(o.pageRect(), design(o.frameColor()), design(o.frameColor()));
        text(r, o.text(), o.font());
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
    static constexpr Palette kLight{kPaperColor,   kButtonFace,    host::White,
                                    kButtonShadow, kButtonOutline, kDotColor};
    // Lit edges lighter than the faces and shadows darker, as on the light page; the outline
    // light enough to show round a button on the dark paper.
    static constexpr Palette kDark{grey(30), grey(64), grey(110), grey(20), grey(150), host::White};
    return tone == Tone::dark ? kDark : kLight;
}

Scene buildScene(const host::Window& w, double scale, TitleBar bar, colours::Choice choice,
                 Tone tone) {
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
    Builder b{scene, cr.get(), page, top, choice, paletteOf(dark ? Tone::dark : Tone::light), dark};
    if (bar == TitleBar::drawn) b.titleBar();
    // The form spans the page's corner and has no look of its own; its page is the picture.
    for (host::Object o : w.objects())
        if (o.cls() != host::ObjClass::Form) b.object(o);
    // A form that reads no keys itself moves a focus among its buttons: it shows on top.
    if (w.hostMovesFocus() && w.focusedButton().isAssigned()) b.focus(w.focusedButton());
    return scene;
}

}  // namespace image
