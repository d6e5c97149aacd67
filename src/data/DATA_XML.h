#pragma once
// Small XML helpers shared by the data-file loaders and writers.
#include <string>

#include <pugixml.hpp>

namespace GAME::dataxml {

// First child element of node (text and other nodes skipped); empty when none.
pugi::xml_node FirstElement(pugi::xml_node node);
// Next sibling element of node; empty when none.
pugi::xml_node NextElement(pugi::xml_node node);
// The document's root: its first child element.
pugi::xml_node Root(const pugi::xml_document& doc);
// Attribute "var" as text; empty when the node or attribute is missing.
std::string Var(pugi::xml_node node);
// Text read as a signed base-10 integer from its start, as the C library does; 0 when it
// does not start with a number; clamped to the int range.
int LeadingInt(const char* text);
// Adds <name var="value"/> under parent and answers it.
pugi::xml_node AddVar(pugi::xml_node parent, const char* name, const char* value);

}  // namespace GAME::dataxml
