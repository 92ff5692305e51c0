// The font caches that cairo and fontconfig keep for the whole run.
#pragma once

namespace image {

// Frees those caches, so that a leak checker at the program's end sees no memory of them.
// Call once, after the last picture; a later picture loads the fonts afresh.
void releaseCaches();

}  // namespace image
