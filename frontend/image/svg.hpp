// Writes a scene as an SVG document: one rect per fill, a shared dot pattern, and each line of
// text in a nested viewport that clips it to its object. Not cairo's SVG surface: that writes
// every letter as an outlined glyph path, so the calendar's picture grows from 14 KB to 104 KB,
// loses its <title>, and its texts can no longer be searched, copied or read aloud; the layout
// is shared all the same, since both outputs draw the one Scene.
#pragma once

#include <ostream>

#include "frontend/image/scene.hpp"

namespace image {

void writeSvg(const Scene& scene, std::ostream& out);

}  // namespace image
