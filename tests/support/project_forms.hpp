// A loader that finds the project's two forms built into the test itself, and no module.
#pragma once

#include "calendar/calendar.hpp"
#include "host/loading/loader.hpp"
#include "twindate/twindate.hpp"

namespace testing_support {

inline host::ModuleLoader projectForms() {
    host::ModuleLoader l("/nonexistent");
    l.registerForm("calendar", calendar::formClass());
    l.registerForm("twindate", twindate::formClass());
    return l;
}

}  // namespace testing_support
