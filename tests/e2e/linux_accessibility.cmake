# The Linux program on the accessibility bus, read as a screen reader reads it (python3-pyatspi).
if(TARGET tavi)
  add_test(NAME linux_e2e_accessibility
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/linux_accessibility.sh $<TARGET_FILE:tavi> ${CMAKE_SOURCE_DIR}/data
            ${CMAKE_CURRENT_BINARY_DIR}/linux_accessibility)
  set_tests_properties(linux_e2e_accessibility PROPERTIES
    LABELS e2e
    TIMEOUT 180
    SKIP_RETURN_CODE 77
    ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=xcb")
endif()
