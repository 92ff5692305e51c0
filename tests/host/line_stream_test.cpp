// The reader's pieces: whole lines each, together the file, a CR LF never split between two,
// whatever the lengths of the lines against the size of a read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/files/profile_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr std::size_t kRead = std::size_t{64} * 1024;  // the largest read the stream makes

struct StreamCase {
    const char* what;
    std::string text;
};

// Short lines up to a CR LF whose CR is the byte at `at`.
std::string crLfAt(std::size_t at) {
    std::string text;
    while (at - text.size() > 2000) text += std::string(999, 'a') + "\n";
    return text + std::string(at - text.size(), 'a') + "\r\n" + std::string(100, 'b') + "\n";
}

// Each piece is the file's bytes where it says it starts, ends with a line end unless the file
// ends there, never between the CR and LF of a CR LF; what lies between two pieces is the
// content of a line longer than a reader reads, without its line end.
TEST(LineStreamTest, PiecesAreWholeLinesOfTheFileAndOnlyOverlongLinesAreLeftOut) {
    const std::size_t longLine = host::files::kLongestLine + 1;
    const StreamCase cases[] = {
        {"a CR LF across the first read's end", crLfAt(kRead - 1)},
        {"a CR LF across a later read's end", crLfAt(3 * kRead - 1)},
        {"a line of many reads", std::string(5 * kRead + 7, 'x') + "\nend"},
        {"an overlong line among short ones",
         "[Cal1]\r\nk=v\r\n" + std::string(longLine, 'z') + "\r\nnext=1\r\n"},
        {"NUL bytes only", std::string(3 * kRead, '\0')},
        {"a lone CR at the end of the file", std::string(2 * kRead, 'y') + "\r"},
        {"lone CRs only", std::string(2 * kRead + 1, '\r')},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir tmp("formhost-stream");
        const std::string path = tmp.file("cal.ini");
        std::ofstream(path, std::ios::binary) << c.text;
        host::files::LineStream in(path);
        std::size_t seen = 0;  // the end of the last piece
        for (std::string_view piece = in.next(); !piece.empty(); piece = in.next()) {
            const std::size_t at = in.offset();
            ASSERT_LE(at + piece.size(), c.text.size());
            EXPECT_TRUE(c.text.compare(at, piece.size(), piece) == 0);
            const std::string_view gap = std::string_view(c.text).substr(seen, at - seen);
            EXPECT_TRUE(gap.empty() || (gap.size() >= longLine &&
                                        gap.find_first_of("\r\n") == std::string_view::npos));
            seen = at + piece.size();
            if (seen < c.text.size()) {
                EXPECT_TRUE(piece.back() == '\n' || piece.back() == '\r');
                EXPECT_FALSE(piece.back() == '\r' && c.text[seen] == '\n');
            }
        }
        EXPECT_EQ(in.status(), host::files::ReadStatus::ok);
        EXPECT_EQ(in.offset(), c.text.size());
        const std::string_view rest = std::string_view(c.text).substr(seen);
        EXPECT_TRUE(rest.empty() || (rest.size() >= longLine &&
                                     rest.find_first_of("\r\n") == std::string_view::npos));
    }
}

}  // namespace
