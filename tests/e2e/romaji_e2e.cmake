# The romaji drills end to end: a lesson planted in TAVI.INI typed in two spellings and with a miss,
# on the Linux program under Xvfb and on tavi.exe under Wine.
if(TARGET tavi)
  add_test(NAME linux_e2e_romaji
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/linux_romaji.sh $<TARGET_FILE:tavi> ${CMAKE_CURRENT_BINARY_DIR}/linux_romaji)
  set_tests_properties(linux_e2e_romaji PROPERTIES
    LABELS e2e
    TIMEOUT 180
    SKIP_RETURN_CODE 77
    ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=xcb")
endif()

add_test(NAME wine_e2e_romaji
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine_romaji.sh
          ${TAVI_WINDOWS_EXE}
          "$<$<TARGET_EXISTS:records_dump>:$<TARGET_FILE:records_dump>>"
          ${CMAKE_SOURCE_DIR}/data
          ${CMAKE_CURRENT_BINARY_DIR}/wine_romaji)
# 77: no tavi.exe to run (a Linux build without the Windows one beside it).
set_tests_properties(wine_e2e_romaji PROPERTIES
  LABELS e2e
  TIMEOUT 300
  SKIP_RETURN_CODE 77)
