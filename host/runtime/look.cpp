/*
 * Puts colours and patterns into words, with RGB(1,2,3) as the form for a colour without a name.
 */
#include "host/look.hpp"

namespace host {

std::string colorName(Color c) {
    struct Named {
        Color color;
        const char* name;
    };
    static constexpr Named kNamed[] = {
        {Transparent, "Transparent"}, {Yellow, "Yellow"}, {Black, "Black"},
        {LightGray, "LightGray"},     {Red, "Red"},       {Green, "Green"},
    };
    // Tested first, so the components of a transparent colour don't matter.
    if (c.transparent) return "Transparent";
    for (const auto& n : kNamed)
        if (n.color == c) return n.name;
    return "RGB(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ")";
}

std::string_view patternName(Pattern p) {
    // Any pattern but MediumDotPattern reads as "EmptyPattern".
    return p == MediumDotPattern ? "MediumDotPattern" : "EmptyPattern";
}

}  // namespace host
