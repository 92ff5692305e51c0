#!/bin/sh
# tidy_own_sources.sh BUILD_DIR CLANG_TIDY ARGS... SOURCE -- COMPILE...: clang-tidy as CMake runs
# it for each compile (CMAKE_CXX_CLANG_TIDY), on the project's own sources only: a source that
# CMake generated into BUILD_DIR (Qt's moc and resource code) is Qt's to write, and passes.
build=$1
shift
source=
for arg; do
  [ "$arg" = -- ] && break
  source=$arg
done
case $source in
  "$build"/*) exit 0 ;;
esac
exec "$@"
