// Pictures for the scripted driver's snapshot, from the renderer module beside formhost,
// loaded the first time a picture is asked for.
#pragma once

#include "frontend/headless/driver.hpp"

namespace app {

headless::Driver::Snapshot pictures(int scale);

// Frees what the renderer keeps for the whole run, if it was loaded.
void releasePictures();

}  // namespace app
