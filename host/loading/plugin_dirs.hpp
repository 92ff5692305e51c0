// Directories where a loader looks for names that need not be there: Qt's plugin directories,
// with a directory for each kind of plugin in them.
#pragma once

#include <string>

namespace host {

// Why a loader may not look for plugins in the directory at path, or empty where it may (a
// missing directory holds nothing). It is trusted by the walk from "/", and neither it nor any
// directory in it may be written by anyone but the user and root, sticky or not: in a sticky
// directory others may still add a new name, which is all a plugin needs.
std::string searchedDirectoryFault(const std::string& path);

}  // namespace host
