find_library(TIFF_LIBRARY tiff REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
# Reading images, shared by fi_c44 and its alignment module (hence position-independent).
add_library(fi_c44_images STATIC LoadRaster.cpp EncodableBitmap.cpp StbBmp.cpp Raster.cpp Resample.cpp LostPixels.cpp
  GifData.cpp BmpRle.cpp ImageOrientation.cpp TiffRaster.cpp)
target_compile_options(fi_c44_images PRIVATE ${QUILLORY_WARNINGS})
target_link_libraries(fi_c44_images PUBLIC ${FREEIMAGE_LIBRARY} ${TIFF_LIBRARY} ${STB_LIBRARY})
set_target_properties(fi_c44_images PROPERTIES POSITION_INDEPENDENT_CODE ON)
# The resampling's rows pass is a loop over whole rows that the vectoriser of -O3 speeds up.
set_source_files_properties(Resample.cpp PROPERTIES COMPILE_OPTIONS -O3)

quillory_executable(fi_c44 SOURCES fi_c44.cpp AlignOnDemand.cpp PnmAsIs.cpp TempFile.cpp ChildProcess.cpp SignalCleanup.cpp
  CapturedOutput.cpp ${PROJECT_SOURCE_DIR}/src/tools/SignalEnd.cpp ${PROJECT_SOURCE_DIR}/src/djvu/ComponentNames.cpp
  ${PROJECT_SOURCE_DIR}/src/filelist/PathHelpers.cpp ${PROJECT_SOURCE_DIR}/src/images/ImageHeader.cpp
  ${PROJECT_SOURCE_DIR}/src/images/TiffHeader.cpp
  LIBS fi_c44_images quillory_settings)
target_include_directories(fi_c44 PRIVATE "${PROJECT_SOURCE_DIR}/src")

# The alignment, which links OpenCV: loaded by fi_c44 only when it aligns (AlignModule.h).
set_target_properties(quillory_align PROPERTIES POSITION_INDEPENDENT_CODE ON)
quillory_module(fi_c44_align SOURCES AlignModule.cpp AlignToPage.cpp LIBS fi_c44_images quillory_align)
