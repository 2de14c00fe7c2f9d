// SPDX-License-Identifier: MIT
#include "documents/photoshop_fonts.h"

#include "base/translation.h"
#include "documents/font_collector.h"
#include "documents/photoshop_layers.h"

#include <algorithm>
#include <utility>

namespace quorvale::documents {
namespace {

void addUse(DocumentFont& font, FontUse use) {
    const bool known = std::any_of(font.uses.begin(), font.uses.end(), [&](const FontUse& other) {
        return other.kind == use.kind && other.name == use.name &&
               other.rasterised == use.rasterised;
    });
    if (!known) {
        font.uses.push_back(std::move(use));
    }
}

const MetadataFont* metadataFont(const std::optional<PhotoshopMetadata>& metadata,
                                 std::string_view name) {
    if (!metadata) {
        return nullptr;
    }
    for (const MetadataFont& font : metadata->fonts) {
        if (font.postScriptName == name) {
            return &font;
        }
    }
    return nullptr;
}

void addMetadataNames(DocumentFont& font, const MetadataFont& known) {
    FontCollector::addOtherName(font, known.family);
    if (!known.family.empty() && !known.face.empty()) {
        FontCollector::addOtherName(font, known.family + " " + known.face);
    }
    if (font.type.empty()) {
        font.type = known.type;
    }
}

} // namespace

DocumentFonts readPhotoshopFonts(const ByteSource& source) {
    const PhotoshopContents reader = readPhotoshopContents(source);
    DocumentFonts out;
    out.format = reader.format;
    out.problems = reader.problems;
    FontCollector fonts;
    for (const PhotoshopLayer& layer : reader.layers) {
        for (const std::string& name : layer.fonts) {
            if (DocumentFont* font = fonts.font(name)) {
                addUse(*font, {"layer", layer.name, false});
                if (const MetadataFont* known = metadataFont(reader.metadata, name)) {
                    addMetadataNames(*font, *known);
                }
            }
        }
        for (const std::string& problem : layer.problems) {
            out.problems.push_back(inEnglish("type layer \"{0}\": {1}", layer.name, problem));
        }
    }
    if (reader.metadata) {
        // The text layers the metadata lists that keep no type data now:
        // rasterised. The fonts it lists that no live layer sets were theirs.
        // Where the layers could not all be read, nothing is known of that.
        std::vector<std::string> rasterised;
        for (const std::string& name : reader.metadata->textLayers) {
            if (!reader.layersComplete) {
                break;
            }
            const bool live = std::any_of(
                reader.layers.begin(), reader.layers.end(),
                [&](const PhotoshopLayer& layer) { return layer.typeData && layer.name == name; });
            if (!live) {
                rasterised.push_back(name);
            }
        }
        for (const MetadataFont& known : reader.metadata->fonts) {
            const std::string& name =
                known.postScriptName.empty() ? known.family : known.postScriptName;
            if (fonts.contains(name)) {
                continue;
            }
            DocumentFont* font = fonts.font(name);
            if (!font) {
                continue;
            }
            addMetadataNames(*font, known);
            font->nameSource = NE_("the XMP fonts list");
            for (const std::string& layer : rasterised) {
                addUse(*font, {"layer", layer, true});
            }
        }
    }
    out.fonts = fonts.take();
    // A font only rasterised layers were set in is not needed to open the
    // file; one whose layers are unknown may be.
    for (DocumentFont& font : out.fonts) {
        font.neededToOpen =
            font.uses.empty() || std::any_of(font.uses.begin(), font.uses.end(),
                                             [](const FontUse& use) { return !use.rasterised; });
    }
    return out;
}

} // namespace quorvale::documents
