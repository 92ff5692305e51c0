// What an Object handle refers to: one object of an open form, as its window laid it out from
// the design. Only the runtime sees it; a form holds Object handles.
#pragma once

#include <array>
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

struct ObjectData {
    ObjClass cls = ObjClass::Text;
    std::string name;
    ObjectData* container = nullptr;
    std::vector<ObjectData*> children;
    Rect place;     // inside the container
    Rect pageRect;  // on the page
    std::string text;
    Color color = Transparent;
    Pattern pattern = EmptyPattern;
    Color frame = Transparent;
    Font font;
    Align align = Align::centre;
    bool enabled = true;
    bool visible = true;
    // An entry: the caret and the other end of the selection, as byte offsets into text at
    // character boundaries (equal: nothing selected); its limit in characters and placeholder.
    std::size_t caret = 0;
    std::size_t anchor = 0;
    int maxLength = 0;
    std::string placeholder;
    bool isDefault = false;
    bool isCancel = false;
    std::array<Handler, kEventKinds> handlers{};
    ObjectOwner* owner = nullptr;
};

}  // namespace host
