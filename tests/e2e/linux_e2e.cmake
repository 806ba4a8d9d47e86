# The Linux program in a real X server (Xvfb): typing with real key events,
# the screen read back from screenshots, the record file read back with the
# program's own reader.
if(TARGET tavi)
  add_test(NAME linux_e2e_drill
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/linux_drill.sh
            $<TARGET_FILE:tavi>
            "$<$<TARGET_EXISTS:records_dump>:$<TARGET_FILE:records_dump>>"
            ${CMAKE_SOURCE_DIR}/data
            ${CMAKE_CURRENT_BINARY_DIR}/linux_drill)
  set_tests_properties(linux_e2e_drill PROPERTIES
    LABELS e2e
    TIMEOUT 180
    ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=xcb")
  add_test(NAME linux_e2e_damaged_records
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/linux_signature.sh
            $<TARGET_FILE:tavi> ${CMAKE_SOURCE_DIR}/data ${CMAKE_CURRENT_BINARY_DIR}/linux_signature)
  set_tests_properties(linux_e2e_damaged_records PROPERTIES
    LABELS e2e
    TIMEOUT 120
    ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=xcb")
endif()
