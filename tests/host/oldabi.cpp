// A module built for another version of the host: its form class has another ABI number.
// Each time it is loaded its constructor counts in FORMHOST_TEST_LOADS, so a test can see
// how often the host opened it.
#include <cstdlib>
#include <string>

#include "host/design.hpp"

namespace {

struct CountLoads {
    CountLoads() {
        const char* before = std::getenv("FORMHOST_TEST_LOADS");
        const int n = before ? std::atoi(before) : 0;
        ::setenv("FORMHOST_TEST_LOADS", std::to_string(n + 1).c_str(), 1);
    }
} countLoads;

}  // namespace

extern "C" __attribute__((visibility("default"))) const host::FormClass* formhost_form_class() {
    static const host::FormClass cls = [] {
        host::FormClass c;
        c.abi = host::kFormAbi + 1;
        return c;
    }();
    return &cls;
}
