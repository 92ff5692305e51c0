// formhost's own install as its executable finds it: the directory it runs from and the
// directories of its host library and its modules, each trusted by the walk from "/". The
// program's launcher walks it before it loads anything of it; the host library takes that walk
// over, so the install is walked once.
#pragma once

#include <string>

#include "host/files/trusted_path.hpp"
#include "host/result.hpp"

namespace host {

struct OwnInstall {
    // Why the install cannot be found (no name the program was started by); then the rest
    // is empty and nothing of the install is trusted or refused.
    std::string unknown;
    std::string bin;           // the executable's directory from "/", links resolved
    std::string modulesPath;   // formhost's own modules directory: lib/formhost beside bin/
    TrustedDirectory lib;      // lib/, where the host library is; no descriptor where missing
    TrustedDirectory modules;  // lib/formhost; no descriptor where missing
};

// Found from the name the program was started by (the kernel's AT_EXECFN, resolved against
// the directory it started in), never from /proc and never the current directory. The
// executable and every directory down to lib/formhost must pass the walk (openTrustedFile(),
// openTrustedDirectory()); the first that fails is the reason.
Result<OwnInstall> walkOwnInstall();

// path (relative, "../lib/formhost") from the directory real (from "/", no links), by its names
// alone: real has no links whose ".." could lead elsewhere.
std::string joinReal(const std::string& real, const std::string& path);

}  // namespace host
