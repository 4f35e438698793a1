# Installs the program with its desktop entry, icons and AppStream metainfo.
include(GNUInstallDirs)
set(OHMIRA_APP_ID org.ohmira.Ohmira)

install(TARGETS ohmira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${OHMIRA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${OHMIRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/${OHMIRA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES data/icons/ohmira-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${OHMIRA_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME ohmira)
set(CPACK_PACKAGE_CONTACT "${OHMIRA_AUTHOR_EMAIL}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Resistor colour code tool with a Japanese interface")
include(CPack)
