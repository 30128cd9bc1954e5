// Golden bytes of the tagged format: each case writes a value, compares every byte, reads the
// bytes back and compares the value, through both the typed and the boxed path.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/serialize/tests/serialize_test_types.h"

namespace rwtest {
namespace {

using Rw::Reflection::Take;
using Rw::Reflection::TypeInfo;
using Rw::Reflection::TypeOf;
using Rw::Reflection::Value;
using Rw::Serialize::MemoryInputStream;
using Rw::Serialize::MemoryOutputStream;

// Holds one value with its expected bytes. The value's type is hidden inside the four functions,
// so that a single parameterized test can run cases of unrelated types.
struct GoldenCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::function<std::vector<std::uint8_t>()> writeTyped;
    std::function<std::vector<std::uint8_t>()> writeBoxed;
    std::function<bool(const std::vector<std::uint8_t>&)> readTyped;
    std::function<bool(const std::vector<std::uint8_t>&)> readBoxed;
};

// Builds a case from a value of type T. The functions capture value, marker and equal by copy
// because they run long after this call has returned. A marker is needed just for types that are
// walked field by field; equal can be replaced where operator== is missing or does not say enough.
template <class T>
GoldenCase Case(std::string name, T value, std::vector<std::uint8_t> bytes, const TypeInfo* marker = nullptr,
                std::function<bool(const T&, const T&)> equal = std::equal_to<T>()) {
    GoldenCase c;
    c.name = std::move(name);
    c.bytes = std::move(bytes);
    c.writeTyped = [value, marker] { return SerializeBinary::DeserializeToBytes(value, marker); };
    // Wrapping the value in a Value makes the serializer find its type at run time, where the
    // typed write knows it at compile time. Both must produce the same bytes.
    c.writeBoxed = [value, marker] {
        MemoryOutputStream out;
        SerializeBinary::Deserialize(Value::From(value), marker, out);
        return out.TakeBytes();
    };
    c.readTyped = [value, marker, equal](const std::vector<std::uint8_t>& b) {
        return equal(SerializeBinary::Serialize<T>(b, marker), value);
    };
    c.readBoxed = [value, marker, equal](const std::vector<std::uint8_t>& b) {
        MemoryInputStream in(b);
        // The boxed read may give a related type, such as an int32 for an enumeration; Take turns
        // it into T before the comparison.
        return equal(Take<T>(SerializeBinary::Serialize(in, TypeOf<T>(), marker)), value);
    };
    return c;
}

// Takes a by value, so the caller's vector stays as it was while the copy grows and is returned.
std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::uint8_t> TextBytes(std::size_t n) {
    return std::vector<std::uint8_t>(n, 'x');
}

// Compares through the Equals member of the engine types instead of their operator==.
template <class V>
bool ExactEquals(const V& a, const V& b) {
    return a.Equals(b);
}

class SerializeFormatTest : public ::testing::TestWithParam<GoldenCase> {
protected:
    // Row's reader and writer must be registered before a case runs. Building the cases earlier is
    // fine, because that step just stores the functions and does not call them.
    static void SetUpTestSuite() { Row::Register(); }
};

TEST_P(SerializeFormatTest, WritesExactBytesAndReadsThemBack) {
    const GoldenCase& c = GetParam();
    // The bytes are compared as hex text so that a mismatch prints readably. Both reads start from
    // the expected bytes, not from what was just written, so an error made alike by writer and
    // reader cannot cancel out.
    EXPECT_EQ(Hex(c.writeTyped()), Hex(c.bytes)) << "typed write";
    EXPECT_EQ(Hex(c.writeBoxed()), Hex(c.bytes)) << "boxed write";
    EXPECT_TRUE(c.readTyped(c.bytes)) << "typed read";
    EXPECT_TRUE(c.readBoxed(c.bytes)) << "boxed read";
}

std::vector<GoldenCase> Cases() {
    using S = std::string;
    // A top-level value is a tag, a body and the end byte 0x1E; nested values have no end byte of
    // their own. Numbers are stored low byte first, so the int32 -2 is FE FF FF FF. A list has tag
    // 0x51, a four-byte count and its tagged elements. A text value starts with 0x52, then 0x51,
    // then a marked text, while a text column written by a custom writer is the marked text alone,
    // which is why "ab" takes two bytes more in the field walk.
    std::vector<GoldenCase> cases = {
        // A table of one row: the row's tag is 51 and its text column is marked text.
        Case("list_of_one_custom_row", std::vector<Row>{{7, "ab"}},
             Bytes({0x51, 1, 0, 0, 0, 0x51, 7, 0, 0, 0, 0x51, 2, 0x61, 0x62, 0x1E})),
        Case("custom_row_empty_text_column", std::vector<Row>{{7, ""}},
             Bytes({0x51, 1, 0, 0, 0, 0x51, 7, 0, 0, 0, 0x50, 0x1E})),
        // The same two columns walked field by field: each field self-describing.
        Case("field_walk_two_fields", Marked{7, "ab"},
             Bytes({0x51, 0x53, 7, 0, 0, 0, 0x52, 0x51, 0x51, 2, 0x61, 0x62, 0x1E}), Marker()),
        Case("null_top_value", std::shared_ptr<Row>(), Bytes({0x50, 0x1E})),
        Case("null_text", std::optional<S>(), Bytes({0x50, 0x1E})),
        Case("empty_list_of_int32", std::vector<std::int32_t>{}, Bytes({0x51, 0, 0, 0, 0, 0x1E})),
        Case("text_ab", S("ab"), Bytes({0x52, 0x51, 0x51, 2, 0x61, 0x62, 0x1E})),
        Case("empty_text", S(""), Bytes({0x52, 0x50, 0x1E})),
        Case("text_of_5_bytes", S(5, 'x'),
             Concat(Bytes({0x52, 0x51, 0x51, 0x05}), Concat(TextBytes(5), {0x1E}))),
        Case("text_of_127_bytes", S(127, 'x'),
             Concat(Bytes({0x52, 0x51, 0x51, 0x7F}), Concat(TextBytes(127), {0x1E}))),
        Case("text_of_128_bytes", S(128, 'x'),
             Concat(Bytes({0x52, 0x51, 0x51, 0x80, 0x01}), Concat(TextBytes(128), {0x1E}))),
        Case("text_of_200_bytes", S(200, 'x'),
             Concat(Bytes({0x52, 0x51, 0x51, 0xC8, 0x01}), Concat(TextBytes(200), {0x1E}))),
        Case("text_of_300_bytes", S(300, 'x'),
             Concat(Bytes({0x52, 0x51, 0x51, 0xAC, 0x02}), Concat(TextBytes(300), {0x1E}))),
        Case("chinese_text", S("录像"),
             Bytes({0x52, 0x51, 0x51, 6, 0xE5, 0xBD, 0x95, 0xE5, 0x83, 0x8F, 0x1E})),
        Case("char_e_acute", char16_t(0xE9), Bytes({0x5B, 0xC3, 0xA9, 0x1E})),
        Case("char_ascii", char16_t('A'), Bytes({0x5B, 0x41, 0x1E})),
        Case("char_three_bytes", char16_t(0x5F55), Bytes({0x5B, 0xE5, 0xBD, 0x95, 0x1E})),
        Case("int32", std::int32_t(-2), Bytes({0x53, 0xFE, 0xFF, 0xFF, 0xFF, 0x1E})),
        Case("uint32", std::uint32_t(0x01020304), Bytes({0x54, 4, 3, 2, 1, 0x1E})),
        Case("int64", std::int64_t(-1), Bytes({0x55, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1E})),
        Case("uint64", std::uint64_t(0x0102030405060708ull), Bytes({0x56, 8, 7, 6, 5, 4, 3, 2, 1, 0x1E})),
        Case("int16", std::int16_t(-2), Bytes({0x57, 0xFE, 0xFF, 0x1E})),
        Case("uint16", std::uint16_t(0x0102), Bytes({0x58, 2, 1, 0x1E})),
        Case("byte", std::uint8_t(0xAB), Bytes({0x59, 0xAB, 0x1E})),
        Case("bool_true", true, Bytes({0x5A, 1, 0x1E})),
        Case("bool_false", false, Bytes({0x5A, 0, 0x1E})),
        Case("float64", 1.0, Bytes({0x5C, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x1E})),
        Case("float32", 1.5f, Bytes({0x5D, 0, 0, 0xC0, 0x3F, 0x1E})),
        Case<engine::Vector2>("vector2", {1, 2}, Bytes({0x5E, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0x1E}),
                              nullptr, ExactEquals<engine::Vector2>),
        Case<engine::Vector3>("vector3", {1, 2, -2},
                              Bytes({0x5F, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0xC0, 0x1E}), nullptr,
                              ExactEquals<engine::Vector3>),
        Case<engine::Vector4>(
            "vector4", {1, 2, 0, 1},
            Bytes({0x60, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0x1E}), nullptr,
            ExactEquals<engine::Vector4>),
        Case<engine::Quaternion>("quaternion", {0, 0, 0, 1},
                                 Bytes({0x61, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0x1E}),
                                 nullptr, ExactEquals<engine::Quaternion>),
        Case<engine::Rect>(
            "rect", {1, 2, 0.5f, 2},
            Bytes({0x62, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0x3F, 0, 0, 0, 0x40, 0x1E})),
        Case<engine::RectOffset>("rect_offset", {1, 2, 3, 4},
                                 Bytes({0x63, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0x1E})),
        // Arrays of primitives are not packed: n bytes take 5 + 2n after the tag.
        Case("list_of_bytes", std::vector<std::uint8_t>{1, 2},
             Bytes({0x51, 2, 0, 0, 0, 0x59, 1, 0x59, 2, 0x1E})),
        Case("list_of_bool", std::vector<bool>{true, false},
             Bytes({0x51, 2, 0, 0, 0, 0x5A, 1, 0x5A, 0, 0x1E})),
        Case("list_of_lists", std::vector<std::vector<std::int32_t>>{{1}, {2, 3}},
             Bytes({0x51, 2, 0, 0, 0,    0x51, 1, 0, 0, 0,    0x53, 1, 0, 0, 0,   0x51,
                    2,    0, 0, 0, 0x53, 2,    0, 0, 0, 0x53, 3,    0, 0, 0, 0x1E})),
        Case("list_with_empty_list", std::vector<std::vector<std::int32_t>>{{}},
             Bytes({0x51, 1, 0, 0, 0, 0x51, 0, 0, 0, 0, 0x1E})),
        // Pairs in the dictionary's own order, not sorted.
        Case("dictionary_in_insertion_order", tsl::ordered_map<std::int32_t, S>{{3, "c"}, {1, "a"}},
             Bytes({0x51, 2,    0,    0, 0, 0x53, 3, 0,    0,    0,    0x52, 0x51, 0x51,
                    1,    0x63, 0x53, 1, 0, 0,    0, 0x52, 0x51, 0x51, 1,    0x61, 0x1E})),
        Case("enum_as_int32", Color::Blue, Bytes({0x51, 4, 0, 0, 0, 0x1E})),
        Case("list_of_enums", std::vector<Color>{Color::Red, Color::Green},
             Bytes({0x51, 2, 0, 0, 0, 0x51, 1, 0, 0, 0, 0x51, 2, 0, 0, 0, 0x1E})),
        Case<std::vector<std::shared_ptr<Row>>>(
            "list_with_null_row", {nullptr}, Bytes({0x51, 1, 0, 0, 0, 0x50, 0x1E}), nullptr,
            [](const auto& a, const auto& b) { return a.size() == 1 && b.size() == 1 && !a[0] && !b[0]; }),
    };
    return cases;
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Golden, SerializeFormatTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Parts of the format that only read (or only write) one way.
class SerializeFormatReadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Row::Register(); }
};

