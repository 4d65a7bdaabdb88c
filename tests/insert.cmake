# Insertion into a DjVu document: the dump reading, the page assembly, the run, the command line.
quillory_test(structure_dump_test SOURCES structure_dump_test.cpp LIBS quillory_djvu)
quillory_test(page_assembly_test SOURCES page_assembly_test.cpp LIBS quillory_djvu)
quillory_test(component_names_test SOURCES component_names_test.cpp LIBS quillory_djvu)
quillory_test(output_name_test SOURCES output_name_test.cpp LIBS quillory_djvu)
quillory_test(info_gamma_flags_test SOURCES info_gamma_flags_test.cpp LIBS quillory_djvu)
quillory_test(document_directory_test SOURCES document_directory_test.cpp LIBS quillory_djvu)
quillory_test(insertion_test SOURCES insertion_test.cpp LIBS quillory_djvu)
add_dependencies(insertion_test djvupagecheck)  # the rebuilt pages are checked by the real one
quillory_test(page_check_test SOURCES page_check_test.cpp LIBS quillory_djvu)
quillory_test(cli_insert_test SOURCES e2e/cli_insert_test.cpp LIBS quillory_settings quillory_djvu LABELS e2e)
quillory_test(cli_insert_faults_test SOURCES e2e/cli_insert_faults_test.cpp LIBS quillory_settings LABELS e2e)
quillory_test(russian_messages_test SOURCES russian_messages_test.cpp LIBS quillory_djvu quillory_convert)
