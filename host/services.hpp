// The settings and services of one desktop: its clock and the Windows directory of its forms.
// The Desktop owns one and its forms reach it through the host API (Form::today(),
// Form::windowsDir(), ...). Nothing of it is process-wide, so two desktops in one process, and
// every test, start from the defaults: the machine clock and the default directory.
#pragma once

#include <string>

#include "host/clock.hpp"
#include "host/profile.hpp"

namespace host {

struct Services {
    Clock clock;
    // The --windows-dir setting; "" for the default.
    std::string windowsDirSetting;

    // The directory itself, never ending with a separator.
    std::string windowsDir() const { return windowsDirFor(windowsDirSetting); }
};

}  // namespace host
