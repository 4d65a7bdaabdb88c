# Alignment of colour scans to their pages' masks, on pages and scans made by ImageMagick and cjb2.
find_package(OpenCV REQUIRED COMPONENTS imgcodecs)
quillory_test(align_scan_test SOURCES align_scan_test.cpp LIBS quillory_align opencv_imgcodecs)
quillory_test(resample_scan_test SOURCES resample_scan_test.cpp LIBS quillory_align)
