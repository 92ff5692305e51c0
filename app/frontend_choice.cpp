/*
 * Probes for a controlling terminal and a display, and prefers the terminal when both are there.
 */
#include "app/frontend_choice.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace app {

namespace {

bool set(const char* name) {
    // A variable set to the empty string counts as unset.
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

Surroundings surroundings() {
    Surroundings s;
    // Asks for the controlling terminal itself, so redirected standard streams do not matter.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    s.terminal = fd >= 0;
    if (fd >= 0) ::close(fd);
    s.display = set("DISPLAY") || set("WAYLAND_DISPLAY");
    return s;
}

std::optional<FrontendKind> chooseFrontend(Surroundings around) {
    if (around.terminal) return FrontendKind::terminal;
    if (around.display) return FrontendKind::window;
    return std::nullopt;
}

}  // namespace app
