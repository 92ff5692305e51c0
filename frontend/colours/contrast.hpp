// How well letters read on a fill: the contrast ratio of two colours as WCAG measures it.
#pragma once

#include "host/look.hpp"

namespace colours {

struct Rgb {
    int r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

constexpr Rgb rgbOf(host::Color c) {
    return {c.r, c.g, c.b};
}

// The lowest contrast at which letters count as readable.
inline constexpr double kMinContrast = 4.5;

// The relative luminance of c, 0 (black) to 1 (white).
double luminance(Rgb c);
// The contrast ratio of two colours, 1 to 21.
double contrast(Rgb a, Rgb b);

}  // namespace colours
