#include "frontend/qt/accessible.hpp"

#include <QAccessibleWidget>
#include <QTimer>
#include <vector>

#include "frontend/qt/accessible_parts.hpp"
#include "frontend/qt/form_window.hpp"
#include "frontend/qt/presentation.hpp"

namespace qt {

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
            QAccessibleInterface* inner = c->childAt(x, y);
            return inner ? inner : c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return objectAt(formWindow()->presentation().focus);
    }
    // A minimised window is not showing: nothing of it is on the screen.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (formWindow()->isMinimized()) s.invisible = s.offscreen = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return formWindow()->windowTitle();
        return QAccessibleWidget::text(t);
    }

    // Whether focus is news: not the object last announced since the window became active.
    bool newlyFocused(QAccessibleInterface* focus) {
        if (focus == announced_) return false;
        announced_ = focus;
        return true;
    }

    // The accessible of the presented object at index: the table for the grid.
    QAccessibleInterface* objectAt(int index) const {
        build();
        return index >= 0 && index < int(byIndex_.size()) ? byIndex_[std::size_t(index)] : nullptr;
    }

    // The status line and the message in it, once the children are made.
    QAccessibleInterface* statusLine() const { return status_; }
    QAccessibleInterface* message() const { return message_; }

  private:
    FormWindow* formWindow() const { return static_cast<FormWindow*>(widget()); }

    // The children, made once the form's objects are known; Qt owns them once registered.
    const std::vector<QAccessibleInterface*>& build() const {
        const auto& objects = formWindow()->presentation().objects;
        if (!top_.empty() || objects.empty()) return top_;
        auto* self = const_cast<FormAccessible*>(this);
        TableAccessible* table = nullptr;
        std::vector<QAccessibleInterface*> cells;
        std::vector<QRect> places;
        int grid = -1;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const bool cell = objects[i].about.role == host::Role::cell;
            if (objects[i].about.role == host::Role::grid) {
                grid = int(i);
                byIndex_.push_back(nullptr);  // the table, once made
                continue;
            }
            if (cell && !table) {
                table = new TableAccessible(formWindow(), self);
                self->keep(table);
                top_.push_back(table);
            }
            QAccessibleInterface* o =
                cell ? new ObjectAccessible(formWindow(), int(i), table, table, int(cells.size()))
                : objects[i].about.role == host::Role::entry
                    ? new EntryAccessible(formWindow(), int(i), self)
                    : new ObjectAccessible(formWindow(), int(i), self);
            self->keep(o);
            byIndex_.push_back(o);
            (cell ? cells : top_).push_back(o);
            if (cell) places.push_back(objects[i].rect);
        }
        if (table) {
            table->setCells(std::move(cells), places);
            table->setRowHeaders(rowHeaders(places, table->columns()));
            table->setGrid(grid);
            if (grid >= 0) byIndex_[std::size_t(grid)] = table;
        }
        auto* status = new StatusAccessible(formWindow(), self);
        self->keep(status);
        message_ = new MessageAccessible(formWindow(), status);
        self->keep(message_);
        status->setMessage(message_);
        status_ = status;
        top_.push_back(status);
        return top_;
    }

    // For each row of cells, the presented label nearest left of its first cell and across from
    // its middle (a week number), if any.
    std::vector<QAccessibleInterface*> rowHeaders(const std::vector<QRect>& places,
                                                  int columns) const {
        const auto& objects = formWindow()->presentation().objects;
        std::vector<QAccessibleInterface*> found;
        for (std::size_t first = 0; first < places.size(); first += std::size_t(columns)) {
            const QRect cell = places[first];
            int nearest = -1;
            for (std::size_t i = 0; i < objects.size(); ++i) {
                const QRect r = objects[i].rect;
                const bool left = r.right() <= cell.left() + cell.width() / 2 &&
                                  r.center().y() >= cell.top() && r.center().y() <= cell.bottom();
                if (objects[i].about.role != host::Role::label || !left) continue;
                if (nearest < 0 || r.right() > objects[std::size_t(nearest)].rect.right())
                    nearest = int(i);
            }
            found.push_back(nearest >= 0 ? byIndex_[std::size_t(nearest)] : nullptr);
        }
        return found;
    }

    void keep(QAccessibleInterface* i) {
        ids_.push_back(QAccessible::registerAccessibleInterface(i));
    }
    void forget() {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

    QAccessibleInterface* announced_ = nullptr;
    mutable QAccessibleInterface* status_ = nullptr;
    mutable QAccessibleInterface* message_ = nullptr;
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

// Follows the forms' windows for the accessibility layer: a window minimised or shown again
// stops or starts showing, and a window that becomes active says where its focus is, once Qt
// has said the window is active (a window shown while another waits gets no focus-in event).
class WindowWatcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* fw = dynamic_cast<FormWindow*>(watched);
        if (!fw || !QAccessible::isActive()) return QObject::eventFilter(watched, e);
        if (e->type() == QEvent::WindowStateChange) {
            QAccessibleEvent shown(
                fw, fw->isMinimized() ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
        if (e->type() == QEvent::WindowActivate) {
            QTimer::singleShot(0, fw, [fw] { announceFocus(*fw); });
        }
        if (e->type() == QEvent::WindowDeactivate) {
            if (FormAccessible* form = accessibleOf(*fw)) form->newlyFocused(nullptr);
        }
        return QObject::eventFilter(watched, e);
    }
};

// Where the focus belongs after a change: on the current object when that moved, else on a
// button that has just become the default (Tab moved what Enter pushes), else where it was.
int focusAfter(const Presentation& before, const Presentation& after) {
    if (after.current != before.current || before.objects.size() != after.objects.size())
        return after.current;
    for (std::size_t i = 0; i < after.objects.size(); ++i)
        if (after.objects[i].about.states.isDefault && !before.objects[i].about.states.isDefault)
            return int(i);
    return before.focus;
}

}  // namespace

