// The exchange file, through which a calling form hands a calendar the date to start on.
//
// - The file is the host's exchange file, host::kExchangeFile in the windows directory, a
//   profile (INI) file read and written only through the profile-string services.
// - Each calendar window has one section, named by its window title at the moment of reading:
//   the design title "Calendar V3.1" while it opens, afterwards the title its caller gave it.
// - Two keys: "date", the date text to show (blank: keep the date shown), and "signature"
//   (any case; the two-date form writes "Signature"), the caller's time of day when it wrote.
//   Only a signature unlike the last one read makes the calendar take the date.
// - The calendar reads its section when it opens and at the first focus events after its
//   opening and after each Done or Cancel; it never writes the file.
#pragma once

#include "host/profile.hpp"

namespace calendar {

using host::kExchangeFile;

}  // namespace calendar
