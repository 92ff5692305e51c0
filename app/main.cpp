// formhost: runs a form on the terminal, in desktop windows, or with the scripted driver.
#include <ext/stdio_filebuf.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>

#include "app/date_input.hpp"
#include "app/frontend_choice.hpp"
#include "app/options.hpp"
#include "app/pictures.hpp"
#include "app/qt_frontend.hpp"
#include "app/result_format.hpp"
#include "frontend/headless/driver.hpp"
#include "frontend/headless/fatal_signals.hpp"
#include "frontend/terminal/terminal.hpp"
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
    return s;
}

std::string formatted(const app::Options& o, const std::string& result) {
    return o.dateFormat.empty() ? result : formatResult(result, o.dateFormat);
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
        if (desktop.call(*w, method, arg) == host::Desktop::Called::noSuchMethod)
            return host::fail("form \"" + o.form + "\" has no method \"" + method + "\"");
    }
    return {};
}

int exitStatus(const host::Desktop& desktop) {
    return desktop.endedWithoutResult() ? 1 : 0;
}

int runHeadless(const app::Options& o, host::ModuleLoader loader, host::Services services) {
    std::ifstream file;
    if (!o.script.empty()) {
        file.open(o.script);
        if (!file) return fail("cannot read the script " + o.script);
    }
    __gnu_cxx::stdio_filebuf<char> inBuf(stdin, std::ios::in), outBuf(stdout, std::ios::out);
    std::istream in(&inBuf);
    std::ostream out(&outBuf);
    app::Pictures pictures(o.scale, o.designColours);
    headless::Driver driver(o.script.empty() ? in : file, out, pictures.snapshot());
    driver.echoCommands(o.echo);
    headless::sayFatalSignals();
    host::Desktop desktop(driver, std::move(loader), std::move(services));
    if (const host::Result<void> started = start(desktop, o); !started)
        return fail(started.reason());
    desktop.run();
    desktop.closeAll();
    if (desktop.result())
        out << "result " << headless::quote(formatted(o, *desktop.result())) << '\n';
    out.flush();
    return driver.hadErrors() ? kUsageError : exitStatus(desktop);
}

// The result on standard output, as a shell reads it: the date and a newline, or nothing.
int printResult(const app::Options& o, const host::Desktop& desktop) {
    if (desktop.result() && !desktop.result()->empty())
        print(stdout, formatted(o, *desktop.result()) + "\n");
    return exitStatus(desktop);
}

#ifdef FORMHOST_LEAK_CHECKED
constexpr bool kFreeEverything = true;  // the sanitizer's leak check wants all of it freed
#else
constexpr bool kFreeEverything = false;
#endif

// The end of a terminal run: the terminal as it was found, then the result and the status. The
// forms are closed by now and what is left is memory, which the process's end takes back at
// once, faster than curses and the destructors free it piece by piece.
int endTerminalRun(terminal::Terminal& term, const app::Options& o, const host::Desktop& desktop) {
    if (kFreeEverything) {
        term.stop();
        return term.exitStatus() != 0 ? term.exitStatus() : printResult(o, desktop);
    }
    term.restoreForExit();
    const int status = term.exitStatus() != 0 ? term.exitStatus() : printResult(o, desktop);
    (void)std::fflush(stdout);
    std::_Exit(status);
}

int runTerminal(const app::Options& o, host::ModuleLoader loader, host::Services services) {
    terminal::Terminal term;
    if (const host::Result<void> started = term.start(); !started) return fail(started.reason());
    host::Desktop desktop(term, std::move(loader), std::move(services));
    if (const host::Result<void> started = start(desktop, o); !started) {
        term.stop();
        return fail(started.reason());
    }
    desktop.run();
    desktop.closeAll();
    return endTerminalRun(term, o, desktop);
}

int runWindow(const app::Options& o, host::ModuleLoader loader, host::Services services) {
    const auto windows = app::openWindows(o.scale, o.designColours);
    if (!windows) return fail(windows.reason());
    host::Desktop desktop(**windows, std::move(loader), std::move(services));
    if (const host::Result<void> started = start(desktop, o); !started)
        return fail(started.reason());
    desktop.run();
    desktop.closeAll();
    return printResult(o, desktop);
}

// The front end the command line names, else the one the surroundings offer.
std::optional<app::FrontendKind> frontendFor(const app::Options& o) {
    if (o.headless) return app::FrontendKind::headless;
    if (o.window) return app::FrontendKind::window;
    if (o.terminal) return app::FrontendKind::terminal;
    return app::chooseFrontend(app::surroundings());
}

int run(int argc, char** argv) {
    // Past the file size limit (ulimit -f) a write fails with EFBIG, which the exchange file's
    // writer reports and cleans up after, rather than ending the process half way.
    (void)std::signal(SIGXFSZ, SIG_IGN);
    host::Result<app::Options> options = app::parseOptions({argv + 1, argv + argc});
    if (!options) return fail(options.reason() + " (formhost --help)");
    if (options->help) {
        print(stdout, app::kUsage);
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
        const auto date = app::parseDateArgument(*options->date, options->dateFormat);
        if (!date) return fail(date.reason());
        options.value().date = host::string(*date);  // as the forms read a date
    }
    // --priv DIR comes first; formhost's own forms directory is searched after it.
    host::Result<std::string> stock = host::ModuleLoader::defaultPrivDir();
    if (!stock && options->privDir.empty()) return fail(stock.reason());
    host::ModuleLoader loader(options->privDir.empty() ? *stock : options->privDir,
                              stock ? *stock : std::string());
    switch (frontendFor(*options).value_or(app::FrontendKind::headless)) {
        case app::FrontendKind::headless:
            if (!options->headless)
                return fail("no terminal and no display (DISPLAY and WAYLAND_DISPLAY are unset)");
            return runHeadless(*options, std::move(loader), std::move(services).value());
        case app::FrontendKind::terminal:
            return runTerminal(*options, std::move(loader), std::move(services).value());
        case app::FrontendKind::window:
            return runWindow(*options, std::move(loader), std::move(services).value());
    }
    return kUsageError;
}

}  // namespace

// Only running out of memory can throw this far; it ends the run with one line, as any other
// start-up error.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        (void)std::fprintf(stderr, "formhost: %s\n", e.what());
        return kUsageError;
    }
}
