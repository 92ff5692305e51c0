// What an Object handle refers to: one object of an open form, as its window laid it out from
// the design. Only the runtime sees it; a form holds Object handles.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "host/design.hpp"
#include "host/object.hpp"

namespace host {

class Event;

// What an object asks of the window it belongs to: to be drawn again after a change, to run
// the method an event on it calls for, and to keep the focus on an object that can take it.
class ObjectOwner {
  public:
    virtual void touch() = 0;
    virtual bool dispatch(Event& event) = 0;
    virtual bool focusOn(ObjectData& d) = 0;
    virtual bool hasFocus(const ObjectData& d) const = 0;
    virtual void focusMayMove() = 0;  // an object was disabled or hidden

  protected:
    ObjectOwner() = default;
    ~ObjectOwner() = default;
    ObjectOwner(const ObjectOwner&) = default;
    ObjectOwner& operator=(const ObjectOwner&) = default;
};

// An entry's editing state: the caret and the other end of the selection, as byte offsets into
// its text at character boundaries (equal: nothing selected); its limit in characters (0: none)
// and its placeholder.
struct EntryState {
    std::size_t caret = 0;
    std::size_t anchor = 0;
    int maxLength = 0;
    std::string placeholder;
};

// Laid out for the hot paths: the class beside the owner every write tells, whether it is shown
// beside the rectangle a click's hit test reads.
struct ObjectData {
    ObjClass cls = ObjClass::Text;
    Align align = Align::centre;
    bool enabled = true;
    bool isDefault = false;
    bool isCancel = false;
    ObjectOwner* owner = nullptr;
    std::string name;
    ObjectData* container = nullptr;
    std::vector<ObjectData*> children;
    Rect place;     // inside the container
    Rect pageRect;  // on the page
    bool visible = true;
    std::string text;
    Color color = Transparent;
    Pattern pattern = EmptyPattern;
    Color frame = Transparent;
    Font font;
    std::unique_ptr<EntryState> entry;  // an entry's only
    std::array<Handler, kEventKinds> handlers{};
};

}  // namespace host
