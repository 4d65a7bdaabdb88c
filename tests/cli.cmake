# quillory-cli as a terminal user meets it: its command lines and help, the stop messages' advice, the end of
# the tools in work by a second Ctrl-C.
quillory_test(cli_terminal_test SOURCES e2e/cli_terminal_test.cpp LIBS quillory_settings LABELS e2e)
add_dependencies(cli_terminal_test program_folder)
target_compile_definitions(cli_terminal_test PRIVATE QUILLORY_VERSION="${PROJECT_VERSION}")
