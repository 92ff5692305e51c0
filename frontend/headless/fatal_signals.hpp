// The line a scripted run leaves when a fatal signal ends it: which signal, in which form's
// method, at which command of the script.
#pragma once

#include <string_view>

namespace headless {

// From now on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) prints one line on
// standard error before the process ends as that signal, naming it, the form whose method ran
// (host::formRunningNow()) and the script's last command. A handler that was installed before
// (a sanitizer's) runs after that line.
void sayFatalSignals();

// The command the driver carries out now, printable, for that line; an overlong one is cut.
void noteCommand(std::string_view command);

}  // namespace headless
