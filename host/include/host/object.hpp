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

// Entry: one line of text the person types into, with a caret (host/design.hpp).
enum class ObjClass : std::uint8_t { Form, Page, Group, Box, Button, Text, Entry };
// "Form", "Page", "Group", "Box", "Button", "Text", "Entry"
std::string_view className(ObjClass c);

// A stretch of an entry's text in characters (code points): [start, end).
struct TextSpan {
    int start = 0, end = 0;
    constexpr bool empty() const { return start == end; }
    constexpr bool operator==(const TextSpan&) const = default;
};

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

    // Every writer repaints the object at once. A text may hold line breaks: each line is
    // drawn on a line of its own; an overlong line is cut at its end with an ellipsis.
    // On an entry, setText puts the caret at the end and runs no change event.
    const std::string& text() const;
    void setText(std::string_view t);
    Color color() const;  // the fill
    void setColor(Color c);
    Pattern patternStyle() const;
    void setPatternStyle(Pattern p);
    Color frameColor() const;  // a rim round a box, a text or an entry; Transparent for none
    void setFrameColor(Color c);
    Font font() const;
    // The font's face must outlive the form (a string literal): a window keeps the view.
    void setFont(const Font& f);
    Color textColor() const { return font().color; }
    void setTextColor(Color c);
    Align alignment() const;
    void setAlignment(Align a);

    // A disabled object is drawn dimmed and refuses the person's clicks, keys, the focus and
    // an assistive press, with a beep; so does everything inside it. A hidden object (and
    // everything inside it) is not drawn, is hit by no click and is presented to no one.
    // Either one moves the focus off the object to the next one that can take it.
    bool isEnabled() const;
    void setEnabled(bool yes);
    bool isVisible() const;
    void setVisible(bool yes);

    // The keyboard focus: on a button or an entry that is shown and enabled. focus() moves it
    // here (false where this object cannot take it); hasFocus() tells whether it is here.
    bool focus();
    bool hasFocus() const;

    // An entry's editing state, in characters: the caret and the selected text (empty when
    // nothing is selected); its placeholder, shown greyed while it is empty; its maximum
    // length (0: none), which typing and pasting never pass. On other objects: 0, "", {}.
    int caret() const;
    TextSpan selection() const;
    void select(TextSpan s);  // the caret goes to s.end; clamped to the text
    std::string_view placeholder() const;
    void setPlaceholder(std::string_view t);
    int maxLength() const;
    void setMaxLength(int n);

    Rect pageRect() const;  // on the page

    // Runs the pushButton method of this object (or of its nearest container that has one)
    // to its end. Does nothing on a handle never attached.
    void pushButton() const;

  private:
    friend class Window;
    ObjectData* data() const { return d_; }
    void check() const;            // throws for a missing object's handle
    ObjectData* writable() const;  // checked; nullptr on a handle never attached
    ObjectData* d_ = nullptr;
    const std::string* missing_ = nullptr;  // why there is no object, kept by its window
};

}  // namespace host

#endif  // FORMHOST_CXX20
