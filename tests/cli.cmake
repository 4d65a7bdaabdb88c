# quillory-cli as a terminal user meets it: its command lines and help, the stop messages' advice.
quillory_test(cli_terminal_test SOURCES e2e/cli_terminal_test.cpp LIBS quillory_settings LABELS e2e)
add_dependencies(cli_terminal_test program_folder)
# A run ended by a second Ctrl-C, SIGTERM, SIGHUP or SIGKILL during a slow tool: no tool left, no file left.
quillory_test(cli_signals_test SOURCES e2e/cli_signals_test.cpp LIBS quillory_settings LABELS e2e)
add_dependencies(cli_signals_test program_folder)
set(cli_arguments_sources "${PROJECT_SOURCE_DIR}/src/cli/CliArguments.cpp" "${PROJECT_SOURCE_DIR}/src/cli/CliCommand.cpp"
  "${PROJECT_SOURCE_DIR}/src/cli/HelpText.cpp" "${PROJECT_SOURCE_DIR}/src/cli/NamingRuleText.cpp")
quillory_test(cli_arguments_test SOURCES cli_arguments_test.cpp ${cli_arguments_sources} LIBS quillory_filelist quillory_app)
quillory_test(stop_advice_test SOURCES stop_advice_test.cpp LIBS quillory_djvu)
quillory_test(running_tools_test SOURCES running_tools_test.cpp LIBS quillory_tools)
# Every shell block of README.md and every example of quillory-cli's help, run as written on the sample book.
quillory_test(cli_examples_test SOURCES e2e/cli_examples_test.cpp LABELS e2e)
add_dependencies(cli_examples_test program_folder)
