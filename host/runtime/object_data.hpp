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

// What an object asks of the window it belongs to: to be drawn again after a change, and to run
// the method an event on it calls for.
class ObjectOwner {
  public:
    virtual void touch() = 0;
    virtual bool dispatch(Event& event) = 0;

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
    std::array<Handler, kEventKinds> handlers{};
    ObjectOwner* owner = nullptr;
};

}  // namespace host
