// SPDX-License-Identifier: MIT
#pragma once
// The fonts of one PDF as its resources list them, each font object and
// each shared resource read once per document (a cache by object number):
// a resource dictionary shared by 20,000 pages, or one program stream named
// by eight fonts, costs what it costs once. Resources are followed wherever
// they may stand: pages, forms, tiling patterns, soft masks, ExtGState
// /Font, annotations' appearances, Type 3 fonts and the form's default
// resources (/AcroForm /DR). Nesting deeper than a limit is a problem.

#include "documents/document_fonts.h"

#include <map>
#include <optional>
#include <qpdf/QPDFObjectHandle.hh>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace quorvale::documents {

// No real document nests forms this deep; a crafted one must not exhaust
// the stack.
inline constexpr int kDeepestResources = 64;

using PdfFontId = std::size_t;

// The forms of one entry of an annotation's appearances (/N, /R or /D):
// the stream itself, or one stream for each of its states ("/On", "/Off");
// anything else draws nothing.
std::vector<QPDFObjectHandle> appearanceForms(QPDFObjectHandle appearance);

class PdfFontCollector {
public:
    // Lists the fonts `resources` name (and those of everything they hold)
    // on `page`; page 0 lists them without a page. Gives those fonts.
    std::vector<PdfFontId> addListed(QPDFObjectHandle resources, int page);
    // The same for an annotation's appearance (a form, or forms by state).
    void addListedAppearance(QPDFObjectHandle appearance, QPDFObjectHandle inherited, int page);
    // The font a font dictionary is, read on first use.
    std::optional<PdfFontId> fontOf(QPDFObjectHandle font);
    // The Type 3 font's dictionary, for its glyph procedures; null otherwise.
    QPDFObjectHandle type3Dictionary(PdfFontId font) const;
    void addDrawn(PdfFontId font, int page, bool invisible);
    // Said once, however often it is met.
    void addProblem(const std::string& problem);
    // The nesting limit was reached somewhere.
    void addTooDeep();

    DocumentFonts take();

private:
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
        std::set<int> drawnOn;
        std::set<int> invisibleOn;
        QPDFObjectHandle type3; // the dictionary of a Type 3 font
    };

    std::vector<PdfFontId> listedIn(QPDFObjectHandle resources, int depth);
    void listResources(QPDFObjectHandle resources, int depth, std::set<PdfFontId>& into);
    // The resources of a form, pattern or soft mask's group.
    void listHolder(QPDFObjectHandle holder, int depth, std::set<PdfFontId>& into);
    void listGraphicsState(QPDFObjectHandle state, int depth, std::set<PdfFontId>& into);
    PdfFontId readFont(QPDFObjectHandle font);
    void readProgram(QPDFObjectHandle program, PdfFontId font);

    std::vector<FoundFont> fonts_;
    std::map<FontKey, PdfFontId> byKey_;
    std::map<QPDFObjGen, PdfFontId> byObject_;
    std::map<QPDFObjGen, PdfFontId> byProgram_;
    // What each indirect resource dictionary or holder lists, once; an
    // entry made before it is read breaks a cycle.
    std::map<QPDFObjGen, std::vector<PdfFontId>> listed_;
    std::vector<std::string> problems_;
    bool tooDeep_ = false;
};

} // namespace quorvale::documents
