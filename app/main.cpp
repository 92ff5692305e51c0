// formhost: runs a form on the front end the command line names (or the surroundings offer):
// the terminal, desktop windows, or the scripted driver.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/date_input.hpp"
#include "app/frontend_choice.hpp"
#include "app/options.hpp"
#include "app/persons_calendar.hpp"
#include "app/result_format.hpp"
#include "frontend/entry.hpp"
#include "host/loading/loader.hpp"
#include "host/loading/module_files.hpp"
#include "host/result.hpp"
#include "host/runtime/desktop.hpp"
#include "host/text/printable.hpp"

namespace {

constexpr int kUsageError = 2;

// Standard output and error go through C stdio: the terminal and window runs never start the
// C++ streams, whose first use costs more memory than the rest of the start.
void print(std::FILE* to, std::string_view text) {
    (void)std::fwrite(text.data(), 1, text.size(), to);
}

// Arguments and environment values in message are shown escaped, never sent raw.
int fail(const std::string& message) {
    host::sayOnStderr(message);
    return kUsageError;
}

// The desktop's clock and settings as the command line gives them.
host::Result<host::Services> settings(const app::Options& o) {
    host::Services s;
    s.windowsDirSetting = o.windowsDir;
    try {
        if (!o.today.empty() && !o.time.empty())
            s.clock.simulate(host::dateVal(o.today), host::clock::parseTime(o.time));
        else if (!o.today.empty())
            s.clock.setToday(host::dateVal(o.today));
        else if (!o.time.empty())
            s.clock.setTime(host::clock::parseTime(o.time));
    } catch (const host::ConversionError& e) {
        return host::fail(e.what());
    }
    host::Result<host::DatePreferences> dates = app::personsCalendar(o, s.clock.today(), stdin);
    if (!dates) return host::fail(dates.reason());
    s.dates = std::move(dates).value();
    // Forms read and write a person's dates as the command line does, in the person's names.
    s.dateFormat = o.dateFormat;
    s.readDate = [fmt = o.dateFormat, names = s.dates.names](std::string_view text) {
        return app::readDateText(text, fmt, names);
    };
    s.writeDate = [fmt = o.dateFormat, names = s.dates.names](host::Date d) {
        return fmt.empty() ? host::string(d) : formatResult(host::string(d), fmt, names);
    };
    return s;
}

// --date goes to the method the form's class names for a starting date.
host::Result<void> applyDate(host::Desktop& desktop, host::Window& w, const std::string& date) {
    const std::string_view method = w.formClass().dateMethod;
    if (method.empty()) return host::fail("form \"" + w.formName() + "\" takes no --date");
    desktop.call(w, method, date);
    return {};
}

// Opens the first form and makes the calls the command line asks for.
host::Result<void> start(host::Desktop& desktop, const app::Options& o) {
    host::Window* w = desktop.open(o.form);
    if (!w) return host::fail(desktop.lastError());
    if (o.date) {
        if (host::Result<void> applied = applyDate(desktop, *w, *o.date); !applied) return applied;
    }
    for (const auto& [method, arg] : o.calls) {
        if (desktop.call(*w, method, arg) == host::Called::noSuchMethod)
            return host::fail("form \"" + o.form + "\" has no method \"" + method + "\"");
    }
    return {};
}

// The front end the command line names, else the one the surroundings offer; nullptr when
// there is none.
const app::OptionRow* frontendFor(const app::Options& o) {
    if (o.frontend) return o.frontend;
    const std::optional<app::FrontendKind> around = app::chooseFrontend(app::surroundings());
    if (!around) return nullptr;
    return &app::frontendRow(*around == app::FrontendKind::terminal ? "--terminal" : "--window");
}

// When a front end's module is not there at all: the package that brings it, as Debian's
// packages install it apart.
std::string packageToInstall(const app::FrontendEntry& entry) {
    const host::Result<std::string> dir = host::ModuleLoader::defaultPrivDir();
    if (entry.package.empty() || !dir ||
        ::access((*dir + "/" + std::string(entry.module)).c_str(), F_OK) == 0)
        return "";
    return "; the package " + std::string(entry.package) + " brings them";
}

// The front end of row, started: linked in, or from its module beside formhost.
host::Result<std::unique_ptr<frontend::Run>> openFrontend(const app::OptionRow& row,
                                                          const app::Options& o) {
    const app::FrontendEntry& entry = row.frontend;
    frontend::Open open = entry.open;
    if (!open) {
        const auto found =
            host::ownModuleEntry<frontend::Open>(entry.module, frontend::kEntryPoint);
        if (!found)
            return host::fail(std::string(entry.offers) + " are not available (" + found.reason() +
                              ")" + packageToInstall(entry));
        open = *found;
    }
    const frontend::Settings s{o.scale, o.designColours, o.script, o.echo};
    std::string why;
    std::unique_ptr<frontend::Run> run(open(s, &why));
    if (!run) return host::fail(why);
    return run;
}

// One run on any front end: the first form opened, the desktop run to its end, the result
// handed back the front end's way.
int runOn(frontend::Run& fe, const app::Options& o, host::ModuleLoader loader,
          host::Services services) {
    const host::DateNames names = services.dates.names;  // for --date-format's names
    host::Desktop desktop(fe, std::move(loader), std::move(services));
    if (const host::Result<void> started = start(desktop, o); !started) {
        fe.abandon();
        return fail(started.reason());
    }
    desktop.run();
    desktop.closeAll();
    std::optional<std::string> result = desktop.result();
    if (result && !o.dateFormat.empty()) result = formatResult(*result, o.dateFormat, names);
    return fe.finish(result, desktop.endedWithoutResult() ? 1 : 0);
}

int run(int argc, char** argv) {
    // Past the file size limit (ulimit -f) a write fails with EFBIG, which the exchange file's
    // writer reports and cleans up after, rather than ending the process half way.
    (void)std::signal(SIGXFSZ, SIG_IGN);
    host::Result<app::Options> options = app::parseOptions({argv + 1, argv + argc});
    if (!options) return fail(options.reason() + " (formhost --help)");
    if (options->help) {
        print(stdout, app::usage());
        return 0;
    }
    if (options->version) {
        print(stdout, "formhost " FORMHOST_VERSION "\n");
        return 0;
    }
    if (const std::string problem = dateFormatProblem(options->dateFormat); !problem.empty())
        return fail(problem);
    host::Result<host::Services> services = settings(*options);
    if (!services) return fail(services.reason());
    if (options->date) {
        const auto date = app::parseDateArgument(*options->date, options->dateFormat, "--date",
                                                 services->clock.today(), services->dates.names);
        if (!date) return fail(date.reason());
        options.value().date = host::string(*date);  // as the forms read a date
    }
    // --priv DIR comes first; formhost's own forms directory is searched after it.
    if (!options->privDir.empty()) {
        if (host::Result<void> priv = host::ModuleLoader::checkPrivDir(options->privDir); !priv)
            return fail(priv.reason());
    }
    host::Result<std::string> stock = host::ModuleLoader::defaultPrivDir();
    if (!stock && options->privDir.empty()) return fail(stock.reason());
    host::ModuleLoader loader(options->privDir.empty() ? *stock : options->privDir,
                              stock ? *stock : std::string());
    const app::OptionRow* row = frontendFor(*options);
    if (!row) return fail("no terminal and no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    host::Result<std::unique_ptr<frontend::Run>> fe = openFrontend(*row, *options);
    if (!fe) return fail(fe.reason());
    return runOn(**fe, *options, std::move(loader), std::move(services).value());
}

}  // namespace

// The program, entered from formhost's launcher (app/launch.cpp) once it has checked the
// install. Only running out of memory can throw this far; it ends the run with one line, as
// any other start-up error.
extern "C" __attribute__((visibility("default"))) int formhost_main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        (void)std::fprintf(stderr, "formhost: %s\n", e.what());
        return kUsageError;
    }
}
