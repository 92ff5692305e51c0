# formhost_start_order(LIST SCRIPT): writes the linker script SCRIPT that places the functions
# named in LIST (app/start_functions.txt, one a line, made by scripts/start-functions), and the
# static constructors, before the rest of formhost's code. Every file is compiled with a section
# per function (.text.NAME), and the script only adds an output section in front of .text, so
# the default layout holds for everything else and a name no longer present matches nothing.
function(formhost_start_order list script)
  file(STRINGS ${list} names REGEX "^[^#]")
  set(body "")
  foreach(name IN LISTS names)
    string(APPEND body "    *(.text.${name})\n")
  endforeach()
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT
"/* The code every terminal start of formhost runs, first: made from ${list}. */
SECTIONS
{
  .text.start :
  {
    *(.text.startup .text.startup.*)
@body@  }
}
INSERT BEFORE .text;
")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
endfunction()
