/*
 * Turns caret moves, typing, pasting and erasing into changes of an entry's text and its two byte
 * offsets, caret and anchor; when these are equal, nothing is selected. Steps go through next and
 * previous, which decode UTF-8 to keep the offsets on character boundaries. Both insert and erase
 * cut text through removeSelection, which leaves caret and anchor together, and their result tells
 * Desktop::edited whether to send a change event. Except for the functions that take only text,
 * callers must pass an object whose entry is set, since it is dereferenced unchecked.
 */
#include "host/runtime/entry_edit.hpp"

#include <algorithm>

#include "host/text/utf8.hpp"

namespace host::entry {

namespace {

// The length of the character at text[at]: 1 for a byte that starts none.
std::size_t charAt(std::string_view text, std::size_t at) {
    const std::size_t n = utf8::decode(text.substr(at)).length;
    // Never zero, so loops that step by it end even on malformed bytes.
    return n == 0 ? 1 : n;
}

std::size_t next(std::string_view text, std::size_t at) {
    return at >= text.size() ? text.size() : at + charAt(text, at);
}

// In "aé" (three bytes) with at = 3, the three-byte try decodes only "a" and fails, the two-byte
// try matches, and the result is 1.
std::size_t previous(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    // Back to the start of the character that ends at `at`: the longest well-formed one, at
    // most four bytes; else the byte before.
    for (std::size_t back = std::min<std::size_t>(4, at); back > 1; --back)
        if (utf8::decode(text.substr(at - back)).length == back) return at - back;
    return at - 1;
}

// Letters, digits and anything beyond ASCII make words; blanks and ASCII punctuation part them.
bool inWord(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    // Setting bit 0x20 folds ASCII capitals onto small letters, so one range covers both.
    return c >= 0x80 || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// Skips blanks and punctuation, then the word: in "ab, cd" the caret goes from 4 to 0.
std::size_t wordLeft(std::string_view text, std::size_t at) {
    while (at > 0 && !inWord(text, previous(text, at))) at = previous(text, at);
    while (at > 0 && inWord(text, previous(text, at))) at = previous(text, at);
    return at;
}

std::size_t wordRight(std::string_view text, std::size_t at) {
    while (at < text.size() && !inWord(text, at)) at = next(text, at);
    while (at < text.size() && inWord(text, at)) at = next(text, at);
    return at;
}

std::size_t selStart(const ObjectData& d) {
    return std::min(d.entry->caret, d.entry->anchor);
}
std::size_t selEnd(const ObjectData& d) {
    return std::max(d.entry->caret, d.entry->anchor);
}

// What typing or pasting may put in: whole characters, no control characters.
std::string clean(std::string_view typed, bool pasted) {
    std::string out;
    while (!typed.empty()) {
        const utf8::Decoded c = utf8::decode(typed);
        const std::size_t n = c.length == 0 ? 1 : c.length;
        const bool control = c.ch < 0x20 || c.ch == 0x7F || (c.ch >= 0x80 && c.ch < 0xA0);
        // A pasted "a\r\nb" becomes "a b": the carriage return is dropped, the line feed turns
        // into a blank.
        if (c.length > 0 && !control)
            out.append(typed.substr(0, n));
        else if (c.length > 0 && pasted && (c.ch == '\n' || c.ch == '\t'))
            out += ' ';
        typed.remove_prefix(n);
    }
    return out;
}

void removeSelection(ObjectData& d) {
    const std::size_t start = selStart(d);
    d.text.erase(start, selEnd(d) - start);
    d.entry->caret = d.entry->anchor = start;
}

}  // namespace

int charIndex(std::string_view text, std::size_t offset) {
    int n = 0;
    for (std::size_t at = 0; at < offset && at < text.size(); at = next(text, at)) ++n;
    return n;
}

// A negative index gives 0, one past the end the text's size; in "aéb" index 2 gives byte 3.
std::size_t byteOffset(std::string_view text, int index) {
    std::size_t at = 0;
    for (int i = 0; i < index && at < text.size(); ++i) at = next(text, at);
    return at;
}

int length(std::string_view text) {
    return charIndex(text, text.size());
}

namespace {

// Where a move takes the caret (Left or Right on a selection, without Shift, to its end).
std::size_t target(const ObjectData& d, Move m, bool extend) {
    const std::string_view t = d.text;
    const std::size_t caret = d.entry->caret;
    // Only left and right heed this; word moves start from the caret even with a selection.
    const bool collapse = caret != d.entry->anchor && !extend;
    switch (m) {
        case Move::left:
            return collapse ? selStart(d) : previous(t, caret);
        case Move::right:
            return collapse ? selEnd(d) : next(t, caret);
        case Move::wordLeft:
            return wordLeft(t, caret);
        case Move::wordRight:
            return wordRight(t, caret);
        case Move::home:
            return 0;
        case Move::end:
            break;
    }
    return t.size();
}

}  // namespace

void move(ObjectData& d, Move m, bool extend) {
    d.entry->caret = target(d, m, extend);
    if (!extend) d.entry->anchor = d.entry->caret;
}

bool insert(ObjectData& d, std::string_view typed, bool pasted) {
    std::string add = clean(typed, pasted);
    const bool hadSelection = d.entry->caret != d.entry->anchor;
    // Tested before the selection is removed, so input that cleans down to nothing leaves the
    // selected text alone.
    if (add.empty()) return false;
    removeSelection(d);
    if (d.entry->maxLength > 0) {
        // Measured after the removal, so replaced characters free their room: with limit 5 and
        // "ell" selected in "hello", typing "abcd" finds room for 3 and gives "habco".
        const int room = std::max(0, d.entry->maxLength - length(d.text));
        add.resize(byteOffset(add, room));
    }
    // A text already over the limit may leave no room; it still changed if a selection went.
    if (add.empty()) return hadSelection;
    d.text.insert(d.entry->caret, add);
    d.entry->caret += add.size();
    d.entry->anchor = d.entry->caret;
    return true;
}

bool erase(ObjectData& d, bool back, bool word) {
    if (d.entry->caret != d.entry->anchor) {
        removeSelection(d);
        return true;
    }
    const std::string_view t = d.text;
    const std::size_t other =
        back ? (word ? wordLeft(t, d.entry->caret) : previous(t, d.entry->caret))
             : (word ? wordRight(t, d.entry->caret) : next(t, d.entry->caret));
    if (other == d.entry->caret) return false;
    // Selecting the span up to other lets removeSelection serve both directions.
    d.entry->anchor = other;
    removeSelection(d);
    return true;
}

void selectAll(ObjectData& d) {
    d.entry->anchor = 0;
    d.entry->caret = d.text.size();
}

std::string selectedText(const ObjectData& d) {
    return d.text.substr(selStart(d), selEnd(d) - selStart(d));
}

}  // namespace host::entry
