# Alignment of colour scans to their pages' masks, on pages and scans made by ImageMagick and cjb2.
find_package(OpenCV REQUIRED COMPONENTS imgcodecs)
quillory_test(align_scan_test SOURCES align_scan_test.cpp LIBS quillory_align opencv_imgcodecs)
# Against the plain pic's reduction by blocks.
quillory_test(resample_scan_test SOURCES resample_scan_test.cpp ${PROJECT_SOURCE_DIR}/helpers/Raster.cpp
  LIBS quillory_align)
target_include_directories(resample_scan_test PRIVATE ${PROJECT_SOURCE_DIR}/helpers)
quillory_test(scan_match_test SOURCES scan_match_test.cpp LIBS quillory_match)
