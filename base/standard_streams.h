// SPDX-License-Identifier: MIT
#pragma once
// The standard streams as the program needs them. One file per system
// behind this header.

namespace quorvale {

// Standard input, output and error may be closed when the program starts
// (`<&-`). A file opened then would take the closed descriptor's number, and
// the report or an error line would land in it. Puts /dev/null, opened in
// the direction the stream is not used, on every closed standard descriptor:
// nothing else can take its number, and reading or writing it still fails as
// it would have ("Bad file descriptor").
void occupyClosedStandardStreams();

// Whether standard error reaches a person at a terminal, rather than a
// file, a pipe or a null device.
bool standardErrorIsTerminal();
bool standardOutputIsTerminal();

// Makes the standard streams carry the program's bytes unchanged, as UTF-8.
void useByteStandardStreams();

} // namespace quorvale
