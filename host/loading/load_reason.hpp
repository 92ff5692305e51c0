// What the dynamic loader said about a module that it could not load, in a person's terms.
#pragma once

#include <string>
#include <string_view>

namespace host {

// dlerror's text without the module's own path in front (the message names the module already),
// every other file it names kept ("libfhost.so.1: cannot open shared object file: ..."), and
// C++ symbol names demangled ("undefined symbol: host::Form::beep()").
std::string loadReason(std::string_view said, std::string_view path);

}  // namespace host
