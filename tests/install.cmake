# Installed and portable program folders, the run lock, the window program's arguments.
quillory_test(file_lock_test SOURCES file_lock_test.cpp LIBS quillory_platform)
quillory_test(folder_layout_test SOURCES folder_layout_test.cpp LIBS quillory_app)
quillory_test(window_arguments_test SOURCES window_arguments_test.cpp LIBS quillory_app)
quillory_test(window_handover_test SOURCES window_handover_test.cpp LIBS quillory_app)
quillory_test(run_lock_test SOURCES run_lock_test.cpp LIBS quillory_convert quillory_djvu)
quillory_test(cli_run_lock_test SOURCES e2e/cli_run_lock_test.cpp LIBS quillory_settings LABELS e2e)
add_dependencies(cli_run_lock_test program_folder)
quillory_test(cli_installed_test SOURCES e2e/cli_installed_test.cpp LIBS quillory_app LABELS e2e)
add_dependencies(cli_installed_test program_folder)
# Each test's process installs the tree, and every install writes the build tree's one install_manifest_Unspecified.txt.
quillory_test(install_tree_test SOURCES e2e/install_tree_test.cpp LABELS e2e LOCKS install_manifest)
target_compile_definitions(install_tree_test PRIVATE QUILLORY_APP_ID="${QUILLORY_APP_ID}"
  QUILLORY_WITH_WINDOW=$<BOOL:${QUILLORY_WITH_QT}>)
add_dependencies(install_tree_test program_folder man_pages)
