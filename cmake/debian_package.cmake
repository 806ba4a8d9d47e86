# The Debian package of the desktop program: cmake --build build --target package
# makes tavi_<version>_<arch>.deb of what cmake --install puts under /usr, with
# the copyright file and the change log where Debian keeps them (also installed
# by cmake --install, so both hold the same files). Included by install.cmake.
set(TAVI_MAINTAINER "The Tavi project <maintainers@tavi.invalid>")
set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tavi)

# The copyright file in Debian's machine-readable form, the licence text from
# LICENSE (MIT, which Debian calls Expat) below its heading lines.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" license "${license}")
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " TAVI_LICENSE_TEXT " ${license}")
configure_file(cmake/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)

# A native package's change log is changelog.gz, compressed without a name or time inside.
configure_file(cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
  COMMENT "Compressing the change log")
add_custom_target(tavi_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${TAVI_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-typing trainer for the Japanese (JIS) keyboard")
# Lines as they show in the package's description, which Debian keeps under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Tavi (タヴィ) teaches touch typing on a Japanese (JIS) keyboard.
The lower half of its window shows the four character rows of the keyboard,
every key tinted with the colour of the finger that should strike it; above
them the next character stands in large letters.

Drills: A to Z, twelve lessons (six alphanumeric, six in half-width kana for
JIS kana input) and a time attack of random capitals. Every keystroke is
judged at once; a finished run gets one of 32 titles from its speed, the five
best runs enter the hall of fame under your name, and the weak keys are shown
on a map of the keyboard and drilled.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages from dpkg-shlibdeps; Qt's X platform plug-in, which no
# library names but without which no window opens; and a Japanese font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them, whatever the umask of whoever makes the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
