// The scripted driver as formhost starts it: its script from a file or standard input, its
// answers on standard output, its snapshots from the picture renderer.
#include <sys/stat.h>
#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

#include "frontend/headless/driver.hpp"
#include "frontend/headless/fatal_signals.hpp"
#include "frontend/headless/snapshots.hpp"
#include "host/text/printable.hpp"

namespace headless {

namespace {

// What the run reads and writes, made before the driver that uses them.
struct Streams {
    explicit Streams(const frontend::Settings& s)
        : inBuf(stdin, std::ios::in),
          outBuf(stdout, std::ios::out),
          snapshots(s.scale, s.designColours) {
        if (!s.script.empty()) file.open(s.script);
    }
    __gnu_cxx::stdio_filebuf<char> inBuf, outBuf;
    std::istream standardIn{&inBuf};
    std::ostream standardOut{&outBuf};
    std::ifstream file;
    Snapshots snapshots;
};

class ScriptedRun final : private Streams, public Driver {
  public:
    explicit ScriptedRun(const frontend::Settings& s)
        : Streams(s),
          Driver(s.script.empty() ? standardIn : file, standardOut, snapshots.snapshot()),
          fromFile_(!s.script.empty()) {
        echoCommands(s.echo);
    }
    bool scriptReadable() const { return !fromFile_ || file.is_open(); }

  private:
    bool fromFile_;
};

// Why a script cannot be read, or "": said plainly, not as the C++ library says it when it
// first reads. Only looked at, never opened: a FIFO's writer must meet the one reader.
std::string unreadable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    return S_ISDIR(st.st_mode) ? "is a directory" : "";
}

}  // namespace

frontend::Run* open(const frontend::Settings& settings, std::string* why) {
    if (!settings.script.empty()) {
        if (const std::string problem = unreadable(settings.script); !problem.empty()) {
            *why = "cannot read the script " + host::quotedText(settings.script) + ": " + problem;
            return nullptr;
        }
    }
    auto run = std::make_unique<ScriptedRun>(settings);
    if (!settings.script.empty() && !run->scriptReadable()) {
        *why = "cannot read the script " + host::quotedText(settings.script) + ": " +
               std::strerror(errno);
        return nullptr;
    }
    sayFatalSignals();
    return run.release();
}

}  // namespace headless
