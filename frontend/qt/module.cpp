// The window front end as a loadable module beside formhost: Qt is loaded only when a window
// is wanted, so the terminal and scripted starts stay without it.
#include "frontend/qt/session.hpp"
#include "frontend/qt/toolkit.hpp"
#include "frontend/qt/window_session.hpp"

extern "C" __attribute__((visibility("default"))) host::Frontend* formhost_window_session(
    int scale, bool designColours, std::string* error) {
    auto app = qt::startToolkit(*error);
    if (!app) return nullptr;
    return new qt::WindowSession(
        std::move(app), scale, designColours ? colours::Choice::design : colours::Choice::readable);
}
