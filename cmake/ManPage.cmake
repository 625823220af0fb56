# Man pages made from the programs' own --help and --version at build time, so that they say what
# the installed programs say.
include(GNUInstallDirs)
find_program(VANTREL_HELP2MAN help2man REQUIRED)

function(vantrel_man_page target description)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
    add_custom_command(
        OUTPUT ${page}
        # The program may be a sanitizer build, and the window program needs no display for these.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
                ${VANTREL_HELP2MAN} --no-info --name=${description} --output=${page}
                $<TARGET_FILE:${target}>
        DEPENDS ${target}
        COMMENT "Writing the man page ${target}.1"
        VERBATIM)
    add_custom_target(${target}_man_page ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
