// SPDX-License-Identifier: MIT
#pragma once
// FreeType reports failures as numbers; people need words.

#include <string>

namespace quorvale {

// The message for a FreeType error code, such as "unknown file format".
std::string freetypeErrorText(int error);

} // namespace quorvale
