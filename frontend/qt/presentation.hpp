// What a window's form says about itself (host/describe.hpp), taken while control is in the
// host's loop, so that an accessibility layer asking later, from inside Qt's event handling,
// reads no form.
#pragma once

#include <QPoint>
#include <QRect>
#include <string>
#include <vector>

#include "host/describe.hpp"
#include "host/runtime/window.hpp"

namespace qt {

struct PresentedObject {
    host::Description about;
    QRect rect;     // in the window, logical pixels
    QPoint centre;  // in page twips: where a click pushes it
    // The index of the button that labels it (a date box under the button that fills it), or
    // -1; such a button is described by the text it labels.
    int labelledBy = -1;
    // An entry's caret and selection, in UTF-16 units of its value as Qt counts them.
    int caret = 0;
    int selectionStart = 0, selectionEnd = 0;
};

struct Presentation {
    std::vector<PresentedObject> objects;  // the presented ones (role not none), design order
    int current = -1;                      // index into objects, or -1
    // Where an accessibility layer's focus is: the current object, or the button that just
    // became the default while the current object stayed (what Enter now pushes).
    int focus = -1;
    std::string announcement;
};

Presentation present(const host::Window& w, int scale);

}  // namespace qt
