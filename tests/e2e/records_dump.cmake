# records_dump: the program's own reader of TAVI.ARE, for tests that check the
# file a real run wrote.
add_executable(records_dump ${CMAKE_SOURCE_DIR}/tools/records_dump.cpp)
target_compile_options(records_dump PRIVATE ${CP932_FLAGS})
target_link_libraries(records_dump PRIVATE tavi_program tavi_headless tavi_emu)

# A file that is not there reads as two empty tables and no row.
add_test(NAME records_dump_missing_file COMMAND records_dump ${CMAKE_CURRENT_BINARY_DIR}/no-such-TAVI.ARE)
set_tests_properties(records_dump_missing_file PROPERTIES
  LABELS e2e TIMEOUT 30 PASS_REGULAR_EXPRESSION "^graph 0\n$")
