quillory_executable(djvudumpm SOURCES djvudumpm.cpp ChildProcess.cpp SignalCleanup.cpp)
