# The Linux program in a real X server (Xvfb): typing with real key events,
# the screen read back from screenshots, the record file read back with the
# program's own reader.
if(TARGET tavi)
  # linux_e2e_test(NAME SCRIPT ARGS...): a script of this folder on Xvfb; 77 means skipped.
  function(linux_e2e_test name script)
    add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARGN})
    set_tests_properties(${name} PROPERTIES
      LABELS e2e
      TIMEOUT 120
      SKIP_RETURN_CODE 77
      ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=xcb")
  endfunction()

  linux_e2e_test(linux_e2e_drill linux_drill.sh
    $<TARGET_FILE:tavi>
    "$<$<TARGET_EXISTS:records_dump>:$<TARGET_FILE:records_dump>>"
    ${CMAKE_SOURCE_DIR}/data
    ${CMAKE_CURRENT_BINARY_DIR}/linux_drill)
  set_tests_properties(linux_e2e_drill PROPERTIES TIMEOUT 180)
  linux_e2e_test(linux_e2e_damaged_records linux_signature.sh
    $<TARGET_FILE:tavi> ${CMAKE_SOURCE_DIR}/data ${CMAKE_CURRENT_BINARY_DIR}/linux_signature)
  linux_e2e_test(linux_e2e_weak_keys linux_weak_keys.sh
    $<TARGET_FILE:tavi> ${CMAKE_SOURCE_DIR}/data ${CMAKE_CURRENT_BINARY_DIR}/linux_weak_keys)
  set_tests_properties(linux_e2e_weak_keys PROPERTIES TIMEOUT 180)
  linux_e2e_test(linux_e2e_no_japanese_font linux_no_japanese_font.sh
    $<TARGET_FILE:tavi> ${CMAKE_SOURCE_DIR}/data ${CMAKE_CURRENT_BINARY_DIR}/linux_no_japanese_font)
  # The history file and the progress screen across two starts.
  linux_e2e_test(linux_e2e_progress linux_progress.sh
    $<TARGET_FILE:tavi> ${CMAKE_SOURCE_DIR}/data ${CMAKE_CURRENT_BINARY_DIR}/linux_progress)
  set_tests_properties(linux_e2e_progress PROPERTIES TIMEOUT 180)
  # records_dump is defined in records_dump.cmake, beside this file.
  linux_e2e_test(linux_e2e_records_kept linux_records.sh
    $<TARGET_FILE:tavi> $<TARGET_FILE:records_dump> ${CMAKE_SOURCE_DIR}/data
    ${CMAKE_CURRENT_BINARY_DIR}/linux_records)
  # The records' lock held by another process for 25 s: the saves wait, give up and are made up.
  linux_e2e_test(linux_e2e_lock_wait linux_lock_wait.sh
    $<TARGET_FILE:tavi> $<TARGET_FILE:records_dump> ${CMAKE_SOURCE_DIR}/data
    ${CMAKE_CURRENT_BINARY_DIR}/linux_lock_wait)
endif()
