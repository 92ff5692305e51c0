// log, ini: what the run left behind: the front-end services the forms asked for, and the
// profile files the forms exchange through, whatever their names.
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "frontend/headless/commands/commands.hpp"
#include "host/printable.hpp"
#include "host/profile.hpp"

namespace headless {

void log(Driver& s, host::Desktop&, const Args&) {
    for (const std::string& line : s.takeLog()) s.out() << line << '\n';
}

namespace {

// The names of the profile files in the windows directory, in order: the "*.ini" entries that
// are not hidden (the writers' lock and their scratch files are).
std::vector<std::string> profileFiles(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with('.') && name.ends_with(".ini")) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The file line by line, whatever its line ends are. It is read as the forms read it, so a
// FIFO, a device or a directory there is "<no file>", never a hang.
void printProfileFile(Driver& s, const std::string& path) {
    const host::Result<std::string> file = host::readProfileFile(path);
    if (!file) {
        s.out() << "<no file>\n";
        return;
    }
    std::string_view text = *file;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (line.ends_with('\r')) line.remove_suffix(1);
        s.out() << host::printable(line) << '\n';  // file bytes, never raw to a terminal
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    }
}

}  // namespace

// Each profile file of the windows directory, headed by its name when there are several.
void ini(Driver& s, host::Desktop& d, const Args&) {
    const std::string dir = d.services().windowsDir();
    const std::vector<std::string> names = profileFiles(dir);
    if (names.empty()) s.out() << "<no file>\n";
    for (const std::string& name : names) {
        if (names.size() > 1) s.out() << "== " << host::printable(name) << '\n';
        printProfileFile(s, host::filePath(dir, name));
    }
}

}  // namespace headless
