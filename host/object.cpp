/*
 * Makes Object a handle that may be empty: without data the getters return defaults, and the
 * setters and pushButton() do nothing. A setter stores its value first and then calls touch() on
 * the window, even when the value is the same as before.
 */
#include "host/object.hpp"

#include "host/window.hpp"

namespace host {

std::string_view className(ObjClass c) {
    // The enumerator's value is the index, so the order here must follow ObjClass, counted from 0.
    static constexpr std::string_view kNames[] = {"Form", "Page", "Group", "Box", "Button", "Text"};
    return kNames[static_cast<int>(c)];
}

namespace {
// text() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kEmpty;
}

std::string_view Object::name() const {
    return d_ ? std::string_view(d_->name) : "";
}
ObjClass Object::cls() const {
    return d_ ? d_->cls : ObjClass::Text;
}
std::string_view Object::className() const {
    return d_ ? host::className(d_->cls) : "";
}
std::string_view Object::containerName() const {
    return d_ && d_->container ? std::string_view(d_->container->name) : "";
}
Object Object::container() const {
    return Object(d_ ? d_->container : nullptr);
}
std::span<ObjectData* const> Object::children() const {
    if (!d_) return {};
    return d_->children;
}

const std::string& Object::text() const {
    return d_ ? d_->text : kEmpty;
}
Color Object::color() const {
    return d_ ? d_->color : Transparent;
}
Pattern Object::patternStyle() const {
    return d_ ? d_->pattern : EmptyPattern;
}
Color Object::frameColor() const {
    return d_ ? d_->frame : Transparent;
}
Font Object::font() const {
    return d_ ? d_->font : Font{};
}
Rect Object::pageRect() const {
    return d_ ? d_->pageRect : Rect{};
}

void Object::setText(std::string_view t) {
    if (!d_) return;
    d_->text.assign(t);
    d_->window->touch();
}
void Object::setColor(Color c) {
    if (!d_) return;
    d_->color = c;
    d_->window->touch();
}
void Object::setPatternStyle(Pattern p) {
    if (!d_) return;
    d_->pattern = p;
    d_->window->touch();
}
void Object::setFrameColor(Color c) {
    if (!d_) return;
    d_->frame = c;
    d_->window->touch();
}

void Object::pushButton() const {
    if (!d_) return;
    // The press goes to the window as an event; no field changes here, so touch() is not called.
    Event event(On::pushButton, *this);
    d_->window->dispatch(event);
}

}  // namespace host
