quillory_executable(djvuthumbs SOURCES djvuthumbs.cpp ChildProcess.cpp LIBS quillory_djvu)
