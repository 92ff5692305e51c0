// Runs every golden script under tests/golden with the scripted driver and compares its
// standard output and exit status with what stands beside it.
//
// The output is a transcript: each command, after "> ", stands before what it printed. A
// command that never ran, because the run had ended before it, follows at the end marked
// "# not run". Set GOLDEN_UPDATE=1 to write the transcripts into the .expected files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/golden_run.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/process.hpp"

namespace {

using namespace golden;

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesExpectedOutput) {
    const Prepared p(GetParam());
    ASSERT_EQ(p.error(), "");
    // Standard input from /dev/null: the driver reads the script itself.
    const testing_support::Outcome r = testing_support::run({.argv = p.argv(true), .dir = p.dir()});
    const std::string got =
        transcript(p.withPlaceholders(r.text), commands(testing_support::fileText(p.script())));

    if (const char* update = std::getenv("GOLDEN_UPDATE"); update && std::string(update) == "1")
        std::ofstream(p.expectedFile(), std::ios::binary) << got;
    EXPECT_EQ(got, testing_support::fileText(p.expectedFile())) << "script " << p.script();
    EXPECT_EQ(r.status, p.directives().exit) << "script " << p.script();
}

INSTANTIATE_TEST_SUITE_P(Scripts, Golden, ::testing::ValuesIn(scripts()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
