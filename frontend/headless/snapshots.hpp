// The scripted driver's snapshots, drawn by the picture renderer module, which is loaded the
// first time a picture is asked for. One run owns one Snapshots; nothing of it is process-wide
// but the loaded module itself, which stays loaded.
#pragma once

#include <memory>
#include <string>

#include "frontend/headless/driver.hpp"
#include "frontend/image/pictures.hpp"

namespace headless {

class Snapshots {
  public:
    Snapshots(int scale, bool designColours) : scale_(scale), designColours_(designColours) {}

    // A window's picture to a file, through this object.
    Driver::Snapshot snapshot();

  private:
    bool load();  // false with problem_ set

    int scale_;
    bool designColours_;
    bool tried_ = false;
    std::unique_ptr<image::Pictures> pictures_;
    std::string problem_;
};

}  // namespace headless
