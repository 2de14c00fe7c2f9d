// SPDX-License-Identifier: MIT
#pragma once
// The JSON report's text made safe where the report is written: names,
// paths and licence texts are kept as read until then. Each string is made
// safe the way its field's kind asks (text/text_encoding.h), so that no
// control character or byte that is not UTF-8 reaches a reader as it was.

#include <nlohmann/json.hpp>

namespace quorvale {

// Every string in `value`, at any depth, by the member it is the value of
// (or an element of): a file name ("file", "files", "path") and a problem
// ("reason") have every control character replaced; a licence text
// ("copyright", "licenceDescription", "licenceUrl") keeps its line breaks;
// any other text is one line.
void makeTextSafe(nlohmann::ordered_json& value);

} // namespace quorvale
