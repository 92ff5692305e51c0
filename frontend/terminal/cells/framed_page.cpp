#include "frontend/terminal/cells/framed_page.hpp"

#include <algorithm>
#include <vector>

#include "frontend/terminal/cells/frame.hpp"
#include "frontend/terminal/cells/text_lines.hpp"
#include "host/describe.hpp"
#include "host/runtime/window.hpp"
#include "host/text/utf8.hpp"

namespace terminal {

char32_t dotChar(const Look& look) {
    return look.utf8 ? U'\u00B7' : U'.';
}

namespace {

// The cell each character of chars starts at, and last the cell after them all: a wide
// character takes two, a combining mark none.
std::vector<int> cellStarts(const std::u32string& chars) {
    std::vector<int> at(chars.size() + 1, 0);
    for (std::size_t i = 0; i < chars.size(); ++i) at[i + 1] = at[i] + host::utf8::cells(chars[i]);
    return at;
}

// The first cell an entry width cells wide shows: the text's own first until the caret
// passes the right edge, then as few scrolled off as keep the caret's character whole in view.
int firstShown(const std::u32string& chars, const std::vector<int>& at, std::size_t caret,
               int width) {
    const int w = caret < chars.size() ? std::max(1, host::utf8::cells(chars[caret])) : 1;
    return std::clamp(at[caret] + w - width, 0, at[caret]);
}

// The page's cells inside the frame.
class Canvas {
  public:
    Canvas(Grid& g, const Look& look) : g_(g), look_(look) {}

    Cell* cell(int col, int row) {
        const int c = col + 1, r = row + 1;
        if (c < 1 || r < 1 || c >= g_.cols() - 1 || r >= g_.rows() - 1) return nullptr;
        return &g_.at(c, r);
    }

    void fill(const CellRect& r, host::Color color) {
        for (int row = r.row; row < r.bottom(); ++row) {
            for (int col = r.col; col < r.right(); ++col) {
                Cell* c = cell(col, row);
                if (!c) continue;
                c->bg = color;
                if (!look_.colour) c->attrs |= kReverse | (color == host::Yellow ? kBold : 0);
            }
        }
    }

    void dots(const CellRect& r) {
        for (int row = r.row; row < r.bottom(); ++row)
            for (int col = r.col; col < r.right(); ++col)
                if (Cell* c = cell(col, row); c && c->ch == U' ') c->ch = dotChar(look_);
    }

    // Text on the object, each of its lines on a row of its own: centred, running over the
    // object's edges into its containers when it is longer, or set at the object's left or
    // right edge. What still does not fit is cut at its end with an ellipsis.
    CellPos text(host::Object o, std::string_view utf8, const host::Font& font,
                 std::uint8_t attrs) {
        const std::vector<std::u32string> lines = textLines(utf8);
        const CellRect r = toCells(o.pageRect());
        const int n = int(lines.size());
        CellPos first{};
        for (int i = 0; i < n; ++i) {
            const CellPos at = line(o, r, lines[std::size_t(i)], font, attrs, i - (n - 1) / 2);
            if (i == 0) first = at;
        }
        return first;
    }

    // An entry: its text from its left edge, scrolled so the caret shows, the selection
    // reversed, the placeholder dim while it is empty; underlined so the field shows on any
    // terminal. Gives the caret's cell. The caret and the selection count characters; what
    // shows counts cells, as every text on the terminal does.
    CellPos entry(host::Object o, const host::Font& font, std::uint8_t attrs) {
        const CellRect r = toCells(o.pageRect());
        const int row = r.row + (r.rows - 1) / 2, width = std::max(1, r.cols);
        for (int col = r.col; col < r.right(); ++col)
            if (Cell* c = cell(col, row)) c->attrs |= kUnderline | attrs;
        const bool empty = o.text().empty();
        const std::u32string chars = printableChars(empty ? o.placeholder() : o.text());
        const std::vector<int> at = cellStarts(chars);
        const host::TextSpan sel = o.selection();
        const std::size_t caret = std::min(std::size_t(std::max(0, o.caret())), chars.size());
        const int from = firstShown(chars, at, caret, width);
        for (std::size_t i = 0; i < chars.size() && at[i] - from < width; ++i) {
            const bool selected = !empty && int(i) >= sel.start && int(i) < sel.end;
            const std::uint8_t look = empty ? kDim : selected ? kReverse : 0;
            // A wide character cut by either edge is not drawn in half.
            const int col = at[i] - from;
            if (col >= 0 && col + host::utf8::cells(chars[i]) <= width)
                entryChar(r.col + col, row, chars[i], font, look);
        }
        return {r.col + at[caret] - from + 1, row + 1};
    }

