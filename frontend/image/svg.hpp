// Writes a scene as an SVG document: one rect per fill, a shared dot pattern, and each line of
// text as text, in a nested viewport that clips it to its object, under the window's <title>, so
// the texts can be searched, copied and read aloud (cairo's SVG surface would write each letter
// as an outlined path, several times the size). The layout is the PNG's: both draw the one Scene.
#pragma once

#include <ostream>

#include "frontend/image/scene.hpp"

namespace image {

void writeSvg(const Scene& scene, std::ostream& out);

}  // namespace image
