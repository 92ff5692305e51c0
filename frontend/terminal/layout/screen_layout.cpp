/*
 * Does the arithmetic of the screen: where a framed window goes, where the icons stand, and what
 * lies under a given cell. Drawing and hit testing share the rectangles made here, so a change to
 * a placement or a label width moves both the picture and the places that answer to the mouse.
 */
#include "frontend/terminal/layout/screen_layout.hpp"

#include <algorithm>

#include "host/text.hpp"

namespace terminal {

bool fits(CellSize framed, const ScreenLayout& screen) {
    return framed.cols <= screen.cols && framed.rows <= screen.deskRows();
}

// On an 80 x 24 screen a 30 x 11 window goes to column 25, row 6, and with cascade 2 to column 31,
// row 8. From cascade 5 on the row stays at 11, the lowest that fits. A window larger than the
// desktop keeps its top left corner in view, since the lower bound wins in clampTo.
CellRect placeWindow(CellSize framed, int cascade, const ScreenLayout& screen) {
    auto clampTo = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    const int x = (screen.cols - framed.cols) / 2 + 3 * cascade;
    const int y = screen.deskTop() + (screen.deskRows() - framed.rows) / 2 + cascade;
    return {clampTo(x, 0, std::max(0, screen.cols - framed.cols)),
            clampTo(y, screen.deskTop(),
                    std::max(screen.deskTop(), screen.deskTop() + screen.deskRows() - framed.rows)),
            framed.cols, framed.rows};
}

std::string iconLabel(const std::string& title) {
    return "[" + title + "]";
}

std::vector<Icon> layoutIcons(std::span<const std::uint64_t> ids,
                              std::span<const std::string> titles, int row, int cols) {
    std::vector<Icon> icons;
    int col = 0;
    for (std::size_t i = 0; i < ids.size() && i < titles.size(); ++i) {
        const int width = host::textWidth(iconLabel(titles[i]));
        // No blank is needed after the last icon. With 16 columns "[Help]" takes 0 to 5, and
        // "[Calendar]" at 7 would end at 17, so it is left out.
        if (col + width > cols) break;
        icons.push_back({ids[i], {col, row, width, 1}});
        col += width + 1;
    }
    return icons;
}

namespace {

// Expects a cell inside the box. The title row is tested first, so its corners count as title and
// not as frame; each mark is three cells wide.
Hit inWindow(const PlacedWindow& p, int col, int row) {
    const int c = col - p.box.col, r = row - p.box.row;
    if (r == 0) {
        if (c >= minimizeMarkCol(p.box.cols) && c < minimizeMarkCol(p.box.cols) + 3)
            return {HitKind::minimize, p.id};
        if (c >= closeMarkCol(p.box.cols) && c < closeMarkCol(p.box.cols) + 3)
            return {HitKind::close, p.id};
        return {HitKind::title, p.id};
    }
    if (c == 0 || c == p.box.cols - 1 || r == p.box.rows - 1) return {HitKind::frame, p.id};
    return {HitKind::content, p.id, c - 1, r - 1};
}

}  // namespace

Hit hitTest(std::span<const PlacedWindow> frontToBack, std::span<const Icon> icons, int col,
            int row) {
    // The first box that holds the cell wins, so frontToBack must really be in that order or a
    // covered window would answer.
    for (const PlacedWindow& p : frontToBack)
        if (p.box.contains(col, row)) return inWindow(p, col, row);
    for (const Icon& i : icons)
        if (i.rect.contains(col, row)) return {HitKind::icon, i.id};
    return {};
}

}  // namespace terminal
