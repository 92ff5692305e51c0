// Where formhost's modules are, and whether a module file may be loaded into the process.
#pragma once

#include <string>
#include <string_view>

#include "host/result.hpp"

namespace host {

// The directory of the running executable, its links resolved. Found once, from the name the
// program was started by (the kernel's AT_EXECFN, resolved against the directory it started
// in), never from /proc and never the current directory by default.
const Result<std::string>& executableDir();

// A module file may be loaded when it is a regular file owned by the user or root that no one
// else may write, in a directory no one else may write either, as othersWriting() rules
// (a sticky directory, as /tmp is, passes). Otherwise anyone who can change the file or swap it in
// the directory would run code as the user. The reason names the file or directory and what is
// wrong.
Result<void> trustedModuleFile(const std::string& path);

// The path of one of formhost's own modules ("formhost_image.so") in the default private
// directory, when it is there and may be loaded.
Result<std::string> ownModule(std::string_view file);

}  // namespace host