TEST_F(SerializeFormatReadTest, SevenBitLengthsEncodeLeastSignificantGroupFirst) {
    // Each byte carries seven bits, and its high bit says that another byte follows. For 300 the
    // low seven bits are 44, or 0x2C, which becomes 0xAC with the high bit set; the remaining 2
    // follows as 0x02. The largest int32 has 31 bits: four full groups and a last one of three
    // bits, 0x07.
    struct {
        std::int32_t value;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{5, {0x05}},
                 {127, {0x7F}},
                 {128, {0x80, 0x01}},
                 {300, {0xAC, 0x02}},
                 {0x7FFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out;
        {
            RwBinaryWriter w(out);
            w.Write7BitEncodedInt(c.value);
        }
        EXPECT_EQ(Hex(out), Hex(c.bytes)) << c.value;
        // Reads what the writer just produced, so the two are also checked against each other.
        RwBinaryReader r(out);
        EXPECT_EQ(r.Read7BitEncodedInt(), c.value);
    }
}

TEST_F(SerializeFormatReadTest, MarkedTextReadsAnyMarkerButTheEmptyOneAsText) {
    // 0x50 is the empty text; any other marker byte is followed by a raw text.
    auto bytes = Bytes({0x50, 0x00, 0x02, 0x61, 0x62, 0x51, 0x00});
    // The three reads take one, four and two bytes: the empty marker 0x50; the marker 0x00 with
    // length 2 and "ab"; the marker 0x51 with length 0. The last shows a second way to spell an
    // empty text.
    RwBinaryReader r(bytes);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadString(), "ab");
    EXPECT_EQ(r.ReadString(), "");
}

