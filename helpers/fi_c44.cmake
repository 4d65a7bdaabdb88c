find_library(TIFF_LIBRARY tiff REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
quillory_executable(fi_c44 SOURCES fi_c44.cpp LoadRaster.cpp EncodableBitmap.cpp StbBmp.cpp Raster.cpp TempFile.cpp
  ChildProcess.cpp LIBS ${FREEIMAGE_LIBRARY} ${TIFF_LIBRARY} ${STB_LIBRARY})
