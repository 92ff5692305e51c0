// The README's screen captures are the terminal's own pictures of the states they name: each
// "<!-- capture FORM ACTIONS... -->" line is followed by the screen after those actions.
// FORMHOST_UPDATE_README=1 writes the pictures into the README instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/file_text.hpp"
#include "tests/terminal/screen_model.hpp"

namespace {

constexpr std::string_view kMarker = "<!-- capture ";

std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The README with every capture replaced by the picture of its state; how many it holds.
std::string withCaptures(const std::string& readme, int& count) {
    std::istringstream in(readme);
    std::string out, line;
    count = 0;
    while (std::getline(in, line)) {
        out += line + '\n';
        if (!line.starts_with(kMarker)) continue;
        std::vector<std::string> actions = words(line.substr(kMarker.size()));
        if (!actions.empty() && actions.back() == "-->") actions.pop_back();
        if (actions.empty()) continue;
        const std::string form = actions.front();
        actions.erase(actions.begin());
        std::getline(in, line);  // the opening fence
        out += line + '\n';
        while (std::getline(in, line) && line != "```") {
        }
        out += screen_model::text(screen_model::after(form, actions).grid) + "```\n";
        ++count;
    }
    return out;
}

TEST(Readme, TheScreenCapturesAreTheTerminalsOwnPictures) {
    const std::string readme = testing_support::fileText(README_FILE);
    ASSERT_FALSE(readme.empty()) << README_FILE;
    int count = 0;
    const std::string regenerated = withCaptures(readme, count);
    EXPECT_GE(count, 2);
    if (const char* update = std::getenv("FORMHOST_UPDATE_README"); update && *update) {
        std::ofstream(README_FILE) << regenerated;
        return;
    }
    EXPECT_EQ(readme, regenerated)
        << "run FORMHOST_UPDATE_README=1 " << ::testing::internal::GetArgvs()[0];
}

}  // namespace
