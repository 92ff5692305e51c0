/*
 * Serves an entry's text, caret and selection to the accessibility layer. Everything is read from
 * the window's current presentation on each call, so an entry that is no longer valid reads as
 * empty text with the caret at 0.
 */
#include "frontend/qt/accessible_parts.hpp"

namespace qt {

void* EntryAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return ObjectAccessible::interface_cast(t);
}

QString EntryAccessible::value() const {
    return isValid() ? QString::fromStdString(about().value) : QString();
}

// Any index but 0, or no selection, leaves both offsets at 0; selectionCount() also keeps
// presented() from being read on an invalid entry.
void EntryAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0) return;
    *startOffset = presented().selectionStart;
    *endOffset = presented().selectionEnd;
}

int EntryAccessible::selectionCount() const {
    return isValid() && presented().selectionStart != presented().selectionEnd ? 1 : 0;
}

int EntryAccessible::cursorPosition() const {
    return isValid() ? presented().caret : 0;
}

QString EntryAccessible::text(int startOffset, int endOffset) const {
    const QString v = value();
    // A negative or too large end means the end of the text: for "hello", 1 to -1 gives "ello",
    // while 4 to 2 gives nothing.
    if (endOffset < 0 || endOffset > v.size()) endOffset = int(v.size());
    if (startOffset < 0 || startOffset > endOffset) return {};
    return v.mid(startOffset, endOffset - startOffset);
}

QString EntryAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return value();
    return ObjectAccessible::text(t);
}

int EntryAccessible::characterCount() const {
    return int(value().size());
}

QString EntryAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

}  // namespace qt
