// SPDX-License-Identifier: MIT
#pragma once
// Standard input, output and error may be closed when the program starts
// (`<&-`). A file opened then would take the closed descriptor's number, and
// the report or an error line would land in it.

namespace quorvale {

// Puts /dev/null, opened in the direction the stream is not used, on every
// closed standard descriptor: nothing else can take its number, and reading
// or writing it still fails as it would have ("Bad file descriptor").
void occupyClosedStandardStreams();

} // namespace quorvale
