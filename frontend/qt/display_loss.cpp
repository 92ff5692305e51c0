#include "frontend/qt/display_loss.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bitset>
#include <csignal>
#include <string_view>

namespace qt {

namespace {

constexpr int kDisplayLost = 2;
constexpr int kMaxFd = 1024;  // descriptors past this are never the display's connection

constexpr std::array kTaken{SIGPIPE, SIGSEGV, SIGBUS};
std::array<struct sigaction, kTaken.size()> previous{};
std::array<bool, kTaken.size()> taken{};

std::bitset<kMaxFd> openBefore;  // open before Qt started
volatile sig_atomic_t connection = -1;
volatile sig_atomic_t starting = 0;
volatile sig_atomic_t onlyDisplayWrites = 0;  // from Qt's start until the result is written

bool hungUp(int fd) {
    pollfd p{fd, POLLOUT, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
}

bool isSocket(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

// The one Qt keeps, or while it starts any socket opened since (the display's, or the session
// bus's it found through the display).
bool displayLost() {
    if (connection >= 0) return hungUp(connection);
    if (!starting) return false;
    for (int fd = 3; fd < kMaxFd; ++fd)
        if (!openBefore.test(std::size_t(fd)) && isSocket(fd) && hungUp(fd)) return true;
    return false;
}

namespace {

std::size_t slot(int signo) {
    for (std::size_t i = 0; i < kTaken.size(); ++i)
        if (kTaken[i] == signo) return i;
    return 0;
}

extern "C" void onDisplaySignal(int signo) {
    if ((signo == SIGPIPE && onlyDisplayWrites) || displayLost()) {
        constexpr std::string_view line =
            "formhost: the display went away: the X11 connection broke\n";
        (void)!::write(STDERR_FILENO, line.data(), line.size());
        ::_exit(kDisplayLost);
    }
    // Not the display's: the signal as it would have been. A crash returns to fault again.
    const std::size_t i = slot(signo);
    ::sigaction(signo, &previous[i], nullptr);
    taken[i] = false;
    if (signo == SIGPIPE) (void)::raise(SIGPIPE);
}

void take(std::size_t i) {
    if (taken[i] || ::sigaction(kTaken[i], nullptr, &previous[i]) != 0) return;
    if (previous[i].sa_handler == SIG_IGN) return;  // nohup, or a parent's choice: kept
    struct sigaction sa {};
    sa.sa_handler = onDisplaySignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    taken[i] = ::sigaction(kTaken[i], &sa, nullptr) == 0;
}

void giveBack(std::size_t i) {
    if (taken[i]) ::sigaction(kTaken[i], &previous[i], nullptr);
    taken[i] = false;
}

}  // namespace

void watchDisplayLoss() {
    openBefore.reset();
    for (int fd = 0; fd < kMaxFd; ++fd)
        if (::fcntl(fd, F_GETFD) != -1) openBefore.set(std::size_t(fd));
    connection = -1;
    starting = 1;
    onlyDisplayWrites = 1;
    for (std::size_t i = 0; i < kTaken.size(); ++i) take(i);
}

void toolkitStarted(int fd) {
    connection = fd;
    starting = 0;
    for (std::size_t i = 0; i < kTaken.size(); ++i)
        if (kTaken[i] != SIGPIPE) giveBack(i);
}

void outputFollows() {
    onlyDisplayWrites = 0;
}

void stopWatchingDisplayLoss() {
    onlyDisplayWrites = 0;
    for (std::size_t i = 0; i < kTaken.size(); ++i) giveBack(i);
    connection = -1;
}

}  // namespace qt
