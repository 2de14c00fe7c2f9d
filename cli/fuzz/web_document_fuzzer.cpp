// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the SVG (XML), HTML and CSS readers. The folder
// audited does not exist, so no local file a source names is ever read.

#include "documents/container_documents.h"
#include "documents/web_fonts.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvale::documents;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const WebLocation location{"/nonexistent-quorvale-fuzz/site/page.html",
                               "/nonexistent-quorvale-fuzz/site"};
    (void)recogniseContainerDocument(bytes, "fuzz.css");
    (void)readSvgFonts(bytes, location);
    (void)readHtmlFonts(bytes, location);
    (void)readCssFonts(bytes, location);
    return 0;
}
