// SPDX-License-Identifier: MIT
#include "documents/pdf_page_tree.h"

#include "base/translation.h"

#include <set>

namespace quorvale::documents {
namespace {

struct Pending {
    QPDFObjectHandle node;
    QPDFObjectHandle resources; // inherited from the nodes above
    int depth = 0;
};

// A node with /Kids is an inner node whatever its /Type says; producers
// leave /Type out, and readers follow /Kids.
bool isInnerNode(QPDFObjectHandle node) {
    return node.getKey("/Kids").isArray() && !node.getKey("/Type").isNameAndEquals("/Page");
}

} // namespace

std::optional<PdfPageTree> pdfPageTree(QPDF& pdf) {
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    if (!root.isDictionary()) {
        return std::nullopt;
    }
    PdfPageTree tree;
    std::set<QPDFObjGen> visited;
    bool tooDeep = false;
    bool repeated = false;
    // Depth first, the kids of a node in their order: pushed last to first.
    std::vector<Pending> pending{{root, QPDFObjectHandle::newNull(), 0}};
    while (!pending.empty()) {
        Pending at = std::move(pending.back());
        pending.pop_back();
        if (!at.node.isDictionary()) {
            continue;
        }
        QPDFObjectHandle own = at.node.getKey("/Resources");
        QPDFObjectHandle resources = own.isDictionary() ? own : at.resources;
        // A page named twice is printed twice; an inner node named twice
        // would loop.
        if (!isInnerNode(at.node)) {
            tree.pages.push_back({at.node, resources});
            continue;
        }
        if (at.node.isIndirect() && !visited.insert(at.node.getObjGen()).second) {
            repeated = true;
            continue;
        }
        if (at.depth >= kDeepestPageTree) {
            tooDeep = true;
            continue;
        }
        QPDFObjectHandle kids = at.node.getKey("/Kids");
        for (int i = kids.getArrayNItems() - 1; i >= 0; --i) {
            pending.push_back({kids.getArrayItem(i), resources, at.depth + 1});
        }
    }
    if (tooDeep) {
        tree.problems.push_back(inEnglish(
            "its page tree is nested deeper than {0} levels; the pages below that were not read",
            kDeepestPageTree));
    }
    if (repeated) {
        tree.problems.push_back(
            "its page tree leads back into itself; each part of it was read once");
    }
    return tree;
}

} // namespace quorvale::documents
