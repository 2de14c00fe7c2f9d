// SPDX-License-Identifier: MIT
#include "documents/pdf_drawn_fonts.h"

#include <algorithm>
#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/Constants.h>
#include <qpdf/QPDFTokenizer.hh>
#include <string>

namespace quorvale::documents {
namespace {

// Rendering modes that paint nothing: 3 (invisible, as OCR layers use)
// and 7 (clip only).
bool invisible(int mode) {
    return mode == 3 || mode == 7;
}

// q nested deeper than this is a crafted stream; the states beyond are not
// kept, but Q still pairs with them.
constexpr std::size_t kDeepestSavedStates = 1024;

// Follows one content stream's operators; operands are kept only as far as
// the operators read here need them (the last name, the last number).
class ContentReader {
public:
    ContentReader(PdfDrawing& drawing, QPDFObjectHandle resources, PdfDrawing::Inherited state,
                  int depth, PdfDrawing::Drawn& into, const std::vector<PdfFontId>* listed)
        : drawing_(drawing), resources_(resources), depth_(depth), into_(into), listed_(listed) {
        states_.push_back(state);
    }

    // Every font the resources list is drawn visibly already.
    bool learntAll() {
        if (listed_ == nullptr || listed_->empty() || into_.size() == checkedSize_) {
            return false;
        }
        checkedSize_ = into_.size();
        return std::all_of(listed_->begin(), listed_->end(), [this](PdfFontId font) {
            return into_.count({font, false}) != 0;
        });
    }

    void handleToken(QPDFTokenizer::Token const& token) {
        switch (token.getType()) {
        case QPDFTokenizer::tt_name:
            name_ = token.getValue();
            break;
        case QPDFTokenizer::tt_integer:
        case QPDFTokenizer::tt_real:
            number_ = token.getValue();
            break;
        case QPDFTokenizer::tt_word:
            handleOperator(token.getValue());
            name_.clear();
            number_.clear();
            break;
        default:
            break;
        }
    }

private:
    PdfDrawing::Inherited& state() { return states_.back(); }

    QPDFObjectHandle resource(const char* kind) {
        if (name_.empty() || !resources_.isDictionary()) {
            return QPDFObjectHandle::newNull();
        }
        QPDFObjectHandle dictionary = resources_.getKey(kind);
        return dictionary.isDictionary() ? dictionary.getKey(name_) : QPDFObjectHandle::newNull();
    }

    void merge(const PdfDrawing::Drawn& drawn) { into_.insert(drawn.begin(), drawn.end()); }

    // A form, pattern or glyph procedure drawn from here.
    void drawStream(QPDFObjectHandle stream, PdfDrawing::Inherited entry) {
        if (!stream.isStream()) {
            return;
        }
        QPDFObjectHandle own = stream.getDict().getKey("/Resources");
        merge(drawing_.drawnBy(stream, own.isDictionary() ? own : resources_, entry, depth_ + 1));
    }

    void showText() {
        const PdfDrawing::Inherited& now = state();
        if (!now.font) {
            return;
        }
        into_.insert({*now.font, invisible(now.renderingMode)});
        // A Type 3 font's glyphs are procedures that may draw with fonts of
        // their own: read once for this font and the resources they use.
        QPDFObjectHandle type3 = drawing_.fonts().type3Dictionary(*now.font);
        if (!type3.isDictionary() || !expanded_.insert(*now.font).second) {
            return;
        }
        QPDFObjectHandle own = type3.getKey("/Resources");
        QPDFObjectHandle resources = own.isDictionary() ? own : resources_;
        merge(drawing_.drawnByGlyphs(*now.font, type3, resources, depth_ + 1));
    }

