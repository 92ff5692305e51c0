// Modules that are wrong in one way each, chosen by FAULT when it is built: a form class
// without a create function, an entry point that gives no class, a C++ function that nobody
// provides, a library that is not there, no build record (as a host before records had).
#include "host/design.hpp"

#define FAULT_NOCREATE 1
#define FAULT_NOCLASS 2
#define FAULT_UNDEFINED 3
#define FAULT_NEEDSLIB 4
#define FAULT_NOBUILD 5

#if FAULT == FAULT_UNDEFINED
namespace gone {
int missing(int);
}
extern "C" __attribute__((visibility("default"))) int faulty_call() {
    return gone::missing(1);
}
#elif FAULT == FAULT_NEEDSLIB
int faulty_library_function();
extern "C" __attribute__((visibility("default"))) int faulty_call() {
    return faulty_library_function();
}
#endif

#if FAULT != FAULT_NOBUILD
extern "C" __attribute__((visibility("default"))) const host::ModuleBuild* formhost_form_build() {
    static const host::ModuleBuild build = FORMHOST_MODULE_BUILD;
    return &build;
}
#endif

extern "C" __attribute__((visibility("default"))) const host::FormClass* formhost_form_class() {
#if FAULT == FAULT_NOCLASS
    return nullptr;
#else
    static const host::FormClass cls{};
    return &cls;
#endif
}
