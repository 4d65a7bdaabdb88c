# Included by the install step before anything is installed: each folder that the install is about to make (a
# missing one on the way to a destination of QUILLORY_INSTALL_DESTINATIONS, relative to the prefix, the prefix
# itself too) is added to QUILLORY_FOLDERS_FILE, the list that cmake/Uninstall.cmake removes once empty.
set(made "")
if(EXISTS "${QUILLORY_FOLDERS_FILE}")
  file(STRINGS "${QUILLORY_FOLDERS_FILE}" made)
endif()
foreach(destination ${QUILLORY_INSTALL_DESTINATIONS})
  set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
  while(NOT IS_DIRECTORY "${folder}")
    list(APPEND made "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" lines)
file(WRITE "${QUILLORY_FOLDERS_FILE}" "${lines}\n")
