// The serializer's dispatch: registries, the field walk and its marker, the self-describing
// form, enumerations and deep copies.

#include <gtest/gtest.h>

#include "foundation/serialize/reflection_tool.h"
#include "foundation/serialize/tests/serialize_test_types.h"

namespace rwtest {
namespace {

using Rw::Reflection::Take;
using Rw::Reflection::TypeOf;
using Rw::Reflection::Value;
using Rw::Reflection::ValueDictionary;
using Rw::Reflection::ValueList;
using Rw::Serialize::MemoryInputStream;
using Rw::Serialize::MemoryOutputStream;
using Rw::Serialize::SerializeException;
using Kind = SerializeException::Kind;

// In this API the Deserialize names write and the Serialize names read. DeserializeObjectEx takes
// no marker argument, so the marker has to be set as shared state before the writer is used.
std::vector<std::uint8_t> WriteEx(const Value& v, const Rw::Reflection::TypeInfo* marker = Marker()) {
    std::vector<std::uint8_t> out;
    SerializeBinary::SetAttributeType(marker);
    {
        RwBinaryWriter w(out);
        SerializeBinary::DeserializeObjectEx(w, v);
    }
    return out;
}

// Needs no expected type, since the bytes carry the type names. It also sets no marker: a field
// walk uses the one left by the last call, usually the one from WriteEx.
Value ReadEx(const std::vector<std::uint8_t>& bytes) {
    RwBinaryReader r(bytes);
    return SerializeBinary::SerializeObjectEx(r);
}

// The reader and writer registries are static and outlive a test, so tests that replace an entry
// would affect later ones without this fixture.
class SerializeEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Row::Register();
        DeepRow::Register();
    }
    // Puts back what the tests below replace: the reader and writer of Row and the int32 reader. A
    // test that replaces another shared entry has to restore it here as well.
    void TearDown() override {
        Row::Register();
        SerializeBinary::RegistCustormReader<std::int32_t>(&SerializeBinary::ReadInt32);
    }
};

// The writer stores 4 * 10 = 40 and the reader adds 1, giving 41. Had either of the first
// registrations survived, the bytes or the result would differ.
TEST_F(SerializeEngineTest, RegisteringAgainReplacesReaderAndWriter) {
    SerializeBinary::RegistCustormWriter<Row>(
        [](RwBinaryWriter& w, const Row& row) { w.WriteInt32(row.id * 10); });
    SerializeBinary::RegistCustormReader<Row>([](RwBinaryReader& r) {
        return Row{r.ReadInt32() + 1, "second"};
    });
    auto bytes = SerializeBinary::DeserializeToBytes(Row{4, "x"});
    EXPECT_EQ(Hex(bytes), Hex(Bytes({0x51, 40, 0, 0, 0, 0x1E})));
    EXPECT_EQ(SerializeBinary::Serialize<Row>(bytes), (Row{41, "second"}));
    // The boxed registration replaces the typed one too.
    SerializeBinary::RegistCustormReader(TypeOf<Row>(), [](RwBinaryReader& r) {
        // The value is not used, but the four body bytes still have to be consumed so that the
        // stream stands behind the row.
        r.ReadInt32();
        return Value::From(Row{-1, "boxed"});
    });
    EXPECT_EQ(SerializeBinary::Serialize<Row>(bytes), (Row{-1, "boxed"}));
}

// The same body, 5, is read under two tags. 0x51 goes through the registry, where the replaced
// reader doubles it to 10; 0x53 is the int32 tag, read without the registry, and stays 5.
TEST_F(SerializeEngineTest, ReplacedPrimitiveReaderServesOnlyTheObjectTag) {
    SerializeBinary::RegistCustormReader<std::int32_t>([](RwBinaryReader& r) { return r.ReadInt32() * 2; });
    EXPECT_EQ(SerializeBinary::Serialize<std::int32_t>(Bytes({0x51, 5, 0, 0, 0})), 10);
    EXPECT_EQ(SerializeBinary::Serialize<std::int32_t>(Bytes({0x53, 5, 0, 0, 0})), 5);
}

