// SPDX-License-Identifier: MIT
#include "documents/photoshop_layers.h"

#include "base/translation.h"
#include "documents/photoshop_engine_data.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <utility>

namespace quorvale::documents {
namespace {

// More than Photoshop allows in a document, or than a reader should hold.
constexpr std::size_t kMostLayers = 20000;
constexpr std::size_t kLargestBlock = std::size_t{64} << 20;

class PhotoshopReader {
public:
    PhotoshopReader(const ByteSource& source, PhotoshopContents& out)
        : source_(source), out_(out) {}

    void read() {
        const std::optional<std::string> header = source_.read(0, 26);
        if (!header || header->substr(0, 4) != "8BPS") {
            problem("it has no Photoshop header");
            return;
        }
        const std::uint64_t version = bigEndian(header->substr(4), 2);
        if (version != 1 && version != 2) {
            problem("its Photoshop version " + std::to_string(version) + " is unknown");
            return;
        }
        large_ = version == 2;
        out_.format = large_ ? DocumentFormat::Psb : DocumentFormat::Psd;
        std::uint64_t at = 26;
        std::uint64_t length = 0;
        if (!section(at, 4, "colour mode data", length)) {
            return;
        }
        at += 4 + length;
        if (!section(at, 4, "image resources", length)) {
            return;
        }
        readResources(at + 4, at + 4 + length);
        at += 4 + length;
        const std::size_t width = large_ ? 8 : 4;
        if (!section(at, width, "layer and mask information", length)) {
            return;
        }
        const std::size_t problems = out_.problems.size();
        readLayerAndMask(at + width, at + width + length);
        out_.layersComplete = out_.problems.size() == problems;
    }

private:
    void problem(std::string text) { out_.problems.push_back(std::move(text)); }

    // The length at `at` of a section that must lie inside the file.
    bool section(std::uint64_t at, std::size_t width, const char* what, std::uint64_t& length) {
        const std::optional<std::string> bytes = source_.read(at, width);
        if (!bytes) {
            problem(std::string("it ends before its ") + what);
            return false;
        }
        length = bigEndian(*bytes, width);
        if (length > source_.size() - at - width) {
            problem(std::string("its ") + what + " run past the end of the file");
            return false;
        }
        return true;
    }

    void readResources(std::uint64_t at, std::uint64_t end) {
        while (at + 12 <= end) {
            const std::optional<std::string> head = source_.read(at, 7);
            if (!head || head->substr(0, 4) != "8BIM") {
                // Other signatures are other programs' resources; ours end here.
                if (!head || (head->substr(0, 4) != "MeSa" && head->substr(0, 4) != "PHUT" &&
                              head->substr(0, 4) != "AgHg" && head->substr(0, 4) != "DCSR")) {
                    problem("its image resources are damaged");
                    return;
                }
            }
            const auto id = static_cast<unsigned>(bigEndian(head->substr(4), 2));
            // A Pascal name padded to an even length, then the data's size.
            std::uint64_t nameLength = static_cast<unsigned char>((*head)[6]) + 1;
            nameLength += nameLength % 2;
            const std::optional<std::string> size = source_.read(at + 6 + nameLength, 4);
            if (!size) {
                problem("its image resources are damaged");
                return;
            }
            const std::uint64_t dataAt = at + 6 + nameLength + 4;
            const std::uint64_t dataSize = bigEndian(*size, 4);
            if (dataSize > end - std::min(end, dataAt)) {
                problem("an image resource runs past the end of its section");
                return;
            }
            if (id == 1060) {
                readMetadata(dataAt, dataSize);
            }
            at = dataAt + dataSize + dataSize % 2;
        }
    }

    void readMetadata(std::uint64_t at, std::uint64_t size) {
        if (size > kLargestBlock) {
            problem("its XMP metadata is larger than " + std::to_string(kLargestBlock >> 20) +
                    " MB and was not read");
            return;
        }
        const std::optional<std::string> xmp = source_.read(at, static_cast<std::size_t>(size));
        if (!xmp) {
            return;
        }
        Result<PhotoshopMetadata> read = readPhotoshopMetadata(*xmp);
        if (!read) {
            problem("its XMP metadata cannot be read: " + read.error());
            return;
        }
        out_.metadata = std::move(*read);
    }

