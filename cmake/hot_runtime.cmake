# formhost_hot_runtime(VAR DIR): takes from the static C++ runtime the members that formhost
# runs on every start, into DIR, and sets VAR to their files. Linked right after formhost's own
# code, they fill a few pages together instead of lying spread among the runtime's cold parts
# (locales, streams, the file system); the kernel maps a file's pages in blocks around each one
# touched, so fewer blocks are mapped. Done when CMake configures: the archive is the compiler's.
function(formhost_hot_runtime var dir)
  set(hot new_op.o new_handler.o del_op.o del_ops.o string-inst.o allocator-inst.o hashtable_c++0x.o
      hash_bytes.o tree.o guard.o chrono.o functexcept.o stdexcept.o cxx11-stdexcept.o
      eh_alloc.o eh_globals.o eh_throw.o eh_catch.o eh_personality.o eh_exception.o
      class_type_info.o si_class_type_info.o tinfo.o)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.a
                  OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_AR} t ${archive} OUTPUT_VARIABLE members RESULT_VARIABLE rc)
  string(REPLACE "\n" ";" members "${members}")
  set(take "")
  foreach(m IN LISTS hot)
    if(rc EQUAL 0 AND m IN_LIST members)
      list(APPEND take ${m})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${dir})
  if(take)
    execute_process(COMMAND ${CMAKE_AR} x ${archive} ${take} WORKING_DIRECTORY ${dir})
  endif()
  list(TRANSFORM take PREPEND "${dir}/")
  set(${var} ${take} PARENT_SCOPE)
endfunction()
