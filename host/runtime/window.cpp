/*
 * Builds a form's window from its design and runs the form's methods on it. The constructor makes
 * the object tree, creates the form instance and binds its handlers before it settles who moves
 * the keyboard focus. Events climb from their target through its containers to the first handler;
 * handlers and posted work alike go through runMethod, which counts them and reports a throw.
 * Other threads reach a window through its post box, whose lock guards both the queue and the
 * pointer to the desktop.
 */
#include "host/runtime/window.hpp"

#include "host/runtime/form_services.hpp"
#include "host/runtime/services.hpp"

#include <algorithm>
#include <iterator>

#include "host/loading/design_check.hpp"
#include "host/runtime/entry_edit.hpp"
#include "host/runtime/post_box.hpp"
#include "host/text/ascii.hpp"

namespace host {

std::string_view stateName(WindowState s) {
    static constexpr std::string_view kNames[] = {"normal", "hidden", "minimized"};
    // The state's value is the index, so the names must stand in the order of the enumerators:
    // hidden is 1 and gives "hidden".
    return kNames[static_cast<int>(s)];
}

ObjectData* Window::lookup(std::string_view name) const {
    const std::optional<std::size_t> at = names_.find(name);
    return at ? objects_[*at].get() : nullptr;
}

Window::Window(WindowOwner& owner, std::uint64_t id, std::uint64_t opener, std::string formName,
               const FormClass& cls)
    : owner_(owner), id_(id), opener_(opener), formName_(std::move(formName)), cls_(cls) {
    title_ = cls.title.empty() ? formName_ : std::string(cls.title);
    // The objects must exist before bindMethods() looks them up by name, and the handlers must be
    // bound before hasHandler() can decide about the focus.
    build();
    form_ = cls.create();
    checkMembers(cls, *form_);
    form_->window_ = this;
    bindMethods();
    hostFocus_ = !hasHandler(On::keyPhysical);
    if (!hostFocus_) return;
    makeEntryHint();
    const auto first = std::find_if(order_.begin(), order_.end(), canFocus);
    if (first != order_.end()) focus_ = *first;
}

Window::~Window() {
    closePosts();
}

void Window::closePosts() {
    // The box exists from the first call of poster() on. A repeated close, such as the
    // destructor's after an earlier one, changes nothing more.
    if (!posts_) return;
    const std::lock_guard<std::mutex> hold(posts_->lock);
    posts_->owner = nullptr;  // later posts are refused
    posts_->work.clear();
}

// Builds the objects of the design, laid out and checked as a whole first: a mistake of the
// design is refused, naming its row.
void Window::build() {
    const std::vector<ObjectRow>& rows =
        cls_.objectsFor ? cls_.objectsFor(owner_.formServices().services().dates) : cls_.objects;
    DesignLayout layout = layOutDesign(cls_, rows);
    objects_.reserve(layout.rows.size());
    for (std::size_t index = 0; index < layout.rows.size(); ++index) {
        const ObjectRow& row = rows[index];
        PlacedRow& p = layout.rows[index];
        auto d = std::make_unique<ObjectData>();
        d->cls = row.cls;
        d->name = std::move(p.name);
        d->place = row.place;
        d->pageRect = p.pageRect;
        d->color = row.color;
        d->pattern = row.pattern;
        d->frame = row.frame;
        d->font = row.font;
        d->align = row.align;
        if (row.cls == ObjClass::Entry)
            d->entry = std::make_unique<EntryState>(
                EntryState{0, 0, std::max(0, row.maxLength), std::string(row.placeholder)});
        entry::setText(*d, row.text);
        d->isDefault = row.isDefault;
        d->isCancel = row.isCancel;
        d->owner = this;
        if (index > 0) {
            // A container must come before its children in the layout, because objects_ holds just
            // the rows before this one. Row 0, the form, has no container. The raw pointers stay
            // valid when their owners move into the vector, as the objects themselves live on the
            // heap.
            d->container = objects_[p.container].get();
            d->container->children.push_back(d.get());
        }
        order_.emplace_back(d.get());
        objects_.push_back(std::move(d));
    }
    names_ = std::move(layout.names);
}

void Window::bindMethods() {
    for (const MethodRow& m : cls_.methods)
        forEachCarrier(m, [this, &m](std::string_view name) {
            // The name must be one of this form's objects, as the lookup is not tested for null.
            // Where two rows give one object the same event, the later row wins.
            lookup(name)->handlers[static_cast<int>(m.event)] = m.handler;
        });
}

void Window::setTitle(std::string_view title) {
    title_.assign(title);
    touch();
}

Object Window::find(std::string_view name) const {
    return Object(lookup(name));
}

Object Window::missing(std::string_view name) {
    std::string why = "no object \"";
    why.append(name).append("\" in the form \"").append(formName_).append("\"");
    // The set is keyed by the whole message, so asking again for the same name adds nothing. Its
    // strings keep their address for the life of the window.
    return Object::missing(*missing_.insert(std::move(why)).first);
}

Object Window::objectAt(int x, int y) const {
    ObjectData* at = page().data();
    if (!at || !at->pageRect.contains(x, y)) return Object();
    // Each pass steps into the frontmost visible child under the point and never turns back to a
    // sibling behind it. It ends at an object with no such child. Disabled objects are found too.
    for (bool descended = true; descended;) {
        descended = false;
        // Later siblings lie in front of earlier ones; hidden ones are not there.
        for (auto it = at->children.rbegin(); it != at->children.rend(); ++it) {
            if ((*it)->pageRect.contains(x, y) && (*it)->visible) {
                at = *it;
                descended = true;
                break;
            }
        }
    }
    return Object(at);
}

bool Window::hasHandler(On event) const {
    for (const auto& d : objects_)
        if (d->handlers[static_cast<int>(event)]) return true;
    return false;
}

std::string_view Window::keyHint() const {
    if (!cls_.keyHint.empty()) return cls_.keyHint;
    if (!hostFocus_) return {};
    // The view points into this window's own string, so it must not outlive the window.
    return entryHint_.empty() ? "Tab: next button  Enter: push" : std::string_view(entryHint_);
}

// A form with entries: Enter and Esc push its default and cancel buttons, named by caption.
void Window::makeEntryHint() {
    const bool entries = std::any_of(order_.begin(), order_.end(),
                                     [](Object o) { return o.cls() == ObjClass::Entry; });
    if (!entries) return;
    entryHint_ = "Tab: next field";
    if (const Object ok = defaultButton(); ok.isAssigned())
        entryHint_.append("  Enter: ").append(ok.caption().text());
    if (const Object cancel = cancelButton(); cancel.isAssigned())
        entryHint_.append("  Esc: ").append(cancel.caption().text());
}

bool Window::dispatch(Event& event) {
    // The nearest handler ends the walk, and containers further out do not see the event. Self
    // becomes the object that carries the handler, while the target stays the one first hit.
    for (ObjectData* d = event.getTarget().data(); d; d = d->container) {
        Handler h = d->handlers[static_cast<int>(event.kind())];
        if (!h) continue;
        event.setSelf(Object(d));
        runMethod({eventName(event.kind()), d->name}, [&](Form& f) { (f.*h)(event); });
        // The event counts as handled even when the handler threw: runMethod has reported that
        // already.
        return true;
    }
    return false;
}

bool Window::takesInput(Object o) {
    for (const ObjectData* d = o.data(); d; d = d->container)
        if (!d->enabled || !d->visible) return false;
    return o.isAssigned();
}

bool Window::shown(Object o) {
    // An unassigned object has nothing hidden on its way and counts as shown, whereas takesInput()
    // refuses it.
    for (const ObjectData* d = o.data(); d; d = d->container)
        if (!d->visible) return false;
    return true;
}

bool Window::canFocus(Object o) {
    return (o.cls() == ObjClass::Button || o.cls() == ObjClass::Entry) && takesInput(o);
}

Object Window::focusedButton() const {
    return focus_.isAssigned() && focus_.cls() == ObjClass::Button ? focus_ : Object();
}

Object Window::focusedEntry() const {
    return focus_.isAssigned() && focus_.cls() == ObjClass::Entry ? focus_ : Object();
}

void Window::moveFocus(bool back) {
    std::vector<Object> stops;
    std::copy_if(order_.begin(), order_.end(), std::back_inserter(stops), canFocus);
    if (stops.empty()) return setFocus(Object());
    // An index equal to the number of stops means that the focus is on none of them. Otherwise it
    // wraps around: with three stops, going back from 0 gives (0 + 3 - 1) % 3 = 2, and going
    // forward from 2 gives 0.
    std::size_t at = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == focus_) at = i;
    const std::size_t n = stops.size();
    if (at == n)
        at = back ? n - 1 : 0;
    else
        at = back ? (at + n - 1) % n : (at + 1) % n;
    setFocus(stops[at]);
}

