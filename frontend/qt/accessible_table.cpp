/*
 * Arranges the day cells as a table. setCells() derives the column count from the cells' places,
 * and the row count, cell lookup and each cell's own row and column follow from that count and the
 * cells' order. Selection and bounds are asked of the cells anew on each call.
 */
#include "frontend/qt/accessible_parts.hpp"

namespace qt {

void TableAccessible::setCells(std::vector<QAccessibleInterface*> cells,
                               const std::vector<QRect>& places) {
    cells_ = std::move(cells);
    columns_ = 0;
    // A cell is in the first row when its top is less than half the first cell's height away from
    // that cell's top: with height 20 and top 100, a top of 109 counts and 110 does not.
    for (const QRect& r : places)
        if (std::abs(r.top() - places.front().top()) * 2 < places.front().height()) ++columns_;
    // rowCount() and the cells' own indexes divide by this, so it must not stay 0 when there are
    // no cells.
    if (columns_ == 0) columns_ = 1;
}

QAccessibleInterface* TableAccessible::child(int i) const {
    return i >= 0 && i < int(cells_.size()) ? cells_[std::size_t(i)] : nullptr;
}

int TableAccessible::indexOfChild(const QAccessibleInterface* c) const {
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i] == c) return int(i);
    return -1;
}

QAccessibleInterface* TableAccessible::childAt(int x, int y) const {
    for (QAccessibleInterface* c : cells_)
        if (c->rect().contains(x, y)) return c;
    return nullptr;
}

QAccessibleInterface* TableAccessible::rowHeaderOf(int row) const {
    return row >= 0 && row < int(rowHeaders_.size()) ? rowHeaders_[std::size_t(row)] : nullptr;
}

QString TableAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !fw_ || grid_ < 0) return {};
    const auto& objects = fw_->presentation().objects;
    if (grid_ >= int(objects.size())) return {};
    return QString::fromStdString(objects[std::size_t(grid_)].about.name);
}

QString TableAccessible::rowDescription(int row) const {
    QAccessibleInterface* header = rowHeaderOf(row);
    return header ? header->text(QAccessible::Name) : QString();
}

QAccessible::State TableAccessible::state() const {
    QAccessible::State s;
    s.invisible = s.offscreen = offScreen(fw_);
    return s;
}

QRect TableAccessible::rect() const {
    QRect all;
    for (QAccessibleInterface* c : cells_) all |= c->rect();
    return all;
}

void* TableAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return nullptr;
}

QAccessibleInterface* TableAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || column >= columns_) return nullptr;
    // child() catches the gaps of a short last row: with 40 cells in 7 columns, row 5, column 6 is
    // index 41, hence nullptr.
    return child(row * columns_ + column);
}

QList<QAccessibleInterface*> TableAccessible::selectedCells() const {
    QList<QAccessibleInterface*> selected;
    for (QAccessibleInterface* c : cells_)
        if (c->state().selected) selected.append(c);
    return selected;
}

int TableAccessible::rowCount() const {
    // Rounds up so that a partly filled last row counts: 40 cells in 7 columns give 46 / 7, which
    // is 6.
    return (int(cells_.size()) + columns_ - 1) / columns_;
}

}  // namespace qt
