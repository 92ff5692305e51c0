#include "host/object.hpp"

#include "host/error.hpp"
#include "host/runtime/object_data.hpp"

namespace host {

std::string_view className(ObjClass c) {
    static constexpr std::string_view kNames[] = {"Form", "Page", "Group", "Box", "Button", "Text"};
    return kNames[static_cast<int>(c)];
}

namespace {
const std::string kEmpty;
}

Object Object::missing(const std::string& why) {
    Object o;
    o.missing_ = &why;
    return o;
}

void Object::check() const {
    if (missing_) throw Error(*missing_);
}

std::string_view Object::name() const {
    check();
    return d_ ? std::string_view(d_->name) : "";
}
ObjClass Object::cls() const {
    check();
    return d_ ? d_->cls : ObjClass::Text;
}
std::string_view Object::className() const {
    check();
    return d_ ? host::className(d_->cls) : "";
}
std::string_view Object::containerName() const {
    check();
    return d_ && d_->container ? std::string_view(d_->container->name) : "";
}
Object Object::container() const {
    check();
    return Object(d_ ? d_->container : nullptr);
}
Object Object::firstChild() const {
    check();
    return Object(d_ && !d_->children.empty() ? d_->children.front() : nullptr);
}
Object Object::caption() const {
    check();
    if (!d_ || d_->cls != ObjClass::Button) return *this;
    for (ObjectData* child : d_->children)
        if (child->cls == ObjClass::Text && !child->text.empty()) return Object(child);
    return *this;
}

const std::string& Object::text() const {
    check();
    return d_ ? d_->text : kEmpty;
}
Color Object::color() const {
    check();
    return d_ ? d_->color : Transparent;
}
Pattern Object::patternStyle() const {
    check();
    return d_ ? d_->pattern : EmptyPattern;
}
Color Object::frameColor() const {
    check();
    return d_ ? d_->frame : Transparent;
}
Font Object::font() const {
    check();
    return d_ ? d_->font : Font{};
}
Rect Object::pageRect() const {
    check();
    return d_ ? d_->pageRect : Rect{};
}

void Object::setText(std::string_view t) {
    check();
    if (!d_) return;
    d_->text.assign(t);
    d_->owner->touch();
}
void Object::setColor(Color c) {
    check();
    if (!d_) return;
    d_->color = c;
    d_->owner->touch();
}
void Object::setPatternStyle(Pattern p) {
    check();
    if (!d_) return;
    d_->pattern = p;
    d_->owner->touch();
}
void Object::setFrameColor(Color c) {
    check();
    if (!d_) return;
    d_->frame = c;
    d_->owner->touch();
}

void Object::pushButton() const {
    check();
    if (!d_) return;
    Event event(On::pushButton, *this);
    d_->owner->dispatch(event);
}

}  // namespace host
