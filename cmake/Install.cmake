# cmake --install: the program folder under <prefix>/lib/quillory/ (marked as installed), its help and
# languages under <prefix>/share/quillory/, both programs on the PATH, the menu entry, icons, AppStream
# metadata, man pages and the licence. cpack -G DEB packs it.
set(QUILLORY_INSTALL_FOLDER lib/quillory)
set(QUILLORY_DATA_FOLDER share/quillory)
set(package_data "${PROJECT_SOURCE_DIR}/data/package")
set(generated "${CMAKE_BINARY_DIR}/package")

# Every folder the rules below install into, relative to the prefix: the ones missing before the install are
# recorded beside its manifest (install_folders.txt), so that the target uninstall removes them too.
set(QUILLORY_INSTALL_DESTINATIONS ${QUILLORY_INSTALL_FOLDER}/modules ${QUILLORY_DATA_FOLDER}/help
  ${QUILLORY_DATA_FOLDER}/languages bin share/applications share/metainfo share/icons/hicolor/scalable/apps
  share/man/man1 share/doc/quillory)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND QUILLORY_INSTALL_DESTINATIONS share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(CODE "
  set(QUILLORY_INSTALL_DESTINATIONS \"${QUILLORY_INSTALL_DESTINATIONS}\")
  if(CMAKE_INSTALL_COMPONENT)
    set(QUILLORY_FOLDERS_FILE \"${CMAKE_BINARY_DIR}/install_folders_\${CMAKE_INSTALL_COMPONENT}.txt\")
  else()
    set(QUILLORY_FOLDERS_FILE \"${CMAKE_BINARY_DIR}/install_folders.txt\")
  endif()
  include(\"${PROJECT_SOURCE_DIR}/cmake/RecordInstallFolders.cmake\")")
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} "-DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt"
    "-DFOLDERS=${CMAKE_BINARY_DIR}/install_folders.txt" -P "${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake"
  COMMENT "Removing what cmake --install put there"
  VERBATIM)

# A symbolic link at <prefix>/`link` to the absolute path `target` (which may name the install-time prefix
# as \${CMAKE_INSTALL_PREFIX}), relative when both lie under the same top folder; made at install time, so
# that DESTDIR and cpack's staging keep it.
function(quillory_install_link target link)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\")
    get_filename_component(folder \"\${CMAKE_INSTALL_PREFIX}/${link}\" DIRECTORY)
    file(RELATIVE_PATH relative \"\${folder}\" \"${target}\")
    string(REGEX MATCH \"^/[^/]+\" target_root \"${target}\")
    string(REGEX MATCH \"^/[^/]+\" prefix_root \"\${CMAKE_INSTALL_PREFIX}\")
    if(NOT target_root STREQUAL prefix_root)
      set(relative \"${target}\")
    endif()
    get_filename_component(link_folder \"\${link}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${link_folder}\")
    file(CREATE_LINK \"\${relative}\" \"\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
    message(STATUS \"Installing link: \${link} -> \${relative}\")")
endfunction()

# The program folder.
get_property(program_targets GLOBAL PROPERTY QUILLORY_PROGRAM_TARGETS)
# The modules (fi_c44_align.so) are read, not run: no execute bit.
install(TARGETS ${program_targets} RUNTIME DESTINATION ${QUILLORY_INSTALL_FOLDER}
  LIBRARY DESTINATION ${QUILLORY_INSTALL_FOLDER}/modules PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
foreach(tool ${QUILLORY_DJVU_TOOLS})
  quillory_install_link("${QUILLORY_TOOL_${tool}}" "${QUILLORY_INSTALL_FOLDER}/${tool}")
endforeach()
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/help/" DESTINATION ${QUILLORY_DATA_FOLDER}/help)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/languages/" DESTINATION ${QUILLORY_DATA_FOLDER}/languages)
file(RELATIVE_PATH data_from_programs "/${QUILLORY_INSTALL_FOLDER}" "/${QUILLORY_DATA_FOLDER}")
file(WRITE "${generated}/installed"
  "This program folder is installed: each user's settings.ini and work folders are kept in\n"
  "$XDG_CONFIG_HOME/quillory/ and $XDG_CACHE_HOME/quillory/ (~/.config/quillory/, ~/.cache/quillory/).\n"
  "Its help and languages are in the folder of the next line, relative to this one.\n"
  "data=${data_from_programs}/\n")
install(FILES "${generated}/installed" DESTINATION ${QUILLORY_INSTALL_FOLDER})

# On the PATH.
foreach(program quillory quillory-cli)
  if(TARGET ${program})
    quillory_install_link("\${CMAKE_INSTALL_PREFIX}/${QUILLORY_INSTALL_FOLDER}/${program}" "bin/${program}")
  endif()
endforeach()

# The desktop: menu entry and metadata named by the AppStream id, icons (SVG and the PNG sizes, when the source
# tree has them). The entry's Exec names the program of the install's prefix, which need not be on the PATH.
install(CODE "
  set(QUILLORY_DESKTOP_SOURCE \"${package_data}/quillory.desktop\")
  set(QUILLORY_DESKTOP_ENTRY \"${generated}/desktop/${QUILLORY_APP_ID}.desktop\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
file(READ "${package_data}/quillory.metainfo.xml.in" metainfo)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "quillory.metainfo.xml.in has no release entry of version ${PROJECT_VERSION}")
endif()
# Without a homepage, no URL and no screenshots: AppStream takes screenshots by URL only.
if(NOT QUILLORY_HOMEPAGE)
  string(REGEX REPLACE "\n *<url type=\"homepage\">[^\n]*" "" metainfo "${metainfo}")
  string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" metainfo "${metainfo}")
endif()
file(CONFIGURE OUTPUT "${generated}/${QUILLORY_APP_ID}.metainfo.xml" CONTENT "${metainfo}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${package_data}/quillory.metainfo.xml.in")
install(FILES "${generated}/${QUILLORY_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
set(icons "${PROJECT_SOURCE_DIR}/data/icons")
if(EXISTS "${icons}/quillory.svg")
  install(FILES "${icons}/quillory.svg" DESTINATION share/icons/hicolor/scalable/apps)
endif()
foreach(size 16 24 32 48 64 128 256)
  if(EXISTS "${icons}/quillory-${size}.png")
    install(FILES "${icons}/quillory-${size}.png" DESTINATION share/icons/hicolor/${size}x${size}/apps
      RENAME quillory.png)
  endif()
endforeach()

# Man pages from the programs' own --help and --version, with the hand-written sections of data/package/.
find_program(QUILLORY_HELP2MAN help2man REQUIRED)
find_program(QUILLORY_GZIP gzip REQUIRED)
set(man_pages "")
foreach(program quillory quillory-cli)
  if(NOT TARGET ${program})
    continue()
  endif()
  if(program STREQUAL "quillory")
    set(summary "paste the scans of a book's illustrations into its DjVu pages as backgrounds")
  else()
    set(summary "encode background subscans and paste them into DjVu pages from a terminal")
  endif()
  set(page "${generated}/${program}.1.gz")
  set(include "${package_data}/${program}.h2m")
  add_custom_command(OUTPUT "${page}"
    COMMAND ${CMAKE_COMMAND} "-DHELP2MAN=${QUILLORY_HELP2MAN}" "-DGZIP=${QUILLORY_GZIP}"
      "-DPROGRAM=$<TARGET_FILE:${program}>" "-DSUMMARY=${summary}" "-DINCLUDE=${include}" "-DOUTPUT=${page}"
      "-DWORK=${generated}/man-${program}" -P "${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake"
    DEPENDS ${program} "${include}" "${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake"
    COMMENT "Man page of ${program}"
    VERBATIM)
  list(APPEND man_pages "${page}")
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION share/man/man1)

install(FILES "${package_data}/copyright" DESTINATION share/doc/quillory)

include(cmake/Package.cmake)
# ./run.sh builds quillory_program alone: with it, what the install takes that the program folder lacks.
add_dependencies(quillory_program man_pages package_changelog)
