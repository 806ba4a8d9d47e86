# cmake --install of the desktop program, its launcher in a real X server, and
# the uninstall target.
if(TARGET tavi)
  add_test(NAME linux_e2e_install
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install.sh ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/install)
  set_tests_properties(linux_e2e_install PROPERTIES
    LABELS e2e
    TIMEOUT 120
    ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=xcb")
endif()

# The Debian package: lintian, its file list, and the program unpacked from it.
if(TARGET tavi)
  add_test(NAME linux_e2e_package
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_package.sh ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/package
            ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/README.md)
  set_tests_properties(linux_e2e_package PROPERTIES
    LABELS e2e
    TIMEOUT 300
    ENVIRONMENT "LC_ALL=C.UTF-8")
endif()

# The configure on a machine without Qt.
add_test(NAME install_configure_without_qt
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_without_qt.sh ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/without_qt)
set_tests_properties(install_configure_without_qt PROPERTIES TIMEOUT 120 ENVIRONMENT "LC_ALL=C.UTF-8")
