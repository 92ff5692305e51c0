// Every golden script once more with formhost as a coprocess over two pipes: each command is
// sent only once the answer to the one before it has come, as a program driving formhost does.
// A driver that holds its answers back until the end of its input fails here within a time
// limit, never hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "tests/golden_run.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/process.hpp"

namespace {

using namespace golden;
using Clock = std::chrono::steady_clock;

constexpr auto kAnswerLimit = std::chrono::seconds(20);  // generous for a loaded machine

// formhost with its standard input and output on pipes of the test's own.
class Coprocess {
  public:
    Coprocess(const std::vector<std::string>& argv, const fs::path& dir) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0) return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            closeBoth(in);
            return;
        }
        pid_ = testing_support::start({.argv = argv, .dir = dir, .in = in[0], .out = out[1]});
        ::close(in[0]);
        ::close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~Coprocess() {
        closeInput();
        if (fromChild_ >= 0) ::close(fromChild_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);  // only when a test failed before it ended
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Coprocess(const Coprocess&) = delete;
    Coprocess& operator=(const Coprocess&) = delete;

    bool started() const { return pid_ > 0; }

    void send(const std::string& line) {
        for (std::size_t done = 0; toChild_ >= 0 && done < line.size();) {
            const ssize_t n = ::write(toChild_, line.data() + done, line.size() - done);
            if (n <= 0) return;  // it has ended: what it printed says the rest
            done += static_cast<std::size_t>(n);
        }
    }
    void closeInput() {
        if (toChild_ >= 0) ::close(toChild_);
        toChild_ = -1;
    }

    // Its output up to the end of the nth line (all of it to the end with n = npos), or what
    // came before the time was up. Lines, not bytes: a path it prints may be of any length.
    std::string read(std::size_t lines = std::string::npos) {
        std::string got;
        const auto deadline = Clock::now() + kAnswerLimit;
        char c = 0;
        for (std::size_t seen = 0; seen < lines && Clock::now() < deadline;) {
            pollfd p{fromChild_, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
            if (::read(fromChild_, &c, 1) != 1) break;
            got.push_back(c);
            if (c == '\n') ++seen;
        }
        return got;
    }

    int wait() {
        const int status = testing_support::waitFor(pid_);
        pid_ = -1;
        return status;
    }

  private:
    static void closeBoth(int fds[2]) {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
};

// A transcript cut into what came before the first command and one answer per command that
// ran: its echo and all it printed.
struct Answers {
    std::string opening;
    std::vector<std::string> each;
};

Answers answers(const std::string& transcript, const std::vector<std::string>& commands) {
    Answers a;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with(kNotRun)) break;
        const std::size_t next = a.each.size();
        if (next < commands.size() && line == "> " + commands[next]) a.each.emplace_back();
        (a.each.empty() ? a.opening : a.each.back()) += line + "\n";
    }
    return a;
}

class GoldenCoprocess : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCoprocess, AnswersEachCommandBeforeTheNextIsSent) {
    (void)std::signal(SIGPIPE, SIG_IGN);  // a run that has ended makes a write fail, no more
    const Prepared p(GetParam());
    ASSERT_EQ(p.error(), "");
    const std::vector<std::string> cmds = commands(testing_support::fileText(p.script()));
    const Answers expected = answers(testing_support::fileText(p.expectedFile()), cmds);
    Coprocess formhost(p.argv(false), p.dir());
    ASSERT_TRUE(formhost.started());
    const auto lines = [](const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    };
    ASSERT_EQ(p.withPlaceholders(formhost.read(lines(expected.opening))), expected.opening);
    for (std::size_t i = 0; i < expected.each.size(); ++i) {
        formhost.send(cmds[i] + "\n");
        const bool last = i + 1 == expected.each.size();
        if (last && expected.each.size() == cmds.size()) formhost.closeInput();  // the end
        const std::string got = last ? formhost.read() : formhost.read(lines(expected.each[i]));
        ASSERT_EQ(p.withPlaceholders(got), expected.each[i]) << "script " << p.script();
    }
    if (expected.each.empty()) {
        formhost.closeInput();
        EXPECT_EQ(formhost.read(), "");
    }
    EXPECT_EQ(formhost.wait(), p.directives().exit) << "script " << p.script();
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenCoprocess, ::testing::ValuesIn(scripts()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
