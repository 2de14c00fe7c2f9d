// SPDX-License-Identifier: MIT
#include "documents/pdf_font_collector.h"

#include "base/translation.h"
#include "documents/pdf_fonts.h"

#include <algorithm>
#include <qpdf/Constants.h>
#include <qpdf/Pipeline.hh>
#include <stdexcept>

namespace quorvale::documents {
namespace {

// The largest CJK fonts are some tens of megabytes; a stream that inflates
// beyond this is a compression bomb, not a font.
constexpr std::size_t kLargestProgram = 256u << 20;

// Collects a stream's decoded bytes, and gives up past `limit` rather than
// let a crafted stream exhaust memory.
class LimitedBuffer : public Pipeline {
public:
    explicit LimitedBuffer(std::size_t limit) : Pipeline("font program", nullptr), limit_(limit) {}

    void write(unsigned char const* data, size_t length) override {
        if (length > limit_ - bytes.size()) {
            throw std::length_error("it inflates to more than " + std::to_string(limit_ >> 20) +
                                    " MiB");
        }
        bytes.append(reinterpret_cast<const char*>(data), length);
    }
    void finish() override {}

    std::string bytes;

private:
    std::size_t limit_;
};

std::string typeOf(QPDFObjectHandle font, QPDFObjectHandle descriptor) {
    const std::string subtype =
        font.getKey("/Subtype").isName() ? font.getKey("/Subtype").getName() : "";
    QPDFObjectHandle file3 =
        descriptor.isDictionary() ? descriptor.getKey("/FontFile3") : QPDFObjectHandle::newNull();
    const std::string program = file3.isStream() && file3.getDict().getKey("/Subtype").isName()
                                    ? file3.getDict().getKey("/Subtype").getName()
                                    : "";
    if (program == "/OpenType") {
        return "OpenType";
    }
    if (subtype == "/Type3") {
        return "Type 3";
    }
    if (subtype == "/TrueType") {
        return "TrueType";
    }
    if (subtype == "/Type1" || subtype == "/MMType1") {
        return program == "/Type1C" ? "Type 1C" : "Type 1";
    }
    if (subtype == "/CIDFontType0") {
        return program == "/CIDFontType0C" ? "CID Type 0C" : "CID Type 0";
    }
    if (subtype == "/CIDFontType2") {
        return "CID TrueType";
    }
    return subtype.empty() ? "unknown" : subtype.substr(1);
}

// The font program the descriptor holds, whichever of the three keys.
QPDFObjectHandle programOf(QPDFObjectHandle descriptor) {
    if (!descriptor.isDictionary()) {
        return QPDFObjectHandle::newNull();
    }
    for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
        QPDFObjectHandle file = descriptor.getKey(key);
        if (file.isStream()) {
            return file;
        }
    }
    return QPDFObjectHandle::newNull();
}

std::string nameOrEmpty(QPDFObjectHandle object) {
    return object.isName() ? object.getName().substr(1) : std::string();
}

// A name that is a subset tag alone ("ABCDEF+", "ABCDEF+,Bold") says
// nothing of the font.
bool namesNothing(std::string_view raw) {
    bool subset = false;
    const std::string name = fontNameOfPdfName(raw, &subset);
    return name.empty() || (subset && (name.front() == ',' || name.front() == '-'));
}

struct ChosenName {
    std::string raw;
    bool placeholder = false;
};

// The font's name from the first place that gives one: its /BaseFont, its
// descendant's (a Type 0 font may leave its own out), its descriptor's
// /FontName; else the resource key some producers put in /Name, or a
// subset tag, as placeholders for the program's own names.
ChosenName nameOf(QPDFObjectHandle font, QPDFObjectHandle described, QPDFObjectHandle descriptor) {
    std::string fallback;
    for (QPDFObjectHandle name : {font.getKey("/BaseFont"), described.getKey("/BaseFont"),
                                  descriptor.isDictionary() ? descriptor.getKey("/FontName")
                                                            : QPDFObjectHandle::newNull()}) {
        const std::string raw = nameOrEmpty(name);
        if (!raw.empty() && !namesNothing(raw)) {
            return {raw, false};
        }
        if (fallback.empty()) {
            fallback = raw;
        }
    }
    if (fallback.empty()) {
        fallback = nameOrEmpty(font.getKey("/Name"));
    }
    return {fallback, true};
}

} // namespace

void PdfFontCollector::addProblem(const std::string& problem) {
    if (std::find(problems_.begin(), problems_.end(), problem) == problems_.end()) {
        problems_.push_back(problem);
    }
}

void PdfFontCollector::addTooDeep() {
    if (!tooDeep_) {
        tooDeep_ = true;
        addProblem("its forms (or patterns, or Type 3 glyphs) are nested deeper than " +
                   std::to_string(kDeepestResources) +
                   " levels; the fonts below that were not read");
    }
}

