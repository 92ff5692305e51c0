// Splits a line of a script into words: blanks separate words, a word in double quotes may
// hold blanks (with \" and \\ inside), and @"TEXT" names an object by its text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct Word {
    std::string text;
    bool byText = false;  // written @"TEXT"
};

// nullopt when a quote is not closed.
std::optional<std::vector<Word>> splitWords(std::string_view line);
// The same into words, whose strings are used again (a script's lines allocate nothing once
// its longest words have been seen); false when a quote is not closed.
bool splitWords(std::string_view line, std::vector<Word>& words);

// The form in which values are printed: "TEXT" with \" and \\ escaped, and control and
// bidirectional characters as host::printable() writes them.
std::string quote(std::string_view text);

}  // namespace headless
