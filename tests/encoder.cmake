quillory_test(encode_pic_test SOURCES encode_pic_test.cpp LIBS quillory_convert)
add_dependencies(encode_pic_test fi_c44)

quillory_test(raster_test SOURCES raster_test.cpp ${PROJECT_SOURCE_DIR}/helpers/Raster.cpp
  ${PROJECT_SOURCE_DIR}/helpers/TiffRaster.cpp LIBS ${TIFF_LIBRARY})
target_include_directories(raster_test PRIVATE ${PROJECT_SOURCE_DIR}/helpers)
quillory_test(resample_test SOURCES resample_test.cpp ${PROJECT_SOURCE_DIR}/helpers/Resample.cpp)
target_include_directories(resample_test PRIVATE ${PROJECT_SOURCE_DIR}/helpers)

quillory_test(fi_c44_test SOURCES e2e/fi_c44_test.cpp LIBS quillory_align ${FREEIMAGE_LIBRARY} ${TIFF_LIBRARY} LABELS e2e)
add_dependencies(fi_c44_test fi_c44 djvudumpm)
