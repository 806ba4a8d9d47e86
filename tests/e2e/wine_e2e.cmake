# tavi.exe, the Windows build, under Wine on Xvfb: the A-Z drill typed with
# real key events, the name dialog, the result screen, the exit command, and
# the record file read back with the Linux reader. When the Linux end-to-end
# test has run first, the record file it wrote is where tavi.exe starts from,
# so each program reads the other's file.

set(linux_records "")
if(TEST linux_e2e_drill)
  set(linux_records ${CMAKE_CURRENT_BINARY_DIR}/linux_drill/run/TAVI.ARE)
endif()

add_test(NAME wine_e2e_drill
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine_e2e.sh
          ${TAVI_WINDOWS_EXE}
          "$<$<TARGET_EXISTS:records_dump>:$<TARGET_FILE:records_dump>>"
          ${CMAKE_SOURCE_DIR}/data
          ${CMAKE_CURRENT_BINARY_DIR}/wine_drill
          "${linux_records}")
# 77: no tavi.exe to run (a Linux build without the Windows one beside it).
set_tests_properties(wine_e2e_drill PROPERTIES
  LABELS e2e
  TIMEOUT 300
  SKIP_RETURN_CODE 77)
if(linux_records)
  set_tests_properties(wine_e2e_drill PROPERTIES DEPENDS linux_e2e_drill)
endif()

# Records kept on SIGTERM and shared by two tavi.exe in one folder.
add_test(NAME wine_e2e_records_kept
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine_records.sh
          ${TAVI_WINDOWS_EXE}
          "$<$<TARGET_EXISTS:records_dump>:$<TARGET_FILE:records_dump>>"
          ${CMAKE_SOURCE_DIR}/data
          ${CMAKE_CURRENT_BINARY_DIR}/wine_records)
set_tests_properties(wine_e2e_records_kept PROPERTIES
  LABELS e2e
  TIMEOUT 240
  SKIP_RETURN_CODE 77)

# The Windows package unpacked and started twice through tools/wine-tavi.sh.
get_filename_component(windows_build ${TAVI_WINDOWS_EXE} DIRECTORY)
add_test(NAME wine_e2e_package
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine_package.sh
          ${windows_build}/tavi-${PROJECT_VERSION}-windows.zip ${CMAKE_CURRENT_BINARY_DIR}/wine_package)
# 77: no package (the Windows build was not packed).
set_tests_properties(wine_e2e_package PROPERTIES
  LABELS e2e
  TIMEOUT 300
  SKIP_RETURN_CODE 77)
