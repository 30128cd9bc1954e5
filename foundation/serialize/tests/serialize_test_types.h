/*
 * Supplies the serializer tests with sample types and helpers for the ways a value can be stored:
 * through registered functions, by walking marked fields, or in the self-describing form. Each
 * sample type describes its name and fields to the reflection registry. Row and DeepRow also bring
 * a reader and a writer, which their Register hands to SerializeBinary and which must run before
 * tests depend on them. The self-describing helpers set the field marker first, then read or write
 * one value followed by the end of the stream.
 */
#pragma once
// Types shared by the serializer tests: a config-style row with its own reader and writer, and
// classes walked field by field.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/serialize/serialize_binary.h"
#include "foundation/serialize/serialize_field_attribute.h"

namespace rwtest {

using Rw::Reflection::TypeBuilder;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeBinary;
using Rw::Serialize::SerializeFieldAttribute;

// The attribute type that tells the serializer which fields take part. FieldInfo::HasAttribute
// matches a field's attributes against such a type.
inline const Rw::Reflection::TypeInfo* Marker() {
    return &Rw::Reflection::TypeOf<SerializeFieldAttribute>();
}

// A table row: an int32 column and a text column, stored by its registered reader and writer.
struct Row {
    std::int32_t id = 0;
    std::string text;

    bool operator==(const Row&) const = default;

    static void Reflect(TypeBuilder<Row>& t) {
        t.Name("RwTest.Row", "foundation_tests");
        RW_FIELD(t, id);
        RW_FIELD(t, text);
    }
    // Must read in exactly the order Writer writes, id and then text: neither function stores a
    // field name or tag that would reveal a swap.
    static Row Reader(RwBinaryReader& r) {
        Row row;
        row.id = r.ReadInt32();
        row.text = r.ReadString();
        return row;
    }
    static void Writer(RwBinaryWriter& w, const Row& row) {
        w.WriteInt32(row.id);
        w.WriteString(row.text);
    }
    static void Register() {
        SerializeBinary::RegistCustormReader<Row>(&Row::Reader);
        SerializeBinary::RegistCustormWriter<Row>(&Row::Writer);
    }
};

// The same two columns, walked field by field when the marker attribute is given.
struct Marked {
    std::int32_t id = 0;
    std::string text;

    bool operator==(const Marked&) const = default;

    static void Reflect(TypeBuilder<Marked>& t) {
        t.Name("RwTest.Marked", "foundation_tests");
        RW_FIELD(t, id, SerializeFieldAttribute(0));
        RW_FIELD(t, text, SerializeFieldAttribute(SerializeFieldAttribute::LengthToByte));
    }
};

// Its constructor sets every field; only `b` is marked.
struct Defaults {
    // Every initial value differs from the zero state, so a test can tell a field that kept its
    // constructor value (a is 42) from one that was zeroed (a is 0).
    std::int32_t a = 42;
    std::int32_t b = 7;
    std::string c = "ctor";
    bool d = true;

    static void Reflect(TypeBuilder<Defaults>& t) {
        t.Name("RwTest.Defaults", "foundation_tests");
        RW_FIELD(t, a);
        RW_FIELD(t, b, SerializeFieldAttribute(0));
        RW_FIELD(t, c);
        RW_FIELD(t, d);
    }
};

struct Empty {
    int notDescribed = 5;  // not a described field: the zero state leaves it alone
    static void Reflect(TypeBuilder<Empty>& t) { t.Name("RwTest.Empty", "foundation_tests"); }
};

// No member has the value 0, so a zeroed Color matches none and EnumToText gives "0" for it.
enum class Color : std::int32_t { Red = 1, Green = 2, Blue = 4 };
inline void RwReflect(Rw::Reflection::Tag<Color>, Rw::Reflection::EnumBuilder<Color>& e) {
    e.Name("RwTest.Color", "foundation_tests");
    RW_ENUM_MEMBER(e, Red);
    RW_ENUM_MEMBER(e, Green);
    RW_ENUM_MEMBER(e, Blue);
}

// An enumeration stored in one byte, to set beside the four-byte Color.
enum class Small : std::uint8_t { One = 1 };
inline void RwReflect(Rw::Reflection::Tag<Small>, Rw::Reflection::EnumBuilder<Small>& e) {
    e.Name("RwTest.Small", "foundation_tests");
    RW_ENUM_MEMBER(e, One);
}

// A small class chain walked in the self-describing form.
struct Unit {
    std::int32_t hp = 100;
    engine::Vector3 position;
    Color color = Color::Red;
    // Makes the class polymorphic, so typeid on a Unit reference that refers to a Hero yields
    // Hero, and deleting through a Unit pointer is well defined.
    virtual ~Unit() = default;

