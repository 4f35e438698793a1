# Installs the program with its desktop entry, icons, AppStream metainfo and
# documents.
include(GNUInstallDirs)
set(OHMIRA_APP_ID org.ohmira.Ohmira)
# Directories made by the install rules get the usual modes whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS ohmira ohmira-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${OHMIRA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${OHMIRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/${OHMIRA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES data/icons/ohmira-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${OHMIRA_APP_ID}.png)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/OhmiraDocs.cmake)
