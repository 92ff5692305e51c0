cmake_policy(VERSION 3.25)
# Writes what the formhost executable must export for its modules, from the modules themselves:
# every symbol a module leaves undefined without a version (the host's API and the C++ runtime;
# the C library's symbols carry a version). Run by app/CMakeLists.txt:
#   cmake -DNM=nm -DLIST=formhost.dynlist -DPULL=formhost_runtime.ld -DMODULES="a.so|b.so"
#         -DRUNTIME="new_op.o|..." -P module_exports.cmake
# LIST is the linker's --dynamic-list; PULL is a linker script that makes the linker take the
# C++ runtime's pieces that only modules use.
# The lists come separated by "|"; a test module that is not built leaves an empty entry.
string(REPLACE "|" ";" MODULES "${MODULES}")
string(REPLACE "|" ";" RUNTIME "${RUNTIME}")
list(REMOVE_ITEM MODULES "")
set(names "")
foreach(module IN LISTS MODULES)
  execute_process(COMMAND ${NM} -D --undefined-only ${module} OUTPUT_VARIABLE out
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[Uw] [^ \n@]+\n" found "${out}")
  foreach(line IN LISTS found)
    string(REGEX REPLACE "^[Uw] ([^\n]+)\n$" "\\1" name "${line}")
    if(NOT name MATCHES "^(_ITM_|__gmon_start__|_Jv_RegisterClasses)")
      list(APPEND names ${name})
    endif()
  endforeach()
endforeach()
# The core of the C++ runtime that formhost holds (strings, exceptions, operator new and delete,
# the containers' helpers: RUNTIME, objects of the static runtime), for forms built elsewhere.
foreach(object IN LISTS RUNTIME)
  execute_process(COMMAND ${NM} --defined-only --extern-only ${object} OUTPUT_VARIABLE out
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[TDRBVWu] [^ \n]+\n" found "${out}")
  foreach(line IN LISTS found)
    string(REGEX REPLACE "^[TDRBVWu] ([^\n]+)\n$" "\\1" name "${line}")
    list(APPEND names ${name})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)

# The whole host API, for forms built elsewhere, and what these modules use.
set(list "{\n  extern \"C++\" {\n    host::*;\n    typeinfo?for?host::*;\n    typeinfo?name?for?host::*;\n    vtable?for?host::*;\n  };\n")
set(pull "EXTERN(\n")
foreach(name IN LISTS names)
  string(APPEND list "  ${name};\n")
  string(APPEND pull "  ${name}\n")
endforeach()
string(APPEND list "};\n")
string(APPEND pull ")\n")
file(WRITE ${LIST}.new "${list}")
file(WRITE ${PULL}.new "${pull}")
# Unchanged files keep their time, so formhost is linked again only when the exports change.
file(COPY_FILE ${LIST}.new ${LIST} ONLY_IF_DIFFERENT)
file(COPY_FILE ${PULL}.new ${PULL} ONLY_IF_DIFFERENT)