// The marker tells the field walk which fields to take, so a class with fields cannot be walked
// without one. The check comes after the tag has been written, so a failed write leaves partial
// output behind.
TEST_F(SerializeEngineTest, FieldWalkWithoutMarkerFailsNamingAttributeTypeAfterTheTag) {
    MemoryOutputStream out;
    try {
        SerializeBinary::Deserialize(Marked{7, "ab"}, nullptr, out);
        FAIL() << "expected an argument error";
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.GetKind(), Kind::Argument);
        EXPECT_EQ(e.ParamName(), "attributeType");
        EXPECT_NE(std::string(e.what()).find("attributeType"), std::string::npos);
    }
    // The stream is closed even when the write throws.
    EXPECT_TRUE(out.IsClosed());
    EXPECT_EQ(Hex(out.Bytes()), "51");  // the object tag is already out

    // The self-describing form has written the type name too.
    SerializeBinary::SetAttributeType(nullptr);
    std::vector<std::uint8_t> ex;
    {
        RwBinaryWriter w(ex);
        EXPECT_THROW(SerializeBinary::DeserializeObjectEx(w, Marked{}), SerializeException);
    }
    std::string name = "RwTest.Marked,foundation_tests";
    // The three bytes before the name are the object tag, the text marker and the length. The name
    // has 30 characters, which fits a one-byte length, so 33 bytes are out before the walk fails.
    ASSERT_EQ(ex.size(), 3 + name.size());
    EXPECT_EQ(std::string(ex.begin() + 3, ex.end()), name);

    // Reading fails before the first field, and a type without fields still walks.
    try {
        SerializeBinary::Serialize<Marked>(Bytes({0x51, 0x53, 7, 0, 0, 0, 0x1E}));
        FAIL() << "expected an argument error";
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.ParamName(), "attributeType");
    }
    // Without fields there is nothing to select, so the absent marker goes unnoticed and just the
    // object tag and the end byte are written.
    EXPECT_EQ(Hex(SerializeBinary::DeserializeToBytes(Empty{})), "51 1E");
    EXPECT_NO_THROW(SerializeBinary::Serialize<Empty>(Bytes({0x51, 0x1E})));
}

TEST_F(SerializeEngineTest, UnselectedFieldsReadBackZeroNotTheConstructorsValues) {
    Defaults d;
    d.a = 1;
    d.b = 2;
    d.c = "z";
    d.d = false;
    auto bytes = SerializeBinary::DeserializeToBytes(d, Marker());
    // Just b is marked: after the object tag come the int32 tag and the value 2. Nothing in the
    // bytes tells of a, c or d.
    EXPECT_EQ(Hex(bytes), "51 53 02 00 00 00 1E");
    // The typed and the boxed read build the object in different ways, so both must leave
    // unselected fields at zero.
    for (bool boxed : {false, true}) {
        Defaults back;
        if (boxed) {
            MemoryInputStream in(bytes);
            back = Take<Defaults>(SerializeBinary::Serialize(in, TypeOf<Defaults>(), Marker()));
        } else {
            back = SerializeBinary::Serialize<Defaults>(bytes, Marker());
        }
        EXPECT_EQ(back.a, 0) << boxed;
        EXPECT_EQ(back.b, 2) << boxed;
        EXPECT_EQ(back.c, "") << boxed;
        EXPECT_FALSE(back.d) << boxed;
    }
}

