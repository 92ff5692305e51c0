// The host's notices belong to a desktop: a failed write of the exchange file made by a form
// is told by that form's desktop only, once, and a second desktop in the same process starts
// with nothing told.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/headless/driver.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/project_forms.hpp"

namespace {

// Get Date1 twice: each writes the exchange file twice before it opens the first calendar.
constexpr const char* kScript =
    "click twindate @\"Get Date1\"\n"
    "click Cal1 btDONE\n"
    "click twindate @\"Get Date1\"\n"
    "click Cal1 btDONE\n";

constexpr const char* kTold =
    R"(notice "cannot write /dev/null/forms/cal.ini: \"/dev/null\" is not a directory")";

// The two-date form on a desktop of its own, whose windows directory cannot be made.
struct TwinDateRun {
    std::istringstream in{kScript};
    std::ostringstream out;
    headless::Driver driver{in, out};
    host::Desktop desktop{driver, testing_support::projectForms()};

    TwinDateRun() {
        desktop.services().windowsDirSetting = "/dev/null/forms";
        EXPECT_NE(desktop.open("twindate"), nullptr) << desktop.lastError();
    }
    ~TwinDateRun() { desktop.closeAll(); }

    // The notices told since the last call.
    std::vector<std::string> notices() {
        std::vector<std::string> log = driver.takeLog();
        std::erase_if(log, [](const std::string& l) { return !l.starts_with("notice "); });
        return log;
    }
};

TEST(Notices, AFailedWriteIsToldOnceByTheDesktopOfTheFormThatMadeIt) {
    TwinDateRun first, second;  // the second one made last
    first.desktop.run();
    EXPECT_EQ(first.notices(), std::vector<std::string>{kTold}) << first.out.str();
    EXPECT_EQ(second.notices(), std::vector<std::string>{});
    second.desktop.run();
    EXPECT_EQ(second.notices(), std::vector<std::string>{kTold}) << second.out.str();
    EXPECT_EQ(first.notices(), std::vector<std::string>{});
    EXPECT_FALSE(first.driver.hadErrors() || second.driver.hadErrors());
}

}  // namespace