    // The rim of a framed box, or the focus of a button: a bracket at each end.
    void brackets(int left, int right, int row, host::Color color) {
        mark(left, row, U'[', color);
        mark(right, row, U']', color);
    }

  private:
    void put(int col, int row, char32_t ch, const host::Font& font, std::uint8_t attrs) {
        Cell* c = cell(col, row);
        if (!c) return;
        clearHalves(col, row, ch != kWideTail);
        c->ch = ch;
        c->fg = font.color;
        c->attrs |= attrs | (font.bold ? kBold : 0);
    }

    // One line of a text, lift rows from the object's middle row.
    CellPos line(host::Object o, const CellRect& r, std::u32string chars, const host::Font& font,
                 std::uint8_t attrs, int lift) {
        const host::Align align = o.alignment();
        if (align != host::Align::centre && r.cols > 0)
            chars = cutToWidth(std::move(chars), r.cols, look_.utf8);
        const int room = roomFor(o);
        chars = cutToWidth(std::move(chars), room, look_.utf8);
        const int len = cellWidth(chars);
        auto [col, row] = textAnchor(o, len);
        if (align == host::Align::left && r.cols > 0) col = r.col;
        if (align == host::Align::right && r.cols > 0) col = r.right() - len;
        row += lift;
        // A wide character takes two cells, a combining mark none.
        int at = col;
        for (const char32_t ch : chars) {
            const int w = host::utf8::cells(ch);
            if (w == 0) continue;
            put(at, row, ch, font, attrs);
            if (w == 2) put(at + 1, row, kWideTail, font, attrs);
            at += w;
        }
        return {col + 1, row + 1};
    }

    // One character of an entry at col: a wide one with its tail cell (or not at all), a
    // combining mark in no cell of its own.
    void entryChar(int col, int row, char32_t ch, const host::Font& font, std::uint8_t look) {
        const int w = host::utf8::cells(ch);
        if (w == 0) return;
        Cell* head = cell(col, row);
        Cell* tail = w == 2 ? cell(col + 1, row) : head;
        if (!head || !tail) return;
        for (Cell* c : {head, tail}) {
            c->fg = font.color;
            c->attrs |= look;
        }
        head->ch = ch;
        if (w == 2) tail->ch = kWideTail;
    }

    // The widest a centred text may run: the page's cells inside the frame.
    int roomFor(host::Object) const { return std::max(1, g_.cols() - 2); }

    // A character over either half of a wide one leaves no half of it behind.
    // (A wide character's own tail leaves its head.)
    void clearHalves(int col, int row, bool head = true) {
        if (Cell* c = cell(col, row); head && c && c->ch == kWideTail)
            if (Cell* left = cell(col - 1, row)) left->ch = U' ';
        if (Cell* right = cell(col + 1, row); right && right->ch == kWideTail) right->ch = U' ';
    }

    void mark(int col, int row, char32_t ch, host::Color color) {
        Cell* c = cell(col, row);
        if (!c) return;
        clearHalves(col, row);
        c->ch = ch;
        c->fg = color;
        c->attrs |= kBold;
    }

