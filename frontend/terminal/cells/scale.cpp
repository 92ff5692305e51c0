#include "frontend/terminal/cells/scale.hpp"

#include <algorithm>
#include <optional>

#include "host/runtime/window.hpp"

namespace terminal {

namespace {

constexpr int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The first cell whose centre lies at or after position p. The pitch is a constant, so the
// divisions are multiplications: every object's place is found again on every key.
template <int pitch>
int firstCentreFrom(int p) {
    return floorDiv(p - pitch / 2 + pitch - 1, pitch);
}

// The covered span [first, end) along one axis, and where len characters centre on it.
struct Span {
    int first, end;
};
template <int pitch>
Span covered(int from, int size) {
    const int first = firstCentreFrom<pitch>(from);
    return {first, std::max(first, firstCentreFrom<pitch>(from + size))};
}

}  // namespace

CellRect toCells(const host::Rect& r) {
    const Span c = covered<kTwipsPerColumn>(r.x, r.w), w = covered<kTwipsPerRow>(r.y, r.h);
    return {c.first, w.first, c.end - c.first, w.end - w.first};
}

CellAnchor textAnchor(host::Object o, int len) {
    std::optional<int> col, row;
    for (host::Object at = o; at.isAssigned(); at = at.container()) {
        const CellRect c = toCells(at.pageRect());
        if (!col && c.cols > 0) col = c.col + floorDiv(c.cols - len + 1, 2);  // digits line up
        if (!row && c.rows > 0) row = c.row + (c.rows - 1) / 2;
        // Within the first container that can hold it, so a caption stays on its button.
        if (col && at != o && c.cols >= len) {
            col = std::clamp(*col, c.col, c.right() - len);
            if (row) break;
        }
    }
    return {col.value_or(0), row.value_or(0)};
}

TwipsPoint cellCentre(int col, int row) {
    return {col * kTwipsPerColumn + kTwipsPerColumn / 2, row * kTwipsPerRow + kTwipsPerRow / 2};
}

CellSize contentSize(const host::Window& w) {
    int right = 0, bottom = 0;
    const auto objects = w.objects();
    for (std::size_t i = 2; i < objects.size(); ++i) {  // past the form and its page
        const CellRect c = toCells(objects[i].pageRect());
        if (c.cols == 0 || c.rows == 0) continue;
        right = std::max(right, c.right());
        bottom = std::max(bottom, c.bottom());
    }
    // One blank column inside the right edge of the frame, whatever the page's own width.
    const CellRect page = toCells(w.page().pageRect());
    return {right + 1, std::max(bottom, std::min(bottom + 1, page.bottom()))};
}

}  // namespace terminal
