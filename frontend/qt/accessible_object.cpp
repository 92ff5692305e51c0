/*
 * Answers what the accessibility layer asks about one presented object: name, place, state,
 * relations, press action and, for a day cell, its row and column. The object holds an index
 * rather than the data and looks it up in the window's current presentation on each call, so
 * isValid() has to hold before about() is used. A press goes back to the window as a queued click.
 */
#include "frontend/qt/accessible_parts.hpp"

namespace qt {

namespace {

QAccessible::Role qtRole(host::Role r) {
    switch (r) {
        case host::Role::cell:
            return QAccessible::Cell;
        case host::Role::button:
            return QAccessible::PushButton;
        case host::Role::label:
        case host::Role::text:
            return QAccessible::StaticText;
        case host::Role::grid:
            return QAccessible::Table;
        case host::Role::entry:
            return QAccessible::EditableText;
        case host::Role::none:
            break;
    }
    return QAccessible::NoRole;
}

}  // namespace

bool offScreen(const FormWindow* fw) {
    return !fw || !fw->isVisible() || fw->isMinimized();
}

bool ObjectAccessible::isValid() const {
    // The window may be gone, which makes the QPointer null, or its presentation may now be too
    // short for this index. The null test comes first because objects() reads through fw_.
    return fw_ && index_ < int(objects().size());
}

QString ObjectAccessible::text(QAccessible::Text t) const {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return QString::fromStdString(about().name);
    if (t == QAccessible::Description) return QString::fromStdString(about().description);
    return {};
}

QRect ObjectAccessible::rect() const {
    if (!isValid()) return {};
    const QRect r = objects()[std::size_t(index_)].rect;
    // Only the corner is mapped from window to screen coordinates; the size stays as presented.
    return QRect(fw_->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role ObjectAccessible::role() const {
    return isValid() ? qtRole(about().role) : QAccessible::NoRole;
}

QAccessible::State ObjectAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const host::Description& a = about();
    s.disabled = a.states.disabled;
    s.defaultButton = a.states.isDefault;
    // A disabled cell never reports itself selected, which also keeps it out of
    // TableAccessible::selectedCells().
    if (a.role == host::Role::cell && !a.states.disabled) {
        s.selectable = true;
        s.selected = a.states.selected;
    }
    s.focusable =
        a.role == host::Role::cell || a.role == host::Role::button || a.role == host::Role::entry;
    s.editable = a.role == host::Role::entry && !a.states.disabled;
    // The current object of an inactive window is not reported as focused.
    s.focused = fw_->isActiveWindow() && fw_->presentation().focus == index_;
    // Nothing of a window off the screen shows, nor an object its form has hidden.
    s.invisible = s.offscreen = offScreen(fw_) || a.states.hidden;
    return s;
}

void* ObjectAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The caller gets a bare void*, so the cast must pick the matching base here: the bases lie at
    // different addresses within the object.
    if (t == QAccessible::TableCellInterface && table_)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface &&
        (role() == QAccessible::PushButton || role() == QAccessible::Cell))
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList ObjectAccessible::actionNames() const {
    return {pressAction()};
}

// Pushing a button or pressing a day is a click at its middle, as the person's would be, queued
// for the host; a disabled object takes none.
void ObjectAccessible::doAction(const QString& name) {
    if (name != pressAction() || !isValid() || about().states.disabled) return;
    const QPoint at = objects()[std::size_t(index_)].centre;
    fw_->queueClick(at.x(), at.y());
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ObjectAccessible::relations(
    QAccessible::Relation match) const {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
    if (!isValid()) return found;
    const auto& all = objects();
    // The link is stored on the labelled object only, so finding its label is one lookup, while
    // finding what this object labels takes a scan. If object 3 has labelledBy 2, then 3 finds 2
    // as Label and 2 finds 3 as Labelled.
    const int by = all[std::size_t(index_)].labelledBy;
    if (by >= 0 && match.testFlag(QAccessible::Label))
        if (QAccessibleInterface* label = presentedAccessible(*fw_, by))
            found.append({label, QAccessible::Label});
    for (std::size_t i = 0; match.testFlag(QAccessible::Labelled) && i < all.size(); ++i)
        if (all[i].labelledBy == index_)
            if (QAccessibleInterface* box = presentedAccessible(*fw_, int(i)))
                found.append({box, QAccessible::Labelled});
    return found;
}

QList<QAccessibleInterface*> ObjectAccessible::rowHeaderCells() const {
    QAccessibleInterface* header = table_ ? table_->rowHeaderOf(rowIndex()) : nullptr;
    if (!header) return {};
    return {header};
}

int ObjectAccessible::columnIndex() const {
    // Positions run row by row: with 7 columns, position 9 is column 2 of row 1.
    return table_ ? position_ % table_->columns() : -1;
}

int ObjectAccessible::rowIndex() const {
    return table_ ? position_ / table_->columns() : -1;
}

QAccessibleInterface* ObjectAccessible::table() const {
    return table_;
}

}  // namespace qt
