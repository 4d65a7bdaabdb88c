# cpack -G DEB: a Debian package of the install rules, with its real dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quillory developers")
set(CPACK_PACKAGE_CONTACT "${QUILLORY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "paste scans of a book's illustrations into its DjVu pages")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quillory encodes the colour scans of a book's illustrations (background\n"
  "subscans, named after their page) into single-page DjVu files and pastes\n"
  "each into the book as the new background layer of its page, keeping the\n"
  "page's mask, foreground and hidden text. It has a window (quillory) and a\n"
  "terminal program (quillory-cli).")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(QUILLORY_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLORY_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program folder's links name DjVuLibre's tools; fi_c44 runs c44; the viewer is found with xdg-utils.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "djvulibre-bin, xdg-utils")
# Qt's own texts (message-box buttons, file dialogs) in the language chosen.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# A DjVu viewer for "Open DjVu-file after converting" and the insertion's output.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "djview4 | evince")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/ClampFileTimes.cmake")

# The changelog that a native package carries.
set(QUILLORY_RELEASE_TIME "Mon, 21 Dec 2026 12:00:00 +0000")
configure_file("${package_data}/changelog.in" "${generated}/changelog" @ONLY)
add_custom_command(OUTPUT "${generated}/changelog.gz"
  COMMAND ${QUILLORY_GZIP} -9nkf "${generated}/changelog"
  DEPENDS "${generated}/changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS "${generated}/changelog.gz")
install(FILES "${generated}/changelog.gz" DESTINATION share/doc/quillory)
include(CPack)
