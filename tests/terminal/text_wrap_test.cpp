// Lines of a box's text.
#include <gtest/gtest.h>

#include "frontend/terminal/cells/text_wrap.hpp"

namespace {

using namespace terminal;

// Pins how wrapText breaks a text at a given width: the blank or newline at a break is dropped,
// and an empty text still gives one empty line.
TEST(TextWrap, BoxTextBreaksAtBlanks) {
    using V = std::vector<std::string>;
    // The first line fills the width of 16 exactly.
    EXPECT_EQ(wrapText("cannot open form \"x\": no such module", 16),
              (V{"cannot open form", "\"x\": no such", "module"}));
    EXPECT_EQ(wrapText("abcdefghij", 4), (V{"abcd", "efgh", "ij"}));
    EXPECT_EQ(wrapText("one\ntwo", 10), (V{"one", "two"}));
    EXPECT_EQ(wrapText("", 10), (V{""}));
}

}  // namespace