    void setGraphicsState() {
        QPDFObjectHandle graphicsState = resource("/ExtGState");
        if (!graphicsState.isDictionary()) {
            return;
        }
        QPDFObjectHandle font = graphicsState.getKey("/Font");
        if (font.isArray() && font.getArrayNItems() > 0) {
            if (const auto id = drawing_.fonts().fontOf(font.getArrayItem(0))) {
                state().font = id;
            }
        }
        QPDFObjectHandle mask = graphicsState.getKey("/SMask");
        if (mask.isDictionary()) {
            drawStream(mask.getKey("/G"), state());
        }
    }

    void handleOperator(const std::string& op) {
        if (op == "q") {
            if (states_.size() < kDeepestSavedStates) {
                states_.push_back(state());
            } else {
                ++unsaved_;
            }
        } else if (op == "Q") {
            if (unsaved_ > 0) {
                --unsaved_;
            } else if (states_.size() > 1) {
                states_.pop_back();
            }
        } else if (op == "Tf") {
            QPDFObjectHandle font = resource("/Font");
            const std::optional<PdfFontId> id = drawing_.fonts().fontOf(font);
            state().font = id;
        } else if (op == "Tr") {
            state().renderingMode = number_.empty() ? 0 : std::atoi(number_.c_str());
        } else if (op == "Tj" || op == "TJ" || op == "'" || op == "\"") {
            showText();
        } else if (op == "Do") {
            QPDFObjectHandle xobject = resource("/XObject");
            if (xobject.isStream() &&
                xobject.getDict().getKey("/Subtype").isNameAndEquals("/Form")) {
                drawStream(xobject, state());
            }
        } else if (op == "scn" || op == "SCN") {
            drawStream(resource("/Pattern"), state());
        } else if (op == "gs") {
            setGraphicsState();
        }
    }

