// A blocking flock() taken on a helper thread, so that whoever waits for the lock polls
// nothing: it waits on a descriptor that becomes readable once the lock is taken, together with
// anything else it waits for (the person's keys). The kernel queues blocked requests for a lock
// in the order they came, so waiters are served in turn.
#pragma once

#include <memory>

namespace host::files {

class LockWait {
  public:
    // Starts waiting for an exclusive lock on the open file of fd (the lock is then held
    // through fd). failed() when no helper could be started.
    explicit LockWait(int fd);
    ~LockWait();  // gives the wait up, unless the lock was taken
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    bool failed() const { return !state_; }
    // Readable once the wait is over.
    int ready() const;
    bool taken() const;
    // The kernel refused the lock (no locks left, ...): the wait is over without it.
    bool refused() const;
    // Gives the wait up: false where the lock was taken first (it is then held, as taken()
    // says). A helper that is still blocked lets the lock go the moment it gets it.
    bool giveUp();

    struct State;

  private:
    std::shared_ptr<State> state_;
};

// Waits at most timeoutMs (< 0: for ever) for fd to become readable; whether it did.
bool waitReadable(int fd, int timeoutMs);

}  // namespace host::files
