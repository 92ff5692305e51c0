// The name under which the dynamic loader opens a library or module that was checked.
#pragma once

#include <string>

namespace host {

// The checked descriptor itself, so the file loaded is the file checked, named through this
// process's own entry of /proc (/proc/PID/fd/N, PID as that /proc numbers the process): the
// loader records the name for debuggers, profilers and symbolizers, which open it from
// processes of their own, where /proc/self is not this process. Where /proc has no entry of
// this process, /proc/self/fd/N; without /proc, the path again.
std::string loadName(int fd, const std::string& path);

}  // namespace host
