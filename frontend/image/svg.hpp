// Writes a scene as an SVG document: one rect per fill, a shared dot pattern, and each line of
// text in a nested viewport that clips it to its object.
#pragma once

#include <ostream>

#include "frontend/image/scene.hpp"

namespace image {

void writeSvg(const Scene& scene, std::ostream& out);

}  // namespace image
