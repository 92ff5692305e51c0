#!/bin/sh
# own_sources_only.sh BUILD_DIR TOOL ARGS...: an analyser as CMake runs it for each compile
# (CMAKE_CXX_CLANG_TIDY: ARGS... SOURCE -- COMPILE...; CMAKE_CXX_CPPCHECK: ARGS... SOURCE), on the
# project's own sources only: a source that CMake generated into BUILD_DIR (Qt's moc and
# resource code) is Qt's to write, and passes.
build=$1
shift
for arg; do
  [ "$arg" = -- ] && break
  case $arg in
    "$build"/*.cpp) exit 0 ;;
  esac
done
exec "$@"
