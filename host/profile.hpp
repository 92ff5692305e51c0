// Profile (INI) files: the exchange file between forms.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The Windows directory of the forms: the --windows-dir setting, by default
// $XDG_CONFIG_HOME/formhost or ~/.config/formhost. Never ends with a separator.
std::string windowsDir();
void setWindowsDir(std::string dir);

// The path of a file in a directory in this system's form ("dir/name").
std::string filePath(std::string_view dir, std::string_view name);

// The value, trimmed; "" for a missing or unreadable file, section or key.
std::string readProfileString(const std::string& file, std::string_view section,
                              std::string_view key);
// Creates file, section and key as needed; false when the write could not be done
// (the file is then as it was) or an argument would corrupt the file.
bool writeProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace host
