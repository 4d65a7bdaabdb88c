quillory_test(tool_command_test SOURCES tool_command_test.cpp LIBS quillory_tools)
quillory_test(tool_environment_test SOURCES tool_environment_test.cpp LIBS quillory_tools)
quillory_test(tool_failure_test SOURCES tool_failure_test.cpp LIBS quillory_tools)

# The console tool that RunConsoleTool's tests start: it reports what it received.
add_executable(quillory_report_tool support/report_tool.cpp)
target_compile_options(quillory_report_tool PRIVATE ${QUILLORY_WARNINGS})
quillory_test(run_console_tool_test SOURCES run_console_tool_test.cpp LIBS quillory_tools quillory_platform)
add_dependencies(run_console_tool_test quillory_report_tool)
target_compile_definitions(run_console_tool_test PRIVATE
  QUILLORY_REPORT_TOOL="$<TARGET_FILE:quillory_report_tool>")
