// The floor of a C++ terminal program: floor.c's month grid and keys, with a std::string and a
// std::vector in use, linked with the system's shared C++ runtime as every C++ program on the
// system is. What formhost pays beyond this is its own. Built and used by terminal_bench.sh.
#include <string>
#include <vector>

#include "floor_grid.h"

int main() {
    const std::string title = " Calendar V3.1 ";
    const std::vector<int> start{1994, 10, 1};
    return floor_run(title.c_str(), floor_date{start[0], start[1], start[2]});
}
