// Shades of a colour that read on a fill, for front ends that paint any colour they like
// (pictures and windows): the hue stays, only the lightness moves.
#pragma once

#include "host/look.hpp"

namespace colours {

// Which colours a front end paints: shades that read (the default), or the design's own.
enum class Choice : bool { readable, design };

// The shade of ink nearest to it that reads on fill at kMinContrast or better: ink itself
// when it reads already, else ink darkened towards black or lightened towards white, which
// keeps its hue. A transparent ink or fill is taken as it is.
host::Color readableOn(host::Color ink, host::Color fill);

}  // namespace colours
