// Another user, for tests of what someone else could change: a user ID with no account, who
// owns nothing else here. Only root may give files to them or act as them.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <iostream>

namespace testing_support {

constexpr uid_t kOtherUser = 65533;

// Whether a case that needs another user can run here; a case that cannot says so.
inline bool canActAsAnotherUser(const char* what) {
    if (::geteuid() == 0) return true;
    std::cout << "skipped without root (needs another user): " << what << "\n";
    return false;
}

// A child process that runs act() as the user uid (the test's own or the other user), then
// tells the owner act()'s answer through held() and waits to be ended. An act() that never
// returns (a loop) runs until its owner ends; SIGKILL ends the child with its owner.
class TestChild {
  public:
    TestChild(uid_t uid, const std::function<bool()>& act) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            if (uid != ::geteuid() && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(1);
            const char answer = act() ? 'y' : 'n';
            if (::write(ends[1], &answer, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ends[1]);
        answer_ = ends[0];
    }
    ~TestChild() {
        if (answer_ >= 0) ::close(answer_);
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    TestChild(const TestChild&) = delete;
    TestChild& operator=(const TestChild&) = delete;

    // Waits for act() to return: whether it held.
    bool held() const {
        char answer = 0;
        return answer_ >= 0 && ::read(answer_, &answer, 1) == 1 && answer == 'y';
    }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int answer_ = -1;
};

}  // namespace testing_support
