# The PSNR and mean CIEDE2000 of a rendered page's background against the clean page, for bench/mask_vs_plain.sh.
find_package(OpenCV REQUIRED COMPONENTS imgcodecs imgproc)
add_executable(background_difference background_difference.cpp)
target_compile_options(background_difference PRIVATE ${QUILLORY_WARNINGS})
target_link_libraries(background_difference PRIVATE opencv_imgcodecs opencv_imgproc)
