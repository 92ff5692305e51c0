// An entry's editing on texts a person or a form may give it: characters of several bytes,
// bytes that start none, words beyond ASCII, the limit.
#include <gtest/gtest.h>

#include "host/runtime/entry_edit.hpp"

namespace {

using host::entry::Move;

host::ObjectData entry(std::string_view text, int maxLength = 0) {
    host::ObjectData d;
    d.cls = host::ObjClass::Entry;
    d.entry = std::make_unique<host::EntryState>();
    d.entry->maxLength = maxLength;
    host::entry::setText(d, text);
    return d;
}

TEST(EntryEdit, TheCaretStepsByCharactersWhateverTheirBytes) {
    host::ObjectData d = entry("a\xC3\xA9\xE6\x97\xA5\xFF!");  // a é 日, a stray byte, !
    const int want[] = {4, 3, 2, 1, 0};
    for (int chars : want) {
        EXPECT_EQ(host::entry::charIndex(d.text, d.entry->caret), chars + 1);
        host::entry::move(d, Move::left, false);
    }
    EXPECT_EQ(d.entry->caret, 0U);
    EXPECT_EQ(host::entry::length(d.text), 5);
    host::entry::move(d, Move::end, false);
    EXPECT_TRUE(host::entry::erase(d, true, false));
    EXPECT_TRUE(host::entry::erase(d, true, false));  // the stray byte, as one character
    EXPECT_EQ(d.text, "a\xC3\xA9\xE6\x97\xA5");
}

TEST(EntryEdit, WordsRunOverLettersOfAnyScript) {
    host::ObjectData d = entry("déjà vu, 日本");
    host::entry::move(d, Move::wordLeft, false);
    EXPECT_EQ(host::entry::charIndex(d.text, d.entry->caret), 9);
    host::entry::move(d, Move::wordLeft, true);
    EXPECT_EQ(host::entry::selectedText(d), "vu, ");
    EXPECT_TRUE(host::entry::erase(d, false, false));
    EXPECT_EQ(d.text, "déjà 日本");
}

TEST(EntryEdit, TheLimitCountsCharactersAndAPasteIsCleaned) {
    host::ObjectData d = entry("", 4);
    EXPECT_TRUE(host::entry::insert(d, "日本語です", false));
    EXPECT_EQ(d.text, "日本語で");
    EXPECT_FALSE(host::entry::insert(d, "x", false));
    host::entry::selectAll(d);
    EXPECT_TRUE(host::entry::insert(d, "a\nb\x1b\tc\xFF", true));
    EXPECT_EQ(d.text, "a b ");  // line break and tab as blanks, the escape and the stray byte gone
    EXPECT_FALSE(host::entry::insert(d, "\x01\x02", false));
}

}  // namespace
