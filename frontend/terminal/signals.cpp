#include "frontend/terminal/signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

namespace terminal {

namespace {

constexpr std::array kSignals{SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
std::array<struct sigaction, kSignals.size()> previous{};
std::array<bool, kSignals.size()> installed{};
// Process-wide, unlike a desktop's services: signal dispositions belong to the process, and a
// handler can reach nothing but a global.
int pipeFds[2] = {-1, -1};

extern "C" void onSignal(int signo) {
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(signo);
    [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &b, 1);
    errno = saved;
}

// Every signal held back while dispositions change: one that arrives meanwhile waits, and is
// dropped where its disposition goes back to ignored.
class HeldSignals {
  public:
    HeldSignals() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t old_{};
};

// Sets sa for signo, keeping what was there in before; one ignored when the process started
// (nohup, trap '' HUP, a parent's SIGPIPE) stays ignored: false then.
bool setUnlessIgnored(int signo, const struct sigaction& sa, struct sigaction& before) {
    sigaction(signo, &sa, &before);
    if (before.sa_handler != SIG_IGN) return true;
    sigaction(signo, &before, nullptr);
    return false;
}

bool makePipe() {
    if (::pipe(pipeFds) != 0) return false;
    for (int fd : pipeFds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

}  // namespace

bool installSignals() {
    if (pipeFds[0] >= 0) return true;
    if (!makePipe()) return false;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    const HeldSignals held;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // Of those that end the run, one ignored at the start ends nothing, as for the
        // signals below.
        const bool ending =
            kSignals[i] == SIGINT || kSignals[i] == SIGTERM || kSignals[i] == SIGHUP;
        if (ending)
            installed[i] = setUnlessIgnored(kSignals[i], sa, previous[i]);
        else
            installed[i] = sigaction(kSignals[i], &sa, &previous[i]) == 0;
    }
    return true;
}

void uninstallSignals() {
    if (pipeFds[0] < 0) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (installed[i]) sigaction(kSignals[i], &previous[i], nullptr);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

int signalFd() {
    return pipeFds[0];
}

std::vector<int> takeSignals() {
    std::vector<int> got;
    unsigned char buf[64];
    for (ssize_t n; pipeFds[0] >= 0 && (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        got.insert(got.end(), buf, buf + n);
    return got;
}

void stopProcess() {
    struct sigaction dfl {
    }, mine{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, &mine);
    sigset_t tstp, old;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, &old);
    ::kill(0, SIGTSTP);  // the whole job, as the terminal's own Ctrl+Z does
    sigprocmask(SIG_SETMASK, &old, nullptr);
    sigaction(SIGTSTP, &mine, nullptr);
}

namespace {

// Every signal whose default action ends the process, but for those the input loop answers
// (INT, TERM, HUP) and SIGXFSZ, which the process ignores so that a write past the file size
// limit fails instead. The crash signals come first; the real-time ones (SIGRTMIN to SIGRTMAX,
// known only at run time) follow.
constexpr std::array kEnding{
    SIGQUIT,   SIGSEGV, SIGBUS,  SIGABRT, SIGFPE,  SIGILL,    SIGTRAP, SIGSYS,
    SIGXCPU,   SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// What the handler needs, set up before it can run: nothing in it allocates or locks.
struct Restore {
    int fd = -1;
    termios saved{};
    std::array<char, 255> reset{};
    std::size_t resetSize = 0;
    std::array<struct sigaction, NSIG> previous{};  // by signal number
    bool armed = false;
};
Restore restore;

template <class F>
void forEachEnding(F f) {
    for (const int signo : kEnding) f(signo);
    for (int signo = SIGRTMIN; signo <= SIGRTMAX && signo < NSIG; ++signo) f(signo);
}

// A stack of its own, so a stack overflow's SIGSEGV can still be answered.
alignas(16) std::array<char, std::size_t{64} * 1024> altStack;

extern "C" void onEndingSignal(int signo) {
    const int fd = restore.fd;
    for (std::size_t done = 0; fd >= 0 && done < restore.resetSize;) {
        const ssize_t n = ::write(fd, restore.reset.data() + done, restore.resetSize - done);
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (fd >= 0) (void)::tcsetattr(fd, TCSANOW, &restore.saved);
    // SA_RESETHAND gave the signal its default action back; SA_NODEFER lets it arrive now.
    (void)::raise(signo);
}

}  // namespace

void armEndingSignals(int fd, const termios& saved, std::string_view reset) {
    if (restore.armed) disarmEndingSignals();
    restore.fd = fd;
    restore.saved = saved;
    restore.resetSize = std::min(reset.size(), restore.reset.size());
    std::copy_n(reset.begin(), restore.resetSize, restore.reset.begin());
    stack_t stack{};
    stack.ss_sp = altStack.data();
    stack.ss_size = altStack.size();
    (void)::sigaltstack(&stack, nullptr);  // without it a stack overflow ends unanswered
    struct sigaction sa {};
    sa.sa_handler = onEndingSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    const HeldSignals held;
    forEachEnding(
        [&](int signo) { setUnlessIgnored(signo, sa, restore.previous[std::size_t(signo)]); });
    restore.armed = true;
}

void disarmEndingSignals() {
    if (!restore.armed) return;
    forEachEnding(
        [](int signo) { sigaction(signo, &restore.previous[std::size_t(signo)], nullptr); });
    restore.armed = false;
    restore.fd = -1;
}

}  // namespace terminal
