#include "host/files/lock_wait.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <system_error>
#include <thread>

#include "host/files/trusted_path.hpp"

namespace host::files {

namespace {

enum Phase : int { kWaiting, kTaken, kFailed, kGivenUp };

}  // namespace

// Shared by the helper and the one who waits, so that either may be gone first.
struct LockWait::State {
    FileDescriptor lock;   // another descriptor of the same open file: its lock is fd's
    FileDescriptor ready;  // an eventfd, written once the wait is over
    std::atomic<int> phase{kWaiting};
};

namespace {

void waitOn(const std::shared_ptr<LockWait::State>& state) {
    int locked = 0;
    do {
        locked = ::flock(state->lock.get(), LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    int expected = kWaiting;
    if (!state->phase.compare_exchange_strong(expected, locked == 0 ? kTaken : kFailed) &&
        locked == 0)
        ::flock(state->lock.get(), LOCK_UN);  // given up meanwhile: the next writer's turn
    const std::uint64_t one = 1;
    if (::write(state->ready.get(), &one, sizeof one) < 0) {
        // Only a waiter that is still there reads it, and it also sees the phase.
    }
}

}  // namespace

LockWait::LockWait(int fd) {
    auto state = std::make_shared<State>();
    state->lock = FileDescriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    state->ready = FileDescriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!state->lock || !state->ready) return;
    // The helper takes no signal: each stays with the thread that handles it.
    sigset_t all, old;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &old);
    try {
        std::thread(waitOn, state).detach();
        state_ = std::move(state);
    } catch (const std::system_error&) {
        // No thread: failed() says so.
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

LockWait::~LockWait() {
    if (state_) (void)giveUp();
}

int LockWait::ready() const {
    return state_ ? state_->ready.get() : -1;
}

bool LockWait::taken() const {
    return state_ && state_->phase.load() == kTaken;
}

bool LockWait::refused() const {
    return state_ && state_->phase.load() == kFailed;
}

bool LockWait::giveUp() {
    if (!state_) return true;
    int expected = kWaiting;
    return state_->phase.compare_exchange_strong(expected, kGivenUp) || expected != kTaken;
}

bool waitReadable(int fd, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int left = timeoutMs;
        if (timeoutMs >= 0) {
            const auto rest = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
            left = static_cast<int>(std::max<long long>(0, rest.count()));
        }
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, left);
        if (n > 0) return (p.revents & POLLIN) != 0;
        if (n == 0 || errno != EINTR) return false;
    }
}

}  // namespace host::files
