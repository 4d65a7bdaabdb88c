# What the best mask could give a page's background, for bench/mask_ceiling.sh.
find_package(OpenCV REQUIRED COMPONENTS imgcodecs)
add_executable(mask_ceiling mask_ceiling.cpp)
target_compile_options(mask_ceiling PRIVATE ${QUILLORY_WARNINGS})
target_link_libraries(mask_ceiling PRIVATE opencv_imgcodecs)
