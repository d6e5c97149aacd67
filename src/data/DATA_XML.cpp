/*
 * Walks elements and reads or writes values for the data files. The walkers accept an empty node
 * and answer an empty one, so callers can chain them without checks.
 */
#include "data/DATA_XML.h"

#include <climits>
#include <cstdlib>

namespace GAME::dataxml {

pugi::xml_node FirstElement(pugi::xml_node node) {
    pugi::xml_node n = node.first_child();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

pugi::xml_node NextElement(pugi::xml_node node) {
    pugi::xml_node n = node.next_sibling();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

pugi::xml_node Root(const pugi::xml_document& doc) {
    // A pugixml document is itself a node, so its first element is the root.
    return FirstElement(doc);
}

std::string Var(pugi::xml_node node) {
    return node.attribute("var").as_string();
}

int LeadingInt(const char* text) {
    if (!text) return 0;
    // Trailing text is ignored: "12abc" gives 12. Where long is wider than int, the two tests
    // below do the clamping.
    const long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

pugi::xml_node AddVar(pugi::xml_node parent, const char* name, const char* value) {
    pugi::xml_node n = parent.append_child(name);
    n.append_attribute("var").set_value(value);
    return n;
}

}  // namespace GAME::dataxml
