// SPDX-License-Identifier: MIT
#include "documents/xml_document.h"

#include "base/translation.h"

#include <string>

namespace quorvale::documents {

Result<std::unique_ptr<pugi::xml_document>> parseXml(std::string_view text) {
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        return Failure{inEnglish("not well-formed XML ({0} at byte {1})", result.description(),
                                 result.offset)};
    }
    return document;
}

std::string_view localName(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

pugi::xml_attribute attributeNamed(const pugi::xml_node& node, std::string_view name) {
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        if (localName(attribute.name()) == name) {
            return attribute;
        }
    }
    return {};
}

pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view name) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element && localName(child.name()) == name) {
            return child;
        }
    }
    return {};
}

void forEachElement(const pugi::xml_node& root,
                    const std::function<void(const pugi::xml_node&)>& visit) {
    // Iterative: a part nested a million levels deep must not exhaust the stack.
    pugi::xml_node node = root.type() == pugi::node_document ? root.first_child() : root;
    const pugi::xml_node stop = root.type() == pugi::node_document ? pugi::xml_node() : root;
    while (node) {
        if (node.type() == pugi::node_element) {
            visit(node);
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != stop && !node.next_sibling()) {
            node = node.parent();
            if (node == stop || node.type() == pugi::node_document) {
                return;
            }
        }
        if (!node || node == stop) {
            return;
        }
        node = node.next_sibling();
    }
}

} // namespace quorvale::documents
