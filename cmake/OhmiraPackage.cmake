# The Debian package, made by `cpack -G DEB` (or `make package` from the
# top): ohmira_<version>_<architecture>.deb with every program and document
# that the install rules name, binaries stripped, and the libraries' packages
# found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${OHMIRA_AUTHOR_NAME}")
set(CPACK_PACKAGE_CONTACT "${OHMIRA_MAINTAINER_NAME} <${OHMIRA_MAINTAINER_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OHMIRA_AUTHOR_WEB}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: the Japanese face standing in for the Windows one, the
# metric-compatible Arial, and Qt's own Japanese texts. The X11 platform
# plugin comes with libqt6gui6. Documents and addresses open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Resistor colour code tool with a Japanese interface")
# The long description is the metainfo's, so the package and the software
# centres describe the program alike: its untranslated paragraphs, wrapped for
# dpkg.
set(ohmira_metainfo ${PROJECT_SOURCE_DIR}/data/${OHMIRA_APP_ID}.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ohmira_metainfo})
file(READ ${ohmira_metainfo} ohmira_metainfo_text)
string(REPLACE ";" "&#59;" ohmira_metainfo_text "${ohmira_metainfo_text}")

function(ohmira_xml_text text out_var)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(STRIP "${text}" text)
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&apos;" "'" text "${text}")
  string(REPLACE "&amp;" "&" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

string(REGEX MATCHALL "<p>[^<]+</p>" ohmira_paragraphs "${ohmira_metainfo_text}")
if(NOT ohmira_paragraphs)
  message(FATAL_ERROR "${ohmira_metainfo}: no untranslated description")
endif()
set(CPACK_PACKAGE_DESCRIPTION "")
foreach(paragraph IN LISTS ohmira_paragraphs)
  string(REGEX REPLACE "^<p>(.*)</p>$" "\\1" paragraph "${paragraph}")
  ohmira_xml_text("${paragraph}" paragraph)
  string(REPLACE " " ";" words "${paragraph}")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER 72)
      string(APPEND CPACK_PACKAGE_DESCRIPTION "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(APPEND CPACK_PACKAGE_DESCRIPTION "${line}\n\n")
endforeach()
if(TARGET ohmira-cli)
  # The metainfo describes the window only; the package says what else it holds.
  string(APPEND CPACK_PACKAGE_DESCRIPTION
         "The package also holds ohmira-cli, which reads and writes resistor\n"
         "colour codes, SMD codes and E-series values in the terminal.")
endif()
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
string(REPLACE "&#59;" ";" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")

include(CPack)
