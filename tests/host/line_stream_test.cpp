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

std::string withCrLfAt(std::size_t at) {
    std::string text(at, 'a');
    return text + "\r\n" + std::string(100, 'b') + "\n";
}

TEST(LineStreamTest, PiecesAreWholeLinesThatMakeTheFile) {
    const StreamCase cases[] = {
        {"a CR LF across the first read's end", withCrLfAt(kRead - 1)},
        {"a CR LF across a later read's end", withCrLfAt(3 * kRead - 1)},
        {"a line of many reads", std::string(5 * kRead + 7, 'x') + "\nend"},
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
        std::string whole;
        for (std::string_view piece = in.next(); !piece.empty(); piece = in.next()) {
            if (whole.size() + piece.size() < c.text.size()) {
                const char after = c.text[whole.size() + piece.size()];
                EXPECT_TRUE(piece.back() == '\n' || piece.back() == '\r');
                EXPECT_FALSE(piece.back() == '\r' && after == '\n');
            }
            whole.append(piece);
        }
        EXPECT_EQ(in.status(), host::files::ReadStatus::ok);
        EXPECT_TRUE(whole == c.text);
    }
}

}  // namespace
