# The DjVu chunk walker: unit tests on files built in code, e2e tests on DjVuLibre's documents (its fuzz run:
# fuzz.cmake).
quillory_test(iff_walker_test SOURCES iff_walker_test.cpp LIBS quillory_djvu)
quillory_test(iff_walker_documents_test SOURCES e2e/iff_walker_documents_test.cpp LIBS quillory_djvu LABELS e2e)

# quillory-cli pages from a copy of the program folder.
quillory_test(cli_pages_test SOURCES e2e/cli_pages_test.cpp LABELS e2e)
add_dependencies(cli_pages_test program_folder)
# The one-pass reader and writer of bundled books: unit tests on bytes built in code, e2e tests on the field's
# producers (its fuzz run: fuzz.cmake).
quillory_test(book_pieces_test SOURCES book_pieces_test.cpp LIBS quillory_djvu)
quillory_test(book_writer_documents_test SOURCES e2e/book_writer_documents_test.cpp LIBS quillory_djvu LABELS e2e)
