quillory_executable(djvuthumbs SOURCES djvuthumbs.cpp ChildProcess.cpp SignalCleanup.cpp LIBS quillory_djvu)
