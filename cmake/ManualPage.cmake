# SPDX-License-Identifier: MIT
# Manual pages, written in roff beside the program they describe.
#   quorvale_add_manual_page(quorvale-scan.1.in)
# The build fills in the version (@PROJECT_VERSION@) and compresses the page
# with gzip -9n, as Debian wants it: no file name or time stamp inside, so
# the same sources make the same package. Not built for Windows.
add_custom_target(manual_pages ALL)

function(quorvale_add_manual_page source)
    if(WIN32)
        return()
    endif()
    get_filename_component(page ${source} NAME_WLE) # quorvale-scan.1
    string(REGEX MATCH "[1-9]$" section ${page})
    set(roff ${CMAKE_CURRENT_BINARY_DIR}/${page})
    configure_file(${source} ${roff} @ONLY)
    add_custom_command(OUTPUT ${roff}.gz
        COMMAND gzip -9nkf ${page}
        DEPENDS ${roff}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        COMMENT "Compressing the manual page ${page}"
        VERBATIM)
    add_custom_target(manual_page_${page} DEPENDS ${roff}.gz)
    add_dependencies(manual_pages manual_page_${page})
    install(FILES ${roff}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
