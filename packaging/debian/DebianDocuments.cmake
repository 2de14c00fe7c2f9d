# SPDX-License-Identifier: MIT
# The two documents Debian wants in every package's document folder: the
# changelog, compressed, and the copyright file with the licence's full text.

# The latest changelog entry names the version being packaged.
set(changelog ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} latest_entry LIMIT_COUNT 1)
string(REGEX MATCH "^quorvale \\(([^)]+)\\)" _ "${latest_entry}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/debian/changelog: the latest entry is for version "
                        "'${CMAKE_MATCH_1}', the project's version is ${PROJECT_VERSION}: "
                        "add an entry for ${PROJECT_VERSION}")
endif()
# gzip -9n: no name or time stamp inside, so the same sources make the same
# package.
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
    COMMAND gzip -9nc ${changelog} > ${changelog_gz}
    DEPENDS ${changelog}
    COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${doc_dir})

# The licence lives in LICENSE at the top of the sources; the copyright file
# carries it in Debian's machine-readable form (each line indented by one
# blank, empty lines written as " .").
set(licence ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT EXISTS ${licence})
    message(STATUS "No LICENSE file: the package gets no copyright file")
    return()
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence})
file(READ ${licence} QUORVALE_LICENCE_TEXT)
string(REGEX MATCH "Copyright[^\n]*" copyright_line "${QUORVALE_LICENCE_TEXT}")
string(REGEX REPLACE "^Copyright +(\\([cC]\\) +)?" "" QUORVALE_COPYRIGHT "${copyright_line}")
string(STRIP "${QUORVALE_LICENCE_TEXT}" QUORVALE_LICENCE_TEXT)
string(REGEX REPLACE "\n[ \t]*" "\n " QUORVALE_LICENCE_TEXT " ${QUORVALE_LICENCE_TEXT}")
string(REGEX REPLACE "\n \n" "\n .\n" QUORVALE_LICENCE_TEXT "${QUORVALE_LICENCE_TEXT}")
string(REGEX REPLACE "\n \n" "\n .\n" QUORVALE_LICENCE_TEXT "${QUORVALE_LICENCE_TEXT}")
configure_file(debian/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${doc_dir})
