# Progress protocol, conversion run, view and size report, the console front of quillory-cli convert/view.
quillory_test(progress_protocol_test SOURCES progress_protocol_test.cpp LIBS quillory_progress)
quillory_test(entry_values_test SOURCES entry_values_test.cpp LIBS quillory_convert)
