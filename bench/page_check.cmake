# The check of a rebuilt page with DjVuLibre's library, on a page made by DjVuLibre's tools.
add_executable(page_check_bench page_check_bench.cpp)
target_compile_options(page_check_bench PRIVATE ${QUILLORY_WARNINGS})
target_include_directories(page_check_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(page_check_bench PRIVATE quillory_djvu benchmark::benchmark)