    void readLayerAndMask(std::uint64_t at, std::uint64_t end) {
        const std::size_t width = large_ ? 8 : 4;
        const std::optional<std::string> size = source_.read(at, width);
        if (at == end || !size) {
            return; // no layers
        }
        const std::uint64_t layerInfo = bigEndian(*size, width);
        if (layerInfo > end - at - width) {
            problem("its layer information runs past the end of its section");
            return;
        }
        if (layerInfo > 0) {
            readLayerInfo(at + width, at + width + layerInfo);
        }
        // 16- and 32-bit documents keep their layers in the global
        // additional information that follows the global mask.
        std::uint64_t next = at + width + layerInfo;
        const std::optional<std::string> maskSize = source_.read(next, 4);
        if (!maskSize || bigEndian(*maskSize, 4) > end - next - 4) {
            return;
        }
        next += 4 + bigEndian(*maskSize, 4);
        readAdditional(next, end, nullptr);
    }

    void readLayerInfo(std::uint64_t at, std::uint64_t end) {
        const std::optional<std::string> count = source_.read(at, 2);
        if (!count) {
            return;
        }
        // A negative count says the first alpha channel is the merged
        // result's transparency; the layers are as many.
        auto layerCount = static_cast<std::int16_t>(bigEndian(*count, 2));
        const std::size_t total =
            static_cast<std::size_t>(layerCount < 0 ? -layerCount : layerCount);
        if (total > kMostLayers) {
            problem("it claims " + std::to_string(total) + " layers, more than Photoshop allows");
            return;
        }
        at += 2;
        for (std::size_t i = 0; i < total; ++i) {
            if (!readLayerRecord(at, end)) {
                problem("layer record " + std::to_string(i + 1) + " of " + std::to_string(total) +
                        " is damaged; the layers after it were not read");
                return;
            }
        }
    }

    // One layer record from `at`, which it moves past the record.
    bool readLayerRecord(std::uint64_t& at, std::uint64_t end) {
        const std::size_t lengthWidth = large_ ? 8 : 4;
        const std::optional<std::string> fixed = source_.read(at, 18);
        if (!fixed || at + 18 > end) {
            return false;
        }
        const std::uint64_t channels = bigEndian(fixed->substr(16), 2);
        at += 18 + channels * (2 + lengthWidth);
        const std::optional<std::string> blend = source_.read(at, 16);
        if (!blend || at + 16 > end || blend->substr(0, 4) != "8BIM") {
            return false;
        }
        const std::uint64_t extra = bigEndian(blend->substr(12), 4);
        const std::uint64_t extraAt = at + 16;
        if (extra > end - std::min(end, extraAt)) {
            return false;
        }
        const std::uint64_t extraEnd = extraAt + extra;
        at = extraEnd;
        PhotoshopLayer layer;
        std::uint64_t next = extraAt;
        for (int block = 0; block < 2; ++block) { // the mask, then the blending ranges
            const std::optional<std::string> length = source_.read(next, 4);
            if (!length || bigEndian(*length, 4) > extraEnd - std::min(extraEnd, next + 4)) {
                return false;
            }
            next += 4 + bigEndian(*length, 4);
        }
        const std::optional<std::string> nameLength = source_.read(next, 1);
        if (!nameLength) {
            return false;
        }
        const std::size_t length = static_cast<unsigned char>((*nameLength)[0]);
        if (const std::optional<std::string> name = source_.read(next + 1, length)) {
            // The system's own encoding, unknown here; 'luni' replaces it.
            layer.name = isValidUtf8(*name) ? *name : utf8FromMacRoman(*name);
        }
        const std::uint64_t padded = (length + 1 + 3) / 4 * 4;
        readAdditional(next + padded, extraEnd, &layer);
        out_.layers.push_back(std::move(layer));
        return true;
    }

