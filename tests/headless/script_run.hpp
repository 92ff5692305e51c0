// The scripted driver on a desktop with no form modules, its script and output in memory.
#pragma once

#include <sstream>
#include <string>

#include "frontend/headless/driver.hpp"
#include "host/runtime/desktop.hpp"

namespace testing_support {

struct ScriptRun {
    explicit ScriptRun(std::string windowsDir = {}) {
        desktop.services().windowsDirSetting = std::move(windowsDir);
    }
    std::istringstream script;
    std::ostringstream out;
    headless::Driver driver{script, out};
    host::Desktop desktop{driver, host::ModuleLoader("/nonexistent")};

    // What one command prints.
    std::string command(const std::string& line) {
        out.str("");
        driver.execute(desktop, line);
        return out.str();
    }

    // What a whole script prints, read as the desktop reads it, line by line.
    std::string run(const std::string& text) {
        script.str(text);
        script.clear();
        out.str("");
        while (driver.deliverNext(desktop)) {
        }
        return out.str();
    }
};

}  // namespace testing_support
