// log, ini: what the run left behind: the front-end services the forms asked for, and the
// exchange file.
#include <fstream>

#include "frontend/headless/commands/commands.hpp"
#include "host/profile.hpp"

namespace headless {

void log(Driver& s, host::Desktop&, const Args&) {
    for (const std::string& line : s.takeLog()) s.out() << line << '\n';
}

// Prints the exchange file line by line, whatever its line ends are.
void ini(Driver& s, host::Desktop&, const Args&) {
    std::ifstream file(host::filePath(host::windowsDir(), "cal.ini"), std::ios::binary);
    if (!file) {
        s.out() << "<no file>\n";
        return;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        s.out() << line << '\n';
    }
}

}  // namespace headless
