// What a module asks of the dynamic loader besides itself: the libraries it needs by name and
// the directories it names to find them in, read from its ELF headers.
#pragma once

#include <string>
#include <vector>

#include "host/result.hpp"

namespace host {

struct ModuleNeeds {
    std::vector<std::string> libraries;  // DT_NEEDED, in order ("libgreeting.so.1")
    std::vector<std::string> runPath;    // DT_RUNPATH (else DT_RPATH) split at ':', as written
};

// The needs of the open module file fd. A file that is no module of this system's kind needs
// nothing (the loader refuses it itself); a dynamic section that lies outside the file, or
// strings past their table's end, fail.
Result<ModuleNeeds> moduleNeeds(int fd);

}  // namespace host
