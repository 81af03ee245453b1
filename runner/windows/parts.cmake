# The Win32 parts of qor that need no Qt. The program links them on Windows;
# the tests build them with mingw-w64 and run them under Wine.
#
#   qor_add_windows_parts(TARGET)            a static library of the parts
#   qor_add_windows_resources(TARGET NAME VERSION_NAME VERSION_CODE)
#                                            the icon, manifest and version block
set(QOR_WINDOWS_DIR "${CMAKE_CURRENT_LIST_DIR}")

function(qor_add_windows_parts target)
  add_library(${target} STATIC
    "${QOR_WINDOWS_DIR}/commandline.cpp" "${QOR_WINDOWS_DIR}/commandline.h"
    "${QOR_WINDOWS_DIR}/console.cpp" "${QOR_WINDOWS_DIR}/console.h"
    "${QOR_WINDOWS_DIR}/dpiscaling.cpp" "${QOR_WINDOWS_DIR}/dpiscaling.h"
    "${QOR_WINDOWS_DIR}/mainwindow.cpp" "${QOR_WINDOWS_DIR}/mainwindow.h"
    "${QOR_WINDOWS_DIR}/titlebartheme.cpp" "${QOR_WINDOWS_DIR}/titlebartheme.h"
    "${QOR_WINDOWS_DIR}/versionblock.cpp" "${QOR_WINDOWS_DIR}/versionblock.h")
  target_include_directories(${target} PUBLIC "${QOR_WINDOWS_DIR}")
  # Windows 7 is the oldest system the manifest names.
  target_compile_definitions(${target} PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  target_link_libraries(${target} PUBLIC dwmapi version shell32 user32 gdi32 advapi32)
endfunction()

# The version block carries the version as numbers (1.0.18.19) and as the text
# that --version prints (1.0.18+19).
function(qor_add_windows_resources target version_name version_code)
  string(REPLACE "." "," QOR_VERSION_COMMAS "${version_name},${version_code}")
  set(QOR_VERSION_TEXT "${version_name}+${version_code}")
  set(QOR_WINDOWS_ICON "${QOR_WINDOWS_DIR}/qor.ico")
  set(QOR_WINDOWS_MANIFEST "${QOR_WINDOWS_DIR}/qor.manifest")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_qor.rc")
  configure_file("${QOR_WINDOWS_DIR}/qor.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  set_property(SOURCE "${rc}" APPEND PROPERTY OBJECT_DEPENDS "${QOR_WINDOWS_ICON}" "${QOR_WINDOWS_MANIFEST}")
endfunction()
