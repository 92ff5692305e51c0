// Whether a form module was built as this host was: the same form ABI and the same settings
// that lay out the types they share (FORMHOST_FORM_MODULE records them in the module).
#pragma once

#include "host/design.hpp"
#include "host/result.hpp"

namespace host {

// The build record of this host, as a module records its own.
const ModuleBuild& hostBuild();

// Nothing when a module's record matches the host's; else the first difference, in words that
// complete "NAME.so ...": "was built with _GLIBCXX_DEBUG, ...: rebuild it without".
Result<void> sameBuild(const ModuleBuild& module);

}  // namespace host
