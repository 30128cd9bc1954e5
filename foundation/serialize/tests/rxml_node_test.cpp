/*
 * Builds node objects from XML or JSON text when given just their reflected type. The factories
 * parse the text, look up a Serialize method through reflection that accepts the parsed source and
 * a flag, and return the node boxed in a Value. The probe type stores what it receives, so the
 * tests can check the flag, the fields and the source that GetData later turns back into text.
 * Empty text, malformed text and a type with no matching method are covered too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/base/format_exception.h"
#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/rxml_node.h"

namespace rxml_test {

using Rw::Reflection::ValueDictionary;
using Rw::Xml::XmlNode;

// A node type reading a hero from XML attributes or from a JSON object.
struct HeroNode : Rw::Xml::RxmlNode {
    std::string name;
    std::int32_t level = 0;
    std::int32_t skills = 0;
    bool flag = false;

    // Skill ids are added up, so the ids 3 and 4 of the XML test give 7. An absent attribute reads
    // as an empty text or 0 in pugixml, so partial data does not fail here.
    void Serialize(XmlNode source, bool serialize) {
        flag = serialize;
        name = source.Node().attribute("name").as_string();
        level = source.Node().attribute("level").as_int();
        for (pugi::xml_node skill : source.Node().children("skill"))
            skills += skill.attribute("id").as_int();
        // GetData has nothing to return unless the node keeps its source.
        node = source;
    }
    void Serialize(ValueDictionary source, bool serialize) {
        flag = serialize;
        for (auto it = source.begin(); it != source.end(); ++it) {
            const std::string& key = it->first.Get<std::string>();
            if (key == "name") name = it->second.Get<std::string>();
            // Whole JSON numbers arrive as int64 and are narrowed here; asking the Value for an
            // int32 would name the wrong type.
            if (key == "level") level = static_cast<std::int32_t>(it->second.Get<std::int64_t>());
        }
        // Moved last, because the loop above still reads from source.
        dic = std::move(source);
    }

    static void Reflect(Rw::Reflection::TypeBuilder<HeroNode>& t) {
        t.Name("RxmlTest.HeroNode", "foundation_tests").Base<Rw::Xml::RxmlNode>();
        RW_FIELD(t, name, Rw::Xml::RxmlField());
        RW_FIELD(t, level, Rw::Xml::RxmlField());
        RW_FIELD(t, skills, Rw::Xml::RxmlField(false));
        RW_FIELD(t, flag);
        // The casts choose between two overloads registered under one name; they differ in the
        // first parameter, which the factories match against the parsed source.
        t.Method("Serialize", static_cast<void (HeroNode::*)(XmlNode, bool)>(&HeroNode::Serialize), false);
        t.Method("Serialize", static_cast<void (HeroNode::*)(ValueDictionary, bool)>(&HeroNode::Serialize));
    }
};

// Has no method to read its data with.
struct BareNode : Rw::Xml::RxmlNode {
    static void Reflect(Rw::Reflection::TypeBuilder<BareNode>& t) {
        t.Name("RxmlTest.BareNode", "foundation_tests").Base<Rw::Xml::RxmlNode>();
    }
};

}  // namespace rxml_test

namespace {

using namespace rxml_test;
using Rw::Reflection::ReflectionException;
using Rw::Reflection::TypeOf;
using Rw::Xml::RxmlNode;

TEST(RxmlNode, BuildsANodeFromXml) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- hero data -->\n"
        "<hero name=\"亚瑟\" level=\"7\">\n  <skill id=\"3\"/>\n  <skill id=\"4\"></skill>\n</hero>\n";
    const Rw::Reflection::Value made = RxmlNode::SerializeXML(xml, TypeOf<HeroNode>());
    const HeroNode* hero = made.TryGet<HeroNode>();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->flag);
    EXPECT_EQ(hero->name, "亚瑟");
    EXPECT_EQ(hero->level, 7);
    EXPECT_EQ(hero->skills, 7);
    // GetData gives the root element alone: the declaration, the comment and the line breaks are
    // gone, and the empty skill element is written in its short form.
    EXPECT_EQ(hero->GetData(), "<hero name=\"亚瑟\" level=\"7\"><skill id=\"3\"/><skill id=\"4\"/></hero>");
}

TEST(RxmlNode, BuildsANodeFromJson) {
    const std::string json = R"({"name":"Merlin","level":9,"tags":["a",1.5]})";
    const Rw::Reflection::Value made = RxmlNode::SerializeJson(json, TypeOf<HeroNode>());
    const HeroNode* hero = made.TryGet<HeroNode>();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->flag);
    EXPECT_EQ(hero->name, "Merlin");
    EXPECT_EQ(hero->level, 9);
    EXPECT_EQ(hero->GetData(), json);  // the JSON of the kept map, in its order
}

TEST(RxmlNode, EmptyTextsGiveNullAndNoSourceGivesNoData) {
    EXPECT_TRUE(RxmlNode::SerializeXML("", TypeOf<HeroNode>()).IsNull());
    EXPECT_TRUE(RxmlNode::SerializeJson("", TypeOf<HeroNode>()).IsNull());
    // A node built directly has received neither an XML source nor a map.
    EXPECT_FALSE(HeroNode().GetData().has_value());
}

TEST(RxmlNode, FailuresOfTheFactories) {
    // No method accepts the arguments.
    EXPECT_THROW(RxmlNode::SerializeXML("<hero/>", TypeOf<BareNode>()), ReflectionException);
    // A JSON text that is not an object leaves nothing to pass.
    EXPECT_THROW(RxmlNode::SerializeJson("[1,2]", TypeOf<HeroNode>()), ReflectionException);
    // Malformed input (a document without a root element among it): the reader's own errors.
    EXPECT_THROW(RxmlNode::SerializeXML("<!-- only a comment -->", TypeOf<HeroNode>()),
                 Rw::Xml::XmlException);
    EXPECT_THROW(RxmlNode::SerializeXML("<hero><skill></hero>", TypeOf<HeroNode>()), Rw::Xml::XmlException);
    EXPECT_THROW(RxmlNode::SerializeJson("{\"name\":", TypeOf<HeroNode>()), Rw::FormatException);
}

TEST(RxmlNode, FieldMarksDefaultToSerialize) {
    EXPECT_TRUE(Rw::Xml::RxmlField().serialize);
    EXPECT_FALSE(Rw::Xml::RxmlField(false).serialize);
    const Rw::Reflection::FieldInfo* skills = TypeOf<HeroNode>().FindField("skills");
    ASSERT_NE(skills, nullptr);
    EXPECT_TRUE(skills->HasAttribute(TypeOf<Rw::Xml::RxmlField>()));
    // Reflect registers flag without a mark, so the field is found but carries no attribute.
    EXPECT_FALSE(TypeOf<HeroNode>().FindField("flag")->HasAttribute(TypeOf<Rw::Xml::RxmlField>()));
}

}  // namespace
