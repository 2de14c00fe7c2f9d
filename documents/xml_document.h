// SPDX-License-Identifier: MIT
#pragma once
// An XML part parsed with pugixml, and the few questions the readers ask of
// it by local name: formats bind their prefixes (w:, a:, style:) to
// namespaces, and a document may choose other prefixes. pugixml expands no
// entities beyond XML's own five and reads no DTD, so a part cannot make it
// fetch anything or multiply its size.

#include "base/result.h"

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string_view>

namespace quorvale::documents {

// The part's document, or why it is not well-formed XML.
Result<std::unique_ptr<pugi::xml_document>> parseXml(std::string_view text);

// The name after the prefix: "rFonts" for "w:rFonts".
std::string_view localName(std::string_view qualified);

// The attribute whose local name is `name`, or an empty attribute.
pugi::xml_attribute attributeNamed(const pugi::xml_node& node, std::string_view name);

// The first child element whose local name is `name`, or an empty node.
pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view name);

// Calls `visit` on every element below and including `root`, in document order.
void forEachElement(const pugi::xml_node& root,
                    const std::function<void(const pugi::xml_node&)>& visit);

} // namespace quorvale::documents
