// How a form's window sits on the person's desktop: its minimised or normal state as the host
// has it, applied only when the host changes it (a state the window manager gave it is never
// undone), and its ties to the window of the form that opened it.
#pragma once

#include <QWidget>

#include "host/runtime/window.hpp"

namespace qt {

class FormWindow;

// True where the window system reports a minimised window as minimised (X11); Wayland never
// does, and there a window is shown again by mapping it anew.
bool windowSystemReportsMinimized();

// Makes fw's window show the host's state s when the host's state changed since fw last
// followed it; the window manager's own minimising and restoring stay as they are.
// over is the opener's window for a form another form opened (null for none): the window is
// placed over it whenever it comes up from hidden, with no taskbar entry of its own, and
// modal (the window manager's modal hint) while modal is true: while the opener waits on it.
void applyState(FormWindow& fw, host::WindowState s, const QWidget* over, bool modal);

// Ties fw to its opener's window: transient for it.
void tieToOwner(FormWindow& fw, QWidget& owner);

// Moves w to be centred over over, on over's screen: its own area over over's, the same place
// at each showing whatever frames the window manager draws around them.
void placeOver(QWidget& w, const QWidget& over);

}  // namespace qt
