/*
 * Puts the name into a fixed sentence; an empty name gives "Good day, !".
 */
#include "greeting.hpp"

std::string greeting(const std::string& name) {
    return "Good day, " + name + "!";
}