// The writer gives an empty text as 0x52 0x50. Here the outer byte announces a text and the inner
// marker says it is empty; the reader has to accept this longer form too.
TEST_F(SerializeFormatReadTest, TextValueWithMarkedEmptyInnerTextReadsEmpty) {
    EXPECT_EQ(SerializeBinary::Serialize<std::string>(Bytes({0x52, 0x51, 0x50, 0x1E})), "");
}

TEST_F(SerializeFormatReadTest, RepeatedDictionaryKeyKeepsTheLaterValueInTheFirstPlace) {
    auto bytes = Bytes({0x51, 3, 0, 0, 0,                             //
                        0x53, 1, 0, 0, 0, 0x53, 10, 0, 0, 0,          // 1 -> 10
                        0x53, 2, 0, 0, 0, 0x53, 20, 0, 0, 0,          // 2 -> 20
                        0x53, 1, 0, 0, 0, 0x53, 11, 0, 0, 0, 0x1E});  // 1 -> 11
    using Map = tsl::ordered_map<std::int32_t, std::int32_t>;
    Map typed = SerializeBinary::Serialize<Map>(bytes);
    // The count of 3 in the data counts pairs, not distinct keys. The third pair overwrites the
    // value of key 1, so two entries remain, and key 1 keeps the first place with 11.
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed.begin()->first, 1);
    EXPECT_EQ(typed.begin()->second, 11);
    EXPECT_EQ(typed.at(2), 20);

    MemoryInputStream in(bytes);
    // The boxed read fills the map by another route and must treat the repeated key in the same
    // way.
    Map boxed = Take<Map>(SerializeBinary::Serialize(in, TypeOf<Map>(), nullptr));
    EXPECT_EQ(boxed, typed);
}

