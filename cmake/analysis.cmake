# FORMHOST_ANALYZE: every C++ source goes through clang-tidy (the checks of .clang-tidy, findings
# are errors) and cppcheck on its way to the compiler, so a finding fails that source's build.
# Ninja's dependency files then decide what is analysed again: a source whose text, included
# headers or flags changed since its last clean build, and nothing else (scripts/analyze).
# Its objects are never run: compiled without optimisation or debug information, which takes the
# compiler's share of the time down, and with NDEBUG, as the optimised builds compile the code.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O0 -DNDEBUG")

find_program(FORMHOST_CLANG_TIDY NAMES clang-tidy-14 clang-tidy REQUIRED)
find_program(FORMHOST_CPPCHECK cppcheck REQUIRED)

# Findings in the project's own headers count too; the header filter names the own directories
# under this source tree, its characters escaped, so that a clone may live under any path.
string(REGEX REPLACE "([][.+*?^$(){}|\\\\])" "\\\\\\1" source_re "${PROJECT_SOURCE_DIR}")
set(own_only ${CMAKE_CURRENT_LIST_DIR}/own_sources_only.sh ${CMAKE_BINARY_DIR})
set(CMAKE_CXX_CLANG_TIDY ${own_only} ${FORMHOST_CLANG_TIDY} -quiet
  "-header-filter=^${source_re}/(app|bench|calendar|frontend|fuzz|host|tests|twindate)/")
set(CMAKE_CXX_CPPCHECK ${own_only} ${FORMHOST_CPPCHECK} -q --std=c++20 --enable=warning,performance,portability
  --inline-suppr --error-exitcode=1 --library=googletest --suppress=missingIncludeSystem)

# What decides a finding besides a source and its flags: the .clang-tidy files and the two tools'
# versions. They go into one stamp, rewritten only when it changes, on which every compiled source
# depends, so a changed check or tool analyses everything again.
set(tidy_configs ${PROJECT_SOURCE_DIR}/.clang-tidy)
foreach(own app bench calendar frontend fuzz host tests twindate)
  file(GLOB_RECURSE found LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/${own}/*.clang-tidy)
  list(APPEND tidy_configs ${found})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tidy_configs})
execute_process(COMMAND ${FORMHOST_CLANG_TIDY} --version OUTPUT_VARIABLE tidy_version)
execute_process(COMMAND ${FORMHOST_CPPCHECK} --version OUTPUT_VARIABLE cppcheck_version)
set(analysis_rules "${tidy_version}${cppcheck_version}")
foreach(config IN LISTS tidy_configs)
  file(READ ${config} text)
  string(APPEND analysis_rules "${config}\n${text}")
endforeach()
set(FORMHOST_ANALYSIS_STAMP ${CMAKE_BINARY_DIR}/analysis-rules.txt)
file(CONFIGURE OUTPUT ${FORMHOST_ANALYSIS_STAMP} CONTENT "${analysis_rules}")

# formhost_analysis_depends(DIR): every source of every target in DIR and below it depends on
# the stamp. Called once the tree's targets exist.
function(formhost_analysis_depends dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    if(type STREQUAL INTERFACE_LIBRARY OR NOT sources)
      continue()
    endif()
    list(FILTER sources EXCLUDE REGEX "^\\$<")
    list(TRANSFORM sources PREPEND ${dir}/ REGEX "^[^/]")
    set_property(SOURCE ${sources} DIRECTORY ${dir}
      APPEND PROPERTY OBJECT_DEPENDS ${FORMHOST_ANALYSIS_STAMP})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    formhost_analysis_depends(${subdir})
  endforeach()
endfunction()
