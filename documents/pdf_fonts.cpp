// SPDX-License-Identifier: MIT
#include "documents/pdf_fonts.h"

#include "base/read_only_file.h"
#include "base/translation.h"
#include "documents/pdf_drawn_fonts.h"
#include "documents/pdf_font_collector.h"
#include "documents/pdf_page_tree.h"

#include <algorithm>
#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <stdexcept>

namespace quorvale::documents {
namespace {

// Documents up to this size are read into memory whole (see readPdfFonts).
constexpr std::uint64_t kLargestDocumentInMemory = 8u << 20;
// A damaged document larger than this is not read again for recovery.
constexpr std::uint64_t kLargestDocumentRecovered = 256u << 20;

// Why qpdf could not open the document, in words for its user.
std::string openingProblem(const QPDFExc& error) {
    if (error.getErrorCode() == qpdf_e_password) {
        return NE_("encrypted, and it needs a password to open");
    }
    return inEnglish("not a readable PDF: {0}", error.getMessageDetail());
}

void addPage(PdfFontCollector& collector, PdfDrawing& drawing, const PdfPage& page, int number) {
    const std::string which = "page " + std::to_string(number);
    std::vector<PdfFontId> listed;
    try {
        listed = collector.addListed(page.resources, number);
        QPDFObjectHandle object = page.page; // qpdf reads through non-const handles
        QPDFObjectHandle annotations = object.getKey("/Annots");
        for (int i = 0; annotations.isArray() && i < annotations.getArrayNItems(); ++i) {
            QPDFObjectHandle annotation = annotations.getArrayItem(i);
            if (!annotation.isDictionary() || !annotation.getKey("/AP").isDictionary()) {
                continue;
            }
            QPDFObjectHandle appearances = annotation.getKey("/AP");
            for (const char* kind : {"/N", "/R", "/D"}) {
                collector.addListedAppearance(appearances.getKey(kind), page.resources, number);
            }
        }
    } catch (const std::exception& error) {
        collector.addProblem(which + " cannot be read whole: " + error.what());
    }
    try {
        drawing.addPage(page, number, listed);
    } catch (const std::exception& error) {
        collector.addProblem("the drawing of " + which + " cannot be read whole: " + error.what());
    }
}

// What qpdf had to repair, when it did: the file is damaged, and what is
// reported is what could be recovered. Its most telling warning is named;
// "file is damaged" itself says nothing more.
std::optional<std::string> damageOf(QPDF& pdf) {
    std::optional<std::string> damage;
    for (const QPDFExc& warning : pdf.getWarnings()) {
        if (warning.getErrorCode() != qpdf_e_damaged_pdf) {
            continue;
        }
        const std::string detail = warning.getMessageDetail();
        const bool generic = detail == "file is damaged" ||
                             detail.find("reconstruct cross-reference") != std::string::npos;
        if (!damage || (damage->empty() && !generic)) {
            damage = generic ? std::string() : detail;
        }
    }
    return damage;
}

std::string damageProblem(const std::string& detail) {
    return "the file is damaged" + (detail.empty() ? std::string() : " (" + detail + ")") +
           "; its fonts were read from what could be recovered";
}

DocumentFonts fontsOf(QPDF& pdf) {
    DocumentFonts out;
    std::optional<PdfPageTree> tree;
    try {
        tree = pdfPageTree(pdf);
    } catch (const std::exception& error) {
        out.problems.push_back(std::string("its pages cannot be read: ") + error.what());
        return out;
    }
    if (!tree) {
        out.problems.push_back(inEnglish("it has no page tree (its catalogue names no /Pages), so "
                                         "no page of it can be read"));
        return out;
    }
    if (tree->pages.empty()) {
        out.problems = tree->problems;
        out.problems.push_back(inEnglish("its page tree holds no page that can be read"));
        return out;
    }
    PdfFontCollector collector;
    for (const std::string& problem : tree->problems) {
        collector.addProblem(problem);
    }
    PdfDrawing drawing(collector);
    for (std::size_t i = 0; i < tree->pages.size(); ++i) {
        addPage(collector, drawing, tree->pages[i], static_cast<int>(i) + 1);
    }
    // An interactive form's fields are drawn, when filled in, with the fonts
    // of its default resources; they are on no page of their own.
    try {
        QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
        if (form.isDictionary()) {
            collector.addListed(form.getKey("/DR"), 0);
        }
    } catch (const std::exception& error) {
        collector.addProblem(std::string("its form's fonts cannot be read: ") + error.what());
    }
    if (const std::optional<std::string> damage = damageOf(pdf)) {
        collector.addProblem(damageProblem(*damage));
    }
    out = collector.take();
    out.pageCount = static_cast<int>(tree->pages.size());
    return out;
}

template <typename Open> Result<DocumentFonts> readWith(Open open) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(true);
    try {
        open(pdf);
    } catch (const QPDFExc& error) {
        return Failure{openingProblem(error)};
    } catch (const std::exception& error) {
        return Failure{inEnglish("not a readable PDF: {0}", error.what())};
    }
    return fontsOf(pdf);
}

// The empty user password, which opens a document that is encrypted only
// to limit what its owner allows, is tried first, as every reader does.
constexpr const char* kEmptyPassword = "";

Result<DocumentFonts> readFromMemory(const std::string& description, const std::string& bytes) {
    return readWith([&](QPDF& pdf) {
        pdf.processMemoryFile(description.c_str(), bytes.data(), bytes.size(), kEmptyPassword);
    });
}

// A file cut short before its trailer leaves qpdf's own recovery nothing to
// start from; its catalogue, when it is among the objects that survive,
// gives the trailer it lost.
std::optional<std::string> withTrailerRecovered(const std::string& bytes) {
    const std::size_t catalogue = bytes.rfind("/Catalog");
    if (catalogue == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t obj = bytes.rfind(" obj", catalogue);
    if (obj == std::string::npos) {
        return std::nullopt;
    }
    // "12 0 obj": the two numbers before the keyword.
    std::size_t start = obj;
    int numbers = 0;
    while (start > 0 && numbers < 2) {
        std::size_t end = start;
        while (start > 0 && bytes[start - 1] == ' ') {
            --start;
        }
        end = start;
        while (start > 0 && bytes[start - 1] >= '0' && bytes[start - 1] <= '9') {
            --start;
        }
        if (start == end) {
            return std::nullopt;
        }
        ++numbers;
    }
    if (numbers < 2) {
        return std::nullopt;
    }
    const std::string reference = bytes.substr(start, obj - start);
    return bytes + "\ntrailer\n<< /Root " + reference + " R >>\n";
}

bool isPasswordProblem(const Result<DocumentFonts>& read) {
    return !read && read.error().rfind("encrypted", 0) == 0;
}

// The document as qpdf recovers it, else with the trailer it lost.
Result<DocumentFonts> readOrRecover(const std::string& description, const std::string& bytes) {
    Result<DocumentFonts> read = readFromMemory(description, bytes);
    if (read || isPasswordProblem(read)) {
        return read;
    }
    const std::optional<std::string> recovered = withTrailerRecovered(bytes);
    if (!recovered) {
        return read;
    }
    Result<DocumentFonts> again = readFromMemory(description, *recovered);
    if (!again) {
        return read;
    }
    // Said once, with what was lost.
    std::vector<std::string>& problems = again->problems;
    problems.erase(std::remove_if(problems.begin(), problems.end(),
                                  [](const std::string& problem) {
                                      return problem.rfind("the file is damaged", 0) == 0;
                                  }),
                   problems.end());
    problems.push_back(damageProblem("it has lost its trailer"));
    return again;
}

DocumentFonts asDocumentFonts(Result<DocumentFonts> read) {
    if (read) {
        return std::move(*read);
    }
    DocumentFonts out;
    out.problems.push_back(read.error());
    return out;
}

} // namespace

Result<DocumentFonts> readPdfFonts(const std::string& path) {
    // Opened here so that a missing or unreadable file fails in the words
    // the other inputs use.
    const Result<ReadOnlyFile> file = ReadOnlyFile::open(path);
    if (!file) {
        return Failure{file.error()};
    }
    // qpdf seeks its file for every object it reads; a document of common
    // size is read once into memory instead, a large one (mostly images)
    // left on disk to keep memory low, and read whole only to recover it.
    const auto readWhole = [&]() -> std::optional<std::string> {
        std::string bytes(static_cast<std::size_t>(file->size()), '\0');
        bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
        if (!file->unchangedSinceOpened()) {
            return std::nullopt;
        }
        return bytes;
    };
    if (file->size() <= kLargestDocumentInMemory) {
        if (const std::optional<std::string> bytes = readWhole()) {
            return asDocumentFonts(readOrRecover(path, *bytes));
        }
    }
    Result<DocumentFonts> read =
        readWith([&path](QPDF& pdf) { pdf.processFile(path.c_str(), kEmptyPassword); });
    if (!read && !isPasswordProblem(read) && file->size() <= kLargestDocumentRecovered) {
        if (const std::optional<std::string> bytes = readWhole()) {
            return asDocumentFonts(readOrRecover(path, *bytes));
        }
    }
    return asDocumentFonts(std::move(read));
}

DocumentFonts readPdfFontsFromMemory(std::string_view bytes) {
    return asDocumentFonts(readOrRecover("document", std::string(bytes)));
}

} // namespace quorvale::documents
