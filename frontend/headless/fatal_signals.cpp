#include "frontend/headless/fatal_signals.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

#include "host/runtime/method_run.hpp"

namespace headless {

namespace {

constexpr std::array kFatal = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array<const char*, kFatal.size()> kNames = {"SIGSEGV", "SIGBUS", "SIGFPE", "SIGILL",
                                                           "SIGABRT"};

// What the handler reads: written before each command, never while the handler runs.
std::array<char, 512> lastCommand{};
std::array<struct sigaction, kFatal.size()> before{};
// A stack of its own, so that a stack overflow still gets its line.
std::array<char, std::size_t{64} * 1024> handlerStack{};

// The handler may only call what is async-signal-safe: it builds its line by hand.
struct Line {
    std::array<char, 1024> text{};
    std::size_t size = 0;
    void add(const char* s) {
        while (s && *s && size < text.size()) text[size++] = *s++;
    }
};

void said(int sig, siginfo_t* info, void* context) {
    std::size_t at = 0;
    while (at + 1 < kFatal.size() && kFatal[at] != sig) ++at;
    Line line;
    line.add("formhost: fatal signal ");
    line.add(kNames[at]);
    if (const char* form = host::formRunningNow()) {
        line.add(" in a method of the form \"");
        line.add(form);
        line.add("\"");
    }
    if (lastCommand[0] != '\0') {
        line.add(" at the command: ");
        line.add(lastCommand.data());
    }
    line.add("\n");
    (void)::write(STDERR_FILENO, line.text.data(), line.size);

    // The signal's handling from before, then the signal again: it ends the process as that
    // signal, or the earlier handler (a sanitizer's report) ends it its own way.
    const struct sigaction& earlier = before[at];
    (void)::sigaction(sig, &earlier, nullptr);
    if ((earlier.sa_flags & SA_SIGINFO) && earlier.sa_sigaction) {
        earlier.sa_sigaction(sig, info, context);
    } else if (earlier.sa_handler != SIG_DFL && earlier.sa_handler != SIG_IGN) {
        earlier.sa_handler(sig);
    }
    (void)::raise(sig);
}

}  // namespace

void sayFatalSignals() {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t own{};
        own.ss_sp = handlerStack.data();
        own.ss_size = handlerStack.size();
        (void)::sigaltstack(&own, nullptr);
    }
    for (std::size_t i = 0; i < kFatal.size(); ++i) {
        struct sigaction action {};
        action.sa_sigaction = said;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        (void)::sigaction(kFatal.at(i), &action, &before.at(i));
    }
}

void noteCommand(std::string_view command) {
    const std::size_t n = std::min(command.size(), lastCommand.size() - 1);
    std::memcpy(lastCommand.data(), command.data(), n);
    lastCommand.at(n) = '\0';
}

}  // namespace headless
