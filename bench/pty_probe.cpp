// Runs a program on a pseudo-terminal of a given size and reports what its screen costs: the
// time to the settled first screen, the bytes written for each key sent afterwards, the CPU
// the keys cost, the time from the last key to the program's end, and the peak memory.
// Built and used by terminal_bench.sh.
//
//   pty_probe COLS ROWS SETTLE_MS QUIET_MS SETUP KEYS... -- PROGRAM ARGS...
//
// Each KEY is a byte string with \e, \r, \n, \t and \xHH escapes; the last one should end the
// program, and the first SETUP of them only bring it to where the measured keys start (their
// CPU is not counted). Without KEYS the program is left to end by itself. The first screen has
// settled when the program has written nothing for SETTLE_MS, the answer to a key when it has
// written nothing for QUIET_MS; a screen's time is that of its last byte. Output, one figure a
// line:
//
//   settle_ms MS          start (fork) to the last byte of the first screen
//   first_bytes N         bytes of the first screen
//   settle_cpu_us US      CPU time (user and system, every thread) up to then
//   settle_rss_kb KB      its resident set at the settled screen, and of that:
//   settle_pss_kb KB      the proportional share (pages shared with other processes divided
//                         among them), and
//   settle_private_dirty_kb KB  the pages only it has written (what it alone costs a desktop)
//
// With PTY_PROBE_SMAPS=FILE in the environment, the program's /proc/PID/smaps at the settled
// screen is copied to FILE.
//   key K N               bytes written for key K (1 = the first key)
//   keys_cpu_ns NS        CPU time (user and system, every thread) for the keys after SETUP,
//                         all but the last
//   exit_ms MS            the last key written to the program's end (from the first screen
//                         without KEYS)
//   exit_cpu_us US        the CPU time of that last part (user and system)
//   peak_hwm_kb KB        the program's own peak resident set (VmHWM, counted from its exec,
//                         not from the fork), as last read before it ended
//   exit STATUS           its exit status (128 + signal when killed)
#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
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
    bool ended = false;  // the terminal closed: the program has gone
};

// Reads until the program has been quiet for quietMs (or has closed the terminal).
Burst readBurst(int fd, int quietMs, Clock::time_point since) {
    Burst b{0, since};
    char buf[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, quietMs) <= 0) return b;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) {
            b.ended = true;
            return b;
        }
        b.bytes += std::size_t(n);
        b.last = Clock::now();
    }
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Time on a CPU of every thread of pid, in nanoseconds (the first field of schedstat).
long long cpuNs(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    long long sum = 0;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return -1;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        FILE* f = std::fopen((dir + "/" + e->d_name + "/schedstat").c_str(), "r");
        if (f == nullptr) continue;
        char line[64];
        if (std::fgets(line, sizeof line, f) != nullptr) {
            char* end = nullptr;
            const long long ns = std::strtoll(line, &end, 10);
            if (end != line) sum += ns;
        }
        (void)std::fclose(f);
    }
    closedir(d);
    return sum;
}

// The program's peak resident set since its exec (VmHWM), in KiB; -1 once it has gone.
long peakKb(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::string_view(line).starts_with("VmHWM:")) kb = std::strtol(line + 6, nullptr, 10);
    (void)std::fclose(f);
    return kb;
}

// Waits for the program to end while draining its terminal; kills it after timeoutMs.
// Returns the moment it ended and its status; peak is its VmHWM as last read.
Clock::time_point awaitEnd(pid_t pid, int fd, int timeoutMs, int& status, rusage& usage,
                           long& peak) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool killed = false;
    char buf[65536];
    for (;;) {
        if (const long kb = peakKb(pid); kb > peak) peak = kb;
        if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
        pollfd p[2] = {{pidfd, POLLIN, 0}, {fd, POLLIN, 0}};
        poll(p, fd >= 0 ? 2 : 1, 20);
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR))
            if (read(fd, buf, sizeof buf) <= 0) fd = -1;
        if (!killed && Clock::now() > deadline) {
            kill(pid, SIGTERM);  // the last key did not end it
            killed = true;
        }
    }
    const Clock::time_point end = Clock::now();
    if (pidfd >= 0) close(pidfd);
    return end;
}

