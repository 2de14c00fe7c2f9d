# SPDX-License-Identifier: MIT
# Compile settings shared by every target of the project: link
# quorvale_settings instead of setting flags per target.
add_library(quorvale_settings INTERFACE)
target_compile_options(quorvale_settings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wmissing-declarations)
# The version given to project(), the one place it is written.
target_compile_definitions(quorvale_settings INTERFACE
    QUORVALE_VERSION="${PROJECT_VERSION}"
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)
# GCC 12 warns falsely about std::string's own copies when optimising
# (GCC bug 105329); the optimised Windows build treats warnings as errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(quorvale_settings INTERFACE -Wno-restrict)
endif()
if(QUORVALE_WERROR)
    target_compile_options(quorvale_settings INTERFACE -Werror)
endif()
if(QUORVALE_SANITIZE)
    target_compile_options(quorvale_settings INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(quorvale_settings INTERFACE -fsanitize=address,undefined)
endif()

# Cross-built Windows tests run under wine, in a wine prefix of the build's
# own, with the mingw runtime and Qt's DLLs found where they were built.
if(WIN32 AND CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
        OUTPUT_VARIABLE mingw_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
        OUTPUT_VARIABLE mingw_threads OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(mingw_runtime "${mingw_runtime}" DIRECTORY)
    get_filename_component(mingw_threads "${mingw_threads}" DIRECTORY)
    set(QUORVALE_WINDOWS_DLL_FOLDERS "${mingw_runtime}:${mingw_threads}:${QUORVALE_MINGW_CACHE}/qt6/bin")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${PROJECT_SOURCE_DIR}/cmake/run-under-wine ${PROJECT_BINARY_DIR}/wine/prefix
        ${QUORVALE_WINDOWS_DLL_FOLDERS})
endif()

# Registers one test executable with CTest.
#   quorvale_add_test(NAME SOURCES a.cpp ... LIBS lib ... [GUI] [LOCALES]
#                     [ENVIRONMENT VAR=value ...])
# GUI tests run the real widgets on Qt's offscreen platform, inside a
# QApplication made by their shared main(). LOCALES tests can use the
# zh_CN.UTF-8 and en_US.UTF-8 locales built for them (tests/fixtures).
# WINDOWS_LANGUAGES tests run twice under wine, as on an English desktop and
# as on a Chinese one (suffix .ChineseDesktop): wine takes Windows' display
# language and the user's locale from LANG.
function(quorvale_add_test name)
    cmake_parse_arguments(ARG "GUI;LOCALES;WINDOWS_LANGUAGES" "RESOURCE_LOCK"
        "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set(env ${ARG_ENVIRONMENT})
    if(ARG_LOCALES)
        add_dependencies(${name} test_locales)
        list(APPEND env LOCPATH=${QUORVALE_TEST_LOCPATH})
    endif()
    set(lock)
    if(ARG_RESOURCE_LOCK)
        # Tests that change something shared (a wine prefix's fonts) one at a time.
        set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
    endif()
    if(ARG_GUI)
        # Its main() makes the QApplication the widgets need (tests/ui).
        set(test_main quorvale_gui_test_main)
        list(APPEND env QT_QPA_PLATFORM=offscreen)
    else()
        set(test_main GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE quorvale_settings GTest::gtest ${test_main} test_support
        ${ARG_LIBS})
    if(ARG_WINDOWS_LANGUAGES)
        set(chinese_env ${env} LANG=zh_CN.UTF-8)
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            NO_PRETTY_VALUES
            DISCOVERY_TIMEOUT 60
            TEST_SUFFIX .ChineseDesktop
            PROPERTIES ENVIRONMENT "${chinese_env}" TIMEOUT 120 ${lock})
        list(APPEND env LANG=en_US.UTF-8)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120 ${lock})
endfunction()
