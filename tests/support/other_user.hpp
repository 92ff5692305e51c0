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

// A child process that runs act() as the other user until it is ended, by SIGKILL at the end
// of the owner's life.
class OtherUserProcess {
  public:
    explicit OtherUserProcess(const std::function<void()>& act) : pid_(::fork()) {
        if (pid_ != 0) return;
        if (::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0) act();
        ::_exit(0);
    }
    ~OtherUserProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    OtherUserProcess(const OtherUserProcess&) = delete;
    OtherUserProcess& operator=(const OtherUserProcess&) = delete;

  private:
    pid_t pid_;
};

}  // namespace testing_support
