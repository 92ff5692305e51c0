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

bool ObjectAccessible::isValid() const {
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
    if (a.role == host::Role::cell && !a.states.disabled) {
        s.selectable = true;
        s.selected = a.states.selected;
    }
    s.focusable =
        a.role == host::Role::cell || a.role == host::Role::button || a.role == host::Role::entry;
    s.editable = a.role == host::Role::entry && !a.states.disabled;
    if (a.states.hidden) s.invisible = true;
    s.focused = fw_->isActiveWindow() && fw_->presentation().focus == index_;
    s.offscreen = fw_->isMinimized();
    return s;
}

void* ObjectAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableCellInterface && table_)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface && role() == QAccessible::PushButton)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList ObjectAccessible::actionNames() const {
    return {pressAction()};
}

// Pushing a button is a click at its middle, as the person's would be, queued for the host.
void ObjectAccessible::doAction(const QString& name) {
    if (name != pressAction() || !isValid() || about().states.disabled) return;
    const QPoint at = objects()[std::size_t(index_)].centre;
    fw_->queueClick(at.x(), at.y());
}

QList<QAccessibleInterface*> ObjectAccessible::columnHeaderCells() const {
    QAccessibleInterface* header = table_ ? table_->headerOf(columnIndex()) : nullptr;
    if (!header) return {};
    return {header};
}

int ObjectAccessible::columnIndex() const {
    return table_ ? position_ % table_->columns() : -1;
}

int ObjectAccessible::rowIndex() const {
    return table_ ? position_ / table_->columns() : -1;
}

QAccessibleInterface* ObjectAccessible::table() const {
    return table_;
}

}  // namespace qt
