// What the picture renderer module (formhost_image.so) offers: pictures of windows at the run's
// scale and colours, through one entry point. formhost loads the module only when a picture is
// first asked for, so a date picker starts without cairo and its fonts.
#pragma once

#include <string>

#include "host/result.hpp"

namespace host {
class Window;
}

namespace image {

class Pictures {
  public:
    virtual ~Pictures() = default;  // frees what the renderer keeps for the run
    // Writes the picture of w's page to file, PNG or SVG by the file's ending, or says why not.
    virtual host::Result<void> render(const host::Window& w, const std::string& file) = 0;
};

// The entry point: pictures at scale, in the design's exact colours or readable shades.
using OpenPictures = Pictures* (*)(int scale, bool designColours);
inline constexpr const char* kPicturesEntry = "formhost_pictures";
inline constexpr const char* kPicturesModule = "formhost_image.so";

}  // namespace image