TEST_F(SerializeEngineTest, ChangingTheMarkerRecomputesTheSelectedFields) {
    // The same type walked with a marker and then without must not reuse the first list.
    EXPECT_NO_THROW(SerializeBinary::DeserializeToBytes(Marked{1, "a"}, Marker()));
    EXPECT_THROW(SerializeBinary::DeserializeToBytes(Marked{1, "a"}, nullptr), SerializeException);
    // Going back to the marker checks that the failed walk did not leave an empty or wrong field
    // list behind.
    EXPECT_NO_THROW(SerializeBinary::DeserializeToBytes(Marked{1, "a"}, Marker()));
}

// Two classes take turns in one list, so a field list worked out for one element must not be
// applied to the next. Element 2 * i is a Marked and element 2 * i + 1 a Defaults; for i = 1 these
// are elements 2 and 3.
TEST_F(SerializeEngineTest, AlternatingClassesEachWalkTheirOwnFields) {
    ValueList list;
    for (int i = 0; i < 3; ++i) {
        list.push_back(Value::From(Marked{i, "m"}));
        Defaults d;
        d.b = i;
        list.push_back(Value::From(d));
    }
    ValueList back = Take<ValueList>(ReadEx(WriteEx(Value::From(list))));
    ASSERT_EQ(back.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back[2 * i].Get<Marked>(), (Marked{i, "m"}));
        EXPECT_EQ(back[2 * i + 1].Get<Defaults>().b, i);
        EXPECT_EQ(back[2 * i + 1].Get<Defaults>().a, 0);
    }
}

TEST_F(SerializeEngineTest, SelfDescribingRoundTripOfAClassChain) {
    auto hero = std::make_shared<Hero>();
    hero->hp = 250;
    hero->position = {1, 2, 3};
    hero->color = Color::Blue;
    hero->name = "亚瑟";
    hero->skills = {3, 1, 2};
    hero->badge = std::make_shared<Marked>(Marked{5, "gold"});
    hero->stats.insert_or_assign("speed", 1.5f);
    hero->stats.insert_or_assign("armor", 0.25f);
    // Set to a value other than zero so that the check after reading can tell "not written" from
    // "written as zero".
    hero->notMarked = 77;
    // Held as its base: the exact type is written.
    std::shared_ptr<Unit> asUnit = hero;
    auto bytes = WriteEx(Value::From(asUnit));
    std::string name = "RwTest.Hero,foundation_tests";
    // The name starts at offset 3, behind two one-byte tags and a one-byte length.
    EXPECT_EQ(std::string(bytes.begin() + 3, bytes.begin() + 3 + name.size()), name);

    Value back = ReadEx(bytes);
    const Hero& h = back.Get<Hero>();
    EXPECT_EQ(h.hp, 250);
    EXPECT_TRUE(h.position.Equals({1, 2, 3}));
    EXPECT_EQ(h.color, Color::Blue);
    EXPECT_EQ(h.name, "亚瑟");
    EXPECT_EQ(h.skills, (std::vector<std::int32_t>{3, 1, 2}));
    ASSERT_TRUE(h.badge);
    EXPECT_EQ(*h.badge, (Marked{5, "gold"}));
    // The badge must be a new object with equal content, not the pointer of the source.
    EXPECT_NE(h.badge, hero->badge);
    ASSERT_EQ(h.stats.size(), 2u);
    // speed was inserted first and stays first, although armor sorts before it.
    EXPECT_EQ(h.stats.begin()->first, "speed");
    EXPECT_EQ(h.stats.at("armor"), 0.25f);
    EXPECT_EQ(h.notMarked, 0);
    // The typed write of the same object gives the same bytes.
    std::vector<std::uint8_t> typed;
    {
        RwBinaryWriter w(typed);
        // The static type here is a pointer to Unit, so equal bytes show that the typed path looks
        // up the exact type as well.
        SerializeBinary::DeserializeObjectEx(w, asUnit);
    }
    EXPECT_EQ(Hex(typed), Hex(bytes));
}

