# Assembles build/Quillory/: links to DjVuLibre's tools, help/ and languages/ from data/.
# The executables land there by their RUNTIME_OUTPUT_DIRECTORY.
set(QUILLORY_DJVU_TOOLS bzz djvm djvmcvt djvuextract djvumake djvused)
set(tool_links "")
foreach(tool ${QUILLORY_DJVU_TOOLS})
  find_program(QUILLORY_TOOL_${tool} ${tool} REQUIRED)
  list(APPEND tool_links COMMAND ${CMAKE_COMMAND} -E create_symlink
       "${QUILLORY_TOOL_${tool}}" "${QUILLORY_PROGRAM_FOLDER}/${tool}")
endforeach()
add_custom_target(program_folder ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILLORY_PROGRAM_FOLDER}"
  ${tool_links}
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/data/help" "${QUILLORY_PROGRAM_FOLDER}/help"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/data/languages" "${QUILLORY_PROGRAM_FOLDER}/languages"
  COMMENT "Assembling the program folder ${QUILLORY_PROGRAM_FOLDER}"
  VERBATIM)
get_property(program_targets GLOBAL PROPERTY QUILLORY_PROGRAM_TARGETS)
if(program_targets)
  add_dependencies(program_folder ${program_targets})
endif()
# What ./run.sh builds: the program folder alone, none of the tests and benchmarks.
add_custom_target(quillory_program)
add_dependencies(quillory_program program_folder)
