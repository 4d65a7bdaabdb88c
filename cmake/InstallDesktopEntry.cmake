# Included by the install step: the menu entry QUILLORY_DESKTOP_SOURCE, its Exec naming the program of the
# install's prefix, written to QUILLORY_DESKTOP_ENTRY and installed from there (into the install manifest).
file(READ "${QUILLORY_DESKTOP_SOURCE}" entry)
string(REPLACE "\nExec=quillory " "\nExec=${CMAKE_INSTALL_PREFIX}/bin/quillory " entry "${entry}")
file(WRITE "${QUILLORY_DESKTOP_ENTRY}" "${entry}")
file(INSTALL "${QUILLORY_DESKTOP_ENTRY}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