// One list mixes primitives, empty text, null, engine types, an enumeration, a nested list, a
// walked class and a class with a custom writer. Each element must say what it is, because the
// list gives no element type to fall back on.
TEST_F(SerializeEngineTest, SelfDescribingRoundTripOfMixedValues) {
    ValueList inner{Value::From(2.5f), Value::From(std::string("in"))};
    ValueList list{
        Value::From(1),
        Value::From(std::string("a")),
        Value::From(std::string()),
        Value::From(engine::Vector3{1, 2, 3}),
        Value(),
        Value::From(Color::Green),
        Value::From(inner),
        Value::From(std::make_shared<Marked>(Marked{9, "nine"})),
        Value::From(char16_t(0xE9)),
        Value::From(true),
        Value::From(engine::RectOffset{1, 2, 3, 4}),
        Value::From(std::int64_t{-5}),
        Value::From(Row{3, "row"}),
    };
    auto bytes = WriteEx(Value::From(list));
    ValueList back = Take<ValueList>(ReadEx(bytes));
    ASSERT_EQ(back.size(), list.size());
    EXPECT_EQ(back[0].Get<std::int32_t>(), 1);
    EXPECT_EQ(back[1].Get<std::string>(), "a");
    // Empty text comes back as a text value, distinct from the null at index 4.
    EXPECT_EQ(back[2].Get<std::string>(), "");
    EXPECT_TRUE(back[3].Get<engine::Vector3>().Equals({1, 2, 3}));
    // A null keeps its place in the list, so the indexes after it do not shift.
    EXPECT_TRUE(back[4].IsNull());
    EXPECT_EQ(back[5].Get<std::int32_t>(), 2);  // enumerations come back as integers
    ValueList in = Take<ValueList>(back[6]);
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0].Get<float>(), 2.5f);
    EXPECT_EQ(back[7].Get<Marked>(), (Marked{9, "nine"}));
    EXPECT_EQ(back[8].Get<char16_t>(), char16_t(0xE9));
    EXPECT_TRUE(back[9].Get<bool>());
    EXPECT_EQ(back[10].Get<engine::RectOffset>(), (engine::RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(back[11].Get<std::int64_t>(), -5);
    EXPECT_EQ(back[12].Get<Row>(), (Row{3, "row"}));
}

// Row has its own writer, so no field walk takes place and a null marker is enough. The layout is
// the object tag, the type name as marked text, the raw id and the marked text column. Unlike the
// top-level form, the self-describing form ends without 0x1E.
TEST_F(SerializeEngineTest, SelfDescribingObjectWithCustomWriterCarriesItsName) {
    auto bytes = WriteEx(Value::From(Row{7, "ab"}), nullptr);
    std::string name = "RwTest.Row,foundation_tests";
    std::vector<std::uint8_t> expected{0x51, 0x51, static_cast<std::uint8_t>(name.size())};
    expected.insert(expected.end(), name.begin(), name.end());
    for (int b : {7, 0, 0, 0, 0x51, 2, 0x61, 0x62})
        expected.push_back(static_cast<std::uint8_t>(b));
    EXPECT_EQ(Hex(bytes), Hex(expected));
    EXPECT_EQ(ReadEx(bytes).Get<Row>(), (Row{7, "ab"}));
}

// Keys of different types share one dictionary, and their order z, 3, a is neither sorted nor
// grouped by type.
TEST_F(SerializeEngineTest, SelfDescribingDictionaryKeepsItsOrder) {
    ValueDictionary dict;
    dict.insert_or_assign(Value::From(std::string("z")), Value::From(1));
    dict.insert_or_assign(Value::From(3), Value::From(std::string("three")));
    dict.insert_or_assign(Value::From(std::string("a")), Value());
    ValueDictionary back = Take<ValueDictionary>(ReadEx(WriteEx(Value::From(dict))));
    ASSERT_EQ(back.size(), 3u);
    auto it = back.begin();
    EXPECT_EQ(it->first, Value::From(std::string("z")));
    // The increments inside the checks move the iterator, so these lines depend on their order:
    // the next one reads the value of this same entry.
    EXPECT_EQ((++it)->first, Value::From(3));
    EXPECT_EQ(it->second, Value::From(std::string("three")));
    EXPECT_TRUE((++it)->second.IsNull());
}

// The header is built by hand with a type name that is not registered. The error must quote the
// name, since it is the one clue to what the data refers to.
TEST_F(SerializeEngineTest, UnknownTypeNameFailsTheRead) {
    std::string name = "RwTest.Nowhere,foundation_tests";
    std::vector<std::uint8_t> bytes{0x51, 0x51, static_cast<std::uint8_t>(name.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    try {
        ReadEx(bytes);
        FAIL() << "expected an argument error";
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.GetKind(), Kind::Argument);
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos);
    }
}

// An enumeration is written as the object tag and a four-byte integer. Small does not fit that
// form, and both paths must refuse it with a cast error instead of converting it.
TEST_F(SerializeEngineTest, OnlyInt32EnumerationsCanBeWritten) {
    for (bool boxed : {false, true}) {
        MemoryOutputStream out;
        try {
            if (boxed)
                SerializeBinary::Deserialize(Value::From(Small::One), nullptr, out);
            else
                SerializeBinary::Deserialize(Small::One, nullptr, out);
            FAIL() << "expected a cast error";
        } catch (const SerializeException& e) {
            EXPECT_EQ(e.GetKind(), Kind::InvalidCast);
        }
    }
}

TEST_F(SerializeEngineTest, WriterWithoutReaderDoesNotReadBack) {
    // A type written by its custom writer but read by the field walk: the two disagree.
    struct WriteOnly {
        std::int32_t id = 0;
        static void Reflect(TypeBuilder<WriteOnly>& t) {
            t.Name("RwTest.WriteOnly", "foundation_tests");
            RW_FIELD(t, id, SerializeFieldAttribute(0));
        }
    };
    // Just a writer is registered, so reading falls back to the field walk. The type is local to
    // this test, so its entry needs no undoing in TearDown.
    SerializeBinary::RegistCustormWriter<WriteOnly>(
        [](RwBinaryWriter& w, const WriteOnly& v) { w.WriteInt32(v.id); });
    auto bytes = SerializeBinary::DeserializeToBytes(WriteOnly{300}, Marker());
    // 300 is 0x12C, stored low byte first as 2C 01 00 00. The body has no tag for the field, so
    // the walk meets 2C where it expects one.
    EXPECT_EQ(Hex(bytes), "51 2C 01 00 00 1E");
    EXPECT_THROW(SerializeBinary::Serialize<WriteOnly>(bytes, Marker()), SerializeException);
}

TEST_F(SerializeEngineTest, DeepCopyOfARowIsEqualAndSeparate) {
    DeepRow row;
    row.id = 12;
    row.values = {1, 2, 3};
    row.nested = std::make_shared<Row>(Row{5, "five"});
    auto copy = SerializeBinary::Serialize<DeepRow>(SerializeBinary::DeserializeToBytes(row));
    EXPECT_EQ(copy.id, 12);
    EXPECT_EQ(copy.values, row.values);
    ASSERT_TRUE(copy.nested);
    EXPECT_EQ(*copy.nested, *row.nested);
    EXPECT_NE(copy.nested.get(), row.nested.get());
    // Changing the copy and then looking at the source shows whether the list or the nested row is
    // shared; a shared one would now hold 100 or "changed".
    copy.values[0] = 100;
    copy.nested->text = "changed";
    EXPECT_EQ(row.values[0], 1);
    EXPECT_EQ(row.nested->text, "five");
    // Through the boxed path too.
    MemoryOutputStream out;
    SerializeBinary::Deserialize(Value::From(row), nullptr, out);
    MemoryInputStream in(out.Bytes());
    Value boxed = SerializeBinary::Serialize(in, TypeOf<DeepRow>(), nullptr);
    EXPECT_EQ(boxed.Get<DeepRow>().values, row.values);
    EXPECT_EQ(*boxed.Get<DeepRow>().nested, *row.nested);
}

TEST_F(SerializeEngineTest, NullRowsOfATable) {
    auto bytes = Bytes({0x51, 2, 0, 0, 0, 0x50, 0x51, 7, 0, 0, 0, 0x51, 2, 0x61, 0x62, 0x1E});
    // The bytes hold a count of 2, then 0x50 for the null row, then 0x51 with id 7 and the text
    // "ab". With pointers as elements the null row stays an empty pointer and still counts as a
    // row.
    auto rows = SerializeBinary::Serialize<std::vector<std::unique_ptr<Row>>>(bytes);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0]);
    EXPECT_EQ(*rows[1], (Row{7, "ab"}));
    // Rows held by value cannot be null: a null row reads as a zero row.
    auto byValue = SerializeBinary::Serialize<std::vector<Row>>(bytes);
    EXPECT_EQ(byValue[0], Row{});
    // A null table.
    EXPECT_FALSE(
        SerializeBinary::Serialize<std::optional<std::vector<Row>>>(Bytes({0x50, 0x1E})).has_value());
    // A primitive tag where a row is expected fails.
    EXPECT_THROW(SerializeBinary::Serialize<std::vector<Row>>(Bytes({0x51, 1, 0, 0, 0, 0x53, 1, 0, 0, 0})),
                 SerializeException);
}

