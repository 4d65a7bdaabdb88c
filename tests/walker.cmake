quillory_test(iff_walker_test SOURCES iff_walker_test.cpp LIBS quillory_djvu)
