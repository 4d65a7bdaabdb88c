# The refusal of an image whose header promises more pixels than its file holds, for each format.
add_executable(header_bomb_bench header_bomb_bench.cpp)
target_compile_options(header_bomb_bench PRIVATE ${QUILLORY_WARNINGS})
target_include_directories(header_bomb_bench PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(header_bomb_bench PRIVATE quillory_convert benchmark::benchmark)