void installAccessibility() {
    QAccessible::installFactory(factory);
    if (qApp) qApp->installEventFilter(new WindowWatcher(qApp));
}

void announceChanges(FormWindow& fw, const Presentation& before, Presentation& after) {
    after.focus = focusAfter(before, after);
    if (!QAccessible::isActive()) return;
    FormAccessible* form = accessibleOf(fw);
    if (!form) return;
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
        // A button described by the date box it fills: the new date is said where the person
        // is on that button.
        if (was.description != is.description) {
            QAccessibleEvent e(o, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&e);
        }
        // AT-SPI hears of a change of selection through a selection event on the cell.
        if (was.states.selected != is.states.selected) {
            QAccessibleEvent e(
                o, is.states.selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
            QAccessible::updateAccessibility(&e);
        }
        // An entry's text: what it was and is, for the reader to say what was typed.
        if (was.value != is.value) {
            QAccessibleTextUpdateEvent e(o, 0, QString::fromStdString(was.value),
                                         QString::fromStdString(is.value));
            QAccessible::updateAccessibility(&e);
        } else if (before.objects[i].caret != after.objects[i].caret) {
            QAccessibleTextCursorEvent e(o, after.objects[i].caret);
            QAccessible::updateAccessibility(&e);
        }
        if (was.states.isDefault != is.states.isDefault ||
            was.states.disabled != is.states.disabled || was.states.hidden != is.states.hidden) {
            QAccessible::State changed;
            changed.defaultButton = was.states.isDefault != is.states.isDefault;
            changed.disabled = was.states.disabled != is.states.disabled;
            changed.invisible = was.states.hidden != is.states.hidden;
            QAccessibleStateChangeEvent e(o, changed);
            QAccessible::updateAccessibility(&e);
        }
    }
    if (after.focus != before.focus || !sameObjects) announceFocus(fw);
}

void announceMessage(FormWindow& fw) {
    if (!QAccessible::isActive()) return;
    FormAccessible* form = accessibleOf(fw);
    if (!form) return;
    form->childCount();  // the children made
    if (!form->statusLine()) return;
    QAccessibleEvent named(form->statusLine(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(form->message(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* presentedAccessible(FormWindow& fw, int index) {
    FormAccessible* form = accessibleOf(fw);
    return form ? form->objectAt(index) : nullptr;
}

void announceFocus(FormWindow& fw) {
    if (!QAccessible::isActive() || !fw.isActiveWindow()) return;
    FormAccessible* form = accessibleOf(fw);
    QAccessibleInterface* current = form ? form->focusChild() : nullptr;
    // Said once: the window's focus-in and its activation both ask.
    if (!current || !form->newlyFocused(current)) return;
    QAccessibleEvent e(current, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}

}  // namespace qt
