// Whole-file reads and crash-safe replacement of profile files.
#pragma once

#include <string>
#include <string_view>

namespace host::files {

enum class ReadStatus { ok, missing, failed };

// Reads a regular file whole. Never blocks: a FIFO, device or directory is a failure,
// and so is a path that is empty or holds a NUL.
ReadStatus readWhole(const std::string& path, std::string& text);

// Follows symbolic links to the path they lead to, which need not exist yet.
bool resolveLinks(const std::string& path, std::string& target);

// Puts content in place of the file at path: a temporary file in the same directory, synced,
// then renamed over the old one, so a crash leaves the old file or the new one. An existing
// file's permission bits (and owner, where allowed) are kept; missing directories are created.
// On failure the old file is untouched and no temporary file is left.
bool replaceWhole(const std::string& path, std::string_view content);

}  // namespace host::files
