// How objects look: colours, fill patterns and fonts.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

struct Color {
    bool transparent = true;
    std::uint8_t r = 0, g = 0, b = 0;

    static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Color{false, r, g, b};
    }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Transparent{};
inline constexpr Color Yellow = Color::rgb(255, 255, 0);
inline constexpr Color Black = Color::rgb(0, 0, 0);
inline constexpr Color LightGray = Color::rgb(192, 192, 192);
inline constexpr Color Red = Color::rgb(255, 0, 0);
inline constexpr Color Green = Color::rgb(0, 255, 0);
inline constexpr Color White = Color::rgb(255, 255, 255);

// "Transparent", "Yellow", "Black", "LightGray", "Red", "Green", else "RGB(r,g,b)".
std::string colorName(Color c);

enum class Pattern : std::uint8_t { EmptyPattern, MediumDotPattern };
using enum Pattern;
std::string_view patternName(Pattern p);

struct Font {
    std::string_view face = "Arial";
    std::uint8_t points = 10;
    bool bold = false;
    Color color = Black;
    constexpr bool operator==(const Font&) const = default;
};

inline constexpr Font Arial10Bold{"Arial", 10, true, Black};
inline constexpr Font Arial10{"Arial", 10, false, Black};
inline constexpr Font Arial6{"Arial", 6, false, Black};

// Where a line of text stands across its object. Centre is the default, so a design that says
// nothing draws as it always has.
enum class Align : std::uint8_t { centre, left, right };

// Places and sizes are twips; rectangles are half-open: [x, x + w) x [y, y + h).
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool contains(int px, int py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace host

#endif  // FORMHOST_CXX20
