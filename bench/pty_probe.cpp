// Runs a program on a pseudo-terminal of a given size and reports what its screen costs: the
// time to the first complete screen, the bytes written for each key sent afterwards, and the
// peak memory. Built and used by terminal_bench.sh.
//
//   pty_probe COLS ROWS QUIET_MS KEYS... -- PROGRAM ARGS...
//
// Each KEY is a byte string with \e, \r, \n, \t and \xHH escapes; the last one should end the
// program. A screen counts as complete when the program has written nothing for QUIET_MS;
// its time is that of its last byte.
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        if (c == 'e')
            out += '\x1b';
        else if (c == 'r')
            out += '\r';
        else if (c == 'n')
            out += '\n';
        else if (c == 't')
            out += '\t';
        else if (c == 'x' && i + 2 < s.size() + 1) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += c;
    }
    return out;
}

struct Burst {
    std::size_t bytes = 0;
    Clock::time_point last;
};

// Reads until the program has been quiet for quietMs (or has ended).
Burst readBurst(int fd, int quietMs, Clock::time_point since) {
    Burst b{0, since};
    char buf[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, quietMs) <= 0) return b;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return b;
        b.bytes += std::size_t(n);
        b.last = Clock::now();
    }
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

// A whole number from 1 to 10000, or -1.
int count(const char* text) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return *text && !*end && v >= 1 && v <= 10000 ? static_cast<int>(v) : -1;
}

int main(int argc, char** argv) {
    const int cols = argc >= 6 ? count(argv[1]) : -1, rows = argc >= 6 ? count(argv[2]) : -1;
    const int quiet = argc >= 6 ? count(argv[3]) : -1;
    if (cols < 0 || rows < 0 || quiet < 0) {
        (void)std::fprintf(stderr,
                           "usage: pty_probe COLS ROWS QUIET_MS KEYS... -- PROGRAM ARGS...\n");
        return 2;
    }
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    std::vector<std::string> keys;
    int at = 4;
    for (; at < argc && std::string(argv[at]) != "--"; ++at) keys.push_back(unescape(argv[at]));
    if (at + 1 >= argc) return 2;

    int fd = -1;
    const Clock::time_point start = Clock::now();
    const pid_t pid = forkpty(&fd, nullptr, nullptr, &ws);
    if (pid < 0) return 2;
    if (pid == 0) {
        execvp(argv[at + 1], argv + at + 1);
        _exit(127);
    }
    const Burst first = readBurst(fd, quiet, start);
    std::printf("first_screen_ms %.2f\nfirst_screen_bytes %zu\n", ms(first.last - start),
                first.bytes);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (write(fd, keys[k].data(), keys[k].size()) < 0) break;
        const Burst b = readBurst(fd, quiet, Clock::now());
        std::printf("key%zu_bytes %zu\n", k + 1, b.bytes);
    }
    int status = 0;
    rusage usage{};
    for (int tries = 0; wait4(pid, &status, WNOHANG, &usage) == 0; ++tries) {
        readBurst(fd, 50, Clock::now());
        if (tries == 40) kill(pid, SIGTERM);  // the last key did not end it
    }
    std::printf("peak_rss_kb %ld\nexit %d\n", usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
