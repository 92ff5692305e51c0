/*
 * Implements the handle through which a form reads and changes an object. Each operation first
 * calls check(), which throws on a handle made by missing(); an unassigned handle, whose d_ is
 * null, then reads as defaults and ignores writes. Writers change the ObjectData in place and tell
 * its owner, so that the window draws it again; focus and pushes go to the owner too. An entry's
 * caret and selection are stored as byte offsets but given and taken as character positions.
 */
#include "host/object.hpp"

#include <algorithm>

#include "host/error.hpp"
#include "host/runtime/entry_edit.hpp"
#include "host/runtime/object_data.hpp"

namespace host {

std::string_view className(ObjClass c) {
    // The names follow the order of ObjClass, whose value is the index.
    static constexpr std::string_view kNames[] = {"Form",   "Page", "Group", "Box",
                                                  "Button", "Text", "Entry"};
    return kNames[static_cast<int>(c)];
}

namespace {
// text() returns a reference, so an unassigned handle needs a string that outlives the call.
const std::string kEmpty;
}

Object Object::missing(const std::string& why) {
    Object o;
    // Only the address is kept, so why must outlive this handle and its copies.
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
    // At the outermost object the container is null, so a walk outwards ends in an unassigned
    // handle.
    return Object(d_ ? d_->container : nullptr);
}
Object Object::firstChild() const {
    check();
    return Object(d_ && !d_->children.empty() ? d_->children.front() : nullptr);
}
Object Object::caption() const {
    check();
    // Only a button looks among its direct children, and the first Text with something in it wins:
    // after an empty Text, one holding "OK" is returned. Without such a child the button itself is
    // the answer.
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

// The setters the forms call most (a calendar's refresh: its texts and colours) as plain as can
// be, the string's assignment inlined into setText, its one caller here (a second caller makes
// the compiler share one slower copy); the others through writable().
ObjectData* Object::writable() const {
    check();
    return d_;
}

namespace {
// Every writer ends so: the window draws the object again.
void touch(ObjectData& d) {
    d.owner->touch();
}
}  // namespace

void Object::setText(std::string_view t) {
    check();
    if (!d_) return;
    d_->text.assign(t);
    // Both ends move behind the new text, which drops the selection and keeps old offsets from
    // pointing past a shorter text. The offset counts bytes: "café" gives 5. An object of class
    // Entry must have its entry state by now.
    if (d_->cls == ObjClass::Entry) d_->entry->caret = d_->entry->anchor = d_->text.size();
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
void Object::setFont(const Font& f) {
    ObjectData* d = writable();
    if (!d) return;
    d->font = f;
    touch(*d);
}
void Object::setTextColor(Color c) {
    ObjectData* d = writable();
    if (!d) return;
    // Changes the colour inside the font, so a later setFont replaces it.
    d->font.color = c;
    touch(*d);
}
void Object::setAlignment(Align a) {
    ObjectData* d = writable();
    if (!d) return;
    d->align = a;
    touch(*d);
}
void Object::setPlaceholder(std::string_view t) {
    ObjectData* d = writable();
    if (!d) return;
    if (d->entry) d->entry->placeholder = std::string(t);  // no second assign: see setText
    touch(*d);
}
void Object::setMaxLength(int n) {
    ObjectData* d = writable();
    if (!d) return;
    // Zero means no limit, so -5 is stored as 0 and lifts it. Text already in the entry is not
    // cut.
    if (d->entry) d->entry->maxLength = n < 0 ? 0 : n;
    touch(*d);
}
void Object::select(TextSpan s) {
    ObjectData* d = writable();
    if (!d) return;
    if (!d->entry) return;
    // The span's start becomes the anchor and its end the caret, unsorted, so a start behind the
    // end leaves the caret in front.
    d->entry->anchor = entry::byteOffset(d->text, s.start);
    d->entry->caret = entry::byteOffset(d->text, s.end);
    touch(*d);
}
void Object::setEnabled(bool yes) {
    ObjectData* d = writable();
    if (!d) return;
    d->enabled = yes;
    // Called after the flag is stored, so that the owner judges the focus by the new state;
    // enabling reports here as well.
    d->owner->focusMayMove();
    touch(*d);
}
void Object::setVisible(bool yes) {
    ObjectData* d = writable();
    if (!d) return;
    d->visible = yes;
    d->owner->focusMayMove();
    touch(*d);
}

Align Object::alignment() const {
    check();
    return d_ ? d_->align : Align::centre;
}
bool Object::isEnabled() const {
    check();
    // Unassigned handles count as enabled, and likewise as visible, matching the defaults of
    // ObjectData.
    return !d_ || d_->enabled;
}
bool Object::isVisible() const {
    check();
    return !d_ || d_->visible;
}
bool Object::focus() {
    check();
    return d_ && d_->owner->focusOn(*d_);
}
bool Object::hasFocus() const {
    check();
    return d_ && d_->owner->hasFocus(*d_);
}
int Object::caret() const {
    check();
    return d_ && d_->entry ? entry::charIndex(d_->text, d_->entry->caret) : 0;
}
TextSpan Object::selection() const {
    check();
    if (!d_ || !d_->entry) return {};
    const int a = entry::charIndex(d_->text, d_->entry->anchor);
    const int c = entry::charIndex(d_->text, d_->entry->caret);
    // Sorted, since the caret may stand before the anchor: anchor 4 and caret 1 give {1, 4}. Which
    // end the caret is at has to be asked of caret().
    return {std::min(a, c), std::max(a, c)};
}
std::string_view Object::placeholder() const {
    check();
    return d_ && d_->entry ? std::string_view(d_->entry->placeholder) : "";
}
int Object::maxLength() const {
    check();
    return d_ && d_->entry ? d_->entry->maxLength : 0;
}

void Object::pushButton() const {
    check();
    if (!d_) return;
    // The push goes to the owner whatever the object's class or enabled state, and the result of
    // dispatch is dropped, so the caller doesn't learn whether a method ran.
    Event event(On::pushButton, *this);
    d_->owner->dispatch(event);
}

}  // namespace host
