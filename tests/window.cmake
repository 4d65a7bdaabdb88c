# The main window's core: list commands, initialisation and Help, Source and Dest, list rows, folder browser.
quillory_test(list_commands_test SOURCES list_commands_test.cpp LIBS quillory_window quillory_progress)
quillory_test(close_during_run_test SOURCES close_during_run_test.cpp LIBS quillory_window)
quillory_test(target_selection_test SOURCES target_selection_test.cpp LIBS quillory_djvu quillory_progress)
quillory_test(main_window_init_test SOURCES main_window_init_test.cpp LIBS quillory_window quillory_progress)
quillory_test(file_list_rows_test SOURCES file_list_rows_test.cpp LIBS quillory_window quillory_progress)
quillory_test(folder_browser_rules_test SOURCES folder_browser_rules_test.cpp LIBS quillory_window)
quillory_test(pic_pages_test SOURCES pic_pages_test.cpp LIBS quillory_window quillory_progress)
quillory_test(find_pages_command_test SOURCES find_pages_command_test.cpp LIBS quillory_window quillory_progress)
