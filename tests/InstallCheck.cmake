# "cmake --install" into a scratch DESTDIR: both programs, their man pages (in step with --help),
# the help file, the desktop entry, the icon and the AppStream metainfo, and the validators accept
# the entry (without hints) and the metainfo.
file(REMOVE_RECURSE ${WORK})
set(ENV{DESTDIR} ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
set(root ${WORK}/usr)
foreach(file
        bin/vantreldiff
        bin/vantreldiff-cli
        share/man/man1/vantreldiff.1
        share/man/man1/vantreldiff-cli.1
        share/vantreldiff/help/vantreldiff.qch
        share/applications/vantreldiff.desktop
        share/icons/hicolor/scalable/apps/vantreldiff.svg
        share/metainfo/example.vantrel.VantrelDiff.metainfo.xml)
    if(NOT EXISTS ${root}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The man pages say what --help says.
file(READ ${root}/share/man/man1/vantreldiff-cli.1 page)
foreach(word "unified" "brief" "label" "latin1")
    if(NOT page MATCHES "${word}")
        message(FATAL_ERROR "vantreldiff-cli.1 lacks \"${word}\"")
    endif()
endforeach()
file(READ ${root}/share/man/man1/vantreldiff.1 page)
if(NOT page MATCHES "noconfirm")
    message(FATAL_ERROR "vantreldiff.1 lacks the switches")
endif()

execute_process(COMMAND desktop-file-validate ${root}/share/applications/vantreldiff.desktop
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
endif()
file(READ ${root}/share/applications/vantreldiff.desktop entry)
foreach(type text/plain image/jpeg image/gif image/bmp application/msword
        application/vnd.openxmlformats-officedocument.wordprocessingml.document)
    if(NOT entry MATCHES "MimeType=[^\n]*${type};")
        message(FATAL_ERROR "the desktop entry does not claim ${type}")
    endif()
endforeach()

execute_process(COMMAND appstreamcli validate --no-net
        ${root}/share/metainfo/example.vantrel.VantrelDiff.metainfo.xml
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
