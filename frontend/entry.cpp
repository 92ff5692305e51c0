#include "frontend/entry.hpp"

#include <cstdio>

namespace frontend {

// Through C stdio: the terminal and window runs never start the C++ streams.
int Run::finish(const std::optional<std::string>& result, int status) {
    if (result && !result->empty()) {
        const std::string line = *result + "\n";
        (void)std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return status;
}

}  // namespace frontend
