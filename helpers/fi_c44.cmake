find_library(TIFF_LIBRARY tiff REQUIRED)
quillory_executable(fi_c44 SOURCES fi_c44.cpp LoadRaster.cpp Raster.cpp TempFile.cpp ChildProcess.cpp
  LostPixels.cpp SignalCleanup.cpp CapturedOutput.cpp
  LIBS ${FREEIMAGE_LIBRARY} ${TIFF_LIBRARY})
