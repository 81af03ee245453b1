# qor-service under wrk: /user-courses against a small static file in the same run.
qt_add_executable(service service.cpp)
target_link_libraries(service PRIVATE Qt6::Core Qt6::Network)
target_include_directories(service PRIVATE "${CMAKE_SOURCE_DIR}/tests")
set_target_properties(service PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
add_dependencies(service qor-service)
target_compile_definitions(service PRIVATE QOR_SERVICE_PROGRAM="$<TARGET_FILE:qor-service>")
