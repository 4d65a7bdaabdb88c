# The one-pass pieces on a whole book, run by insert_vs_script.sh.
add_executable(one_pass_write one_pass_write.cpp)
target_compile_options(one_pass_write PRIVATE ${QUILLORY_WARNINGS})
target_link_libraries(one_pass_write PRIVATE quillory_djvu)
