// The bytes that bring the terminal from the picture it shows to the next one, in the
// terminal's own capabilities: only the cells that differ, and for a screen whose content is
// unknown, a cleared screen and its cells that are not blank. The cursor ends on the given
// cell, shown, or hidden where there is none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frontend/terminal/cells/framed_page.hpp"
#include "frontend/terminal/cells/grid.hpp"
#include "frontend/terminal/writer/capabilities.hpp"
#include "frontend/terminal/writer/palette.hpp"

namespace terminal {

class Painter {
  public:
    // caps and palette outlive the painter's use.
    void start(const Capabilities& caps, const Look& look, Palette& palette);
    // What the terminal shows is no longer known (it was left, or the screen is drawn anew).
    void forget();

    // Appends to out what changes the screen from shown (nullptr: not known) to next.
    void paint(const Grid* shown, const Grid& next, std::optional<CellPos> cursor,
               std::string& out);

  private:
    // How a cell is drawn: its attributes, its terminal colours (-1: the terminal's own) and
    // whether it needs the line-graphics set.
    struct Pen {
        std::uint8_t attrs = 0;
        std::int16_t fg = -1, bg = -1;
        bool graphics = false;
        constexpr bool operator==(const Pen&) const = default;
    };
    Pen penOf(const Cell& c);
    bool blank(const Cell& c);
    bool fits(const Cell& c, const Pen& p);
    bool dirty(const Grid* shown, const Grid& next, int col, int row);
    void paintRow(const Grid* shown, const Grid& next, int row, std::string& out);
    bool clearRest(const Grid& shown, const Grid& next, int row, int col, std::string& out);
    void moveTo(int row, int col, const Grid* shown, const Grid& next, std::string& out);
    std::optional<std::string> rewrite(int row, int col, const Grid* shown, const Grid& next);
    void setPen(const Pen& want, std::string& out);
    void put(const Cell& c, int width, int cols, std::string& out);
    void glyph(char32_t ch, std::string& out) const;
    void placeCursor(std::optional<CellPos> at, std::string& out);

    const Capabilities* caps_ = nullptr;
    Palette* palette_ = nullptr;
    Look look_;
    Pen pen_;
    bool penKnown_ = false;
    int row_ = -1, col_ = -1;  // where the terminal's cursor is; -1: not known
    int cursorShown_ = -1;     // -1: not known
};

}  // namespace terminal