void Window::setFocus(Object o) {
    if (focus_ == o) return;
    // An unassigned object passes this test and clears the focus; one that cannot take it leaves
    // the focus where it is.
    if (o.isAssigned() && !canFocus(o)) return;
    focus_ = o;
    touch();
}

bool Window::focusOn(ObjectData& d) {
    const Object o(&d);
    // Where the form handles its own keys, a button is refused even if it takes input. An object
    // that already has the focus still gives true.
    if (!canFocus(o) || (!hostFocus_ && d.cls != ObjClass::Entry)) return false;
    setFocus(o);
    return true;
}

// The focus leaves an object that can no longer take it: to the next one that can where the
// host moves it, else nowhere.
void Window::focusMayMove() {
    if (!focus_.isAssigned() || canFocus(focus_)) return;
    // The old focus is no longer among the stops, so moveFocus() starts from the first one in
    // design order, or clears the focus if there is none.
    if (hostFocus_)
        moveFocus(false);
    else
        setFocus(Object());
    if (focus_.isAssigned() && !canFocus(focus_)) setFocus(Object());
}

Object Window::defaultButton() const {
    // The marked button wins wherever it stands; without one the first button of the design
    // serves. Neither pass asks whether the button is shown or enabled.
    for (Object o : order_)
        if (o.cls() == ObjClass::Button && o.data()->isDefault) return o;
    for (Object o : order_)
        if (o.cls() == ObjClass::Button) return o;
    return Object();
}