// The marker stays set after a call ends, and passing null replaces an earlier marker instead of
// keeping it. Later calls that take no marker argument see whatever was set last.
TEST_F(SerializeEngineTest, CurrentMarkerIsTheLastEntryOperations) {
    SerializeBinary::DeserializeToBytes(1, Marker());
    EXPECT_EQ(SerializeBinary::CurrentAttributeType(), Marker());
    SerializeBinary::DeserializeToBytes(1, nullptr);
    EXPECT_EQ(SerializeBinary::CurrentAttributeType(), nullptr);
}

TEST_F(SerializeEngineTest, CyclesAndDeepNestingFailInsteadOfOverflowing) {
    struct Node {
        std::shared_ptr<Node> next;
        static void Reflect(TypeBuilder<Node>& t) {
            t.Name("RwTest.Node", "foundation_tests");
            RW_FIELD(t, next, SerializeFieldAttribute(0));
        }
    };
    auto a = std::make_shared<Node>();
    // The node points to itself, so an unlimited walk would write the same object until the stack
    // ran out.
    a->next = a;
    EXPECT_THROW(SerializeBinary::DeserializeToBytes(a, Marker()), SerializeException);
    // Breaks the cycle; otherwise the node would hold its own last reference and would not be
    // freed.
    a->next.reset();

    // Lists nested in lists, each self-describing, far deeper than any data needs.
    std::string name = Rw::Tool::ReflectionTool::FormatType(TypeOf<ValueList>());
    // One level is an object tag, the marked type name of a list and a count of 1, whose single
    // element is the next level. Casting the size to one byte works as long as the name is shorter
    // than 128 bytes.
    std::vector<std::uint8_t> level{0x51, 0x51, static_cast<std::uint8_t>(name.size())};
    level.insert(level.end(), name.begin(), name.end());
    for (int b : {1, 0, 0, 0})
        level.push_back(static_cast<std::uint8_t>(b));
    std::vector<std::uint8_t> bytes;
    // The innermost list announces an element that is not there, but the read has to give up on
    // depth long before it gets that far.
    for (int i = 0; i < 100000; ++i)
        bytes.insert(bytes.end(), level.begin(), level.end());
    try {
        ReadEx(bytes);
        FAIL() << "expected a nesting error";
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.GetKind(), Kind::Format);
    }
}

}  // namespace
}  // namespace rwtest
