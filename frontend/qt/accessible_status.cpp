/*
 * Presents the status line and the message in it, both worded by the window's status(). The
 * message has a name and shows only while showsMessage() holds; the line keeps its name
 * regardless.
 */
#include "frontend/qt/accessible_parts.hpp"

namespace qt {

QString StatusAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !fw_) return {};
    return QString::fromStdString(fw_->status());
}

QRect StatusAccessible::rect() const {
    if (!fw_) return {};
    const QRect r = fw_->statusRect();
    return {fw_->mapToGlobal(r.topLeft()), r.size()};
}

QAccessible::State StatusAccessible::state() const {
    QAccessible::State s;
    s.invisible = s.offscreen = offScreen(fw_);
    return s;
}

QString MessageAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !fw_ || !fw_->showsMessage()) return {};
    return QString::fromStdString(fw_->status());
}

QRect MessageAccessible::rect() const {
    return parent_->rect();
}

QAccessible::State MessageAccessible::state() const {
    QAccessible::State s;
    // offScreen() is true for a null window, so showsMessage() is called only on a live one.
    s.invisible = s.offscreen = offScreen(fw_) || !fw_->showsMessage();
    return s;
}

}  // namespace qt
