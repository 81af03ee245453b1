# bench/store: the local test store against the sqlite3 C API in the same run.
# Included from bench/CMakeLists.txt with include(store.cmake).
find_package(SQLite3 REQUIRED)
qt_add_executable(store "${CMAKE_CURRENT_LIST_DIR}/store.cpp")
target_link_libraries(store PRIVATE app SQLite::SQLite3)
target_include_directories(store PRIVATE "${CMAKE_SOURCE_DIR}/tests")
set_target_properties(store PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
