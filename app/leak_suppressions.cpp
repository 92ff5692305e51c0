// What the leak checker of the sanitizer builds is told to pass over: memory the system's
// libraries keep and formhost cannot free. One list for every program of the project (formhost,
// the tests, the fuzz targets), by the name the checker's runtime looks for in the program.
//
// - argz_add_sep: glibc 2.36's newlocale builds the list of directories LOCPATH names and never
//   frees it (a later glibc does), once each time it loads a locale other than C; freelocale
//   cannot reach it. glibc's own frames hide newlocale beneath it, so the list's builder is
//   named; formhost calls no argz function itself.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:argz_add_sep\n";
}

// Passed over quietly: a run's standard error stays the one line a failed start gives.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" __attribute__((used)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
