cmake_minimum_required(VERSION 3.25)

# Fails when a library includes a header it must not know: the arrows run
# ui → files → model → marking, files → textfiles, model → platform,
# partslist → marking, textfiles, and cli → files, partslist, marking,
# textfiles; the marking rules and the text files know
# nothing of ours but themselves; the fakes of tests/support belong to no
# library; only the window and the desktop's side of the seam may use Qt's
# GUI headers, and only the text-file library the operating system's.
#
#   cmake -DSOURCE_DIR=<src> "-DGUI_HEADER_DIRS=<QtGui dir>;<QtWidgets dir>"
#         "-DLINK_FAULTS=<library links GUI…>" -P CheckLayering.cmake
#
# LINK_FAULTS comes from ohmira_check_core_only() at configure time.

# The names of every header that Qt's GUI modules install: <QWidget>,
# <QtGui/qcolor.h>, <QtWidgets> …
set(gui_headers QtGui QtWidgets)
foreach(dir IN LISTS GUI_HEADER_DIRS)
  file(GLOB names RELATIVE ${dir} ${dir}/*)
  list(APPEND gui_headers ${names})
endforeach()

set(faults "${LINK_FAULTS}")
# check(<folder> <description> <regex of forbidden include paths> [NO_GUI] [EXCLUDE <folder>])
function(check folder description forbidden)
  cmake_parse_arguments(ARG "NO_GUI" "EXCLUDE" "" ${ARGN})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    if(ARG_EXCLUDE AND file MATCHES "^${SOURCE_DIR}/${ARG_EXCLUDE}/")
      continue()
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
      if(header MATCHES "${forbidden}")
        list(APPEND faults "${shown}: ${description} must not include ${header}")
      endif()
      if(ARG_NO_GUI)
        string(REGEX REPLACE "^(QtGui|QtWidgets)/" "" name "${header}")
        if(name IN_LIST gui_headers)
          list(APPEND faults "${shown}: ${description} must not include the GUI header ${header}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# The operating system's own headers: only the text-file library calls it.
set(system "|^(sys/|unistd\\.h|fcntl\\.h|dirent\\.h|poll\\.h|signal\\.h|csignal$)")
check(marking "the marking rules" "(^|/)(ui|files|model|platform|textfiles|support|cli)/${system}" NO_GUI)
check(model "the model" "(^|/)(ui|files|textfiles|support|platform/widgets|cli)/${system}" NO_GUI)
check(files "the file layer" "(^|/)(ui|support|platform/widgets|cli)/${system}" NO_GUI)
check(partslist "the parts-list reader" "(^|/)(ui|files|model|platform|support|cli)/${system}"
      NO_GUI)
check(textfiles "the text-file library" "(^|/)(ui|files|model|marking|platform|support|cli)/" NO_GUI)
check(platform "the platform seam" "(^|/)(ui|files|model|marking|textfiles|support|cli)/${system}"
      NO_GUI EXCLUDE platform/widgets)
check(platform/widgets "the desktop's side of the seam"
      "(^|/)(ui|files|model|marking|support|cli)/${system}")
check(ui "the window" "(^|/)(support|cli)/${system}")
# The window's rooms: a window's room includes no other window's, nor the
# start-up that makes them all (the headers at the top of ui/); what two
# windows share (common/) includes no room, nor what screen readers are told
# of each (access/), which alone with the start-up knows every window.
set(window_rooms main markings about parts)
set(main_description "the main window's room")
set(markings_description "the band-and-code window's room")
set(about_description "the About window's room")
set(parts_description "the parts-list window's room")
foreach(room IN LISTS window_rooms)
  set(other_rooms ${window_rooms})
  list(REMOVE_ITEM other_rooms ${room})
  list(JOIN other_rooms "|" other_rooms)
  if(EXISTS ${SOURCE_DIR}/ui/${room})
    check(ui/${room} "${${room}_description}" "^ui/(${other_rooms})/|^ui/[^/]+\\.h$")
  endif()
endforeach()
if(EXISTS ${SOURCE_DIR}/ui/common)
  list(JOIN window_rooms "|" rooms)
  check(ui/common "what the windows share" "^ui/(${rooms}|access)/|^ui/[^/]+\\.h$")
endif()
if(EXISTS ${SOURCE_DIR}/cli)
  check(cli "the command-line companion" "(^|/)(ui|model|support|platform/widgets)/${system}" NO_GUI)
endif()

if(faults)
  # One line each, unwrapped, so that the faults can be read and searched.
  foreach(fault IN LISTS faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} faults against the layering")
endif()
list(LENGTH gui_headers known)
message(STATUS "Layering kept (${known} GUI header names known)")
