// Tells a lost display from other faults where the toolkit meets the loss in a signal: a write
// to the dead connection (SIGPIPE, which would end the run with no word), or, while Qt starts,
// a crash on a reply that never came. Either is then "the display went away", status 2; any
// other SIGPIPE or crash keeps its own action (a closed standard output still ends the run as
// SIGPIPE does). Until the result is written, the display's connection is the only thing a
// window run writes to that raises SIGPIPE (the session bus and Wayland write without it).
#pragma once

namespace qt {

// Before Qt starts: notes the descriptors open so far (the display's connection is one that
// opens after) and takes SIGPIPE, SIGSEGV and SIGBUS. A signal ignored when formhost started
// stays ignored.
void watchDisplayLoss();

// Once Qt has started: fd is its connection to the display (-1 where it keeps none that
// formhost can see, as on Wayland, whose library never raises SIGPIPE); crashes are no longer
// taken.
void toolkitStarted(int fd);

// The result is about to be written: from now a SIGPIPE is the display's only when its
// connection is hung up.
void outputFollows();

// True when the display's connection is hung up (while Qt starts: any socket opened since).
// Safe in a signal handler.
bool displayLost();

// At the run's end: SIGPIPE's action as it was found.
void stopWatchingDisplayLoss();

}  // namespace qt
