# One scan aligned to its page's mask and compared with the true transform, for bench/align_bench.sh.
find_package(OpenCV REQUIRED COMPONENTS imgcodecs)
add_executable(align_scan align_scan.cpp)
target_compile_options(align_scan PRIVATE ${QUILLORY_WARNINGS})
target_link_libraries(align_scan PRIVATE quillory_align opencv_imgcodecs)
