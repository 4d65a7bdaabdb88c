find_library(TIFF_LIBRARY tiff REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
quillory_executable(fi_c44 SOURCES fi_c44.cpp AlignToPage.cpp LoadRaster.cpp EncodableBitmap.cpp StbBmp.cpp Raster.cpp
  Resample.cpp TempFile.cpp ChildProcess.cpp LostPixels.cpp GifData.cpp BmpRle.cpp ImageOrientation.cpp TiffRaster.cpp
  SignalCleanup.cpp CapturedOutput.cpp ${PROJECT_SOURCE_DIR}/src/tools/SignalEnd.cpp
  LIBS quillory_align quillory_settings ${FREEIMAGE_LIBRARY} ${TIFF_LIBRARY} ${STB_LIBRARY})
# The resampling's rows pass is a loop over whole rows that the vectoriser of -O3 speeds up.
set_source_files_properties(Resample.cpp PROPERTIES COMPILE_OPTIONS -O3)
target_include_directories(fi_c44 PRIVATE "${PROJECT_SOURCE_DIR}/src")
