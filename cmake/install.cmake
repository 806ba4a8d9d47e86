# Installing the desktop program: the program and its launcher, the sound
# plug-in, the sample settings, the sound cues and the help in share/tavi, the
# icons, a menu entry, the AppStream metadata and the manual pages.
install(TARGETS tavi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tavi_sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tavi)
install(PROGRAMS tools/tavi-start DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB SAMPLE_CUES ${CMAKE_SOURCE_DIR}/data/*.wav)
install(FILES data/TAVI.INI data/tavi-help.html ${SAMPLE_CUES}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tavi)

foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/tavi-${size}.png RENAME tavi.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES data/icons/tavi.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The version in the metadata and the manual pages is the project's.
set(METAINFO jp.tavi.Tavi.metainfo.xml)
configure_file(data/${METAINFO}.in ${CMAKE_BINARY_DIR}/${METAINFO} @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(data/man/tavi.1.in ${CMAKE_BINARY_DIR}/man/tavi.1 @ONLY)
configure_file(data/man/ja/tavi.1.in ${CMAKE_BINARY_DIR}/man/ja/tavi.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/man/tavi.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/man/ja/tavi.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)

# The menu entry names the launcher by its full path, so it works for any
# prefix, also one whose bin folder is not on the desktop's PATH; the prefix is
# the one of the install (cmake --install --prefix), not of the configure.
install(CODE "
  set(TAVI_START \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tavi-start\")
  configure_file(${CMAKE_SOURCE_DIR}/data/tavi.desktop.in ${CMAKE_BINARY_DIR}/tavi.desktop @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/tavi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# CMake has no uninstall of its own: remove what the last install wrote.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing the installed files")
