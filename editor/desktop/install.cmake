# Run at install time: writes the desktop entry with the installed editor's
# path (the prefix is only known now, `cmake --install --prefix` may change it)
# and refreshes the desktop's caches of entries and MIME types when the tools
# are there. Staged installs (DESTDIR) leave the caches to the package.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(QOR_SE_EXECUTABLE "${prefix}/bin/QOR_SE")
set(root "$ENV{DESTDIR}${prefix}")
configure_file("${QOR_DESKTOP_SOURCE}/qor-se.desktop.in" "${root}/share/applications/qor-se.desktop" @ONLY)
message(STATUS "Installing: ${root}/share/applications/qor-se.desktop")

if("$ENV{DESTDIR}" STREQUAL "")
    find_program(update_mime update-mime-database)
    if(update_mime)
        execute_process(COMMAND ${update_mime} "${prefix}/share/mime" RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(update_desktop update-desktop-database)
    if(update_desktop)
        execute_process(COMMAND ${update_desktop} "${prefix}/share/applications" RESULT_VARIABLE ignored
                        OUTPUT_QUIET ERROR_QUIET)
    endif()
endif()
