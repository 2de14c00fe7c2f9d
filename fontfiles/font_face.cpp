// SPDX-License-Identifier: MIT
#include "fontfiles/font_face.h"

namespace quorvale {

std::string embeddingDescription(std::uint16_t fsType) {
    // Bits 1-3 are exclusive in valid fonts; when a font sets several, the
    // least restrictive one governs, as the OpenType rules say.
    std::string words;
    if ((fsType & 0x0008u) != 0) {
        words = "editable";
    } else if ((fsType & 0x0004u) != 0) {
        words = "preview and print";
    } else if ((fsType & 0x0002u) != 0) {
        words = "restricted";
    } else {
        words = "installable";
    }
    if ((fsType & 0x0100u) != 0) {
        words += ", no subsetting";
    }
    if ((fsType & 0x0200u) != 0) {
        words += ", bitmap only";
    }
    return words;
}

} // namespace quorvale
