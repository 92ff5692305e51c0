// The settings and services of one desktop: its clock, the Windows directory of its forms and
// its notices. The Desktop owns one and its forms reach it through the host API
// (Form::today(), Form::windowsDir(), Form::writeProfileString(), ...). Nothing of it is
// process-wide, so two desktops in one process, and every test, start from the defaults: the
// machine clock, the default directory, nothing told yet.
#pragma once

#include <string>

#include "host/date_preferences.hpp"
#include "host/dates/clock.hpp"
#include "host/files/notice.hpp"
#include "host/profile.hpp"

namespace host {

struct Services {
    Clock clock;
    // The --windows-dir setting; "" for the default.
    std::string windowsDirSetting;
    // Told to the desktop's front end, each failed write once.
    Notices notices;
    // How the person reads and picks dates: the design's unless the command line says more.
    DatePreferences dates;

    // The directory itself, never ending with a separator.
    std::string windowsDir() const { return windowsDirFor(windowsDirSetting); }
};

}  // namespace host
