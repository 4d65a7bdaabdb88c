# The Qt window's widgets and ports, on the offscreen platform (support/OffscreenApplication.h).
if(QUILLORY_WITH_QT)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  quillory_test(form_builder_test SOURCES form_builder_test.cpp LIBS quillory_ui Qt6::Test)
  quillory_test(file_list_ctrl_test SOURCES file_list_ctrl_test.cpp LIBS quillory_ui Qt6::Test)
  quillory_test(folder_browser_test SOURCES folder_browser_test.cpp LIBS quillory_ui Qt6::Test)
  quillory_test(main_dialog_test SOURCES main_dialog_test.cpp LIBS quillory_ui Qt6::Test)
  # Pictures of the window under Xvfb, taken by tests/ui/screenshots.sh; not a test.
  add_executable(ui_screenshots ui/screenshots.cpp)
  target_include_directories(ui_screenshots PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_definitions(ui_screenshots PRIVATE QUILLORY_SOURCE_DIR="${PROJECT_SOURCE_DIR}/")
  target_link_libraries(ui_screenshots PRIVATE quillory_ui)
endif()