    static void Reflect(TypeBuilder<Unit>& t) {
        t.Name("RwTest.Unit", "foundation_tests");
        RW_FIELD(t, hp, SerializeFieldAttribute(0));
        RW_FIELD(t, position, SerializeFieldAttribute(0));
        RW_FIELD(t, color, SerializeFieldAttribute(0));
    }
};

struct Hero : Unit {
    std::string name;
    std::vector<std::int32_t> skills;
    std::shared_ptr<Marked> badge;
    tsl::ordered_map<std::string, float> stats;
    std::int32_t notMarked = 9;

    static void Reflect(TypeBuilder<Hero>& t) {
        // Only Hero's own fields are listed below. hp, position and color are reached through this
        // link to Unit.
        t.Name("RwTest.Hero", "foundation_tests").Base<Unit>();
        RW_FIELD(t, name, SerializeFieldAttribute(0));
        RW_FIELD(t, skills, SerializeFieldAttribute(0));
        RW_FIELD(t, badge, SerializeFieldAttribute(0));
        RW_FIELD(t, stats, SerializeFieldAttribute(0));
        // Described but without the marker: ZeroFields still clears it, while HasAttribute finds
        // nothing on it.
        RW_FIELD(t, notMarked);
    }
};

// A row with nested parts, for deep copies.
struct DeepRow {
    std::int32_t id = 0;
    std::vector<std::int32_t> values;
    std::shared_ptr<Row> nested;

    static void Reflect(TypeBuilder<DeepRow>& t) {
        t.Name("RwTest.DeepRow", "foundation_tests");
        RW_FIELD(t, id);
        RW_FIELD(t, values);
        RW_FIELD(t, nested);
    }
    static DeepRow Reader(RwBinaryReader& r) {
        DeepRow row;
        row.id = r.ReadInt32();
        std::uint32_t n = r.ReadUInt32();
        // Each int32 takes four bytes, so a count that the remaining in-memory bytes cannot hold
        // is refused before resize allocates for it.
        row.values.resize(r.CheckCount(n, 4));
        for (auto& v : row.values)
            v = r.ReadInt32();
        row.nested = SerializeBinary::SerializeObject<std::shared_ptr<Row>>(r);
        return row;
    }
    static void Writer(RwBinaryWriter& w, const DeepRow& row) {
        w.WriteInt32(row.id);
        w.WriteUInt32(static_cast<std::uint32_t>(row.values.size()));
        for (auto v : row.values)
            w.WriteInt32(v);
        // The counterpart of the SerializeObject call in Reader; both must name the same type, a
        // shared_ptr to Row.
        SerializeBinary::DeserializeObject(w, row.nested);
    }
    // Registers DeepRow alone. The nested Row still depends on Row::Register.
    static void Register() {
        SerializeBinary::RegistCustormReader<DeepRow>(&DeepRow::Reader);
        SerializeBinary::RegistCustormWriter<DeepRow>(&DeepRow::Writer);
    }
};

// Each int is cut to its low eight bits, so 0x1FF would become 0xFF without complaint.
inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// The self-describing top value of a whole stream, with the field marker, and its bytes.
inline Rw::Reflection::Value ReadSelfDescribing(Rw::Serialize::InputStream& in) {
    // The marker has to be set before the value is read, because the field walk depends on it.
    SerializeBinary::SetAttributeType(Marker());
    RwBinaryReader r(in);
    Rw::Reflection::Value v = SerializeBinary::SerializeObjectEx(r);
    // SerializeObjectEx reads one value and no more, so the end rule is applied separately here.
    SerializeBinary::CheckEnd(r);
    return v;
}
inline std::vector<std::uint8_t> WriteSelfDescribing(const Rw::Reflection::Value& v) {
    std::vector<std::uint8_t> out;
    SerializeBinary::SetAttributeType(Marker());
    RwBinaryWriter w(out);
    SerializeBinary::DeserializeObjectEx(w, v);
    // The end byte is added by hand to match the CheckEnd call in ReadSelfDescribing. Closing the
    // writer before the return means the result does not depend on when w is destroyed.
    w.WriteByte(SerializeBinary::kEndByte);
    w.Close();
    return out;
}

// Two digits per byte with a space between bytes: 0x0A and 0xFF give "0A FF". Empty input gives an
// empty string.
inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace rwtest
