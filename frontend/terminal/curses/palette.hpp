// The terminal's colours for the colours of the forms.
#pragma once

#include <map>
#include <utility>

#include "host/look.hpp"

namespace terminal {

// The terminal colour nearest to c among the basic ones (the first 8, or 16 where the
// terminal has them): every colour of the forms is one of the 16, and their codes are the
// shortest to send.
int nearestColour(host::Color c, int colours);

// Colour pairs, made as cells ask for them. Transparent is the terminal's own background,
// and Black letters on it its own foreground, so the page reads on light and dark themes.
class Palette {
  public:
    void start(int colours, int pairs, bool defaultColours);
    // The pair for these letters on this fill; 0 when no pair is left.
    int pairFor(host::Color fg, host::Color bg);

  private:
    int colours_ = 8, pairs_ = 0;
    bool defaultColours_ = false;
    std::map<std::pair<int, int>, int> made_;
};

}  // namespace terminal
