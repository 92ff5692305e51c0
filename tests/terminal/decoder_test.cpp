// The terminal's bytes as the person's keys, clicks and pasted text: the key strings of a
// terminfo entry and the usual xterm sequences, UTF-8 characters, and sequences cut between
// reads or never finished.
#include <gtest/gtest.h>

#include "frontend/terminal/decoder.hpp"
#include "frontend/terminal/keys.hpp"

namespace {

using terminal::Decoded;
using terminal::Decoder;

std::vector<terminal::KeyString> entryKeys(const char* term) {
    const auto caps = terminal::loadCapabilities(term);
    return caps ? caps->keys : std::vector<terminal::KeyString>{};
}

// Everything the bytes make once the escape delay has passed, as "VK_NAME", "VK_NAME+shift",
// "char:N", "mouse:B,C,R,press" or "paste:TEXT".
std::vector<std::string> decode(Decoder& d, std::string_view bytes) {
    d.feed(bytes);
    std::vector<std::string> out;
    for (;;) {
        std::optional<Decoded> in = d.next();
        if (!in) in = d.flush();
        if (!in) return out;
        if (in->kind == Decoded::Kind::paste) {
            out.push_back("paste:" + in->text);
        } else if (in->kind == Decoded::Kind::mouse) {
            const auto& m = in->mouse;
            out.push_back("mouse:" + std::to_string(m.button) + "," + std::to_string(m.col) + "," +
                          std::to_string(m.row) + (m.press ? ",press" : ",release"));
        } else if (const auto k = terminal::keyPressFor(in->code)) {
            out.push_back(k->vchar + (k->shift ? "+shift" : ""));
        } else {
            out.push_back("char:" + std::to_string(in->code));
        }
    }
}

using Names = std::vector<std::string>;

TEST(Decoder, KeyStringsOfTheEntryAndXtermsOwnSequences) {
    const auto keys = entryKeys("xterm-256color");
    ASSERT_FALSE(keys.empty()) << "no xterm-256color entry in the terminfo database";
    const std::pair<const char*, const char*> cases[] = {
        {"\x1bOD", "VK_LEFT"},
        {"\x1b[D", "VK_LEFT"},
        {"\x1b[1;2D", "VK_LEFT+shift"},
        {"\x1bOA", "VK_UP"},
        {"\x1b[1;2A", "VK_UP+shift"},
        {"\x1b[5~", "VK_PRIOR"},
        {"\x1b[6;2~", "VK_NEXT+shift"},
        {"\x1bOH", "VK_HOME"},
        {"\x1b[F", "VK_END"},
        {"\x1b[1~", "VK_HOME"},
        {"\x1b[4~", "VK_END"},
        {"\x1b[3~", "VK_DELETE"},
        {"\x1b[2~", "VK_INSERT"},
        {"\x1b[Z", "VK_TAB+shift"},
        {"\x1bOP", "VK_F1"},
        {"\x1b[11~", "VK_F1"},
        {"\x1b[15~", "VK_F5"},
        {"\x1b[24~", "VK_F12"},
        {"\x1b[1;2P", "VK_F1+shift"},
        {"\x1b[24;2~", "VK_F12+shift"},
        {"\x1bOM", "VK_RETURN"},
        {"\r", "VK_RETURN"},
        {"\x7f", "VK_BACK"},
        {"\t", "VK_TAB"},
        {"a", "VK_A"},
        {"/", "VK_OEM_2"},
    };
    for (const auto& [bytes, name] : cases) {
        Decoder d(keys);
        EXPECT_EQ(decode(d, bytes), Names{name}) << name;
    }
}

// A key of an entry that is no xterm sequence: the Linux console's F1.
TEST(Decoder, TheEntrysOwnKeysComeFirst) {
    const auto keys = entryKeys("linux");
    if (keys.empty()) GTEST_SKIP() << "no linux entry";
    Decoder d(keys);
    EXPECT_EQ(decode(d, "\x1b[[A\x1b[[E"), (Names{"VK_F1", "VK_F5"}));
}

TEST(Decoder, EscOnItsOwnAndBeforeAnotherKey) {
    Decoder d;
    d.feed("\x1b");
    EXPECT_FALSE(d.next());  // the start of a sequence, until the escape delay has passed
    EXPECT_TRUE(d.pending());
    EXPECT_EQ(decode(d, ""), Names{"VK_ESCAPE"});
    EXPECT_EQ(decode(d, "\x1b\t"), (Names{"VK_ESCAPE", "VK_TAB"}));
    EXPECT_EQ(decode(d, "\x1b\x1b[C"), (Names{"VK_ESCAPE", "VK_RIGHT"}));
}

TEST(Decoder, ASequenceCutBetweenReadsIsOneKey) {
    Decoder d(entryKeys("xterm-256color"));
    for (const char* first : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\xc3", "\x1b[<0;3"}) {
        SCOPED_TRACE(first);
        d.feed(first);
        EXPECT_FALSE(d.next());
        EXPECT_TRUE(d.pending());
        const std::string rest = std::string_view(first) == "\xc3"        ? "\xa9"
                                 : std::string_view(first) == "\x1b[<0;3" ? ";4M"
                                 : std::string_view(first).ends_with(";") ? "2C"
                                 : std::string_view(first) == "\x1b"      ? "[C"
                                                                          : "C";
        const Names got = decode(d, rest);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_NE(got[0], "VK_ESCAPE");
    }
}

// Characters past ASCII come whole, for a text entry: no key of the forms, none dropped.
TEST(Decoder, Utf8CharactersAreCharacters) {
    Decoder d;
    EXPECT_EQ(decode(d, "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
              (Names{"char:233", "char:8364", "char:128512"}));
    EXPECT_EQ(decode(d, "a\xff\x80z"), (Names{"VK_A", "VK_Z"}));  // bytes that start nothing
}

// Sequences no key of the forms makes (Alt held, keys never sent) are dropped whole, never
// read as the letters in them; Ctrl with a key that names a place moves a text entry's caret
// by words.
TEST(Decoder, UnknownSequencesAreDroppedWhole) {
    Decoder d(entryKeys("xterm-256color"));
    EXPECT_EQ(decode(d, "\x1b[1;3Cx"), Names{"VK_X"});
    EXPECT_EQ(decode(d, "\x1b[1;5C\x1b[1;6Dx"), (Names{"VK_RIGHT", "VK_LEFT+shift", "VK_X"}));
    EXPECT_EQ(decode(d, "\x1b[?1;2cx"), Names{"VK_X"});
    EXPECT_EQ(decode(d, "\x1b[99~\x1bOzx"), Names{"VK_X"});
    // Alt with a letter, a digit, punctuation or a character past ASCII: no Esc, no letter.
    EXPECT_EQ(decode(d,
                     "\x1b"
                     "bx"
                     "\x1b"
                     "Bx"
                     "\x1b"
                     "1x"
                     "\x1b.x\x1b\xc3\xa9x"),
              (Names{"VK_X", "VK_X", "VK_X", "VK_X", "VK_X"}));
    // Esc before a control character stays Esc, and the control character counts too.
    EXPECT_EQ(decode(d, "\x1b\t"), (Names{"VK_ESCAPE", "VK_TAB"}));
}

TEST(Decoder, MouseReportsAndPastedText) {
    Decoder d;
    EXPECT_EQ(decode(d, "\x1b[<0;5;7M\x1b[<0;5;7m\x1b[<65;1;1M"),
              (Names{"mouse:0,4,6,press", "mouse:0,4,6,release", "mouse:1,0,0,press"}));
    EXPECT_EQ(decode(d, "\x1b[<0;0;7M"), Names{});  // no cell 0
    EXPECT_EQ(decode(d, "\x1b[200~d\xc3\xa9j\xc3\xa0\r\x1b[A\x1b[201~x"),
              (Names{"paste:d\xc3\xa9j\xc3\xa0\r\x1b[A", "VK_X"}));
}

}  // namespace
