// log, ini: what the run left behind: the front-end services the forms asked for, and the
// exchange file as it stands on disk.
#include <string_view>

#include "frontend/headless/commands/commands.hpp"
#include "host/profile.hpp"
#include "host/text/printable.hpp"

namespace headless {

void log(Driver& s, host::DesktopView&, const Args&) {
    for (const std::string& line : s.takeLog()) s.out() << line << '\n';
}

namespace {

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

// The exchange file of the windows directory as it stands on disk.
void ini(Driver& s, host::DesktopView& d, const Args&) {
    printProfileFile(s, host::filePath(d.services().windowsDir(), host::kExchangeFile));
}

}  // namespace headless
