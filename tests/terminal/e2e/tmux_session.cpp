/*
 * Starts a private tmux server for each session, runs formhost in its one pane, and lets a test
 * type into that pane, read its screen and wait for results. The constructor writes a bash script
 * into a scratch directory, starts a watcher, then starts the server on that script; the
 * destructor undoes these by hand. Screens and keys go through tmux commands run by a shell, while
 * pid, output, exit status and terminal settings come back as files the script writes in the
 * scratch directory. An empty dir_ marks a session that could not be set up: tmux commands then do
 * nothing and the waits give up at once.
 */
#include "tests/terminal/e2e/tmux_session.hpp"

#include <gtest/gtest.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/file_text.hpp"
#include "tests/support/process.hpp"

namespace e2e {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

// Gives what the command wrote to standard output, or an empty string when it could not be
// started; its exit status is dropped, so a failed command looks like one that printed nothing.
std::string run(const std::string& command) {
    std::string out;
    // The tests drive tmux through the shell; the commands are the tests' own.
    if (FILE* p = popen(command.c_str(), "r")) {  // NOLINT(cert-env33-c)
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// The number a file of the shell wrapper holds, or -1.
int wholeNumber(const std::string& text) {
    int v = -1;
    const char* end = text.data() + text.size();
    const char* start = text.data();
    while (start < end && (*start == ' ' || *start == '\n')) ++start;
    if (std::from_chars(start, end, v).ec != std::errc()) return -1;
    return v;
}

// Turns a byte offset into a column by skipping UTF-8 continuation bytes (10xxxxxx), taking each
// character as one cell wide. In "│ 21" the text "21" starts at byte 4, after three bytes of frame
// and a space, which gives column 2.
int utf8Columns(const std::string& s, std::size_t bytes) {
    int cols = 0;
    for (std::size_t i = 0; i < bytes && i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++cols;
    return cols;
}

// The script in the pane, run by an interactive bash so that its jobs have job control: marks the
// screen, keeps the terminal's settings before and after, runs formhost with its pid, output and
// exit status in files, then stays for capture-pane.
std::string script(const std::string& dir, const std::vector<std::string>& args,
                   const std::vector<std::string>& env, const std::string& setup) {
    std::string s =
        "set +o history\ncd " + shellQuote(dir) + "\nunset NO_COLOR\nexport LANG=C.UTF-8\n";
    // These come after the unset above, so a test that passes NO_COLOR=1 still gets it. Only the
    // value is quoted; the name goes into the script as it is.
    for (const std::string& e : env) {
        const auto eq = e.find('=');
        s += "export " + e.substr(0, eq) + "=" + shellQuote(e.substr(eq + 1)) + "\n";
    }
    s += setup + "\n";
    s += "printf 'before formhost\\n'\nstty -g > before\nset -m\n";
    // exec keeps the process id of the bash that wrote $$, so the pid file names formhost itself
    // and a test can signal it directly. The word formhost only fills $0.
    s += "bash -c 'echo $$ > pid; exec \"$@\"' formhost " + shellQuote(FORMHOST_BIN);
    for (const std::string& a : args) s += " " + shellQuote(a);
    // A job stopped by a signal reports 128 plus its number: on Linux 148 is SIGTSTP (20), and 149
    // and 150 are SIGTTIN and SIGTTOU. The loop removes "go" each time, so a second stop waits for
    // a new one.
    s += " > out 2> err\nst=$?\n";
    // Stopped (Ctrl+Z): the test says when to bring it back to the foreground.
    s += "while [ $st -ge 148 ] && [ $st -le 150 ]; do\n"
         "  : > stopped\n  while [ ! -f go ]; do sleep 0.02; done\n  rm -f go stopped\n"
         "  fg > /dev/null 2>&1\n  st=$?\ndone\n";
    // The status is written under another name and moved into place last, so whoever sees the
    // status file finds it whole and "after" already written.
    s += "echo $st > status.tmp\nstty -g > after\nmv status.tmp status\n";
    s += "printf 'after formhost\\n'\nexec sleep 600\n";
    return s;
}

// The pane's shell and all it runs see a home of their own in the scratch directory, and keep
// no history, so no test reads or writes the files of the person running the tests.
std::string paneCommand(const std::string& dir, const std::string& runScript) {
    const std::string home = dir + "/home";
    std::string env = "env HISTFILE= HOME=" + shellQuote(home);
    for (const char* xdg : {"XDG_CONFIG_HOME=/.config", "XDG_DATA_HOME=/.local/share",
                            "XDG_STATE_HOME=/.local/state", "XDG_CACHE_HOME=/.cache"}) {
        const std::string setting(xdg);
        const auto eq = setting.find('=') + 1;
        // Splits after the equals sign so that only the path is quoted: XDG_CONFIG_HOME= is
        // followed by the quoted home directory with /.config added.
        env += " " + setting.substr(0, eq) + shellQuote(home + setting.substr(eq));
    }
    return env + " bash --norc --noprofile -i " + shellQuote(runScript);
}

// A watcher that ends the tmux server and removes the scratch directory should the test's
// process end without its destructor running (a crash, or ctest's time limit). It is a session
// of its own, so a signal to the test's process group leaves it to do its work.
pid_t startGuard(const std::string& socket, const std::string& dir) {
    // The loop ends when the test's process is gone or the directory has been removed; kill -0
    // only asks whether the process exists.
    const std::string body = "while kill -0 " + std::to_string(getpid()) + " 2>/dev/null && [ -d " +
                             shellQuote(dir) + " ]; do sleep 0.2; done; tmux -S " +
                             shellQuote(socket) + " kill-server 2>/dev/null; rm -rf " +
                             shellQuote(dir);
    using testing_support::kNoStream;
    return testing_support::start(
        {.argv = {"/bin/sh", "-c", body}, .out = kNoStream, .err = kNoStream, .ownSession = true});
}

}  // namespace

std::string shellQuote(const std::string& s) {
    std::string q = "'";
    // A single quote cannot stand inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

bool tmuxAvailable() {
    return std::system(  // NOLINT(cert-env33-c): a fixed command of the tests' own
               "command -v tmux > /dev/null 2>&1 && command -v bash > /dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(int cols, int rows, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::string& setup)
    : scratch_("fh-e2e") {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Stands in for a screen until the first capture, so that an early failure message still names
    // its test.
    if (test) last_ = std::string("session for ") + test->name();
    dir_ = scratch_.path();
    if (dir_.empty()) {
        ADD_FAILURE() << scratch_.error();
        return;
    }
    // The server's socket lives in the scratch directory, so it goes with it.
    socket_ = file("tmux.sock");
    // The path needs room for its terminating null in sun_path, so a length equal to the array's
    // size is already too long.
    if (socket_.size() >= sizeof(sockaddr_un::sun_path)) {
        ADD_FAILURE() << "the scratch directory " << dir_
                      << " is too deep for a tmux socket; set TMPDIR to a shorter path";
        dir_.clear();
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(file("home/.config"), ignored);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the pane's bash reads it.
    std::ofstream(file("run.sh")) << script(dir_, args, env, setup);
    guard_ = startGuard(socket_, dir_);
    // The pane's command is quoted once more as a whole, because the shell that runs tmux takes
    // off one layer before tmux hands the rest to the pane.
    tmux("new-session -d -s fh -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " +
         shellQuote(paneCommand(dir_, file("run.sh"))));
}

TmuxSession::~TmuxSession() {
    if (dir_.empty()) return;
    tmux("kill-server");
    if (guard_ > 0) {
        // The watcher leads its own session and so its own process group; the negative id also
        // reaches the sleep it may be running. waitpid then reaps it, leaving no zombie.
        kill(-guard_, SIGTERM);
        waitpid(guard_, nullptr, 0);
    }
}

std::string TmuxSession::tmux(const std::string& args) const {
    if (dir_.empty()) return {};
    // An empty configuration keeps the person's tmux settings out, and -S keeps the commands away
    // from any other server.
    return run("LANG=C.UTF-8 tmux -u -S " + shellQuote(socket_) + " -f /dev/null " + args +
               " 2>/dev/null");
}

std::string TmuxSession::file(const std::string& name) const {
    return dir_ + "/" + name;
}

std::string TmuxSession::screen(bool withAttributes) const {
    return tmux(std::string("capture-pane -p ") + (withAttributes ? "-e " : "") + "-t fh");
}

bool TmuxSession::waitFor(const std::function<bool(const std::string&)>& pred,
                          std::chrono::milliseconds limit) {
    if (dir_.empty()) return false;
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The screen is captured and tested before the clock is looked at, so even a zero limit
        // gets one try, and last_ holds the very screen that passed or failed.
        last_ = screen();
        if (pred(last_)) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(kPoll);
    }
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds limit) {
    return waitFor([&](const std::string& s) { return s.find(text) != std::string::npos; }, limit);
}

void TmuxSession::keys(const std::vector<std::string>& names) const {
    std::string args = "send-keys -t fh";
    for (const std::string& n : names) args += " " + shellQuote(n);
    tmux(args);
}

void TmuxSession::raw(const std::string& bytes) const {
    std::string args = "send-keys -t fh -H";
    char hex[4];
    // Unsigned bytes keep values from 0x80 up at two digits: 0xe2 gives "e2", which fits hex with
    // its null.
    for (unsigned char b : bytes) {
        (void)std::snprintf(hex, sizeof hex, "%02x", b);
        args += std::string(" ") + hex;
    }
    tmux(args);
}

void TmuxSession::click(int col, int row, int times) const {
    // SGR reports count cells from 1, the callers from 0: column 4, row 2 is sent as 5;3, with M
    // for the press and m for the release. Repeated clicks go in one send, so that they arrive
    // close together.
    const std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
    raw(bytes);
}

void TmuxSession::resize(int cols, int rows) const {
    tmux("resize-window -t fh -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

std::pair<int, int> TmuxSession::cursor() const {
    std::istringstream in(tmux("display-message -p -t fh '#{cursor_x} #{cursor_y}'"));
    // Both stay -1 when tmux gives no answer.
    int x = -1, y = -1;
    in >> x >> y;
    return {x, y};
}

std::string TmuxSession::paneFormat(const std::string& format) const {
    std::string got = tmux("display-message -p -t fh " + shellQuote(format));
    while (!got.empty() && got.back() == '\n') got.pop_back();
    return got;
}

// Gives nullopt when the time runs out, and -1 when the status file holds no number.
std::optional<int> TmuxSession::waitExit(std::chrono::milliseconds limit) {
    if (dir_.empty()) return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file("status"))) {
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(kPoll);
    }
    return wholeNumber(testing_support::fileText(file("status")));
}

std::string TmuxSession::output() const {
    return testing_support::fileText(file("out"));
}

std::string TmuxSession::errors() const {
    return testing_support::fileText(file("err"));
}

bool TmuxSession::terminalRestored() const {
    const std::string before = testing_support::fileText(file("before")),
                      after = testing_support::fileText(file("after"));
    // Two empty texts would compare equal, so missing settings must not count as restored. Ask
    // only after waitExit has seen the status, since "after" is written just before it.
    return !before.empty() && before == after;
}

int TmuxSession::pid() const {
    if (dir_.empty()) return -1;
    // Tries 250 times, 20 ms apart, about 5 seconds. The file can exist before its number is
    // written; it then reads as -1 and is tried again.
    for (int i = 0; i < 250; ++i) {
        if (const int p = wholeNumber(testing_support::fileText(file("pid"))); p > 0) return p;
        std::this_thread::sleep_for(kPoll);
    }
    return -1;
}

bool TmuxSession::waitForFile(const std::string& name, std::chrono::milliseconds limit) const {
    if (dir_.empty()) return false;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file(name))) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

void TmuxSession::touch(const std::string& name) const {
    std::ofstream(file(name)).flush();
}

// Searches row by row, so text that runs over a line end is not found. The result counts from 0,
// as click and cursor do.
std::pair<int, int> TmuxSession::find(const std::string& screen, const std::string& text) {
    std::istringstream lines(screen);
    std::string line;
    for (int row = 0; std::getline(lines, line); ++row)
        if (const auto at = line.find(text); at != std::string::npos)
            return {utf8Columns(line, at), row};
    return {-1, -1};
}

}  // namespace e2e
