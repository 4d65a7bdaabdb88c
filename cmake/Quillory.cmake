# Build helpers shared by every folder.

set(QUILLORY_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# The one place of the version: both programs' --version, the package and the metadata take it from here.
add_compile_definitions(QUILLORY_VERSION="${PROJECT_VERSION}")

# quillory_library(NAME [DEPS lib...]): a static library of all .cpp files of the calling folder.
function(quillory_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${QUILLORY_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# quillory_executable(NAME SOURCES... [LIBS lib...]): an executable placed in the program folder.
function(quillory_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUILLORY_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUILLORY_PROGRAM_FOLDER}")
  set_property(GLOBAL APPEND PROPERTY QUILLORY_PROGRAM_TARGETS ${name})
endfunction()

# quillory_module(NAME SOURCES... [LIBS lib...]): NAME.so in the program folder's modules/, which a program loads
# with dlopen; it exports only what its sources mark as visible.
function(quillory_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUILLORY_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY "${QUILLORY_PROGRAM_FOLDER}/modules")
  set_property(GLOBAL APPEND PROPERTY QUILLORY_PROGRAM_TARGETS ${name})
endfunction()
