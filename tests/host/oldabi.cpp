// A module built for another version of the host: its build record has another ABI number.
// Each time it is loaded its constructor counts in FORMHOST_TEST_LOADS, so a test can see
// how often the host opened it.
#include <cstdio>
#include <cstdlib>

#include "host/design.hpp"

namespace {

// Counts in the environment, which outlives the module's unloading.
__attribute__((constructor)) void countLoad() {
    const char* before = std::getenv("FORMHOST_TEST_LOADS");
    const long n = before ? std::strtol(before, nullptr, 10) : 0;
    char text[24];
    (void)std::snprintf(text, sizeof text, "%ld", n + 1);
    (void)::setenv("FORMHOST_TEST_LOADS", text, 1);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const host::ModuleBuild* formhost_form_build() {
    static const host::ModuleBuild build = [] {
        host::ModuleBuild b = FORMHOST_MODULE_BUILD;
        b.abi = host::kFormAbi + 1;
        return b;
    }();
    return &build;
}

extern "C" __attribute__((visibility("default"))) const host::FormClass* formhost_form_class() {
    static const host::FormClass cls{};
    return &cls;
}
