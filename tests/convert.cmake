# Progress protocol, conversion run, view and size report, the console front of quillory-cli convert/view.
quillory_test(progress_protocol_test SOURCES progress_protocol_test.cpp LIBS quillory_progress)
quillory_test(ordered_jobs_test SOURCES ordered_jobs_test.cpp LIBS quillory_progress)
quillory_test(job_count_test SOURCES job_count_test.cpp LIBS quillory_progress)
quillory_test(entry_values_test SOURCES entry_values_test.cpp LIBS quillory_convert)
quillory_test(conversion_parameters_test SOURCES conversion_parameters_test.cpp LIBS quillory_convert quillory_progress)
quillory_test(conversion_run_test SOURCES conversion_run_test.cpp LIBS quillory_convert)
add_dependencies(conversion_run_test djvupagemask)  # the alignment's masks
quillory_test(image_header_test SOURCES image_header_test.cpp LIBS quillory_convert)
quillory_test(fit_to_page_test SOURCES fit_to_page_test.cpp LIBS quillory_convert)
quillory_test(mask_text_test SOURCES mask_text_test.cpp LIBS quillory_convert)
quillory_test(view_pics_test SOURCES view_pics_test.cpp LIBS quillory_convert)
quillory_test(size_report_test SOURCES size_report_test.cpp LIBS quillory_convert)
quillory_test(run_warnings_test SOURCES run_warnings_test.cpp LIBS quillory_convert)
quillory_test(action_buttons_test SOURCES action_buttons_test.cpp LIBS quillory_app quillory_progress)
quillory_test(xdg_shell_test SOURCES xdg_shell_test.cpp LIBS quillory_app)

# The console pieces of quillory-cli, compiled into their tests (the command-line folder is one executable).
set(console_progress_sources
  "${PROJECT_SOURCE_DIR}/src/cli/ConsoleProgress.cpp" "${PROJECT_SOURCE_DIR}/src/cli/InterruptWatch.cpp"
  "${PROJECT_SOURCE_DIR}/src/cli/ConsoleWriter.cpp" "${PROJECT_SOURCE_DIR}/src/cli/StderrPrompts.cpp")
quillory_test(console_progress_test SOURCES console_progress_test.cpp ${console_progress_sources}
              LIBS quillory_progress quillory_djvu)
quillory_test(interrupt_watch_test SOURCES interrupt_watch_test.cpp "${PROJECT_SOURCE_DIR}/src/cli/InterruptWatch.cpp"
              LIBS quillory_platform)
quillory_test(cli_window_test SOURCES cli_window_test.cpp "${PROJECT_SOURCE_DIR}/src/cli/CliWindow.cpp"
              "${PROJECT_SOURCE_DIR}/src/cli/CliEnvironment.cpp" ${console_progress_sources} LIBS quillory_core)

quillory_test(cli_convert_test SOURCES e2e/cli_convert_test.cpp LIBS quillory_settings LABELS e2e)
add_dependencies(cli_convert_test program_folder)
quillory_test(cli_fit_test SOURCES e2e/cli_fit_test.cpp LIBS quillory_settings LABELS e2e)
add_dependencies(cli_fit_test program_folder)
quillory_test(cli_memory_test SOURCES e2e/cli_memory_test.cpp LABELS e2e)
add_dependencies(cli_memory_test program_folder)
quillory_test(cli_mask_test SOURCES e2e/cli_mask_test.cpp LIBS quillory_settings LABELS e2e)
add_dependencies(cli_mask_test program_folder)
quillory_test(cli_align_test SOURCES e2e/cli_align_test.cpp LIBS quillory_settings quillory_align LABELS e2e)
add_dependencies(cli_align_test program_folder)
quillory_test(cli_match_test SOURCES e2e/cli_match_test.cpp LIBS quillory_settings LABELS e2e)
add_dependencies(cli_match_test program_folder)
