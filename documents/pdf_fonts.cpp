// SPDX-License-Identifier: MIT
#include "documents/pdf_fonts.h"

#include "base/read_only_file.h"
#include "fontfiles/legacy_encoding.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <array>
#include <map>
#include <qpdf/Constants.h>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <set>
#include <stdexcept>
#include <tuple>

namespace quorvale::documents {
namespace {

// No real document nests forms this deep; a crafted one must not exhaust
// the stack.
constexpr int kDeepestResources = 64;
// Documents up to this size are read into memory whole (see readPdfFonts).
constexpr std::uint64_t kLargestDocumentInMemory = 8u << 20;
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

// "ABCDEF+": six capital letters and a plus sign.
bool hasSubsetTag(std::string_view name) {
    return name.size() > 7 && name[6] == '+' &&
           std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Whether every byte above ASCII pairs into a GB2312 character (both
// bytes 0xA1-0xFE, the lead at most 0xF7): the common simplified Chinese
// that GBK names hold. Big5 and Shift JIS names almost always have a byte
// outside that range, and GBK's wider range would misread them.
bool withinGb2312(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            continue;
        }
        if (i + 1 >= bytes.size()) {
            return false;
        }
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1 || trail == 0xFF) {
            return false;
        }
    }
    return true;
}

bool readWhole(std::string_view decoded) {
    return decoded.find("\xEF\xBF\xBD") == std::string_view::npos;
}

// The legacy encodings Chinese and Japanese producers write names in, in
// the order they are tried once GB2312 has not fitted: the first that
// reads the bytes whole wins, GBK's wide range last.
constexpr std::array<LegacyEncoding, 3> kNameEncodings{
    LegacyEncoding::Big5, LegacyEncoding::ShiftJis, LegacyEncoding::Gbk};

struct FontKey {
    std::string rawName;
    std::string type;
    bool embedded = false;
    bool operator<(const FontKey& other) const {
        return std::tie(rawName, type, embedded) <
               std::tie(other.rawName, other.type, other.embedded);
    }
};

struct FoundFont {
    DocumentFont font;
    std::set<int> pages;
};

class PdfFontCollector {
public:
    void addPage(QPDFObjectHandle page, int number);
    DocumentFonts take();

    std::vector<std::string> problems;

private:
    void addResources(QPDFObjectHandle resources, int page, int depth);
    void addXObject(QPDFObjectHandle xobject, QPDFObjectHandle inherited, int page, int depth,
                    bool form = false);
    void addFont(QPDFObjectHandle font, int page, int depth);
    void addAppearance(QPDFObjectHandle appearance, QPDFObjectHandle inherited, int page);
    // Whether the object has been read for this page already; direct
    // objects have no identity and are read wherever they are met.
    bool seen(QPDFObjectHandle object, int page);

