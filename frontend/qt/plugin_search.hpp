// Where Qt looks for plugins, decided before the application exists.
#pragma once

#include <string>

namespace qt {

// Qt's plugin search for this run: its own plugin directory, the person's QT_PLUGIN_PATH and
// QT_QPA_PLATFORM_PLUGIN_PATH, and the application's directory, which Qt always adds; each, and
// each directory of a plugin kind in it, must be one where only the user and root can add a
// file (host::searchedDirectoryFault()). The list is then fixed for the run. False, with the
// reason in error, where one is not: no plugin is ever loaded from a directory others may write.
bool trustPluginSearch(std::string& error);

}  // namespace qt
