# The Linux trainer and tavi.exe under Wine in one folder, finishing at the same moment: a few
# rounds here; tests/e2e/mixed_records.sh with a sixth argument runs as many as asked.
if(TARGET tavi)
  add_test(NAME mixed_e2e_records_shared
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/mixed_records.sh
            $<TARGET_FILE:tavi>
            ${TAVI_WINDOWS_EXE}
            "$<$<TARGET_EXISTS:records_dump>:$<TARGET_FILE:records_dump>>"
            ${CMAKE_SOURCE_DIR}/data
            ${CMAKE_CURRENT_BINARY_DIR}/mixed_records
            3)
  set_tests_properties(mixed_e2e_records_shared PROPERTIES
    LABELS e2e
    TIMEOUT 300
    SKIP_RETURN_CODE 77
    ENVIRONMENT "LC_ALL=C.UTF-8")
endif()
