// A window's page as the picture renderer paints it, into the image a window shows: the same
// pixels as a snapshot at the same scale, without the title bar the window manager draws.
#pragma once

#include <QImage>

#include "host/window.hpp"

namespace window {

// w's page painted at scale (device pixels per logical pixel times the chosen scale).
QImage paintPage(const host::Window& w, int scale);

}  // namespace window
