# Progress protocol, conversion run, view and size report, the console front of quillory-cli convert/view.
quillory_test(progress_protocol_test SOURCES progress_protocol_test.cpp LIBS quillory_progress)
quillory_test(entry_values_test SOURCES entry_values_test.cpp LIBS quillory_convert)
quillory_test(conversion_run_test SOURCES conversion_run_test.cpp LIBS quillory_convert)
quillory_test(view_pics_test SOURCES view_pics_test.cpp LIBS quillory_convert)
quillory_test(size_report_test SOURCES size_report_test.cpp LIBS quillory_convert)
quillory_test(action_buttons_test SOURCES action_buttons_test.cpp LIBS quillory_app quillory_progress)
quillory_test(xdg_shell_test SOURCES xdg_shell_test.cpp LIBS quillory_app)
