// The window front end as a loadable module beside formhost: Qt is loaded only when a window
// is wanted, so the terminal and scripted starts stay without it.
#include "frontend/entry.hpp"
#include "frontend/qt/toolkit.hpp"
#include "frontend/qt/window_session.hpp"

namespace qt {

namespace {

// Windows drawing at the run's scale (1 to 16) and colours, or nullptr with a one-line reason
// when no window can be opened (no display, no platform plugin). A display that goes away
// later ends the process with one line and status 2.
frontend::Run* open(const frontend::Settings& settings, std::string* why) {
    auto app = startToolkit(*why);
    if (!app) return nullptr;
    return new WindowSession(
        std::move(app), settings.scale,
        settings.designColours ? colours::Choice::design : colours::Choice::readable);
}

}  // namespace

}  // namespace qt

FORMHOST_FRONTEND_MODULE(qt::open)
