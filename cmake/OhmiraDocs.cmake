# Documents installed beside the programs: every manual page in data/man and
# every completion in data/completion (so a new page or completion needs no
# change here), the licence in Debian's machine-readable copyright format and
# the release notes as a Debian changelog.
include(GNUInstallDirs)
set(ohmira_doc_outputs)

# data/man/<page>.<section> in English, data/man/<language>/man<section>/<page>.<section>
# translated; each goes gzip'd where man looks for it in that language.
file(GLOB ohmira_man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/man/*.[1-9]
     ${PROJECT_SOURCE_DIR}/data/man/*/man[1-9]/*.[1-9])
foreach(page IN LISTS ohmira_man_pages)
  get_filename_component(page_name ${page} NAME)
  file(RELATIVE_PATH page_path ${PROJECT_SOURCE_DIR}/data/man ${page})
  string(REGEX MATCH "[1-9]$" section ${page_name})
  set(language_dir "")
  if(page_path MATCHES "^([^/]+)/man[1-9]/")
    set(language_dir "${CMAKE_MATCH_1}/")
  endif()
  set(compressed ${PROJECT_BINARY_DIR}/man/${language_dir}${page_name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${page} -DOUTPUT=${compressed}
            -P ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
    DEPENDS ${page} ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
    COMMENT "Compressing manual page ${page_path}"
    VERBATIM)
  list(APPEND ohmira_doc_outputs ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language_dir}man${section})
endforeach()

file(GLOB ohmira_completions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/completion/*)
install(FILES ${ohmira_completions} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The copyright file carries the licence's own text, indented as the format wants.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ohmira_license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT ohmira_license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the licence text")
endif()
set(OHMIRA_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" ohmira_license_text)
string(REPLACE "\n\n" "\n.\n" ohmira_license_text "${ohmira_license_text}")
string(REPLACE "\n" "\n " OHMIRA_LICENSE_TEXT " ${ohmira_license_text}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/doc/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Ohmira
Upstream-Contact: @OHMIRA_AUTHOR_NAME@ <@OHMIRA_AUTHOR_EMAIL@>
Source: @OHMIRA_AUTHOR_WEB@

Files: *
Copyright: @OHMIRA_COPYRIGHT@
License: Expat
@OHMIRA_LICENSE_TEXT@
")
install(FILES ${PROJECT_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(ohmira_changelog ${PROJECT_BINARY_DIR}/doc/changelog)
# A stamp that changes with the maintainer, who signs each release's entry.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/doc/maintainer @ONLY
     CONTENT "@OHMIRA_MAINTAINER_NAME@ <@OHMIRA_MAINTAINER_EMAIL@>\n")
add_custom_command(
  OUTPUT ${ohmira_changelog}
  COMMAND ${CMAKE_COMMAND} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS -DOUTPUT=${ohmira_changelog}
          -DPACKAGE=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
          "-DMAINTAINER=${OHMIRA_MAINTAINER_NAME} <${OHMIRA_MAINTAINER_EMAIL}>"
          -P ${PROJECT_SOURCE_DIR}/cmake/NewsToChangelog.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_SOURCE_DIR}/cmake/NewsToChangelog.cmake
          ${PROJECT_BINARY_DIR}/doc/maintainer
  COMMENT "Making the changelog from NEWS"
  VERBATIM)
add_custom_command(
  OUTPUT ${ohmira_changelog}.gz
  COMMAND ${CMAKE_COMMAND} -DINPUT=${ohmira_changelog} -DOUTPUT=${ohmira_changelog}.gz
          -P ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
  DEPENDS ${ohmira_changelog} ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
  VERBATIM)
list(APPEND ohmira_doc_outputs ${ohmira_changelog}.gz)
install(FILES ${ohmira_changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(ohmira_docs ALL DEPENDS ${ohmira_doc_outputs})
