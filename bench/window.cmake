# The window's list with 10,000 images (offscreen Qt).
if(QUILLORY_WITH_QT)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(window_list_bench window_list_bench.cpp)
  target_compile_options(window_list_bench PRIVATE ${QUILLORY_WARNINGS})
  target_include_directories(window_list_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(window_list_bench PRIVATE QUILLORY_SOURCE_DIR="${PROJECT_SOURCE_DIR}/")
  target_link_libraries(window_list_bench PRIVATE quillory_ui benchmark::benchmark)
endif()
