# Installing the desktop program: the program and its launcher, the sound
# plug-in, the sample settings, the sound cues and the help in share/tavi, the
# icons, a menu entry, the AppStream metadata and the manual pages.
install(TARGETS tavi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tavi_sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tavi)
install(PROGRAMS tools/tavi-start DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB SAMPLE_CUES ${CMAKE_SOURCE_DIR}/data/*.wav)
install(FILES data/TAVI.INI data/tavi-help.html ${SAMPLE_CUES}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tavi)

# The small icons are drawn for their size (tools/make_icon.py); the larger ones
# are rendered from the vector picture.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the icons: install librsvg2-bin (./run.sh does).")
endif()
set(ICON_SVG ${CMAKE_SOURCE_DIR}/data/icons/tavi.svg)
set(RENDERED_ICONS)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/icons)
foreach(size 48 64 128 256)
  set(icon ${CMAKE_BINARY_DIR}/icons/tavi-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${icon} ${ICON_SVG}
    DEPENDS ${ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon")
  list(APPEND RENDERED_ICONS ${icon})
endforeach()
add_custom_target(tavi_icons ALL DEPENDS ${RENDERED_ICONS})
foreach(size 16 32 48 64 128 256)
  if(size LESS 48)
    set(icon ${CMAKE_SOURCE_DIR}/data/icons/tavi-${size}.png)
  else()
    set(icon ${CMAKE_BINARY_DIR}/icons/tavi-${size}.png)
  endif()
  install(FILES ${icon} RENAME tavi.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The version in the metadata and the manual pages is the project's.
set(METAINFO jp.tavi.Tavi.metainfo.xml)
configure_file(data/${METAINFO}.in ${CMAKE_BINARY_DIR}/${METAINFO} @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual pages compressed, as Debian keeps them (gzip -n: no name or time
# inside, so the same source gives the same file); tavi-start has its own name
# for the same page.
set(MAN_PAGES)
foreach(language IN ITEMS "" "ja/")  # English, Japanese
  set(page ${CMAKE_BINARY_DIR}/man/${language}tavi.1)
  configure_file(data/man/${language}tavi.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9nkf ${page}
    COMMAND ${CMAKE_COMMAND} -E create_symlink tavi.1.gz ${CMAKE_BINARY_DIR}/man/${language}tavi-start.1.gz
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${language}tavi.1")
  list(APPEND MAN_PAGES ${page}.gz)
  install(FILES ${page}.gz ${CMAKE_BINARY_DIR}/man/${language}tavi-start.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}man1)
endforeach()
add_custom_target(tavi_man_pages ALL DEPENDS ${MAN_PAGES})

# The menu entry names the launcher by its full path, so it works for any
# prefix, also one whose bin folder is not on the desktop's PATH; the prefix is
# the one of the install (cmake --install --prefix), not of the configure.
# Each prefix has a menu entry of its own in the build folder, so that an install
# and the package made at the same time do not write one file.
install(CODE "
  set(TAVI_START \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tavi-start\")
  string(MD5 entry \"\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${CMAKE_BINARY_DIR}/desktop-entries/\${entry}/tavi.desktop\")
  configure_file(${CMAKE_SOURCE_DIR}/data/tavi.desktop.in \"\${entry}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
    FILES \"\${entry}\")")

# CMake has no uninstall of its own: remove what the last install wrote.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing the installed files")

include(cmake/debian_package.cmake)
