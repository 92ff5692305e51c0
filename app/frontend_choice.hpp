// Which front end a run gets when the command line does not say.
#pragma once

#include <optional>
#include <string>

namespace app {

enum class FrontendKind { headless, terminal, window };

struct Surroundings {
    bool terminal = false;  // the process has a controlling terminal
    bool display = false;   // DISPLAY or WAYLAND_DISPLAY is set
};

// What this process has around it.
Surroundings surroundings();

// The terminal when there is one, else a window when there is a display; nullopt when there
// is neither.
std::optional<FrontendKind> chooseFrontend(Surroundings around);

}  // namespace app
