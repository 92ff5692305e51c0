// A handle on an object of an open form: what a form's method reads and writes. It is valid as
// long as that form is (host/form.hpp); a form reaches other forms through FormHandle only.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <cstdint>
#include <string>
#include <string_view>

#include "host/look.hpp"

namespace host {

enum class ObjClass : std::uint8_t { Form, Page, Group, Box, Button, Text };
std::string_view className(ObjClass c);  // "Form", "Page", "Group", "Box", "Button", "Text"

struct ObjectData;
class Window;

class Object {
  public:
    Object() = default;
    explicit Object(ObjectData* d) : d_(d) {}
    // The handle attach gives for a name no object bears: unassigned, and any use but
    // isAssigned and == throws host::Error with why (which name, which form).
    static Object missing(const std::string& why);

    bool isAssigned() const { return d_ != nullptr; }
    bool operator==(const Object&) const = default;

    // On a handle that was never attached the readers give empty values and the writers do
    // nothing; on one that attach gave for a name no object bears they throw host::Error.
    std::string_view name() const;  // as declared, or a host name starting with '#'
    ObjClass cls() const;
    std::string_view className() const;
    std::string_view containerName() const;
    Object container() const;
    // The first object directly inside this one; unassigned when there is none.
    Object firstChild() const;
    // The object that shows this one's text: for a button, the first text inside it that has
    // one; otherwise, or when there is none, the object itself.
    Object caption() const;
    // Whether this is an object of that window's form.
    bool belongsTo(const Window& w) const;

    const std::string& text() const;
    void setText(std::string_view t);
    Color color() const;
    void setColor(Color c);
    Pattern patternStyle() const;
    void setPatternStyle(Pattern p);
    Color frameColor() const;
    void setFrameColor(Color c);
    Font font() const;

    Rect pageRect() const;  // on the page

    // Runs the pushButton method of this object (or of its nearest container that has one)
    // to its end. Does nothing on a handle never attached.
    void pushButton() const;

  private:
    friend class Window;
    ObjectData* data() const { return d_; }
    void check() const;  // throws for a missing object's handle
    ObjectData* d_ = nullptr;
    const std::string* missing_ = nullptr;  // why there is no object, kept by its window
};

}  // namespace host

#endif  // FORMHOST_CXX20
