// The programs a test starts (formhost, a watcher of its own): started straight, with no shell
// in between, each standard stream where the test wants it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Where a standard stream of the program goes: a descriptor of the test's, or one of these.
inline constexpr int kNoStream = -1;   // /dev/null
inline constexpr int kOwnStream = -2;  // the test's own

struct Program {
    std::vector<std::string> argv;      // argv[0] is the program's path
    std::filesystem::path dir = {};     // where it starts; empty for where the test is
    std::vector<std::string> env = {};  // NAME=VALUE, over the test's own environment
    int in = kNoStream, out = kOwnStream, err = kOwnStream;
    bool ownSession = false;  // out of reach of a signal to the test's process group
};

namespace process_detail {

// The test's environment with the program's settings over it.
inline std::vector<std::string> environment(const std::vector<std::string>& settings) {
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> all;
    for (char** e = environ; *e; ++e) {
        bool overridden = false;
        for (const std::string& s : settings) overridden = overridden || nameOf(s) == nameOf(*e);
        if (!overridden) all.emplace_back(*e);
    }
    all.insert(all.end(), settings.begin(), settings.end());
    return all;
}

inline std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    p.reserve(texts.size() + 1);
    for (std::string& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace process_detail

// The program started, or -1. The descriptors given for its streams stay the test's to close.
inline pid_t start(Program p) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const auto stream = [&actions](int fd, int target, int nullMode) {
        if (fd == kNoStream)
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null", nullMode, 0);
        else if (fd != kOwnStream)
            posix_spawn_file_actions_adddup2(&actions, fd, target);
    };
    stream(p.in, 0, O_RDONLY);
    stream(p.out, 1, O_WRONLY);
    stream(p.err, 2, O_WRONLY);
    if (!p.dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, p.dir.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (p.ownSession) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    std::vector<std::string> env = process_detail::environment(p.env);
    const std::vector<char*> args = process_detail::pointers(p.argv);
    const std::vector<char*> envp = process_detail::pointers(env);
    pid_t pid = -1;
    if (args.size() < 2 ||
        posix_spawn(&pid, args[0], &actions, &attr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status of a started program once it has ended: 128 + N when signal N ended it; -1
// for no program.
inline int waitFor(pid_t pid) {
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

enum class Captured { out, err, both };

struct Outcome {
    std::string text;  // what it wrote on the captured stream or streams
    int status = -1;   // as waitFor gives it
};

// p run to its end, what it writes on the captured streams read meanwhile.
inline Outcome run(Program p, Captured captured = Captured::out) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    if (captured != Captured::err) p.out = ends[1];
    if (captured != Captured::out) p.err = ends[1];
    const pid_t pid = start(std::move(p));
    ::close(ends[1]);
    Outcome r;
    char buf[4096];
    while (pid > 0) {
        const ssize_t n = ::read(ends[0], buf, sizeof buf);
        if (n > 0)
            r.text.append(buf, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(ends[0]);
    r.status = waitFor(pid);
    return r;
}

}  // namespace testing_support
