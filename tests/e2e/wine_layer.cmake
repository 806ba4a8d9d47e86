# The program's settings reader against Windows' profile calls, and our layer's wsprintfA and
# code-page conversions against Windows': the same table of cases built for our layer here and for
# Windows in build-windows, the latter run under Wine; the answers must be equal.
add_executable(layer_probe ${CMAKE_SOURCE_DIR}/tests/wine/layer_probe.cpp
  ${CMAKE_SOURCE_DIR}/src/app/settings_file.cpp ${CMAKE_SOURCE_DIR}/src/app/settings_encoding.cpp)
target_compile_options(layer_probe PRIVATE ${CP932_FLAGS})
target_link_libraries(layer_probe PRIVATE tavi_emu)

set(TAVI_WINDOWS_PROBE ${CMAKE_SOURCE_DIR}/build-windows/layer_probe.exe CACHE FILEPATH
  "The layer_probe.exe that the Wine layer test runs")
add_test(NAME wine_layer_probe
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/wine_layer_probe.sh
          $<TARGET_FILE:layer_probe> ${TAVI_WINDOWS_PROBE} ${CMAKE_CURRENT_BINARY_DIR}/wine_layer)
# 77: no layer_probe.exe to run (a Linux build without the Windows one beside it).
set_tests_properties(wine_layer_probe PROPERTIES
  LABELS e2e
  TIMEOUT 120
  SKIP_RETURN_CODE 77)
