#pragma once
// Data nodes built from an XML or a JSON text. A node type derives from RxmlNode, marks the fields
// it fills with RxmlField and describes an instance method "Serialize" taking the source and a
// flag: (XmlNode, bool) for XML, (ValueDictionary, bool) for JSON. The factories make an instance,
// call that method with the flag true and hand the instance back; the method reads its data and
// keeps the source in `node` or `dic`, which GetData returns as text.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "foundation/serialize/type_of.h"

namespace Rw::Xml {

// Malformed XML text.
class XmlException : public std::runtime_error {
public:
    XmlException(const std::string& message, std::ptrdiff_t offset)
        : std::runtime_error(message), m_offset(offset) {}
    std::ptrdiff_t Offset() const { return m_offset; }

private:
    std::ptrdiff_t m_offset;
};

// Marks a field that a node type fills.
struct RxmlField {
    RxmlField() = default;
    explicit RxmlField(bool serializeField) : serialize(serializeField) {}

    bool serialize = true;

    static void Reflect(Rw::Reflection::TypeBuilder<RxmlField>& t) {
        t.Name("Rw.Xml.RxmlField", "foundation");
        RW_FIELD(t, serialize);
    }
};

// A node of a parsed XML document; it keeps its document alive.
class XmlNode {
public:
    XmlNode() = default;
    XmlNode(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
        : m_document(std::move(document)), m_node(node) {}

    pugi::xml_node Node() const { return m_node; }
    explicit operator bool() const { return static_cast<bool>(m_node); }
    // The node's own markup with its children, unindented.
    std::string OuterXml() const;

    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.m_node == b.m_node; }

    static void Reflect(Rw::Reflection::TypeBuilder<XmlNode>& t) {
        t.Name("System.Xml.XmlNode", "System.Xml");
    }

private:
    std::shared_ptr<const pugi::xml_document> m_document;
    pugi::xml_node m_node;
};

class RxmlNode {
public:
    using Value = Rw::Reflection::Value;
    using TypeInfo = Rw::Reflection::TypeInfo;

    virtual ~RxmlNode() = default;

    // Null for an empty text; otherwise the node made from the document's root element.
    // Malformed XML throws XmlException.
    static Value SerializeXML(std::string_view xml, const TypeInfo& nodeType);
    // An instance of nodeType after its Serialize(node, true); a type without a matching method
    // (or an empty node) fails with a ReflectionException (MissingMember).
    static Value SerializeNode(const XmlNode& node, const TypeInfo& nodeType);
    // Null for an empty text; otherwise an instance after its Serialize(dictionary, true). A text
    // that is not a JSON object leaves nothing to pass, and the call fails (MissingMember);
    // malformed JSON throws Rw::FormatException.
    static Value SerializeJson(std::string_view json, const TypeInfo& nodeType);

    // The source text: the JSON of `dic` when set, else the outer XML of `node`, else nothing.
    std::optional<std::string> GetData() const;

    XmlNode node;
    std::optional<Rw::Reflection::ValueDictionary> dic;

    static void Reflect(Rw::Reflection::TypeBuilder<RxmlNode>& t) {
        t.Name("Rw.Xml.RxmlNode", "foundation");
        RW_FIELD(t, node);
        RW_FIELD(t, dic);
    }
};

}  // namespace Rw::Xml
