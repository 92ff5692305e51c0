# Debian packages by CPack (`scripts/package`): one per install component, named and versioned
# from the project, dependencies computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME formhost)
set(CPACK_PACKAGE_VENDOR "formhost developers")
set(CPACK_PACKAGE_CONTACT "formhost developers <formhost@example.org>")
# CPack puts the summary in front of each package's description unless it is CPack's default;
# each description below starts with its own synopsis line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# formhost and the window module need libfhost, which is in libfhost1, not their own package:
# dpkg-shlibdeps finds it in the build tree, and each names libfhost1 itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
# The shlibs file names the one library others link against, libfhost. CPack would make it
# from every shared object it finds and warn about each module, which has no soname on purpose.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(same_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
# CPack writes postinst and postrm scripts that call ldconfig into every package with a shared
# object under /usr/lib; Debian runs ldconfig by a trigger instead (below). The step after
# CPack builds each package again without those scripts.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/without_ldconfig_scripts.cmake)

set(CPACK_DEBIAN_LIBFHOST1_PACKAGE_NAME libfhost1)
set(CPACK_DEBIAN_LIBFHOST1_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_LIBFHOST1_DESCRIPTION "form host library of formhost
libfhost runs forms: it loads form modules, keeps their windows, objects and
events, and gives them dates, texts and profile files. formhost and the
form modules link it.")
# The host library is in /usr/lib: the ldconfig trigger Debian expects with it, and the shlibs
# file naming it, the one library others link against.
get_target_property(fhost_soversion fhost SOVERSION)
configure_file(shlibs.in shlibs @ONLY)
set(CPACK_DEBIAN_LIBFHOST1_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/triggers ${CMAKE_CURRENT_BINARY_DIR}/shlibs)

set(CPACK_DEBIAN_FORMHOST_PACKAGE_NAME formhost)
set(CPACK_DEBIAN_FORMHOST_PACKAGE_DEPENDS "libfhost1 (= ${same_version})")
# The completion it installs works only with bash-completion.
set(CPACK_DEBIAN_FORMHOST_PACKAGE_RECOMMENDS bash-completion)
set(CPACK_COMPONENT_FORMHOST_DESCRIPTION "${PROJECT_DESCRIPTION}
formhost runs forms, small programs of pages, buttons and texts, on the
terminal, or headless with a scripted driver. It comes with two forms:
calendar, a pop-up month calendar that prints the date picked, so that
d=$(formhost calendar) works in shell scripts, and twindate, which fills two
dates from two calendars.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME formhost-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libfhost1 (= ${same_version}), formhost (= ${same_version})")
set(CPACK_COMPONENT_DEV_DESCRIPTION "headers and CMake package to write forms for formhost
The host library's headers, a CMake package (find_package(formhost) with
formhost_add_form) and a pkg-config file, to build form modules that
formhost opens with --priv DIR.")

if(TARGET formhost_window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME formhost-window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "libfhost1 (= ${same_version}), formhost (= ${same_version})")
  # Windows on Wayland: Qt's platform plugin there and its title bars.
  set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS qt6-wayland)
  set(CPACK_DEBIAN_FORMHOST_PACKAGE_SUGGESTS formhost-window)
  set(CPACK_COMPONENT_WINDOW_DESCRIPTION "desktop windows for formhost (Qt)
The window front end of formhost: forms in desktop windows when there is a
display. The terminal and headless front ends need none of it.")
endif()

# Every package carries its copyright file and changelog where Debian looks for them. The
# changelog keeps the date it got when this build directory first configured this version (or
# takes SOURCE_DATE_EPOCH): configuring again leaves the file as it is, so the next build has
# nothing to do.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
if(EXISTS ${changelog} AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  file(READ ${changelog} old_changelog)
  if(old_changelog MATCHES "^formhost \\(${same_version}\\)[^\n]*\n.*>  ([^\n]+)\n$")
    set(changelog_date "${CMAKE_MATCH_1}")
  endif()
endif()
configure_file(changelog.in changelog @ONLY)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog VERBATIM)
add_custom_target(formhost_changelog ALL DEPENDS ${changelog_gz})
set(packages libfhost1 formhost dev)
if(TARGET formhost_window)
  list(APPEND packages window)
endif()
foreach(component IN LISTS packages)
  string(TOUPPER ${component} upper)
  install(FILES copyright ${changelog_gz}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
