quillory_executable(djvupagemask SOURCES djvupagemask.cpp LIBS quillory_djvu)
