# The library list (first frame with 20 and 10,000 courses), the PDF download
# (against curl) and a doubt's conversation, all against qor-service.
find_package(Qt6 REQUIRED COMPONENTS Quick QuickControls2 Sql)
foreach(name lists download)
  qt_add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE app Qt6::Quick Qt6::QuickControls2 Qt6::Sql)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  add_dependencies(${name} qor-service)
  target_compile_definitions(${name} PRIVATE QOR_SERVICE_PROGRAM="$<TARGET_FILE:qor-service>")
endforeach()

# A doubt's conversation: first frame with 2,000 entries against 20, and how
# much of the screen a silent reload rebuilds.
qt_add_executable(doubts doubts.cpp)
target_link_libraries(doubts PRIVATE app Qt6::Quick Qt6::QuickControls2 Qt6::Sql)
target_include_directories(doubts PRIVATE "${CMAKE_SOURCE_DIR}/tests")
set_target_properties(doubts PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
add_dependencies(doubts qor-service)
target_compile_definitions(doubts PRIVATE QOR_SERVICE_PROGRAM="$<TARGET_FILE:qor-service>")

# The live chat: a poll with one new message against the same chat arriving in
# an empty pane.
qt_add_executable(chat chat.cpp)
target_link_libraries(chat PRIVATE app Qt6::Quick Qt6::QuickControls2 Qt6::Sql Qt6::Network)
target_include_directories(chat PRIVATE "${CMAKE_SOURCE_DIR}/tests")
set_target_properties(chat PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
add_dependencies(chat qor-service)
target_compile_definitions(chat PRIVATE QOR_SERVICE_PROGRAM="$<TARGET_FILE:qor-service>")

# A lesson video download through the downloads holder against curl, and what a
# resumed download costs.
qt_add_executable(videodownload videodownload.cpp)
target_link_libraries(videodownload PRIVATE app Qt6::Quick Qt6::QuickControls2)
target_include_directories(videodownload PRIVATE "${CMAKE_SOURCE_DIR}/tests")
set_target_properties(videodownload PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
add_dependencies(videodownload qor-service)
target_compile_definitions(videodownload PRIVATE QOR_SERVICE_PROGRAM="$<TARGET_FILE:qor-service>")
