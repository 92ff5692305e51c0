// Pictures for the scripted driver's snapshot, from the renderer module beside formhost,
// loaded the first time a picture is asked for. One run owns one Pictures; nothing of it is
// process-wide but the loaded module itself, which stays loaded.
#pragma once

#include <string>

#include "frontend/headless/driver.hpp"

namespace app {

class Pictures {
  public:
    Pictures(int scale, bool designColours) : scale_(scale), designColours_(designColours) {}
    ~Pictures();  // frees what the renderer keeps for the run, so a leak check sees none left
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The driver's snapshot: a window's picture to a file, through this object.
    headless::Driver::Snapshot snapshot();

  private:
    using Render = bool (*)(const host::Window*, const char*, int, bool, std::string*);
    using Release = void (*)();
    bool load();  // false with problem_ set

    int scale_;
    bool designColours_;
    bool tried_ = false;
    Render render_ = nullptr;
    Release release_ = nullptr;
    std::string problem_;
};

}  // namespace app
