#include "frontend/colours/contrast.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace colours {

namespace {

// y to the power 1/5 for y in (0, 1], by Newton's method: plain arithmetic, so the terminal
// needs no maths library (whose pages would cost more memory than the whole palette).
constexpr double fifthRoot(double y) {
    double r = 1.0;
    for (int i = 0; i < 64; ++i) {
        const double r4 = r * r * r * r;
        const double next = r - (r4 * r - y) / (5 * r4);
        if (next == r) break;
        r = next;
    }
    return r;
}

// A channel's linear light, for each of its 256 values: worked out when formhost is built.
constexpr std::array<double, 256> linearTable() {
    std::array<double, 256> t{};
    for (std::size_t v = 0; v < t.size(); ++v) {
        const double c = static_cast<double>(v) / 255.0;
        const double x = (c + 0.055) / 1.055;  // x^2.4 = x^2 * (x^2)^(1/5)
        t[v] = c <= 0.03928 ? c / 12.92 : x * x * fifthRoot(x * x);
    }
    return t;
}
constexpr std::array<double, 256> kLinear = linearTable();

double linear(int channel) {
    return kLinear[static_cast<std::size_t>(std::clamp(channel, 0, 255))];
}

}  // namespace

double luminance(Rgb c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace colours
