// formhost's headers are C++20: a build with an older standard stops here, at one #error (the
// missing header after it ends the compilation there, before the form's own code, which
// would fail line after line without the host's names).
#pragma once

#if __cplusplus < 202002L
// clang-format off
#error "formhost needs C++20: compile with -std=c++20 (pkg-config --cflags formhost and formhost_add_form give it)"
// clang-format on
#include <formhost needs C++20>
#define FORMHOST_CXX20 0
#else
#define FORMHOST_CXX20 1
#endif