    // The additional information blocks from `at` to `end`: a layer's, or
    // the document's own where `layer` is null.
    void readAdditional(std::uint64_t at, std::uint64_t end, PhotoshopLayer* layer) {
        int padding = 0;
        while (at + 12 <= end) {
            std::optional<std::string> head = source_.read(at, 8);
            if (!head) {
                return;
            }
            const std::string signature = head->substr(0, 4);
            if (signature != "8BIM" && signature != "8B64") {
                // Writers pad blocks to even or to four bytes: step over the
                // padding, but no further.
                if ((*head)[0] == '\0' && ++padding <= 3) {
                    ++at;
                    continue;
                }
                return;
            }
            padding = 0;
            const std::string key = head->substr(4, 4);
            const std::size_t width = large_ && usesLongLength(key) ? 8 : 4;
            const std::optional<std::string> size = source_.read(at + 8, width);
            if (!size) {
                return;
            }
            const std::uint64_t dataAt = at + 8 + width;
            const std::uint64_t dataSize = bigEndian(*size, width);
            if (dataSize > end - std::min(end, dataAt)) {
                if (layer) {
                    layer->problems.push_back(inEnglish("its additional information is damaged"));
                }
                return;
            }
            if (layer) {
                readLayerBlock(key, dataAt, dataSize, *layer);
            } else if (key == "Lr16" || key == "Lr32" || key == "Layr") {
                readLayerInfo(dataAt, dataAt + dataSize);
            }
            at = dataAt + dataSize;
        }
    }

    static bool usesLongLength(const std::string& key) {
        static const char* const keys[] = {"LMsk", "Lr16", "Lr32", "Layr", "Mt16", "Mt32", "Mtrn",
                                           "Alph", "FMsk", "lnk2", "FEid", "FXid", "PxSD"};
        return std::any_of(std::begin(keys), std::end(keys),
                           [&](const char* known) { return key == known; });
    }

    void readLayerBlock(const std::string& key, std::uint64_t at, std::uint64_t size,
                        PhotoshopLayer& layer) {
        if (key == "luni" && size >= 4 && size <= kLargestBlock) {
            const std::optional<std::string> data =
                source_.read(at, static_cast<std::size_t>(size));
            const std::uint64_t characters = data ? bigEndian(*data, 4) : 0;
            if (data && characters <= (size - 4) / 2) {
                layer.name = utf8FromUtf16Be(
                    std::string_view(*data).substr(4, static_cast<std::size_t>(characters) * 2));
                // Photoshop ends the name with a null character.
                while (!layer.name.empty() && layer.name.back() == '\0') {
                    layer.name.pop_back();
                }
            }
        } else if (key == "TySh") {
            layer.typeData = true;
            if (size > kLargestBlock) {
                layer.problems.push_back(
                    inEnglish("its type data is larger than {0} MB", kLargestBlock >> 20));
                return;
            }
            const std::optional<std::string> data =
                source_.read(at, static_cast<std::size_t>(size));
            if (data) {
                readTypeTool(*data, layer);
            }
        }
    }

    // The engine data is the text descriptor's 'EngineData' item, raw data
    // ('tdta') with its length.
    static void readTypeTool(std::string_view data, PhotoshopLayer& layer) {
        static constexpr std::string_view key{"\0\0\0\x0A"
                                              "EngineDatatdta",
                                              18};
        const std::size_t found = data.find(key);
        if (found == std::string_view::npos || found + key.size() + 4 > data.size()) {
            layer.problems.push_back(inEnglish("its type data has no engine data"));
            return;
        }
        const std::size_t lengthAt = found + key.size();
        const std::uint64_t length = bigEndian(data.substr(lengthAt), 4);
        if (length > data.size() - lengthAt - 4) {
            layer.problems.push_back(
                inEnglish("its engine data runs past the end of its type data"));
            return;
        }
        const EngineDataFonts fonts =
            fontsOfEngineData(data.substr(lengthAt + 4, static_cast<std::size_t>(length)));
        if (!fonts.problem.empty()) {
            layer.problems.push_back(fonts.problem);
        }
        layer.fonts = fonts.fonts;
    }

    const ByteSource& source_;
    PhotoshopContents& out_;
    bool large_ = false;
};

} // namespace

PhotoshopContents readPhotoshopContents(const ByteSource& source) {
    PhotoshopContents out;
    PhotoshopReader(source, out).read();
    return out;
}

} // namespace quorvale::documents
