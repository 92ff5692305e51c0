/*
 * Shows a form window to assistive technology through Qt as a tree: the window on top, its objects
 * below it, and the cells grouped under one table. The tree is made on the first query that finds
 * objects in the window's presentation and is then kept, so later changes go out as events on the
 * same interfaces. announceChanges() pairs two presentations by index to find what to report, and
 * leaves the focus to announceFocus(), which reads it from the window itself.
 */
#include "frontend/window/accessible.hpp"

#include <QAccessibleWidget>
#include <vector>

#include "frontend/window/accessible_parts.hpp"
#include "frontend/window/form_window.hpp"
#include "frontend/window/presentation.hpp"

namespace window {

namespace {

// The window: its presented objects in design order, the table where its first cell is.
class FormAccessible : public QAccessibleWidget {
  public:
    explicit FormAccessible(FormWindow* fw) : QAccessibleWidget(fw, QAccessible::Window) {}
    ~FormAccessible() override { forget(); }
    FormAccessible(const FormAccessible&) = delete;
    FormAccessible& operator=(const FormAccessible&) = delete;

    int childCount() const override { return int(build().size()); }
    QAccessibleInterface* child(int i) const override {
        const auto& top = build();
        return i >= 0 && i < int(top.size()) ? top[std::size_t(i)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        const auto& top = build();
        for (std::size_t i = 0; i < top.size(); ++i)
            if (top[i] == c) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* c : build()) {
            if (!c->rect().contains(x, y)) continue;
            // A hit on the table goes on to the cell under the point; where nothing lies deeper, c
            // itself is the answer. Where objects overlap, the first in design order wins.
            QAccessibleInterface* inner = c->childAt(x, y);
            return inner ? inner : c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // A negative current means no object has the focus. For a cell this gives the cell itself,
        // not the table that is its parent.
        const int current = formWindow()->presentation().current;
        return current >= 0 ? objectAt(current) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return formWindow()->windowTitle();
        return QAccessibleWidget::text(t);
    }

    // The accessible of the presented object at index.
    QAccessibleInterface* objectAt(int index) const {
        build();
        return index >= 0 && index < int(byIndex_.size()) ? byIndex_[std::size_t(index)] : nullptr;
    }

  private:
    FormWindow* formWindow() const { return static_cast<FormWindow*>(widget()); }

    // The children, made once the form's objects are known; Qt owns them once registered.
    const std::vector<QAccessibleInterface*>& build() const {
        const auto& objects = formWindow()->presentation().objects;
        // An empty top_ means not built yet: a query that comes before there are objects leaves it
        // empty, so a later one tries again.
        if (!top_.empty() || objects.empty()) return top_;
        auto* self = const_cast<FormAccessible*>(this);
        TableAccessible* table = nullptr;
        std::vector<QAccessibleInterface*> cells;
        std::vector<QRect> places;
        // Button, cell, cell, button gives top_ as button, table, button, while byIndex_ holds the
        // four objects without the table, so its positions match the presentation's. cells.size()
        // before the push is a cell's own place in the table: 0, then 1.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const bool cell = objects[i].about.role == host::Role::cell;
            if (cell && !table) {
                table = new TableAccessible(formWindow(), self);
                self->keep(table);
                top_.push_back(table);
            }
            QAccessibleInterface* o =
                cell ? new ObjectAccessible(formWindow(), int(i), table, table, int(cells.size()))
                     : new ObjectAccessible(formWindow(), int(i), self);
            self->keep(o);
            byIndex_.push_back(o);
            (cell ? cells : top_).push_back(o);
            if (cell) places.push_back(objects[i].rect);
        }
        if (table) table->setCells(std::move(cells), places);
        return top_;
    }

    void keep(QAccessibleInterface* i) {
        ids_.push_back(QAccessible::registerAccessibleInterface(i));
    }
    // Deletes the table and the objects by their ids. top_ and byIndex_ keep pointers to what is
    // gone, so this may run only as the window's accessible is destroyed.
    void forget() {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

    mutable std::vector<QAccessibleInterface*> top_;
    mutable std::vector<QAccessibleInterface*> byIndex_;
    std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* fw = dynamic_cast<FormWindow*>(object)) return new FormAccessible(fw);
    return nullptr;
}

FormAccessible* accessibleOf(FormWindow& fw) {
    return dynamic_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(&fw));
}

}  // namespace

void installAccessibility() {
    QAccessible::installFactory(factory);
}

// fw must already present the state in after, because announceFocus() takes the current object
// from the window, not from this argument.
void announceChanges(FormWindow& fw, const Presentation& before, const Presentation& after) {
    if (!QAccessible::isActive()) return;
    FormAccessible* form = accessibleOf(fw);
    if (!form) return;
    // Only the counts are compared. When they differ, an index no longer pairs an object with its
    // earlier self, so the loop is skipped and just the focus is announced.
    const bool sameObjects = before.objects.size() == after.objects.size();
    for (std::size_t i = 0; sameObjects && i < after.objects.size(); ++i) {
        const host::Description& was = before.objects[i].about;
        const host::Description& is = after.objects[i].about;
        QAccessibleInterface* o = form->objectAt(int(i));
        if (!o) continue;
        if (was.name != is.name) {
            QAccessibleEvent e(o, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&e);
        }
        // AT-SPI hears of a change of selection through a selection event on the cell.
        if (was.states.selected != is.states.selected) {
            QAccessibleEvent e(
                o, is.states.selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
            QAccessible::updateAccessibility(&e);
        }
        if (was.states.isDefault != is.states.isDefault ||
            was.states.disabled != is.states.disabled) {
            // The flags set here say which states differ, not their new values: a default button
            // that loses that role also sets defaultButton.
            QAccessible::State changed;
            changed.defaultButton = was.states.isDefault != is.states.isDefault;
            changed.disabled = was.states.disabled != is.states.disabled;
            QAccessibleStateChangeEvent e(o, changed);
            QAccessible::updateAccessibility(&e);
        }
    }
    if (after.current != before.current || !sameObjects) announceFocus(fw);
}

void announceFocus(FormWindow& fw) {
    if (!QAccessible::isActive() || !fw.isActiveWindow()) return;
    FormAccessible* form = accessibleOf(fw);
    QAccessibleInterface* current = form ? form->focusChild() : nullptr;
    if (!current) return;
    QAccessibleEvent e(current, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}

}  // namespace window
