/*
 * Converts an entry's character positions to byte offsets and, while an input method composes in
 * the focused entry, splices the composed text into a copy of the entry's line.
 */
#include "frontend/image/entry_line.hpp"

#include <algorithm>
#include <string_view>

#include "host/text/utf8.hpp"

namespace image {

namespace {

// The byte offset of a character index of text (a byte starting none counts as one).
std::size_t byteAt(std::string_view text, int chars) {
    // For "aéb" and chars 2, at goes 0, 1, 3; an index past the end stops at text.size().
    std::size_t at = 0;
    for (int i = 0; i < chars && at < text.size(); ++i) {
        const std::size_t n = host::utf8::decode(text.substr(at)).length;
        at += n == 0 ? 1 : n;
    }
    return at;
}

}  // namespace

EntryLine entryLine(host::Object o, const Preedit* preedit) {
    const std::string_view t = o.text();
    const host::TextSpan sel = o.selection();
    EntryLine line{std::string(t), byteAt(t, o.caret()), byteAt(t, sel.start), byteAt(t, sel.end)};
    if (!preedit || preedit->text.empty() || !o.hasFocus()) return line;
    const std::size_t from = sel.empty() ? line.caret : line.selectionStart;
    const std::size_t to = sel.empty() ? line.caret : line.selectionEnd;
    // Without a selection from equals to, so this inserts and removes nothing; the offsets set
    // below count in the new string.
    line.text.replace(from, to - from, preedit->text);
    line.composedStart = line.selectionStart = line.selectionEnd = from;
    line.composedEnd = from + preedit->text.size();
    line.caret = from + std::min(preedit->cursor, preedit->text.size());
    line.caretShown = preedit->cursorShown;
    return line;
}

}  // namespace image