    Grid& g_;
    const Look& look_;
};

void drawFrame(Grid& g, const std::string& title, bool active) {
    const int w = g.cols(), h = g.rows();
    const std::uint8_t frameAttrs = active ? kBold : 0;
    const std::uint8_t bar = active ? kReverse | kBold : 0;
    auto put = [&](int c, int r, char32_t ch, std::uint8_t attrs) {
        if (g.inside(c, r)) g.at(c, r) = Cell{ch, host::Black, host::Transparent, attrs};
    };
    for (int c = 0; c < w; ++c) {
        put(c, 0, U'─', bar);
        put(c, h - 1, U'─', frameAttrs);
    }
    for (int r = 1; r < h - 1; ++r) {
        put(0, r, U'│', frameAttrs);
        put(w - 1, r, U'│', frameAttrs);
    }
    put(0, 0, U'┌', bar);
    put(w - 1, 0, U'┐', bar);
    put(0, h - 1, U'└', frameAttrs);
    put(w - 1, h - 1, U'┘', frameAttrs);
    const std::u32string marks = U"[_][x]";
    for (std::size_t i = 0; i < marks.size(); ++i)
        put(minimizeMarkCol(w) + int(i), 0, marks[i], bar);
    // A title too long for the bar is cut by cells, never through a wide character.
    const std::u32string name = U" " + printableChars(title) + U" ";
    putChars(g, kTitleCol, 0, name, Cell{U' ', host::Black, host::Transparent, bar},
             minimizeMarkCol(w) - kTitleCol - 1);
}

struct Mark {
    int left, right, row;
    host::Color color;
};

// The focus or the rim of a button, on its caption's row only: the brackets hug the caption
// where the button has a blank cell beside it, and stand just outside the button where not.
Mark markOf(host::Object button, host::Color color) {
    const CellRect r = toCells(button.pageRect());
    const host::Object caption = button.caption();
    if (caption.text().empty()) return {r.col - 1, r.right(), r.row + (r.rows - 1) / 2, color};
    const int len = cellWidth(printableChars(caption.text()));
    const CellAnchor at = textAnchor(caption, len);
    return {at.col - 1 >= r.col ? at.col - 1 : r.col - 1,
            at.col + len < r.right() ? at.col + len : r.right(), at.row, color};
}

// A box's rim shows around the button it holds: at this scale the box and its button cover
// nearly the same cells.
Mark rimOf(host::Object box) {
    const host::Object inside = box.firstChild();
    return markOf(inside.isAssigned() ? inside : box, box.frameColor());
}

// An object's text as the form's word on it asks: a refused one (a day that may not be picked)
// dim and in parentheses, a marked one bold and underlined, so neither rests on colour alone.
CellPos drawText(Canvas& canvas, const host::Window& w, host::Object o, std::uint8_t attrs) {
    const host::States said = host::states(w, o);
    if (said.marked) attrs |= kBold | kUnderline;
    if (!said.disabled) return canvas.text(o, o.text(), o.font(), attrs);
    std::string text = "(";
    text.append(o.text()).append(")");
    return canvas.text(o, text, o.font(), attrs | kDim);
}

// One object's cells: its fill and pattern, its text or its field, dim where it is disabled;
// the cursor on it where it is the current one.
void drawObject(Canvas& canvas, const host::Window& w, host::Object o, host::Object current,
                WindowPicture& pic) {
    const CellRect r = toCells(o.pageRect());
    const std::uint8_t dim = host::Window::takesInput(o) ? 0 : kDim;
    host::Color fill = o.color();
    if (o.cls() == host::ObjClass::Button && fill.transparent) fill = host::LightGray;
    if (!fill.transparent) canvas.fill(r, fill);
    if (o.patternStyle() == host::MediumDotPattern) canvas.dots(r);
    std::optional<CellPos> at;
    if (o.cls() == host::ObjClass::Entry)
        at = canvas.entry(o, o.font(), dim);
    else if (!o.text().empty())
        at = drawText(canvas, w, o, dim);
    if (at && o == current) pic.cursor = at;
}

// The marks round an object, drawn over everything: a framed text's or entry's brackets, a
// box's rim, the focus.
void addMarks(host::Object o, host::Object focus, std::vector<Mark>& marks) {
    const CellRect r = toCells(o.pageRect());
    const bool framed = o.cls() == host::ObjClass::Text || o.cls() == host::ObjClass::Entry;
    if (framed && !o.frameColor().transparent && r.cols > 0)
        marks.push_back({r.col - 1, r.right(), r.row + (r.rows - 1) / 2, o.frameColor()});
    if (o.cls() == host::ObjClass::Box && !o.frameColor().transparent) marks.push_back(rimOf(o));
    if (focus.isAssigned() && o == focus) marks.push_back(markOf(o, host::Black));
}

}  // namespace

WindowPicture drawWindow(const host::Window& w, const Look& look, bool active) {
    const CellSize framed = framedSize(contentSize(w));
    WindowPicture pic{Grid(framed.cols, framed.rows), std::nullopt};
    drawFrame(pic.grid, w.title(), active);
    Canvas canvas(pic.grid, look);
    // A form that reads no keys itself moves a focus among its buttons: show where it is.
    const host::Object focus = w.hostMovesFocus() ? w.focusedButton() : host::Object();
    // The cursor goes where the form says its current object is, on that object's text.
    const host::Object current = host::currentObject(w).caption();
    std::vector<Mark> marks;
    const auto objects = w.objects();
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const host::Object o = objects[i];
        if (!host::Window::shown(o)) continue;
        drawObject(canvas, w, o, current, pic);
        addMarks(o, focus, marks);
    }
    for (const Mark& m : marks) canvas.brackets(m.left, m.right, m.row, m.color);
    return pic;
}

}  // namespace terminal