Object Window::cancelButton() const {
    for (Object o : order_)
        if (o.cls() == ObjClass::Button && o.data()->isCancel) return o;
    return Object();
}

Poster Window::poster() {
    // The box is shared with the posters, so they may outlive the window. Its owner is set without
    // the lock because no poster holds the box yet. After closePosts() the same closed box is
    // handed out, not a new one.
    if (!posts_) {
        posts_ = std::make_shared<PostBox>();
        posts_->owner = &owner_;
    }
    return Poster(posts_);
}

bool Window::runPosted() {
    if (!posts_) return false;
    std::deque<std::function<void()>> work;
    {
        const std::lock_guard<std::mutex> hold(posts_->lock);
        // The queue is emptied under the lock but run outside it: work that posts again would
        // otherwise lock the same mutex twice. What it posts waits for the next call. Each piece
        // runs as a method of its own, so one that throws does not stop those after it.
        work.swap(posts_->work);
    }
    for (const auto& w : work) runAsMethod(w, "posted work");
    return !work.empty();
}

void Window::runAsMethod(const std::function<void()>& work, std::string_view what) {
    runMethod({what, {}}, [&](Form&) { work(); });
}

void Window::touch() {
    owner_.changed();
}

bool Object::belongsTo(const Window& w) const {
    return d_ && d_->owner == &w;
}

bool Poster::post(std::function<void()> work) const {
    if (!box_ || !work) return false;
    const std::lock_guard<std::mutex> hold(box_->lock);
    if (!box_->owner) return false;
    box_->work.push_back(std::move(work));
    // Called with the lock still held, so closePosts() cannot clear the owner between the test and
    // this call. For the same reason workPosted() must not lock the box itself.
    box_->owner->workPosted();
    return true;
}

bool Poster::isOpen() const {
    if (!box_) return false;
    const std::lock_guard<std::mutex> hold(box_->lock);
    // The answer may be outdated once the lock is released; post() tests again for itself.
    return box_->owner != nullptr;
}

}  // namespace host
