# The Linux program's text lines against tavi.exe's under Wine (the same fonts,
# the same client size): result screen, A-Z hall of fame, version screen.
if(TARGET tavi)
  add_test(NAME e2e_text_against_wine
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/text_compare.sh
            $<TARGET_FILE:tavi> ${TAVI_WINDOWS_EXE} ${CMAKE_SOURCE_DIR}/data
            ${CMAKE_CURRENT_BINARY_DIR}/text_compare
            "$<$<TARGET_EXISTS:records_dump>:$<TARGET_FILE:records_dump>>")
  # 77: no tavi.exe to run (a Linux build without the Windows one beside it). It runs alone: it
  # times its keys to land both programs in one rank, and types a run again when the load pushed
  # it out of that rank.
  set_tests_properties(e2e_text_against_wine PROPERTIES
    LABELS e2e
    TIMEOUT 240
    RUN_SERIAL TRUE
    SKIP_RETURN_CODE 77)
endif()