TEST_F(SerializeFormatReadTest, NegativeCountReadsAsNullCollection) {
    auto bytes = Bytes({0x51, 0xFF, 0xFF, 0xFF, 0xFF, 0x1E});
    using List = std::vector<std::int32_t>;
    // The four FF bytes are the count -1, which stands for a null collection. An optional can show
    // that, while a plain list has no null state and comes back empty.
    EXPECT_FALSE(SerializeBinary::Serialize<std::optional<List>>(bytes).has_value());
    EXPECT_TRUE(SerializeBinary::Serialize<List>(bytes).empty());
    MemoryInputStream in(bytes);
    EXPECT_TRUE(SerializeBinary::Serialize(in, TypeOf<List>(), nullptr).IsNull());
    // A count of zero is the contrast: the boxed result is an existing list without elements, not
    // a null.
    MemoryInputStream in2(Bytes({0x51, 0, 0, 0, 0, 0x1E}));
    Value empty = SerializeBinary::Serialize(in2, TypeOf<List>(), nullptr);
    ASSERT_FALSE(empty.IsNull());
    EXPECT_TRUE(empty.Get<List>().empty());
}

TEST_F(SerializeFormatReadTest, ObjectTagWithRawBodyReadsWhereAPrimitiveIsExpected) {
    // The registry holds the raw body readers: 51 and four bytes read as an int32.
    auto bytes = Bytes({0x51, 5, 0, 0, 0, 0x1E});
    // The writer would tag an int32 with 0x53. Under 0x51 the expected type picks the reader from
    // the registry, so the same four body bytes still give 5.
    EXPECT_EQ(SerializeBinary::Serialize<std::int32_t>(bytes), 5);
    MemoryInputStream in(bytes);
    EXPECT_EQ(SerializeBinary::Serialize(in, TypeOf<std::int32_t>(), nullptr).Get<std::int32_t>(), 5);
    // Any byte outside the null and primitive tags counts as the object tag.
    EXPECT_EQ(SerializeBinary::Serialize<std::int32_t>(Bytes({0x00, 6, 0, 0, 0})), 6);
}

