// The editing of an entry's one line of text: the caret and the selection moved by characters
// and words, text typed or pasted over the selection within the entry's limit, characters
// erased, on an object with its EntryState (setText on any). Offsets are bytes of the UTF-8 text at
// character boundaries; a byte that starts no character counts as one character, so a text the form
// set that is no valid UTF-8 still edits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/runtime/object_data.hpp"

namespace host::entry {

enum class Move : std::uint8_t { left, right, wordLeft, wordRight, home, end };

// Moves the caret; with extend the selection grows from its anchor, without it the selection
// goes (Left or Right on a selection lands at its start or end).
void move(ObjectData& d, Move m, bool extend);
// Typed or pasted text at the caret, over the selection. Control characters are dropped (a
// paste's line breaks and tabs become blanks) and so are bytes that start no character; what
// would pass the entry's limit is left out. True when the text changed.
bool insert(ObjectData& d, std::string_view typed, bool pasted);
// Backspace (back) or Delete: the selection, else the character or (word) the word beside the
// caret. True when the text changed.
bool erase(ObjectData& d, bool back, bool word);
void selectAll(ObjectData& d);
std::string selectedText(const ObjectData& d);
// The whole text set at once (Object::setText): the caret at its end, nothing selected.
inline void setText(ObjectData& d, std::string_view t) {
    d.text.assign(t);
    if (d.entry) d.entry->caret = d.entry->anchor = d.text.size();
}

// Characters before a byte offset, and the byte offset of a character index (clamped).
int charIndex(std::string_view text, std::size_t offset);
std::size_t byteOffset(std::string_view text, int index);
int length(std::string_view text);  // in characters

}  // namespace host::entry
