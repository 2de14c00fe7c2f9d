# SPDX-License-Identifier: MIT
# Whether quorvale-scan reads documents through a module it loads the first
# time it meets one (documents/CMakeLists.txt), and where that module lies.
# On Linux it does: a scan of fonts then never maps qpdf, libzip, pugixml
# and the crypto libraries they bring. The Windows build links the readers
# in, into one program file, as before.
if(WIN32)
    set(document_module_default OFF)
else()
    set(document_module_default ON)
endif()
option(QUORVALE_DOCUMENT_MODULE "Read documents through a module loaded when one is read"
    ${document_module_default})

# A library private to the package, arch-dependent: under the multiarch
# library folder, as Debian's policy puts such plugins
# (/usr/lib/x86_64-linux-gnu/quorvale/documents.so).
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(document_module_dir lib/${CMAKE_LIBRARY_ARCHITECTURE}/quorvale)
else()
    set(document_module_dir ${CMAKE_INSTALL_LIBDIR}/quorvale)
endif()
set(QUORVALE_INSTALL_MODULEDIR ${document_module_dir} CACHE STRING
    "Where the document module is installed, relative to the prefix")

# The program finds it from its own folder by this relative path alone; the
# build tree holds both where an installation does, so the same path serves
# the tests, which start the real program from build/<preset>/bin.
file(RELATIVE_PATH QUORVALE_DOCUMENT_MODULE_FROM_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR}
    /prefix/${QUORVALE_INSTALL_MODULEDIR}/documents${CMAKE_SHARED_MODULE_SUFFIX})
cmake_path(ABSOLUTE_PATH QUORVALE_DOCUMENT_MODULE_FROM_PROGRAM
    BASE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} NORMALIZE
    OUTPUT_VARIABLE document_module_file)
cmake_path(GET document_module_file PARENT_PATH QUORVALE_DOCUMENT_MODULE_BUILD_DIR)