    std::map<FontKey, FoundFont> fonts_;
    std::vector<FontKey> order_;
    std::set<std::pair<QPDFObjGen, int>> seen_;
    // A form's or font's own fonts, once per object: the pages the object is
    // drawn on are added to them without reading them again.
    std::map<QPDFObjGen, std::set<FontKey>> fontsOf_;
};

bool PdfFontCollector::seen(QPDFObjectHandle object, int page) {
    if (!object.isIndirect()) {
        return false;
    }
    return !seen_.insert({object.getObjGen(), page}).second;
}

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

void PdfFontCollector::addFont(QPDFObjectHandle font, int page, int depth) {
    if (!font.isDictionary()) {
        return;
    }
    if (font.isIndirect()) {
        if (const auto known = fontsOf_.find(font.getObjGen()); known != fontsOf_.end()) {
            for (const FontKey& key : known->second) {
                fonts_[key].pages.insert(page);
            }
            return;
        }
    }
    // A composite font's program and descriptor are its descendant's.
    QPDFObjectHandle described = font;
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (descendants.isArray() && descendants.getArrayNItems() > 0 &&
        descendants.getArrayItem(0).isDictionary()) {
        described = descendants.getArrayItem(0);
    }
    QPDFObjectHandle descriptor = described.getKey("/FontDescriptor");
    const bool type3 = font.getKey("/Subtype").isNameAndEquals("/Type3");

    FontKey key;
    key.rawName = nameOrEmpty(font.getKey("/BaseFont"));
    if (key.rawName.empty()) {
        key.rawName = nameOrEmpty(font.getKey("/Name"));
    }
    if (key.rawName.empty() && descriptor.isDictionary()) {
        key.rawName = nameOrEmpty(descriptor.getKey("/FontName"));
    }
    key.type = typeOf(type3 ? font : described, descriptor);
    QPDFObjectHandle program = programOf(descriptor);
    // A Type 3 font's glyphs are drawn by the document itself.
    key.embedded = type3 || program.isStream();

    auto [at, added] = fonts_.try_emplace(key);
    FoundFont& found = at->second;
    found.pages.insert(page);
    if (added) {
        order_.push_back(key);
        DocumentFont& out = found.font;
        out.name = key.rawName.empty() ? "(unnamed)" : fontNameOfPdfName(key.rawName, &out.subset);
        out.type = key.type;
        out.embedded = key.embedded;
        if (descriptor.isDictionary()) {
            const std::string fontName = nameOrEmpty(descriptor.getKey("/FontName"));
            bool ignored = false;
            const std::string other = fontNameOfPdfName(fontName, &ignored);
            if (!fontName.empty() && other != out.name) {
                out.otherNames.push_back(other);
            }
        }
        if (program.isStream()) {
            try {
                LimitedBuffer data(kLargestProgram);
                if (program.pipeStreamData(&data, 0, qpdf_dl_generalized, true)) {
                    out.program = std::move(data.bytes);
                } else {
                    out.problems.push_back("its embedded program cannot be decoded");
                }
            } catch (const std::exception& error) {
                out.problems.push_back("its embedded program cannot be read: " +
                                       std::string(error.what()));
            }
        }
    }
    if (font.isIndirect()) {
        fontsOf_[font.getObjGen()].insert(key);
    }
    // The resources of a Type 3 font's glyph procedures may name fonts too.
    if (type3) {
        addResources(font.getKey("/Resources"), page, depth + 1);
    }
}

void PdfFontCollector::addXObject(QPDFObjectHandle xobject, QPDFObjectHandle inherited, int page,
                                  int depth, bool form) {
    // An appearance stream is a form whether or not it says so.
    if (!xobject.isStream() ||
        !(form || xobject.getDict().getKey("/Subtype").isNameAndEquals("/Form"))) {
        return;
    }
    if (seen(xobject, page)) {
        return;
    }
    QPDFObjectHandle resources = xobject.getDict().getKey("/Resources");
    // A form without resources of its own uses those it is drawn with.
    addResources(resources.isDictionary() ? resources : inherited, page, depth + 1);
}

void PdfFontCollector::addResources(QPDFObjectHandle resources, int page, int depth) {
    if (!resources.isDictionary() || depth > kDeepestResources || seen(resources, page)) {
        return;
    }
    QPDFObjectHandle fonts = resources.getKey("/Font");
    if (fonts.isDictionary()) {
        for (const std::string& name : fonts.getKeys()) {
            addFont(fonts.getKey(name), page, depth);
        }
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (xobjects.isDictionary()) {
        for (const std::string& name : xobjects.getKeys()) {
            addXObject(xobjects.getKey(name), resources, page, depth);
        }
    }
}

// An appearance is a form, or a dictionary of forms by state (/On, /Off).
void PdfFontCollector::addAppearance(QPDFObjectHandle appearance, QPDFObjectHandle inherited,
                                     int page) {
    if (appearance.isStream()) {
        addXObject(appearance, inherited, page, 0, true);
    } else if (appearance.isDictionary()) {
        for (const std::string& state : appearance.getKeys()) {
            addXObject(appearance.getKey(state), inherited, page, 0, true);
        }
    }
}

void PdfFontCollector::addPage(QPDFObjectHandle page, int number) {
    // Resources may be inherited from the page tree.
    QPDFObjectHandle resources = QPDFPageObjectHelper(page).getAttribute("/Resources", false);
    addResources(resources, number, 0);
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (!annotations.isArray()) {
        return;
    }
    for (int i = 0; i < annotations.getArrayNItems(); ++i) {
        QPDFObjectHandle annotation = annotations.getArrayItem(i);
        if (!annotation.isDictionary()) {
            continue;
        }
        QPDFObjectHandle appearances = annotation.getKey("/AP");
        if (!appearances.isDictionary()) {
            continue;
        }
        for (const char* kind : {"/N", "/R", "/D"}) {
            addAppearance(appearances.getKey(kind), resources, number);
        }
    }
}

DocumentFonts PdfFontCollector::take() {
    DocumentFonts out;
    out.format = DocumentFormat::Pdf;
    for (const FontKey& key : order_) {
        FoundFont& found = fonts_[key];
        found.font.pages.assign(found.pages.begin(), found.pages.end());
        out.fonts.push_back(std::move(found.font));
    }
    out.problems = std::move(problems);
    return out;
}

// Why qpdf could not open the document, in words for its user.
std::string openingProblem(const QPDFExc& error) {
    if (error.getErrorCode() == qpdf_e_password) {
        return "encrypted, and it needs a password to open";
    }
    return "not a readable PDF: " + error.getMessageDetail();
}

DocumentFonts fontsOf(QPDF& pdf) {
    PdfFontCollector collector;
    DocumentFonts out;
    std::vector<QPDFObjectHandle> pages;
    try {
        pages = pdf.getAllPages();
    } catch (const std::exception& error) {
        out.problems.push_back(std::string("its pages cannot be read: ") + error.what());
        return out;
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        try {
            collector.addPage(pages[i], number);
        } catch (const std::exception& error) {
            collector.problems.push_back("page " + std::to_string(number) +
                                         " cannot be read whole: " + error.what());
        }
    }
    out = collector.take();
    out.pageCount = static_cast<int>(pages.size());
    return out;
}

template <typename Open> DocumentFonts readWith(Open open) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(true);
    try {
        open(pdf);
    } catch (const QPDFExc& error) {
        DocumentFonts out;
        out.problems.push_back(openingProblem(error));
        return out;
    } catch (const std::exception& error) {
        DocumentFonts out;
        out.problems.push_back(std::string("not a readable PDF: ") + error.what());
        return out;
    }
    return fontsOf(pdf);
}

} // namespace