void PdfFontCollector::readProgram(QPDFObjectHandle program, PdfFontId font) {
    DocumentFont& out = fonts_[font].font;
    // One stream named by several fonts is inflated once.
    const auto [known, added] = byProgram_.try_emplace(program.getObjGen(), font);
    if (!added && known->second != font) {
        out.sharesProgramWith = known->second;
        return;
    }
    try {
        LimitedBuffer data(kLargestProgram);
        if (program.pipeStreamData(&data, 0, qpdf_dl_generalized, true)) {
            out.program = std::move(data.bytes);
        } else {
            out.problems.push_back(inEnglish("its embedded program cannot be decoded"));
        }
    } catch (const std::exception& error) {
        out.problems.push_back(inEnglish("its embedded program cannot be read: {0}", error.what()));
    }
}

PdfFontId PdfFontCollector::readFont(QPDFObjectHandle font) {
    // A composite font's program and descriptor are its descendant's.
    QPDFObjectHandle described = font;
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (descendants.isArray() && descendants.getArrayNItems() > 0 &&
        descendants.getArrayItem(0).isDictionary()) {
        described = descendants.getArrayItem(0);
    }
    QPDFObjectHandle descriptor = described.getKey("/FontDescriptor");
    const bool type3 = font.getKey("/Subtype").isNameAndEquals("/Type3");
    const ChosenName chosen = nameOf(font, described, descriptor);

    FontKey key;
    key.rawName = chosen.raw;
    key.type = typeOf(type3 ? font : described, descriptor);
    QPDFObjectHandle program = programOf(descriptor);
    // A Type 3 font's glyphs are drawn by the document itself.
    key.embedded = type3 || program.isStream();

    const auto [at, added] = byKey_.try_emplace(key, fonts_.size());
    const PdfFontId id = at->second;
    if (!added) {
        return id;
    }
    fonts_.emplace_back();
    DocumentFont& out = fonts_.back().font;
    out.name = key.rawName.empty() ? "(unnamed)" : fontNameOfPdfName(key.rawName, &out.subset);
    // A subset tag alone is still what the document calls it.
    if (out.name.empty()) {
        out.name = key.rawName;
    }
    out.placeholderName = chosen.placeholder;
    out.type = key.type;
    out.embedded = key.embedded;
    if (descriptor.isDictionary()) {
        const std::string fontName = nameOrEmpty(descriptor.getKey("/FontName"));
        bool ignored = false;
        const std::string other = fontNameOfPdfName(fontName, &ignored);
        if (!fontName.empty() && !namesNothing(fontName) && other != out.name) {
            out.otherNames.push_back(other);
        }
    }
    if (program.isStream()) {
        readProgram(program, id);
    }
    if (type3) {
        fonts_[id].type3 = font;
    }
    return id;
}

std::optional<PdfFontId> PdfFontCollector::fontOf(QPDFObjectHandle font) {
    if (!font.isDictionary()) {
        return std::nullopt;
    }
    if (!font.isIndirect()) {
        return readFont(font);
    }
    if (const auto known = byObject_.find(font.getObjGen()); known != byObject_.end()) {
        return known->second;
    }
    const PdfFontId id = readFont(font);
    byObject_.emplace(font.getObjGen(), id);
    return id;
}

QPDFObjectHandle PdfFontCollector::type3Dictionary(PdfFontId font) const {
    return fonts_[font].type3;
}

void PdfFontCollector::addDrawn(PdfFontId font, int page, bool invisible) {
    (invisible ? fonts_[font].invisibleOn : fonts_[font].drawnOn).insert(page);
}

void PdfFontCollector::listHolder(QPDFObjectHandle holder, int depth, std::set<PdfFontId>& into) {
    if (!holder.isStream()) {
        return;
    }
    // Streams are always indirect: what a form lists is kept under its own
    // number, whether its resources are indirect or written inside it.
    const QPDFObjGen id = holder.getObjGen();
    if (const auto known = listed_.find(id); known != listed_.end()) {
        into.insert(known->second.begin(), known->second.end());
        return;
    }
    listed_.emplace(id, std::vector<PdfFontId>());
    std::vector<PdfFontId> fonts = listedIn(holder.getDict().getKey("/Resources"), depth + 1);
    into.insert(fonts.begin(), fonts.end());
    listed_[id] = std::move(fonts);
}

void PdfFontCollector::listGraphicsState(QPDFObjectHandle state, int depth,
                                         std::set<PdfFontId>& into) {
    if (!state.isDictionary()) {
        return;
    }
    // /Font [font size] sets the font as Tf would.
    QPDFObjectHandle font = state.getKey("/Font");
    if (font.isArray() && font.getArrayNItems() > 0) {
        if (const auto id = fontOf(font.getArrayItem(0))) {
            into.insert(*id);
        }
    }
    // A soft mask's group is a form drawn for its luminosity or alpha.
    QPDFObjectHandle mask = state.getKey("/SMask");
    if (mask.isDictionary()) {
        listHolder(mask.getKey("/G"), depth, into);
    }
}

