// The two-date form and its calendars driven by any script: the scripted driver in-process,
// on a simulated clock (so no script sleeps for real) and a scratch Windows directory. Nothing
// may crash or hang, and before every command and at the end each open calendar must be
// consistent (tests/support/calendar_checks.hpp).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "frontend/headless/driver.hpp"
#include "host/dates/clock.hpp"
#include "host/profile.hpp"
#include "host/runtime/desktop.hpp"
#include "host/text/ascii.hpp"
#include "tests/support/calendar_checks.hpp"
#include "tests/support/project_forms.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Scripts longer than this are skipped: a few hundred commands reach every state.
constexpr std::size_t kMaxScript = 4096;

// The Windows directory of the runs, on tmpfs where there is one; it goes at exit.
const std::string& scratchDir() {
    static const testing_support::TempDir dir("formhost-twindate-fuzz",
                                              access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
    if (dir.path().empty()) std::abort();
    return dir.path();
}

struct NoInput {
    std::istringstream none;
};

// Reads the script itself, so that it can check the calendars before each command and knows
// which calendars had their date set by setdate.
class CheckingDriver : private NoInput, public headless::Driver {
  public:
    CheckingDriver(const std::string& script, std::ostream& out)
        : headless::Driver(none, out), script_(script) {}

    bool deliverNext(host::DesktopView& desktop) override {
        checkAll(desktop);
        std::string line;
        while (std::getline(script_, line)) {
            const auto start = line.find_first_not_of(" \t\r");
            if (start == std::string::npos || line[start] == '#') continue;
            noteSetdate(desktop, line);
            execute(desktop, line);
            return true;
        }
        return false;
    }

    void checkAll(const host::DesktopView& desktop) const {
        for (const host::Window* w : desktop.windows()) {
            if (w->formName() != "calendar") continue;
            const std::string v =
                testing_support::calendarViolation(*w, {.gridMayLag = lagging_.contains(w->id())});
            if (v.empty()) continue;
            (void)std::fprintf(stderr, "calendar \"%s\": %s\n", w->title().c_str(), v.c_str());
            std::abort();
        }
    }

  private:
    void noteSetdate(const host::DesktopView& desktop, const std::string& line) {
        const auto words = headless::splitWords(line);
        if (!words || words->size() < 3 || (*words)[0].text != "call") return;
        if (!host::equalsNoCase((*words)[2].text, "setdate")) return;
        if (const host::Window* w = desktop.findByTitle((*words)[1].text)) lagging_.insert(w->id());
    }

    std::istringstream script_;
    std::set<std::uint64_t> lagging_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxScript) return 0;
    (void)std::remove(host::filePath(scratchDir(), "cal.ini").c_str());

    std::ostringstream out;
    CheckingDriver driver(std::string(reinterpret_cast<const char*>(data), size), out);
    host::Desktop desktop(driver, testing_support::projectForms());
    desktop.services().clock.simulate(host::Date::fromCivil(1994, 10, 21),
                                      host::TimeOfDay{9 * 3'600'000});
    desktop.services().windowsDirSetting = scratchDir();
    if (!desktop.open("twindate")) std::abort();
    desktop.run();
    driver.checkAll(desktop);
    desktop.closeAll();
    return 0;
}
