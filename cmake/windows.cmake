# The Windows program: the program's sources against the real Win32 API, with
# the resources compiled by windres. Included by CMakeLists.txt for a Windows
# target (the MinGW-w64 cross build of cmake/mingw-w64.cmake).
enable_language(RC)

# A GUI program (WinMain, no console window).
add_executable(tavi WIN32 ${PROGRAM_SOURCES} src/resources/tavi.rc)
target_include_directories(tavi PRIVATE src)
target_compile_options(tavi PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${CP932_FLAGS}>)
# The real headers type some things differently from our subset (DWORD and
# LONG are long, WPARAM and LPARAM long long): a warning here is a portability
# slip, and nobody reads this build's log, so it stops the build.
target_compile_options(tavi PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Werror>)
# The manifest and the version header, with the project's version, in a folder
# of the build that windres also searches.
set(GENERATED_RESOURCES ${CMAKE_BINARY_DIR}/resources)
configure_file(src/resources/tavi.manifest.in ${GENERATED_RESOURCES}/tavi.manifest @ONLY)
configure_file(src/resources/tavi_version.h.in ${GENERATED_RESOURCES}/tavi_version.h @ONLY)
# windres reads the icon named in tavi.rc relative to the resource folder.
set_property(SOURCE src/resources/tavi.rc APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/resources/tavi.ico ${CMAKE_SOURCE_DIR}/src/resources/resource_ids.h
  ${GENERATED_RESOURCES}/tavi.manifest ${GENERATED_RESOURCES}/tavi_version.h)
target_compile_options(tavi PRIVATE
  $<$<COMPILE_LANGUAGE:RC>:-I${CMAKE_SOURCE_DIR}/src/resources -I${GENERATED_RESOURCES}>)
# One file to hand out: the C and C++ runtimes and winpthread linked in, so no
# MinGW DLL has to travel beside tavi.exe.
target_link_options(tavi PRIVATE -static -static-libgcc -static-libstdc++)
# The program handed out carries no symbols (a third of its size otherwise).
target_link_options(tavi PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
target_link_libraries(tavi PRIVATE imm32 winmm shell32 gdi32 user32)

# The help document the program opens in the browser when no help viewer
# answers; it is looked for beside tavi.exe.
set(HELP_DOCUMENT ${CMAKE_SOURCE_DIR}/data/tavi-help.html)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/tavi-help.html
  COMMAND ${CMAKE_COMMAND} -E copy ${HELP_DOCUMENT} ${CMAKE_BINARY_DIR}/tavi-help.html
  DEPENDS ${HELP_DOCUMENT}
  COMMENT "Copying the help document beside tavi.exe")
add_custom_target(tavi_help ALL DEPENDS ${CMAKE_BINARY_DIR}/tavi-help.html)

# The layer probe: what the real profile reader, wsprintfA and the code-page conversions answer for a
# table of cases, which the Wine test compares with the program's settings reader and our layer's
# answers (tests/wine).
add_executable(layer_probe tests/wine/layer_probe.cpp)
target_include_directories(layer_probe PRIVATE src)
target_compile_options(layer_probe PRIVATE ${CP932_FLAGS} -Werror)
target_link_options(layer_probe PRIVATE -static -static-libgcc -static-libstdc++)
target_link_libraries(layer_probe PRIVATE user32)

# The package: cmake --build build-windows --target package makes
# tavi-<version>-windows.zip, one folder with the program, the sample settings,
# the four cues, the help, the licence and a read-me, ready to unpack and start.
install(TARGETS tavi RUNTIME DESTINATION .)
file(GLOB SAMPLE_CUES ${CMAKE_SOURCE_DIR}/data/*.wav)
install(FILES ${CMAKE_SOURCE_DIR}/data/TAVI.INI ${HELP_DOCUMENT} ${SAMPLE_CUES} DESTINATION .)
# The licence and the read-me as Notepad opens them: CRLF line ends, a .txt
# name, and the read-me in UTF-8 with its byte-order mark (its source starts
# with one), which every Notepad takes for UTF-8 rather than Shift-JIS.
configure_file(LICENSE ${CMAKE_BINARY_DIR}/package/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(data/README.windows.txt.in ${CMAKE_BINARY_DIR}/package/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/package/LICENSE.txt ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME tavi-${PROJECT_VERSION}-windows)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
