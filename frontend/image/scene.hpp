// A window's picture as a list of drawing operations in pixels, built once from the window and
// then painted with cairo (PNG) or written out as SVG, so both formats show the same picture.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frontend/colours/shades.hpp"
#include "frontend/image/render.hpp"
#include "host/look.hpp"
#include "host/runtime/window.hpp"

namespace image {

// The title bar above the page, in twips.
inline constexpr int kTitleBarTwips = 300;
inline constexpr host::Color kTitleBarColor = host::Color::rgb(0, 0, 128);
// What lies under a page that has no fill of its own, and the face of a button without one.
inline constexpr host::Color kPaperColor = host::White;
inline constexpr host::Color kButtonFace = host::LightGray;
inline constexpr host::Color kButtonShadow = host::Color::rgb(128, 128, 128);
inline constexpr host::Color kButtonOutline = host::Color::rgb(64, 64, 64);
inline constexpr host::Color kDotColor = host::Black;
// The ink of a disabled object's text and of an empty entry's placeholder (the lightest grey
// that reads on white), and the fill behind an entry's selected text, under dark letters and
// under light ones.
inline constexpr host::Color kDimInk = host::Color::rgb(118, 118, 118);
inline constexpr host::Color kSelection = host::Color::rgb(173, 214, 255);
inline constexpr host::Color kDarkSelection = host::Color::rgb(38, 79, 120);

struct FillOp {
    PixelRect rect;
    host::Color color;
};

// The page's surroundings, light as the design has them, or dark for a desktop that prefers
// dark (windows follow the desktop; pictures are always light). Dark turns the paper, the
// buttons' faces and edges and the design's greys dark (its black frames light), keeps its
// hues, and then shades every letter to read on what lies under it, as light does. Only with
// readable colours: the design's exact colours are the design's.
enum class Tone : bool { light, dark };

// The scene's own colours in a tone.
struct Palette {
    host::Color paper, face, lit, shadow, outline, dot;
    host::Color dim, selection;  // a disabled text's ink and an entry's selection
};
const Palette& paletteOf(Tone tone);

// MediumDotPattern: a dot of scale x scale pixels at every second dot place, counted from the
// picture's origin, so the dots of neighbouring objects line up.
struct DotsOp {
    PixelRect rect;
    host::Color color = kDotColor;
};

// A strip of the focus mark, the dotted line round the inside of the focused button: a dot of
// scale x scale pixels at every other dot place, both ways, counted from the picture's origin,
// so a strip one dot wide at any place shows dots and gaps by turns.
struct CheckerOp {
    PixelRect rect;
    host::Color color = kDotColor;
};

// One line of text in its object, clipped to it. left and centre are the start and the middle
// of the line as measured; baseline is shared.
struct TextOp {
    PixelRect clip;
    std::string text;  // valid UTF-8 without control characters
    std::string face;
    double size = 0;  // the em size in pixels
    bool bold = false;
    host::Color color;
    double left = 0, centre = 0, baseline = 0;
    // Laid out by Pango: a text with letters the design's font lacks, or written right to
    // left, which needs other fonts, shaping and its own direction.
    bool shaped = false;
};

using Op = std::variant<FillOp, DotsOp, CheckerOp, TextOp>;

struct Scene {
    int width = 1, height = 1;
    double scale = 1;  // pixels per 15 twips
    int dot = 1;       // the side of a dot of the patterns, in pixels (dotPixels(scale))
    std::string title;
    std::vector<Op> ops;  // back to front
    // Where the focused entry's caret is, drawn or not (an input method places its list of
    // candidates there).
    std::optional<PixelRect> caret;
};

struct Preedit;

// Whether the picture carries its own title bar above the page: a picture file does; a desktop
// window, whose title bar the window manager draws, does not.
enum class TitleBar : bool { none, drawn };

// With readable colours every letter takes the shade of its colour that reads on the fill
// under it, and dots under letters the shade of grey that the letters read on. A window shows
// the text an input method composes in its focused entry (preedit); a picture never does.
Scene buildScene(const host::Window& w, double scale, TitleBar bar = TitleBar::drawn,
                 colours::Choice choice = colours::Choice::readable, Tone tone = Tone::light,
                 const Preedit* preedit = nullptr);

}  // namespace image
