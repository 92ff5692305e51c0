#include "host/runtime/window.hpp"

#include <algorithm>

#include "host/loading/design_check.hpp"

namespace host {

std::string_view stateName(WindowState s) {
    static constexpr std::string_view kNames[] = {"normal", "hidden", "minimized"};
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
    build();
    form_ = cls.create();
    checkMembers(cls, *form_);
    form_->window_ = this;
    bindMethods();
    hostFocus_ = !hasHandler(On::keyPhysical);
    if (!hostFocus_) return;
    const auto button = std::find_if(order_.begin(), order_.end(),
                                     [](Object o) { return o.cls() == ObjClass::Button; });
    if (button != order_.end()) focus_ = *button;
}

Window::~Window() = default;

// Builds the objects of the design, laid out and checked as a whole first: a mistake of the
// design is refused, naming its row.
void Window::build() {
    DesignLayout layout = layOutDesign(cls_);
    objects_.reserve(layout.rows.size());
    for (std::size_t index = 0; index < layout.rows.size(); ++index) {
        const ObjectRow& row = cls_.objects[index];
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
        d->text = row.text;
        d->owner = this;
        if (index > 0) {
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
    return Object::missing(*missing_.insert(std::move(why)).first);
}

Object Window::objectAt(int x, int y) const {
    ObjectData* at = page().data();
    if (!at || !at->pageRect.contains(x, y)) return Object();
    for (bool descended = true; descended;) {
        descended = false;
        // Later siblings lie in front of earlier ones.
        for (auto it = at->children.rbegin(); it != at->children.rend(); ++it) {
            if ((*it)->pageRect.contains(x, y)) {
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
    return hostFocus_ ? "Tab: next button  Enter: push" : std::string_view();
}

bool Window::dispatch(Event& event) {
    for (ObjectData* d = event.getTarget().data(); d; d = d->container) {
        Handler h = d->handlers[static_cast<int>(event.kind())];
        if (!h) continue;
        event.setSelf(Object(d));
        runMethod({eventName(event.kind()), d->name}, [&](Form& f) { (f.*h)(event); });
        return true;
    }
    return false;
}

void Window::moveFocus(bool back) {
    std::vector<Object> buttons;
    for (Object o : order_)
        if (o.cls() == ObjClass::Button) buttons.push_back(o);
    if (buttons.empty()) return;
    std::size_t at = buttons.size();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == focus_) at = i;
    const std::size_t n = buttons.size();
    if (at == n)
        at = back ? n - 1 : 0;
    else
        at = back ? (at + n - 1) % n : (at + 1) % n;
    focus_ = buttons[at];
    touch();
}

void Window::focusButton(Object button) {
    if (focus_ == button) return;
    focus_ = button;
    touch();
}

void Window::touch() {
    owner_.changed();
}

bool Object::belongsTo(const Window& w) const {
    return d_ && d_->owner == &w;
}

}  // namespace host
