// The front end a run gets when the command line names none: the terminal wherever there is
// one, else a window where there is a display, else none (a usage error).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/frontend_choice.hpp"

namespace {

using app::FrontendKind;

TEST(FrontendChoice, TheTerminalFirstThenAWindow) {
    const struct {
        bool terminal, display;
        std::optional<FrontendKind> chosen;
    } cases[] = {
        {true, true, FrontendKind::terminal},
        {true, false, FrontendKind::terminal},
        {false, true, FrontendKind::window},
        {false, false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::chooseFrontend({c.terminal, c.display}), c.chosen)
            << "terminal " << c.terminal << ", display " << c.display;
}

// A display is either variable set to something: an empty one names no display.
TEST(FrontendChoice, ADisplayIsANonEmptyDisplayOrWaylandDisplay) {
    const struct {
        const char *display, *wayland;
        bool found;
    } cases[] = {
        {nullptr, nullptr, false},    {"", "", false},         {":0", nullptr, true},
        {nullptr, "wayland-0", true}, {"", "wayland-0", true}, {":0", "", true},
    };
    const auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::optional<std::string> keptDisplay =
        display ? std::optional<std::string>(display) : std::nullopt;
    const std::optional<std::string> keptWayland =
        wayland ? std::optional<std::string>(wayland) : std::nullopt;
    for (const auto& c : cases) {
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(app::surroundings().display, c.found)
            << (c.display ? c.display : "unset") << ", " << (c.wayland ? c.wayland : "unset");
    }
    set("DISPLAY", keptDisplay ? keptDisplay->c_str() : nullptr);
    set("WAYLAND_DISPLAY", keptWayland ? keptWayland->c_str() : nullptr);
}

}  // namespace