void PdfFontCollector::listResources(QPDFObjectHandle resources, int depth,
                                     std::set<PdfFontId>& into) {
    QPDFObjectHandle fonts = resources.getKey("/Font");
    if (fonts.isDictionary()) {
        for (const std::string& name : fonts.getKeys()) {
            if (const auto id = fontOf(fonts.getKey(name))) {
                into.insert(*id);
                // A Type 3 font's glyphs may use fonts of their own.
                if (QPDFObjectHandle type3 = fonts_[*id].type3; type3.isDictionary()) {
                    for (const PdfFontId inner : listedIn(type3.getKey("/Resources"), depth + 1)) {
                        into.insert(inner);
                    }
                }
            }
        }
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (xobjects.isDictionary()) {
        for (const std::string& name : xobjects.getKeys()) {
            QPDFObjectHandle xobject = xobjects.getKey(name);
            if (xobject.isStream() &&
                xobject.getDict().getKey("/Subtype").isNameAndEquals("/Form")) {
                listHolder(xobject, depth, into);
            }
        }
    }
    // Tiling patterns draw with resources of their own.
    QPDFObjectHandle patterns = resources.getKey("/Pattern");
    if (patterns.isDictionary()) {
        for (const std::string& name : patterns.getKeys()) {
            listHolder(patterns.getKey(name), depth, into);
        }
    }
    QPDFObjectHandle states = resources.getKey("/ExtGState");
    if (states.isDictionary()) {
        for (const std::string& name : states.getKeys()) {
            listGraphicsState(states.getKey(name), depth, into);
        }
    }
}

std::vector<PdfFontId> PdfFontCollector::listedIn(QPDFObjectHandle resources, int depth) {
    if (!resources.isDictionary()) {
        return {};
    }
    if (depth > kDeepestResources) {
        addTooDeep();
        return {};
    }
    if (resources.isIndirect()) {
        if (const auto known = listed_.find(resources.getObjGen()); known != listed_.end()) {
            return known->second;
        }
        listed_.emplace(resources.getObjGen(), std::vector<PdfFontId>());
    }
    std::set<PdfFontId> fonts;
    listResources(resources, depth, fonts);
    std::vector<PdfFontId> found(fonts.begin(), fonts.end());
    // A direct dictionary has no identity to keep it under; it is read
    // wherever it stands (inside one page or form, which are read once).
    if (resources.isIndirect()) {
        listed_[resources.getObjGen()] = found;
    }
    return found;
}

std::vector<PdfFontId> PdfFontCollector::addListed(QPDFObjectHandle resources, int page) {
    std::vector<PdfFontId> fonts = listedIn(resources, 0);
    for (const PdfFontId font : fonts) {
        if (page > 0) {
            fonts_[font].pages.insert(page);
        }
    }
    return fonts;
}

std::vector<QPDFObjectHandle> appearanceForms(QPDFObjectHandle appearance) {
    std::vector<QPDFObjectHandle> forms;
    if (appearance.isStream()) {
        forms.push_back(appearance);
    } else if (appearance.isDictionary()) {
        for (const std::string& state : appearance.getKeys()) {
            QPDFObjectHandle form = appearance.getKey(state);
            if (form.isStream()) {
                forms.push_back(form);
            }
        }
    }
    return forms;
}

void PdfFontCollector::addListedAppearance(QPDFObjectHandle appearance, QPDFObjectHandle inherited,
                                           int page) {
    for (QPDFObjectHandle form : appearanceForms(appearance)) {
        // An appearance stream is a form whether or not it says so; one
        // without resources of its own uses the page's.
        QPDFObjectHandle resources = form.getDict().getKey("/Resources");
        addListed(resources.isDictionary() ? resources : inherited, page);
    }
}

DocumentFonts PdfFontCollector::take() {
    DocumentFonts out;
    out.format = DocumentFormat::Pdf;
    for (FoundFont& found : fonts_) {
        DocumentFont& font = found.font;
        font.pages.assign(found.pages.begin(), found.pages.end());
        std::set<int> drawn = found.drawnOn;
        drawn.insert(found.invisibleOn.begin(), found.invisibleOn.end());
        font.drawnOnPages = std::vector<int>(drawn.begin(), drawn.end());
        for (const int page : found.invisibleOn) {
            if (found.drawnOn.count(page) == 0) {
                font.invisibleOnPages.push_back(page);
            }
        }
        out.fonts.push_back(std::move(font));
    }
    out.problems = std::move(problems_);
    return out;
}

} // namespace quorvale::documents
