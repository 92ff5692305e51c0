// Profile (INI) files: the exchange file between forms.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.hpp"

namespace host {

class Notices;

// The Windows directory of the forms for a --windows-dir setting: the setting, else
// $FORMHOST_WINDOWS_DIR, by default $XDG_CONFIG_HOME/formhost or ~/.config/formhost (for an
// empty setting). Never ends with a separator. Each desktop keeps its own setting
// (host/services.hpp).
std::string windowsDirFor(std::string_view setting);

// The path of a file in a directory in this system's form ("dir/name").
std::string filePath(std::string_view dir, std::string_view name);

// The exchange file: the profile file of the Windows directory through which forms hand each
// other dates (filePath(windowsDir(), kExchangeFile)). The scripted driver's `ini` shows it.
inline constexpr std::string_view kExchangeFile = "cal.ini";

// The value, trimmed; "" for a missing or unreadable file, section or key.
std::string readProfileString(const std::string& file, std::string_view section,
                              std::string_view key);
// Several keys of one section from one reading of the file, which stops once they are all
// found or the section ends: the values in the order of keys, as readProfileString gives them.
std::vector<std::string> readProfileStrings(const std::string& file, std::string_view section,
                                            std::span<const std::string_view> keys);

// The whole file as it stands, read as the functions above read it: a regular file only,
// links by the same rule, never blocking. A failure when it cannot be read.
Result<std::string> readProfileFile(const std::string& file);

// Creates file, section and key as needed. A failure says why (the file is then as it was):
// an argument that would corrupt the file, or the file system's refusal.
Result<void> writeProfileString(const std::string& file, std::string_view section,
                                std::string_view key, std::string_view value);
// The same, with the file system's refusals also told through notices, once until a write of
// that file succeeds again (Notices::afterWrite). Forms write through Form::writeProfileString,
// which passes their desktop's.
Result<void> writeProfileString(const std::string& file, std::string_view section,
                                std::string_view key, std::string_view value, Notices& notices);

}  // namespace host

#endif  // FORMHOST_CXX20
