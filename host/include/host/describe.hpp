// How a form presents itself to front ends and to people who do not see it: for each object,
// what it is (its role), what it is called, its states and a short description; for the form,
// which object is current and what to say after a change. Front ends present forms only
// through this (the status line, the cursor, an accessibility layer), never through a form's
// own object names. A form class provides it by overriding Form's describe members; the
// defaults read the design (host::describeFromDesign).
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <cstdint>
#include <string>
#include <string_view>

#include "host/object.hpp"

namespace host {

class Window;

enum class Role : std::uint8_t {
    none,    // not presented on its own: the form, its page, groups, boxes, a button's caption
    cell,    // one cell of a grid the person picks from (a day of a month)
    button,  // pushed by a click, or by Enter when it is the default
    label,   // a text that names or titles something
    text,    // a text value the form shows (a date box)
    grid,    // the container of the cells, named for what they show ("October 1994")
    entry,   // a text the person edits; its value is the text, named by its label
};
// "none", "cell", "button", "label", "text", "grid", "entry"
std::string_view roleName(Role r);

struct States {
    bool selected = false;   // the cell the form has picked
    bool isDefault = false;  // the button Enter pushes
    bool disabled = false;   // shown but refuses input (a disabled object, a day not allowed)
    bool invalid = false;    // an entry whose text the form does not accept
    bool hidden = false;     // not shown now (the host sets it): presented as invisible
    bool marked = false;     // drawn out for the person (a marked day)
    bool operator==(const States&) const = default;
};

struct Description {
    Role role = Role::none;
    std::string name;  // "Friday 21 October 1994"; "" when there is none (a blank cell)
    States states;
    std::string description;  // more about it, in a word or two: "today"; often ""
    std::string value = {};   // an entry's text (the host fills it in for an entry)
    bool operator==(const Description&) const = default;
};

// The description of an object of w's form, from the form or, where it provides none, from
// the design. Role::none for an unassigned object or one of another window.
Description describe(const Window& w, Object o);

// The states alone, what a front end draws (a disabled object with a text dimmed, a marked one
// drawn out): cheaper than the whole description, asked of every object at every repaint.
States states(const Window& w, Object o);

// Where the cursor, and the keyboard focus of an accessibility layer, belong in w's form: the
// form's own choice, or else the focused button, or else the page.
Object currentObject(const Window& w);

// A short sentence saying w's form's state after a change ("Friday 21 October 1994, today");
// "" when the form has nothing to say. A front end says it when it differs from the one it
// last said for that window.
std::string announcement(const Window& w);

// The description the design alone gives: a button is named by its caption, a text is a label
// named by its text; other objects are not presented.
Description describeFromDesign(Object o);

}  // namespace host

#endif  // FORMHOST_CXX20