    PdfDrawing& drawing_;
    QPDFObjectHandle resources_;
    int depth_;
    PdfDrawing::Drawn& into_;
    const std::vector<PdfFontId>* listed_;
    std::size_t checkedSize_ = 0;
    std::vector<PdfDrawing::Inherited> states_;
    std::size_t unsaved_ = 0;
    std::set<PdfFontId> expanded_; // the Type 3 fonts whose glyphs were read here
    std::string name_;
    std::string number_;
};

// The content's tokens, spaces and comments left out, an inline image's
// data skipped whole.
void readTokens(const std::shared_ptr<InputSource>& input, ContentReader& reader) {
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    for (;;) {
        const qpdf_offset_t before = input->tell();
        const QPDFTokenizer::Token token = tokenizer.readToken(input, "content", true);
        if (token.getType() == QPDFTokenizer::tt_eof || input->tell() == before) {
            return;
        }
        if (token.getType() == QPDFTokenizer::tt_word && token.getValue() == "ID") {
            tokenizer.expectInlineImage(input);
            (void)tokenizer.readToken(input, "content", true);
            continue;
        }
        reader.handleToken(token);
        if (token.getType() == QPDFTokenizer::tt_word && reader.learntAll()) {
            return;
        }
    }
}

// The decoded bytes of a stream; nothing for one that cannot be decoded.
std::shared_ptr<Buffer> decoded(QPDFObjectHandle stream) {
    try {
        return stream.getStreamData(qpdf_dl_generalized);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void PdfDrawing::read(QPDFObjectHandle content, QPDFObjectHandle resources, Inherited state,
                      int depth, Drawn& into, const std::vector<PdfFontId>* listed) {
    ContentReader reader(*this, resources, state, depth, into, listed);
    if (content.isStream()) {
        const std::shared_ptr<Buffer> data = decoded(content);
        if (data) {
            readTokens(std::make_shared<BufferInputSource>("content", data.get()), reader);
        }
        return;
    }
    if (!content.isArray()) {
        return;
    }
    // A page's content may be split across streams anywhere between
    // tokens: read as one.
    std::string whole;
    for (int i = 0; i < content.getArrayNItems(); ++i) {
        QPDFObjectHandle part = content.getArrayItem(i);
        const std::shared_ptr<Buffer> data = part.isStream() ? decoded(part) : nullptr;
        if (data) {
            whole.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
            whole.push_back('\n');
        }
    }
    readTokens(std::make_shared<BufferInputSource>("content", whole), reader);
}

PdfDrawing::Drawn PdfDrawing::drawnByGlyphs(PdfFontId font, QPDFObjectHandle type3,
                                            QPDFObjectHandle resources, int depth) {
    // Resources written inside a page have no number to keep them under:
    // their glyphs are read for each page that draws the font.
    const bool keep = resources.isIndirect() || type3.getKey("/Resources").isDictionary();
    const auto key = std::make_pair(font, resources.getObjGen());
    if (keep) {
        if (const auto known = glyphsDrawn_.find(key); known != glyphsDrawn_.end()) {
            return known->second;
        }
    }
    Drawn drawn;
    QPDFObjectHandle procedures = type3.getKey("/CharProcs");
    for (const std::string& glyph :
         procedures.isDictionary() ? procedures.getKeys() : std::set<std::string>()) {
        QPDFObjectHandle procedure = procedures.getKey(glyph);
        if (procedure.isStream()) {
            const Drawn byGlyph = drawnBy(procedure, resources, {}, depth);
            drawn.insert(byGlyph.begin(), byGlyph.end());
        }
    }
    if (keep) {
        glyphsDrawn_[key] = drawn;
    }
    return drawn;
}

PdfDrawing::Drawn PdfDrawing::drawnBy(QPDFObjectHandle stream, QPDFObjectHandle resources,
                                      Inherited state, int depth) {
    if (depth > kDeepestResources) {
        fonts_.addTooDeep();
        return {};
    }
    // A stream without resources of its own draws with its caller's: what
    // it draws is kept for those resources, unless they have no number
    // (written inside a page), and then it is read for each.
    const bool own = stream.getDict().getKey("/Resources").isDictionary();
    if (!own && !resources.isIndirect()) {
        Drawn drawn;
        read(stream, resources, state, depth, drawn);
        return drawn;
    }
    const auto key =
        std::make_tuple(stream.getObjGen(), own ? QPDFObjGen() : resources.getObjGen(), state);
    if (const auto known = drawn_.find(key); known != drawn_.end()) {
        return known->second;
    }
    // Entered before it is read: a form that draws itself draws nothing more.
    drawn_.emplace(key, Drawn());
    Drawn drawn;
    read(stream, resources, state, depth, drawn);
    drawn_[key] = drawn;
    return drawn;
}

void PdfDrawing::addPage(const PdfPage& page, int number, const std::vector<PdfFontId>& listed) {
    // qpdf's handles are shared pointers with non-const readers.
    QPDFObjectHandle object = page.page;
    Drawn drawn;
    read(object.getKey("/Contents"), page.resources, {}, 0, drawn, &listed);
    QPDFObjectHandle annotations = object.getKey("/Annots");
    for (int i = 0; annotations.isArray() && i < annotations.getArrayNItems(); ++i) {
        QPDFObjectHandle annotation = annotations.getArrayItem(i);
        QPDFObjectHandle appearances =
            annotation.isDictionary() ? annotation.getKey("/AP") : QPDFObjectHandle::newNull();
        if (!appearances.isDictionary()) {
            continue;
        }
        for (const char* kind : {"/N", "/R", "/D"}) {
            for (QPDFObjectHandle form : appearanceForms(appearances.getKey(kind))) {
                QPDFObjectHandle own = form.getDict().getKey("/Resources");
                const Drawn byForm =
                    drawnBy(form, own.isDictionary() ? own : page.resources, {}, 1);
                drawn.insert(byForm.begin(), byForm.end());
            }
        }
    }
    for (const auto& [font, hidden] : drawn) {
        fonts_.addDrawn(font, number, hidden);
    }
}

} // namespace quorvale::documents
