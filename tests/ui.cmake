# The Qt window's widgets and ports, on the offscreen platform (support/OffscreenApplication.h).
if(QUILLORY_WITH_QT)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  quillory_test(form_builder_test SOURCES form_builder_test.cpp LIBS quillory_ui Qt6::Test)
  quillory_test(file_list_ctrl_test SOURCES file_list_ctrl_test.cpp LIBS quillory_ui Qt6::Test)
endif()
if(QUILLORY_WITH_QT)
  quillory_test(progress_dialog_test SOURCES progress_dialog_test.cpp LIBS quillory_ui Qt6::Test)
endif()
