# The main window's core: list commands, initialisation and Help, Source and Dest, list rows, folder browser.
quillory_test(list_commands_test SOURCES list_commands_test.cpp LIBS quillory_window quillory_progress)
