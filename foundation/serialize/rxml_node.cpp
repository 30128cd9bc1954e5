/*
 * Builds node objects from XML or JSON text by parsing it, wrapping the result as a Value and
 * passing it with the flag true to ReflectionTool::CreateInstance. The XML path runs through
 * SerializeNode, while JSON makes its own call.
 */
#include "foundation/serialize/rxml_node.h"

#include <sstream>
#include <vector>

#include "foundation/serialize/json_value.h"
#include "foundation/serialize/reflection_tool.h"

namespace Rw::Xml {

using Rw::Reflection::Value;
using Rw::Reflection::ValueDictionary;

std::string XmlNode::OuterXml() const {
    if (!m_node) return {};
    std::ostringstream out;
    m_node.print(out, "", pugi::format_raw);
    return out.str();
}

Value RxmlNode::SerializeXML(std::string_view xml, const TypeInfo& nodeType) {
    if (xml.empty()) return Value();
    // Shared ownership lets an XmlNode outlive this call, since a pugi node is only a handle into
    // its document.
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        document->load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw XmlException(std::string("Malformed XML: ") + parsed.description() + " at offset " +
                               std::to_string(parsed.offset),
                           parsed.offset);
    const pugi::xml_node root = document->document_element();
    // The root handle stays valid because only the pointer to the document moves, not the
    // document.
    return SerializeNode(XmlNode(std::move(document), root), nodeType);
}

Value RxmlNode::SerializeNode(const XmlNode& node, const TypeInfo& nodeType) {
    // An empty node is passed as a null Value, not as a wrapped empty XmlNode.
    std::vector<Value> args{node ? Value::From(node) : Value(), Value::From(true)};
    return Rw::Tool::ReflectionTool::CreateInstance(nodeType, std::move(args), true);
}

Value RxmlNode::SerializeJson(std::string_view json, const TypeInfo& nodeType) {
    if (json.empty()) return Value();
    Value parsed = Rw::Tool::JsonToValue(json);
    // Arrays, numbers and other non-object results become null here.
    if (!parsed.Is<ValueDictionary>()) parsed = Value();
    std::vector<Value> args{std::move(parsed), Value::From(true)};
    return Rw::Tool::ReflectionTool::CreateInstance(nodeType, std::move(args), true);
}

std::optional<std::string> RxmlNode::GetData() const {
    if (dic) return Rw::Tool::ValueToJson(Value::From(*dic));
    if (node) return node.OuterXml();
    return std::nullopt;
}

}  // namespace Rw::Xml
