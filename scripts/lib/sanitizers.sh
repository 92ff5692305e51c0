# shellcheck shell=bash
# Sourced by the scripts that run sanitizer builds (scripts/test for build-asan/, scripts/fuzz):
# how AddressSanitizer, its leak checker and UndefinedBehaviorSanitizer report, in one place.
# The symbolizer of the same clang: the leak checker's suppressions match function names.
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
