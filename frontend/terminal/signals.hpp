// The signals the terminal front end answers, turned into bytes on a pipe so the input loop
// sees them beside the keys.
#pragma once

#include <vector>

namespace terminal {

// SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT and SIGWINCH while installed; the dispositions
// found before come back on uninstall().
bool installSignals();
void uninstallSignals();

// The pipe's reading end, to poll; -1 when not installed.
int signalFd();

// The signals that arrived since the last call, in order.
std::vector<int> takeSignals();

// Stops the process as the terminal's Ctrl+Z would, and returns once it is continued.
void stopProcess();

}  // namespace terminal
