#include "frontend/colours/shades.hpp"

#include "frontend/colours/contrast.hpp"

namespace colours {

namespace {

// The channel v moved the fraction step/255 of the way to end (0 or 255).
std::uint8_t towards(std::uint8_t v, int end, int step) {
    return static_cast<std::uint8_t>(v + (end - v) * step / 255);
}

host::Color shade(host::Color c, int end, int step) {
    return host::Color::rgb(towards(c.r, end, step), towards(c.g, end, step),
                            towards(c.b, end, step));
}

bool reads(host::Color ink, host::Color fill) {
    return contrast(rgbOf(ink), rgbOf(fill)) >= kMinContrast;
}

// The least step towards end (0 or 255) at which ink reads on fill; 256 when none does. ink
// starts between the lightnesses that read on fill, so once a step reads every further one does.
int leastStep(host::Color ink, host::Color fill, int end) {
    if (!reads(shade(ink, end, 255), fill)) return 256;
    int low = 0, high = 255;  // high reads, low may not
    while (low < high) {
        const int mid = (low + high) / 2;
        if (reads(shade(ink, end, mid), fill))
            high = mid;
        else
            low = mid + 1;
    }
    return high;
}

}  // namespace

host::Color readableOn(host::Color ink, host::Color fill) {
    if (ink.transparent || fill.transparent || reads(ink, fill)) return ink;
    // Darker inks on lighter fills, lighter ones on darker fills: whichever moves ink less.
    // One of black and white reads on any fill, so one of the two steps is found.
    const int darker = leastStep(ink, fill, 0), lighter = leastStep(ink, fill, 255);
    return darker <= lighter ? shade(ink, 0, darker) : shade(ink, 255, lighter);
}

}  // namespace colours
