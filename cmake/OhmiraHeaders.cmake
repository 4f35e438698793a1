# ohmira_export_headers(<target> <prefix>): the target's own headers, and only
# those, become includable as "<prefix>/<name>.h" by the target and whatever
# links it, a subfolder kept ("<prefix>/<folder>/<name>.h"). Each library gets
# an include root of its own in the build tree, holding links to the headers
# listed in its sources, so a library cannot reach a header of one it does
# not link.
function(ohmira_export_headers target prefix)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root}/${prefix})
  file(MAKE_DIRECTORY ${root}/${prefix})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$" AND NOT IS_ABSOLUTE ${source})
      # A header in a subfolder of the library keeps it: "ui/main/MainWindow.h".
      get_filename_component(folder ${root}/${prefix}/${source} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${root}/${prefix}/${source} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# ohmira_core_only_faults(<out> <target>…): "<target> links <GUI library>"
# for each of the targets whose link closure reaches Qt's GUI libraries.
function(ohmira_core_only_faults out)
  set(faults "")
  foreach(target IN LISTS ARGN)
    set(pending ${target})
    set(seen "")
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen OR NOT TARGET ${current})
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "^Qt6::(Gui|Widgets|OpenGL)")
        list(APPEND faults "${target} links ${current}")
        continue()
      endif()
      get_target_property(imported ${current} IMPORTED)
      if(imported)
        continue() # Qt's own modules bring what they need
      endif()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
      get_target_property(private_links ${current} LINK_LIBRARIES)
      foreach(link IN LISTS links private_links)
        if(link AND NOT link MATCHES "NOTFOUND$" AND NOT link MATCHES "^\\$<")
          list(APPEND pending ${link})
        endif()
      endforeach()
    endwhile()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()
