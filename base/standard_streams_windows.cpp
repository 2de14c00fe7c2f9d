// SPDX-License-Identifier: MIT
#include "base/standard_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <windows.h>

namespace quorvale {

// Reports go out through the system's handles, never through descriptor
// numbers a file could take over.
void occupyClosedStandardStreams() {}

// A console answers for its mode; the C library's _isatty() would also take
// the null device (2>NUL) for a terminal.
bool standardErrorIsTerminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

bool standardOutputIsTerminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

// The C library's text mode would end a name list at a Ctrl-Z byte and turn
// each LF into CR LF; the console would show UTF-8 as its code page's
// characters.
void useByteStandardStreams() {
    for (FILE* stream : {stdin, stdout, stderr}) {
        ::_setmode(::_fileno(stream), _O_BINARY);
    }
    ::SetConsoleOutputCP(CP_UTF8);
}

} // namespace quorvale
