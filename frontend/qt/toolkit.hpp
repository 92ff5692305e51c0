// Qt's application object for the run, started so that any failure of the window system
// ends the run with one line on standard error and status 2: no display, an unknown or
// missing platform plugin, and the display going away mid-run.
#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace qt {

// Creates the application object; nullptr with a one-line reason when no window can be
// opened. Only one lives at a time.
std::unique_ptr<QApplication> startToolkit(std::string& error);

// End the run at once with one line saying that the window system failed, or that the display
// went away, and status 2.
[[noreturn]] void windowSystemFailed(const std::string& reason);
[[noreturn]] void displayWentAway(const std::string& reason);

// From now on an end of the process that formhost did not ask for (Qt ends it when the
// display goes away) is reported as a lost display, status 2. Off again at the run's end.
void guardUnexpectedExit(bool on);

}  // namespace qt
