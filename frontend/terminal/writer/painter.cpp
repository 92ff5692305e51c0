#include "frontend/terminal/writer/painter.hpp"

#include "host/text/utf8.hpp"

namespace terminal {

namespace {

// The VT100 line-graphics character of a box-drawing one, and the plain character that stands
// for it where the terminal has neither those graphics nor UTF-8; 0 for other characters.
struct Line {
    char vt100, plain;
};
Line lineOf(char32_t ch) {
    switch (ch) {
        case U'─':
            return {'q', '-'};
        case U'│':
            return {'x', '|'};
        case U'┌':
            return {'l', '+'};
        case U'┐':
            return {'k', '+'};
        case U'└':
            return {'m', '+'};
        case U'┘':
            return {'j', '+'};
        default:
            return {0, 0};
    }
}

// The terminal's own character for a VT100 line-graphics one, or 0.
char graphicsChar(const std::string& map, char vt100) {
    for (std::size_t i = 0; i + 1 < map.size(); i += 2)
        if (map[i] == vt100) return map[i + 1];
    return 0;
}

// Moves of a few cells to the right go faster as the characters already there.
constexpr int kRewriteMost = 4;

}  // namespace

void Painter::start(const Capabilities& caps, const Look& look, Palette& palette) {
    caps_ = &caps;
    look_ = look;
    palette_ = &palette;
    forget();
}

void Painter::forget() {
    penKnown_ = false;
    row_ = col_ = -1;
    cursorShown_ = -1;
}

Painter::Pen Painter::penOf(const Cell& c) {
    Pen p;
    p.attrs = c.attrs & (kBold | kReverse | kUnderline | kDim);
    if (look_.colour) {
        const ColourPair pair = palette_->pairFor(c.fg, c.bg);
        p.fg = std::int16_t(pair.fg);
        p.bg = std::int16_t(pair.bg);
    }
    // A blank shows no ink: its letters' colour and weight do not matter.
    if (c.ch == U' ' && !(p.attrs & (kReverse | kUnderline))) {
        p.attrs = 0;
        p.fg = -1;
    }
    const Line line = lineOf(c.ch);
    p.graphics = line.vt100 && !look_.utf8 && !caps_->graphicsOn.empty() &&
                 graphicsChar(caps_->graphicsMap, line.vt100);
    return p;
}

// A cell a cleared screen already shows. Most of a screen is the plain blank of a new cell.
bool Painter::blank(const Cell& c) {
    return c == Cell{} || (c.ch == U' ' && penOf(c) == Pen{});
}

// Whether the pen p draws c as it should: a blank's letters' colour and weight do not matter.
bool Painter::fits(const Cell& c, const Pen& p) {
    const Pen want = penOf(c);
    if (c.ch != U' ' || (want.attrs & (kReverse | kUnderline))) return want == p;
    return want.bg == p.bg && want.graphics == p.graphics && !(p.attrs & (kReverse | kUnderline));
}

// Whether the cell at (col, row) must be written: it differs from what the terminal shows, or
// it is the left half of a wide character whose right half changes, or it stands where the
// terminal's wide character lost its right half.
bool Painter::dirty(const Grid* shown, const Grid& next, int col, int row) {
    const Cell& n = next.at(col, row);
    if (!shown) return !blank(n);
    const bool right = col + 1 < next.cols();
    if (right && next.at(col + 1, row).ch == kWideTail &&
        !(shown->at(col + 1, row) == next.at(col + 1, row)))
        return true;
    if (right && shown->at(col + 1, row).ch == kWideTail && next.at(col + 1, row).ch != kWideTail)
        return true;
    const Cell& s = shown->at(col, row);
    if (s == n) return false;
    return s.ch != n.ch || !(penOf(s) == penOf(n));
}

void Painter::paint(const Grid* shown, const Grid& next, std::optional<CellPos> cursor,
                    std::string& out) {
    if (!shown) {
        if (!look_.utf8) out += caps_->graphicsReady;  // the frames come in line graphics
        setPen(Pen{}, out);
        out += caps_->clear;
        row_ = col_ = 0;
    }
    for (int r = 0; r < next.rows(); ++r) paintRow(shown, next, r, out);
    placeCursor(cursor, out);
}

// Clears the line from col on where what is left of it is blank in next, and more than a
// cell of it changes; false where it is not.
bool Painter::clearRest(const Grid& shown, const Grid& next, int row, int col, std::string& out) {
    if (caps_->clearToEnd.empty()) return false;
    int changed = 0;
    for (int k = col; k < next.cols(); ++k) {
        if (!blank(next.at(k, row))) return false;
        changed += shown.at(k, row) == next.at(k, row) ? 0 : 1;
    }
    if (changed < 2) return false;
    moveTo(row, col, &shown, next, out);
    setPen(Pen{}, out);
    out += caps_->clearToEnd;
    return true;
}

void Painter::paintRow(const Grid* shown, const Grid& next, int row, std::string& out) {
    const int cols = next.cols();
    if (shown && next.sameRow(*shown, row)) return;
    // The last cell of the last line stays unwritten where writing it would scroll the screen.
    const bool scrolls = caps_->wrapsAtEdge && !caps_->holdsLastColumn;
    const int end = row + 1 == next.rows() && scrolls ? cols - 1 : cols;
    for (int c = 0; c < end; ++c) {
        if (next.at(c, row).ch == kWideTail || !dirty(shown, next, c, row)) continue;
        if (shown && clearRest(*shown, next, row, c, out)) return;
        moveTo(row, c, shown, next, out);
        const int width = c + 1 < cols && next.at(c + 1, row).ch == kWideTail ? 2 : 1;
        put(next.at(c, row), width, cols, out);
        c += width - 1;
    }
}

// The cells from the cursor up to col written again, where the terminal shows them already
// and the pen it has draws them; nullopt where not.
std::optional<std::string> Painter::rewrite(int row, int col, const Grid* shown, const Grid& next) {
    if (!penKnown_ || col <= col_ || col - col_ > kRewriteMost) return std::nullopt;
    std::string again;
    for (int c = col_; c < col; ++c) {
        const Cell& cell = next.at(c, row);
        const bool showing = shown ? cell == shown->at(c, row) : blank(cell);
        if (!showing || cell.ch == kWideTail || !fits(cell, pen_)) return std::nullopt;
        glyph(cell.ch, again);
    }
    return again;
}

// The shortest of the terminal's ways to the cell: its address, the column on this row, a
// move along it, or the cells on the way written again.
void Painter::moveTo(int row, int col, const Grid* shown, const Grid& next, std::string& out) {
    if (row == row_ && col == col_) return;
    const bool onRow = row == row_ && col_ >= 0;
    std::string best = !onRow       ? std::string()
                       : col > col_ ? caps_->right(col - col_)
                                    : caps_->left(col_ - col);
    if (onRow) {
        std::optional<std::string> again = rewrite(row, col, shown, next);
        if (again && (best.empty() || again->size() < best.size())) best = std::move(*again);
    }
    // A relative move of four bytes or fewer stands: a terminal's address of a cell is no
    // shorter. Past that, the address and the move to the column are weighed too.
    if (best.empty() || best.size() > 4) {
        const std::string to = onRow ? caps_->toColumn(col) : std::string();
        const std::string cup = caps_->moveTo(row, col);
        const std::string& nearer = !to.empty() && to.size() < cup.size() ? to : cup;
        if (best.empty() || nearer.size() < best.size()) best = nearer;
    }
    out += best;
    row_ = row;
    col_ = col;
}

void Painter::setPen(const Pen& want, std::string& out) {
    if (penKnown_ && want == pen_) return;
    const bool lost = (pen_.attrs & ~want.attrs) != 0;
    const bool toDefault = (want.fg < 0 && pen_.fg >= 0) || (want.bg < 0 && pen_.bg >= 0);
    if (!penKnown_ || lost || (toDefault && caps_->defaultColours.empty())) {
        // The line graphics may be on where the pen is not known; turning everything off
        // may leave them on too.
        const bool graphics = !penKnown_ || pen_.graphics;
        const bool plainEndsThem = !caps_->graphicsOff.empty() &&
                                   caps_->plain.find(caps_->graphicsOff) != std::string::npos;
        out += caps_->plain;
        pen_ = Pen{};
        pen_.graphics = graphics && !plainEndsThem;
        penKnown_ = true;
    } else if (toDefault) {
        out += caps_->defaultColours;
        pen_.fg = pen_.bg = -1;
    }
    const std::uint8_t added = want.attrs & ~pen_.attrs;
    if (added & kBold) out += caps_->bold;
    if (added & kReverse) out += caps_->reverse;
    if (added & kUnderline) out += caps_->underline;
    if (added & kDim) out += caps_->dim;
    if (want.fg != pen_.fg) out += caps_->foreground(want.fg);
    if (want.bg != pen_.bg) out += caps_->background(want.bg);
    if (want.graphics != pen_.graphics)
        out += want.graphics ? caps_->graphicsOn : caps_->graphicsOff;
    pen_ = want;
}

void Painter::glyph(char32_t ch, std::string& out) const {
    const Line line = lineOf(ch);
    if (line.vt100 && !look_.utf8) {
        const char g = caps_->graphicsOn.empty() ? 0 : graphicsChar(caps_->graphicsMap, line.vt100);
        out += g ? g : line.plain;
        return;
    }
    if (ch >= 0x80 && !look_.utf8) {
        out += '?';
        return;
    }
    host::utf8::append(out, ch);
}

void Painter::put(const Cell& c, int width, int cols, std::string& out) {
    if (!penKnown_ || !fits(c, pen_)) setPen(penOf(c), out);
    glyph(c.ch, out);
    col_ += width;
    // Past the last column the terminal's cursor waits to wrap: where it is, is not known.
    if (col_ >= cols) col_ = -1;
}

void Painter::placeCursor(std::optional<CellPos> at, std::string& out) {
    const int want = at ? 1 : 0;
    if (at) moveTo(at->row, at->col, nullptr, Grid(), out);
    if (want != cursorShown_) {
        out += want ? caps_->showCursor : caps_->hideCursor;
        cursorShown_ = want;
    }
}

}  // namespace terminal
