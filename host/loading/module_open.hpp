// Handing a checked module file to the dynamic loader: through its descriptor, by a name that
// other processes can open too, after the libraries of its own that its run path leads to.
#pragma once

#include <string>

#include "host/files/trusted_file.hpp"
#include "host/result.hpp"

namespace host {

// Loads the module whose checked file is file (name for messages). A module with a run path
// gets the libraries it needs by name loaded first, so that the loader never searches that run
// path itself: it cannot tell $ORIGIN of a module opened through a descriptor, and it reads an
// empty entry (which CMake's build trees write) as the current directory. A library that a
// directory of the run path holds ($ORIGIN being the directory that really holds the module)
// is checked as a module file is (openTrustedFile()) and loaded the same way; any other is
// loaded as the system finds it for formhost. Every directory of the run path that exists must
// pass the walk a module's own directory passes, and none may be relative to the current
// directory. The descriptors stay open for the process's life.
Result<void*> loadChecked(TrustedFile file, const std::string& name);

}  // namespace host
