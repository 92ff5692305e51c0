// The signals the terminal front end answers, turned into bytes on a pipe so the input loop
// sees them beside the keys.
#pragma once

#include <string_view>
#include <vector>

#include <termios.h>

namespace terminal {

// SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT and SIGWINCH while installed (of the first three,
// one ignored when the process started stays ignored); the dispositions found before come back
// on uninstall().
bool installSignals();
void uninstallSignals();

// The pipe's reading end, to poll; -1 when not installed.
int signalFd();

// The signals that arrived since the last call, in order.
std::vector<int> takeSignals();

// Stops the process as the terminal's Ctrl+Z would, and returns once it is continued.
void stopProcess();

// While armed, a signal whose default action ends the process (a crash signal such as SIGSEGV,
// or SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, the real-time signals and the like; not SIGINT,
// SIGTERM, SIGHUP, which the input loop answers, nor an ignored one) first puts the terminal on
// fd back: the reset bytes (at most 255) are written and the saved modes set, all from the
// handler with async-signal-safe calls only. Then the signal is raised again with its default
// action, so the exit status and any core dump are the usual ones.
void armEndingSignals(int fd, const termios& saved, std::string_view reset);
void disarmEndingSignals();

}  // namespace terminal
