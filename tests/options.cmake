# The options dialog's rules.
quillory_test(options_dialog_test SOURCES options_dialog_test.cpp LIBS quillory_options quillory_progress)
