// snapshot: a window's picture to a file, where the build can draw pictures.
#include "frontend/headless/commands/commands.hpp"

namespace headless {

void snapshot(Driver& s, host::DesktopView& d, const Args& a) {
    host::Window* w = s.window(d, a[0], false);
    if (!w) return;
    if (!s.snapshot()) return s.error("snapshot: pictures are not available in this build");
    if (const host::Result<void> drawn = s.snapshot()(*w, a[1].text); !drawn)
        s.error("snapshot: " + drawn.reason());
}

}  // namespace headless
