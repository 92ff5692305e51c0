/*
 * Turns a scene into SVG text in two passes over its ops: the first defines a pattern for each dot
 * colour besides the default one, the second has Writer emit the element for each op. Both passes
 * name such a pattern through dotsId(), so that a fill and its definition agree.
 */
#include "frontend/image/svg.hpp"

#include <cstdio>
#include <set>
#include <string>

namespace image {

namespace {

std::string hex(host::Color c) {
    // Holds the # sign, six digits and the terminating null exactly: 255, 128, 0 gives #ff8000.
    char buf[8];
    (void)std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string number(double v) {
    char buf[32];
    (void)std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Text is already valid UTF-8 without control characters; only markup needs escaping.
std::string escaped(std::string_view text) {
    std::string out;
    // Going byte by byte is enough: the bytes of a multi-byte UTF-8 character are all 0x80 or
    // above and match no case.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void place(std::ostream& out, PixelRect r) {
    out << "x=\"" << r.x << "\" y=\"" << r.y << "\" width=\"" << r.w << "\" height=\"" << r.h
        << '"';
}

// The pattern of dots of one colour: "dots" (or "checker") in the dots' own colour, else
// named by its colour.
std::string dotsId(host::Color c, const std::string& kind = "dots") {
    // The default colour keeps the plain id that writeSvg() defines for every document; #ff0000
    // gives dots-ff0000, its own # cut off.
    return c == kDotColor ? kind : kind + "-" + hex(c).substr(1);
}

// The dots of DotsOp and CheckerOp as paint.cpp draws them: a tile of 2 x 2 dot places with a
// dot at its corner, and for a checker one more at its middle.
void pattern(std::ostream& out, const std::string& id, int s, bool checker,
             host::Color c = kDotColor) {
    // userSpaceOnUse anchors the tiles to the picture's origin and not to each filled rect, so
    // dots in neighbouring rects line up.
    out << R"(<pattern id=")" << id << R"(" patternUnits="userSpaceOnUse" width=")" << 2 * s
        << R"(" height=")" << 2 * s << R"(">)";
    const auto dot = [&](int at) {
        out << R"(<rect x=")" << at << R"(" y=")" << at << R"(" width=")" << s << R"(" height=")"
            << s << R"(" fill=")" << hex(c) << R"("/>)";
    };
    dot(0);
    // With s = 3 the tile is 6 x 6 and this second dot covers 3 to 6 both ways, touching the first
    // at a corner.
    if (checker) dot(s);
    out << "</pattern>";
}

// The visitor for one op; std::visit needs an overload for each type Op can hold, so a new type
// must be given one here.
struct Writer {
    std::ostream& out;

    void operator()(const FillOp& op) const {
        out << "<rect ";
        place(out, op.rect);
        out << " fill=\"" << hex(op.color) << "\"/>\n";
    }

    void operator()(const DotsOp& op) const { patterned(op.rect, dotsId(op.color)); }
    void operator()(const CheckerOp& op) const { patterned(op.rect, dotsId(op.color, "checker")); }

    void patterned(PixelRect r, const std::string& pattern) const {
        out << "<rect ";
        place(out, r);
        out << " fill=\"url(#" << pattern << ")\"/>\n";
    }

    void operator()(const TextOp& op) const {
        out << "<svg ";
        place(out, op.clip);
        // The nested svg has its own origin at the clip's corner, so positions are made relative
        // to it: a centre of 150 in a clip starting at 100 is written as 50.00. The text is
        // anchored by its middle, so it stays centred there even if the viewer's font has other
        // widths than the measured one.
        out << "><text x=\"" << number(op.centre - op.clip.x) << "\" y=\""
            << number(op.baseline - op.clip.y) << "\" font-family=\"" << escaped(op.face)
            << ", sans-serif\" font-size=\"" << number(op.size) << "\" font-weight=\""
            << (op.bold ? "bold" : "normal") << "\" fill=\"" << hex(op.color)
            << R"(" text-anchor="middle">)" << escaped(op.text) << "</text></svg>\n";
    }
};

}  // namespace

void writeSvg(const Scene& scene, std::ostream& out) {
    const int s = scene.dot;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << scene.width << "\" height=\""
        << scene.height << "\" viewBox=\"0 0 " << scene.width << ' ' << scene.height
        << "\" shape-rendering=\"crispEdges\">\n"
        << "<title>" << escaped(scene.title) << "</title>\n"
        << "<defs>";
    pattern(out, "dots", s, false);
    pattern(out, "checker", s, true);
    // The ids already defined: an id must be unique in the document, and insert() reports true
    // only for the first op of a colour.
    std::set<std::string> more;
    for (const Op& op : scene.ops) {
        if (const auto* d = std::get_if<DotsOp>(&op); d && d->color != kDotColor)
            if (more.insert(dotsId(d->color)).second)
                pattern(out, dotsId(d->color), s, false, d->color);
        if (const auto* c = std::get_if<CheckerOp>(&op); c && c->color != kDotColor)
            if (more.insert(dotsId(c->color, "checker")).second)
                pattern(out, dotsId(c->color, "checker"), s, true, c->color);
    }
    out << "</defs>\n";
    const Writer writer{out};
    // SVG paints in document order, so the order of the ops decides what lies on top.
    for (const Op& op : scene.ops) std::visit(writer, op);
    out << "</svg>\n";
}

}  // namespace image
