// A window's page as the picture renderer paints it, into the image a window shows: the same
// pixels as a snapshot at the same scale, without the title bar the window manager draws, and
// the status line under it painted by the same painter.
#pragma once

#include <QImage>
#include <optional>
#include <string_view>

#include "frontend/colours/shades.hpp"
#include "frontend/image/entry_line.hpp"
#include "frontend/image/scene.hpp"
#include "host/runtime/window.hpp"

namespace qt {

// The status line's height in twips: that of the picture's title bar.
inline constexpr int kStatusTwips = 300;

// A window's picture, and where the focused entry's caret is on it (device pixels).
struct PagePicture {
    QImage image;
    std::optional<image::PixelRect> caret;
};

// w's page and the status line under it, painted at scale (device pixels per logical pixel
// times the chosen scale, so fractional on some screens) in the colours chosen, as a snapshot
// paints them, in the desktop's tone (readable colours only: the design's are its own), with
// the text an input method composes in the focused entry, if any.
PagePicture paintPage(const host::Window& w, double scale, std::string_view status,
                      colours::Choice colours, image::Tone tone = image::Tone::light,
                      const image::Preedit* preedit = nullptr);

// page grown to size (device pixels) where that is larger, its last column and row repeated.
QImage grownTo(const QImage& page, QSize size);

}  // namespace qt