std::string fontNameOfPdfName(std::string_view name, bool* subset) {
    const bool tagged = hasSubsetTag(name);
    if (subset != nullptr) {
        *subset = tagged;
    }
    if (tagged) {
        name.remove_prefix(7);
    }
    if (isValidUtf8(name)) {
        return std::string(name);
    }
    if (withinGb2312(name)) {
        if (const std::string decoded = utf8FromLegacy(name, LegacyEncoding::Gbk);
            readWhole(decoded)) {
            return decoded;
        }
    }
    for (const LegacyEncoding encoding : kNameEncodings) {
        const std::string decoded = utf8FromLegacy(name, encoding);
        if (readWhole(decoded)) {
            return decoded;
        }
    }
    return utf8FromLatin1(name);
}

Result<DocumentFonts> readPdfFonts(const std::string& path) {
    // Opened here so that a missing or unreadable file fails in the words
    // the other inputs use.
    const Result<ReadOnlyFile> file = ReadOnlyFile::open(path);
    if (!file) {
        return Failure{file.error()};
    }
    // qpdf seeks its file for every object it reads; a document of common
    // size is read once into memory instead, a large one (mostly images)
    // left on disk to keep memory low.
    if (file->size() <= kLargestDocumentInMemory) {
        std::string bytes(static_cast<std::size_t>(file->size()), '\0');
        bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
        if (file->unchangedSinceOpened()) {
            return readWith([&](QPDF& pdf) {
                pdf.processMemoryFile(path.c_str(), bytes.data(), bytes.size());
            });
        }
    }
    return readWith([&path](QPDF& pdf) { pdf.processFile(path.c_str()); });
}

DocumentFonts readPdfFontsFromMemory(std::string_view bytes) {
    const std::string copy(bytes);
    return readWith(
        [&copy](QPDF& pdf) { pdf.processMemoryFile("document", copy.data(), copy.size()); });
}

} // namespace quorvale::documents
