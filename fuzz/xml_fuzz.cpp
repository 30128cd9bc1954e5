// XML nodes (RxmlNode from XML and from JSON) and the XML RSA key form. Only the documented
// errors may come out: XmlException, ReflectionException for a node without data, FormatException
// for malformed JSON or base64, CryptographicException for a key that is not one. A node's source
// text reads back to the same node.
#include <string>

#include "foundation/base/format_exception.h"
#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/rxml_node.h"
#include "fuzz/fuzz_common.h"
#include "util/cryptographic_exception.h"
#include "util/rsa_key.h"

namespace {

using Rw::Reflection::TypeOf;
using Rw::Reflection::ValueDictionary;
using Rw::Xml::RxmlNode;
using Rw::Xml::XmlNode;

// Reads a few attributes and children the way the game's node types do.
struct FuzzNode : RxmlNode {
    std::string name;
    std::int32_t level = 0;
    // Counts the child nodes whose "id" reads as a non-zero integer, not all children.
    std::size_t children = 0;

    // Missing attributes don't throw: pugixml gives an empty string and 0. With the seed's hero
    // element as the node, name is "亚瑟", level is 7 and children is 2, since the CDATA child has
    // no id.
    void Serialize(XmlNode source, bool) {
        name = source.Node().attribute("name").as_string();
        level = source.Node().attribute("level").as_int();
        for (pugi::xml_node child : source.Node().children())
            children += child.attribute("id").as_int() != 0 ? 1 : 0;
        node = source;
    }
    // Takes only the name; level and children stay 0 in JSON mode, even for the seed with level 7.
    // Keys or values that aren't strings are passed over through TryGet.
    void Serialize(ValueDictionary source, bool) {
        for (auto it = source.begin(); it != source.end(); ++it) {
            const auto* key = it->first.TryGet<std::string>();
            const auto* value = it->second.TryGet<std::string>();
            if (key && value && *key == "name") name = *value;
        }
        // Moved only after the loop, because the iterators and the key and value pointers refer
        // into source.
        dic = std::move(source);
    }
    static void Reflect(Rw::Reflection::TypeBuilder<FuzzNode>& t) {
        t.Name("Fuzz.FuzzNode", "fuzz").Base<RxmlNode>();
        RW_FIELD(t, name, Rw::Xml::RxmlField());
        RW_FIELD(t, level, Rw::Xml::RxmlField());
        // Both overloads share one name, so the casts are needed to pick which member function
        // each registration means.
        t.Method("Serialize", static_cast<void (FuzzNode::*)(XmlNode, bool)>(&FuzzNode::Serialize), false);
        t.Method("Serialize", static_cast<void (FuzzNode::*)(ValueDictionary, bool)>(&FuzzNode::Serialize));
    }
};

// kModes is the number of modes and has to stay last. The selector byte is taken modulo it, so
// byte 5 gives 5 % 3 = 2, RsaKey; adding a mode changes what existing corpus inputs select.
enum Mode : std::uint8_t { Xml, Json, RsaKey, kModes };

// Parses the node's own source text again, in the format it came from, and expects equal fields
// and equal source text. A node without source text has nothing to compare.
void CheckSource(const Rw::Reflection::Value& made, Mode mode) {
    const auto* node = made.TryGet<FuzzNode>();
    if (!node) return;  // null for an empty text
    const auto source = node->GetData();
    if (!source) return;
    const auto again = mode == Xml ? RxmlNode::SerializeXML(*source, TypeOf<FuzzNode>())
                                   : RxmlNode::SerializeJson(*source, TypeOf<FuzzNode>());
    const auto* back = again.TryGet<FuzzNode>();
    if (!back || back->name != node->name || back->level != node->level || back->children != node->children ||
        back->GetData() != source)
        fuzz::Fail("a node's source text does not read back to the same node");
}

void Seeds(const fuzz::AddSeed& add) {
    // Puts the mode in front as the selector that SplitSelector takes off again, so each seed
    // reaches its intended parser.
    auto seed = [&](const char* name, std::uint8_t mode, const std::string& text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("xml", Xml,
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- hero -->\n<hero name=\"亚瑟\" level=\"7\">"
         "<skill id=\"3\"/><skill id=\"4\"></skill><![CDATA[x]]></hero>");
    seed("json", Json, R"({"name":"亚瑟","level":7,"skills":[3,4]})");
    // One generated pair supplies both key seeds, so the key parser starts from well-formed public
    // and private XML.
    const auto pair = Rw::Crypto::GenerateRsaXmlKeyPair(1024);
    seed("rsa_public", RsaKey, pair.publicXml);
    seed("rsa_private", RsaKey, pair.privateXml);
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

// The result of a parse matters only to CheckSource; otherwise the test is which exceptions come
// out. The four caught types are accepted refusals, and another type escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const auto mode = static_cast<Mode>(selector % kModes);
    const std::string_view text = fuzz::AsText(rest);
    try {
        switch (mode) {
            case Xml:
                CheckSource(RxmlNode::SerializeXML(text, TypeOf<FuzzNode>()), mode);
                break;
            case Json:
                CheckSource(RxmlNode::SerializeJson(text, TypeOf<FuzzNode>()), mode);
                break;
            default: {
                // The plaintext is fixed, so the key text is the only thing that varies in this
                // mode.
                const std::string plain = "fuzz";
                (void)Rw::Crypto::RsaEncrypt(text, fuzz::AsBytes(plain));
            }
        }
    } catch (const Rw::Xml::XmlException&) {
    } catch (const Rw::Reflection::ReflectionException&) {
    } catch (const Rw::FormatException&) {
    } catch (const Rw::CryptographicException&) {
    }
    return 0;
}
