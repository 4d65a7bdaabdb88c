# CountPages and ReadPageSizes on a 2,000-page book.
add_executable(count_pages_bench count_pages_bench.cpp)
target_compile_options(count_pages_bench PRIVATE ${QUILLORY_WARNINGS})
target_include_directories(count_pages_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(count_pages_bench PRIVATE quillory_djvu benchmark::benchmark)