// The figures of /proc/PID/smaps_rollup that the memory rows report.
void printMemory(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/smaps_rollup";
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return;
    char line[256];
    const std::pair<const char*, const char*> wanted[] = {
        {"Rss:", "settle_rss_kb"},
        {"Pss:", "settle_pss_kb"},
        {"Private_Dirty:", "settle_private_dirty_kb"}};
    while (std::fgets(line, sizeof line, f)) {
        for (const auto& [field, name] : wanted) {
            const std::string_view text(line);
            if (text.starts_with(field))
                std::printf("%s %ld\n", name, std::strtol(line + text.find(':') + 1, nullptr, 10));
        }
    }
    (void)std::fclose(f);
}

void copySmaps(pid_t pid, const char* to) {
    std::FILE* in = std::fopen(("/proc/" + std::to_string(pid) + "/smaps").c_str(), "r");
    std::FILE* out = in ? std::fopen(to, "w") : nullptr;
    char block[4096];
    for (std::size_t n = 0; out && (n = std::fread(block, 1, sizeof block, in)) > 0;)
        (void)std::fwrite(block, 1, n, out);
    if (out) (void)std::fclose(out);
    if (in) (void)std::fclose(in);
}

}  // namespace

// A whole number from 0 to 10000, or -1.
int count(const char* text) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return *text && !*end && v >= 0 && v <= 10000 ? static_cast<int>(v) : -1;
}

int main(int argc, char** argv) {
    int n[5] = {-1, -1, -1, -1, -1};  // COLS ROWS SETTLE_MS QUIET_MS SETUP
    for (int i = 0; i < 5 && argc >= 7; ++i) n[i] = count(argv[i + 1]);
    if (n[0] < 1 || n[1] < 1 || n[2] < 1 || n[3] < 1 || n[4] < 0) {
        (void)std::fprintf(stderr,
                           "usage: pty_probe COLS ROWS SETTLE_MS QUIET_MS SETUP KEYS... -- "
                           "PROGRAM ARGS...\n");
        return 2;
    }
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(n[0]);
    ws.ws_row = static_cast<unsigned short>(n[1]);
    const int settle = n[2];
    const int quiet = n[3];
    const std::size_t setup = static_cast<std::size_t>(n[4]);
    std::vector<std::string> keys;
    int at = 6;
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
    const Burst first = readBurst(fd, settle, start);
    std::printf("settle_ms %.3f\nfirst_bytes %zu\n", ms(first.last - start), first.bytes);
    long long cpuBefore = cpuNs(pid);
    std::printf("settle_cpu_us %.0f\n", static_cast<double>(cpuBefore) / 1000);
    printMemory(pid);
    if (const char* copy = std::getenv("PTY_PROBE_SMAPS")) copySmaps(pid, copy);
    for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
        if (write(fd, keys[k].data(), keys[k].size()) < 0) break;
        const Burst b = readBurst(fd, quiet, Clock::now());
        std::printf("key %zu %zu\n", k + 1, b.bytes);
        if (k + 1 == setup) cpuBefore = cpuNs(pid);
    }
    const long long cpuBeforeLast = cpuNs(pid);
    std::printf("keys_cpu_ns %lld\n", cpuBeforeLast - cpuBefore);

    const Clock::time_point sent = keys.empty() ? first.last : Clock::now();
    int status = 0;
    rusage usage{};
    if (!keys.empty() && write(fd, keys.back().data(), keys.back().size()) < 0)
        std::perror("pty_probe: the last key");
    long peak = peakKb(pid);
    const Clock::time_point end = awaitEnd(pid, fd, 2000, status, usage, peak);
    const auto us = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
    const long long cpuTotal = (us(usage.ru_utime) + us(usage.ru_stime)) * 1000;
    std::printf("exit_ms %.3f\nexit_cpu_us %.0f\npeak_hwm_kb %ld\nexit %d\n", ms(end - sent),
                static_cast<double>(cpuTotal - cpuBeforeLast) / 1000, peak,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
