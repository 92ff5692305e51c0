// A written picture read back for pixel checks, and a small check that an SVG is well-formed.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/look.hpp"

namespace image_test {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row

    host::Color at(int x, int y) const {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
        return host::Color::rgb(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }
};

// The PNG in file; an empty picture when it cannot be read.
inline Picture readPng(const std::string& file) {
    Picture pic;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        pic.width = cairo_image_surface_get_width(s);
        pic.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < pic.height; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
            for (int x = 0; x < pic.width; ++x) pic.pixels.push_back(row[x] & 0xFFFFFF);
        }
    }
    cairo_surface_destroy(s);
    return pic;
}

inline bool entity(const std::string& xml, std::size_t at) {
    for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#"})
        if (xml.compare(at, std::char_traits<char>::length(e), e) == 0) return true;
    return false;
}

// True when every tag of xml is closed in order, one root element holds everything, and no
// '&' starts anything but an entity. Declarations, comments and entities are not looked into.
inline bool wellFormed(const std::string& xml) {
    std::vector<std::string> open;
    bool rootSeen = false;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '&' && !entity(xml, i)) return false;
        if (xml[i] != '<') continue;
        const std::size_t end = xml.find('>', i);
        if (end == std::string::npos) return false;
        const std::string tag = xml.substr(i + 1, end - i - 1);
        i = end;
        if (tag.empty() || tag.find('<') != std::string::npos) return false;
        if (tag[0] == '?' || tag[0] == '!') continue;
        const bool closing = tag[0] == '/';
        const bool empty = tag.back() == '/';
        const std::string name =
            tag.substr(closing, tag.find_first_of(" \t\n/", closing) - closing);
        if (closing) {
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
            continue;
        }
        if (open.empty() && rootSeen) return false;
        rootSeen = true;
        if (!empty) open.push_back(name);
    }
    return rootSeen && open.empty();
}

}  // namespace image_test
