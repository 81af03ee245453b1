# The library list (first frame with 20 and 10,000 courses) and the PDF download
# (against curl), both against qor-service.
find_package(Qt6 REQUIRED COMPONENTS Quick QuickControls2 Sql)
foreach(name lists download)
  qt_add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE app Qt6::Quick Qt6::QuickControls2 Qt6::Sql)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  add_dependencies(${name} qor-service)
  target_compile_definitions(${name} PRIVATE QOR_SERVICE_PROGRAM="$<TARGET_FILE:qor-service>")
endforeach()
