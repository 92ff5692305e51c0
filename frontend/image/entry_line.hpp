// The one line an entry shows: its text, or, while an input method composes in it, the
// composed text put in at its caret over its selection, as committing it will put it.
#pragma once

#include <cstddef>
#include <string>

#include "host/object.hpp"

namespace image {

// Text an input method is composing in a window's focused entry: the window's own until it is
// committed, never the entry's text (pictures have none).
struct Preedit {
    std::string text;        // UTF-8
    std::size_t cursor = 0;  // bytes into text, at a character's start: its own caret
    bool cursorShown = true;
};

// Where the caret, the selection and the composed text lie in the line, in bytes.
struct EntryLine {
    std::string text;
    std::size_t caret = 0;
    std::size_t selectionStart = 0, selectionEnd = 0;  // none while composing
    std::size_t composedStart = 0, composedEnd = 0;
    bool caretShown = true;
};

// o's line; preedit (nullptr for none) counts only where o has the focus.
EntryLine entryLine(host::Object o, const Preedit* preedit);

}  // namespace image