TEST_F(SerializeFormatReadTest, PrimitiveTagGivesItsValueWhateverIsExpected) {
    auto bytes = Bytes({0x5D, 0, 0, 0xC0, 0x3F, 0x1E});
    MemoryInputStream in(bytes);
    // The tag 0x5D decides, not the requested type, so the boxed read returns a float although an
    // int32 was asked for. Callers have to check or convert what they get.
    Value v = SerializeBinary::Serialize(in, TypeOf<std::int32_t>(), nullptr);
    EXPECT_EQ(v.Get<float>(), 1.5f);
    // The typed read cannot store it as an int32.
    try {
        SerializeBinary::Serialize<std::int32_t>(bytes);
        FAIL() << "expected a cast error";
    } catch (const Rw::Serialize::SerializeException& e) {
        EXPECT_EQ(e.GetKind(), Rw::Serialize::SerializeException::Kind::InvalidCast);
        // The error points to the place where the value begins, its tag at offset 0, not to where
        // reading stopped.
        EXPECT_EQ(e.Offset(), 0u);
    }
}

TEST_F(SerializeFormatReadTest, EnumReadsBackAsAnIntegerInTheBoxedPath) {
    auto bytes = Bytes({0x51, 2, 0, 0, 0, 0x1E});
    MemoryInputStream in(bytes);
    // The object tag body of an enumeration is a plain four-byte integer, and the boxed read
    // leaves it as an int32 even though Color was requested.
    Value v = SerializeBinary::Serialize(in, TypeOf<Color>(), nullptr);
    EXPECT_EQ(v.Get<std::int32_t>(), 2);
    EXPECT_EQ(Take<Color>(v), Color::Green);  // and becomes the enumeration when stored
    // An int32 value where an enumeration is expected converts too.
    EXPECT_EQ(SerializeBinary::Serialize<Color>(Bytes({0x53, 4, 0, 0, 0})), Color::Blue);
}

TEST_F(SerializeFormatReadTest, TableFileOfTheWorkedExample) {
    // TDLimited-like: id 1, limittype 2, detailed "ab".
    struct Limited {
        std::int32_t id, limittype;
        std::string detailed;
    };
    std::vector<std::uint8_t> file =
        Bytes({0x51, 1, 0, 0, 0, 0x51, 1, 0, 0, 0, 2, 0, 0, 0, 0x51, 2, 0x61, 0x62, 0x1E});
    // The file is walked with single reader calls instead of the serializer, to show the layout
    // step by step: list tag, row count, row tag, columns, end byte. The number columns carry no
    // tags; just the text has its marker.
    RwBinaryReader r(file);
    ASSERT_EQ(r.ReadByte(), 0x51);
    ASSERT_EQ(r.CheckCount(r.ReadInt32(), 1), 1u);
    ASSERT_EQ(r.ReadByte(), 0x51);
    // The braces matter: in a braced list the calls run from left to right, so the reads follow
    // the column order. As ordinary function arguments they could run in another order and mix up
    // the columns.
    Limited row{r.ReadInt32(), r.ReadInt32(), r.ReadString()};
    EXPECT_EQ(row.id, 1);
    EXPECT_EQ(row.limittype, 2);
    EXPECT_EQ(row.detailed, "ab");
    // The end byte comes once, after the last row, so finding it here shows that the reads above
    // consumed exactly one row.
    EXPECT_EQ(r.ReadByte(), 0x1E);
}

}  // namespace
}  // namespace rwtest
