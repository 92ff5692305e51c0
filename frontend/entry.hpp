// What every front end offers formhost: one entry point that starts it with the run's settings,
// and, once the run is over, handing back its result. The desktop sees a front end as a
// host::Frontend; formhost runs it as a frontend::Run. A front end is a folder of frontend/
// with one such entry point, linked into formhost or built as a module beside it
// (FORMHOST_FRONTEND_MODULE), and one row of formhost's options (app/options.cpp).
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "host/runtime/frontend.hpp"

namespace frontend {

// The run's settings that front ends read.
struct Settings {
    int scale = 1;               // pictures and windows: 1 pixel = 15 twips at 1
    bool designColours = false;  // the design's exact colours rather than readable shades
    std::string script;          // the scripted driver's script, "" for standard input
    bool echo = false;           // the scripted driver prints each command before its output
};

class Run : public host::Frontend {
  public:
    // The first form could not open: the front end gives back what it took (the terminal's
    // screen) before formhost says why.
    virtual void abandon() {}
    // The run is over and every form closed: hands back the result (nullopt for none; "" for
    // an empty one) and gives the exit status, status unless the front end knows better (a
    // signal ended the run, a script failed). By default the result and a newline go to
    // standard output, as a shell reads them, and nothing for an empty one.
    virtual int finish(const std::optional<std::string>& result, int status);
};

// The entry point: the front end started with settings, or nullptr with a one-line reason in
// why (no terminal, no display, a script that cannot be read).
using Open = Run* (*)(const Settings& settings, std::string* why);

// The name under which a front-end module exports its entry point.
inline constexpr const char* kEntryPoint = "formhost_frontend";

}  // namespace frontend

// Exports a front-end module's entry point: FORMHOST_FRONTEND_MODULE(qt::open).
#define FORMHOST_FRONTEND_MODULE(openFunction)                                            \
    extern "C" __attribute__((visibility("default"))) ::frontend::Run* formhost_frontend( \
        const ::frontend::Settings& settings, std::string* why) {                         \
        static_assert(std::is_same_v<decltype(&(openFunction)), ::frontend::Open>,        \
                      "a front end's entry point is a frontend::Open");                   \
        return (openFunction)(settings, why);                                             \
    }
