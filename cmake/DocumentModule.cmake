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

# The manual page's word on the module (cli/quorvale-scan.1.in), in roff:
# a minus sign in a path is "\-", or it prints as a hyphen.
set(QUORVALE_MANUAL_DOCUMENT_MODULE "")
if(QUORVALE_DOCUMENT_MODULE)
    string(REPLACE "-" "\\-" module_path "${QUORVALE_DOCUMENT_MODULE_FROM_PROGRAM}")
    string(REPLACE "-" "\\-" module_installed "/usr/${QUORVALE_INSTALL_MODULEDIR}/documents.so")
    set(QUORVALE_MANUAL_DOCUMENT_MODULE ".SH FILES
.TP
.I ${module_path}
The readers of documents, which
.B quorvale\\-scan
loads the first time it reads a document (or meets a zip archive that may
be one), found by this path from the folder of its own file and nowhere
else: from
.IR /usr/bin ,
.IR ${module_installed} .
A scan of fonts, a name list, the register and the roll\\-up never load it.
Without it, each document is reported unread, naming the module and why it
did not load; the fonts of the same run are still reported, and the run
ends with status 2.")
endif()
