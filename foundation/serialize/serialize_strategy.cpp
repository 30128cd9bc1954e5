/*
 * Turns texts and boxed values into values of a requested type through two converter tables, one
 * keyed for text input and one for boxed input. Serialize settles empty texts, pointer-like types
 * and enumerations itself and leaves the rest to the text table. Both tables are built with their
 * standard converters on first use and look types up by a scan in registration order, so the order
 * of Regist calls decides which converter serves a derived class. A lookup without a match copies
 * the shared sentinel, which is read at that moment, so a replaced sentinel shows in later misses.
 */
#include "foundation/serialize/serialize_strategy.h"

#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/base/argument_exception.h"
#include "foundation/base/text_parse.h"
#include "foundation/serialize/collection_tool.h"
#include "foundation/serialize/color_type.h"
#include "foundation/serialize/json_value.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/rect.h"
#include "platform/math/rect_offset.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace Rw::Tool {

using Rw::Reflection::PlainObject;
using Rw::Reflection::PrimitiveKind;
using Rw::Reflection::TypeKind;
using Rw::Reflection::TypeOf;
using Rw::Reflection::ValueDictionary;
using Rw::Reflection::ValueList;
using Value = SerializeStrategy::Value;
using TypeInfo = SerializeStrategy::TypeInfo;

namespace {

using TextToText = tsl::ordered_map<std::string, std::string>;
using TextToValue = tsl::ordered_map<std::string, Value>;

// Holds the one sentinel both tables answer with. It is handed out as a mutable reference so that
// SetStrategy_Null can replace the content in place.
Value& NullSlot() {
    static Value sentinel = Value::FromShared(TypeOf<PlainObject>(), std::make_shared<PlainObject>());
    return sentinel;
}

// The parts between separators, empty ones dropped.
std::vector<std::string_view> SplitParts(std::string_view text) {
    // The parts are views into the caller's text, so that text must outlive them.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(SerializeStrategy::sep, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        // An empty stretch between two separators is skipped. For "1,,2" the stops are 1, 2 and 4:
        // the first part is "1", the second step has stop == start and adds nothing, the third
        // adds "2".
        if (stop > start) parts.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

// Builds a value from the first N parts of a text. Fewer parts give whenShort before any number is
// parsed; parts beyond N are ignored, so "1,2,3" read with N = 2 uses 1 and 2.
template <std::size_t N, class Make>
Value FromFloats(const std::string& text, Value whenShort, Make make) {
    const std::vector<std::string_view> parts = SplitParts(text);
    if (parts.size() < N) return whenShort;
    float v[N];
    for (std::size_t i = 0; i < N; ++i)
        v[i] = ParseSingle(parts[i]);
    return Value::From(make(v));
}

// Value types answer their zero value for an empty text.
bool IsValueType(const TypeInfo& type) {
    // A string is a primitive here but may be null, so it is the one primitive kind left out.
    if (type.kind == TypeKind::Primitive) return type.primitive != PrimitiveKind::String;
    return type.kind == TypeKind::Enum || &type == &TypeOf<engine::Color>();
}

// A type that has no makeZero operation answers null.
Value ZeroOf(const TypeInfo& type) {
    return type.ops.makeZero ? type.ops.makeZero() : Value();
}

// Boxes n as exactly the underlying integer type, keeping only the low bits that fit: 300 stored
// in a Byte becomes 44. Kinds not listed in the switch throw.
Value BoxUnderlying(const TypeInfo& underlying, std::int64_t n) {
    switch (underlying.primitive) {
        case PrimitiveKind::Int32:
            return Value::From(static_cast<std::int32_t>(n));
        case PrimitiveKind::UInt32:
            return Value::From(static_cast<std::uint32_t>(n));
        case PrimitiveKind::Int64:
            return Value::From(static_cast<std::int64_t>(n));
        case PrimitiveKind::UInt64:
            return Value::From(static_cast<std::uint64_t>(n));
        case PrimitiveKind::Int16:
            return Value::From(static_cast<std::int16_t>(n));
        case PrimitiveKind::UInt16:
            return Value::From(static_cast<std::uint16_t>(n));
        case PrimitiveKind::Byte:
            return Value::From(static_cast<std::uint8_t>(n));
        default:
            throw Rw::ArgumentException("The enumeration's underlying type is not an integer type.",
                                        "enumType");
    }
}

// The enumeration value of a number, named or not (wrapped to the underlying type's width).
Value EnumOf(const TypeInfo& type, std::int64_t n) {
    // Checked first because the underlying type is dereferenced below.
    if (!type.underlying)
        throw Rw::ArgumentException("The enumeration has no integer underlying type.", "enumType");
    // The zero value supplies storage of the enumeration's own type; store then overwrites that
    // storage with the number, so the result is typed as the enumeration and not as an integer.
    Value out = ZeroOf(type);
    type.ops.store(out.Data(), BoxUnderlying(*type.underlying, n));
    return out;
}

// Tries the whole text as an int32 first and reads it as names only when that fails. Names are
// combined by OR: if A is 1 and B is 2, "A, B" gives 3.
Value ParseEnum(const std::string& text, const TypeInfo& type) {
    if (std::optional<std::int32_t> n = TryParseInt32(text)) return EnumOf(type, *n);
    std::int64_t bits = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view name = TrimWhiteSpace(std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start));
        // Catches a text of blanks only as well as a stray comma: "A," reads A, then finds an
        // empty name and throws.
        if (name.empty())
            throw Rw::ArgumentException("Must specify valid information for parsing in the string.", "value");
        const Rw::Reflection::EnumMember* member = type.FindMember(name);
        if (!member)
            throw Rw::ArgumentException("Requested value '" + std::string(name) + "' was not found.",
                                        "value");
        bits |= member->value;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return EnumOf(type, bits);
}

// Gives a string unchanged and other values through their type's toText. Null throws, which the
// dictionary copies below rely on to stop at a null entry.
std::string NonNullText(const Value& v) {
    if (v.IsNull()) throw Rw::ArgumentNullException("value");
    if (const std::string* s = v.TryGet<std::string>()) return *s;
    return v.Type()->ops.toText(v.Data());
}

bool IsDictionary(const Value& v) {
    return !v.IsNull() && v.Type()->kind == TypeKind::Dictionary;
}

// A boxed int32, int64, float or double as a double (or the integers exactly); null otherwise.
template <class Convert>
Value FromNumber(const Value& v, Convert convert) {
    // Integers travel as int64 and not as double, because a double cannot hold every integer above
    // 2^53. A value of another type, such as a string, falls through to null.
    if (const auto* i = v.TryGet<std::int32_t>()) return Value::From(convert(static_cast<std::int64_t>(*i)));
    if (const auto* l = v.TryGet<std::int64_t>()) return Value::From(convert(*l));
    if (const auto* f = v.TryGet<float>()) return Value::From(convert(static_cast<double>(*f)));
    if (const auto* d = v.TryGet<double>()) return Value::From(convert(*d));
    return Value();
}

// The two overloads let FromNumber pass either an int64 or a double. Narrowing goes through
// ToInt32 because a plain cast of a double outside the int32 range is undefined behaviour.
struct ToInt32Fn {
    std::int32_t operator()(std::int64_t v) const { return ToInt32(v); }
    std::int32_t operator()(double v) const { return ToInt32(v); }
};
// An int64 passes unchanged; only a double needs converting.
struct ToInt64Fn {
    std::int64_t operator()(std::int64_t v) const { return v; }
    std::int64_t operator()(double v) const { return ToInt64(v); }
};
// A float has 24 bits of precision, so large integers are rounded: 16777217 becomes 16777216.
struct ToSingleFn {
    float operator()(std::int64_t v) const { return static_cast<float>(v); }
    float operator()(double v) const { return static_cast<float>(v); }
};
struct ToDoubleFn {
    double operator()(std::int64_t v) const { return static_cast<double>(v); }
    double operator()(double v) const { return v; }
};

// Fills the text table. For the float-based types other than Vector3, a text with too few parts
// gives null; this differs from the sentinel, which means that no converter was found.
void RegisterTextConverters(SerializeStrategy::StringStrategy& s) {
    s.Regist(&TypeOf<std::string>(), [](const std::string& t) { return Value::From(t); });
    s.Regist(&TypeOf<bool>(), [](const std::string& t) { return Value::From(ParseBoolean(t)); });
    s.Regist(&TypeOf<std::int32_t>(), [](const std::string& t) { return Value::From(ParseInt32(t)); });
    s.Regist(&TypeOf<std::int64_t>(), [](const std::string& t) { return Value::From(ParseInt64(t)); });
    s.Regist(&TypeOf<float>(), [](const std::string& t) { return Value::From(ParseSingle(t)); });
    s.Regist(&TypeOf<double>(), [](const std::string& t) { return Value::From(ParseDouble(t)); });
    s.Regist(&TypeOf<engine::Vector2>(), [](const std::string& t) {
        return FromFloats<2>(t, Value(), [](const float* v) { return engine::Vector2{v[0], v[1]}; });
    });
    // A short text gives the zero vector here, not null.
    s.Regist(&TypeOf<engine::Vector3>(), [](const std::string& t) {
        return FromFloats<3>(t, Value::From(engine::Vector3::Zero()), [](const float* v) {
            return engine::Vector3{v[0], v[1], v[2]};
        });
    });
    s.Regist(&TypeOf<engine::Vector4>(), [](const std::string& t) {
        return FromFloats<4>(t, Value(), [](const float* v) {
            return engine::Vector4{v[0], v[1], v[2], v[3]};
        });
    });
    s.Regist(&TypeOf<engine::Quaternion>(), [](const std::string& t) {
        return FromFloats<4>(t, Value(), [](const float* v) {
            return engine::Quaternion{v[0], v[1], v[2], v[3]};
        });
    });
    s.Regist(&TypeOf<engine::Rect>(), [](const std::string& t) {
        return FromFloats<4>(t, Value(), [](const float* v) { return engine::Rect{v[0], v[1], v[2], v[3]}; });
    });
    s.Regist(&TypeOf<engine::RectOffset>(), [](const std::string& t) {
        const std::vector<std::string_view> parts = SplitParts(t);
        // Split by hand because the four parts are integers, while FromFloats parses floats.
        if (parts.size() < 4) return Value();
        return Value::From(engine::RectOffset{ParseInt32(parts[0]), ParseInt32(parts[1]),
                                              ParseInt32(parts[2]), ParseInt32(parts[3])});
    });
    s.Regist(&TypeOf<engine::Color>(), [](const std::string& t) {
        return FromFloats<4>(t, Value(), [](const float* v) {
            return engine::Color{v[0], v[1], v[2], v[3]};
        });
    });
    // JsonToValue receives the text alone, so here and for the list below the requested container
    // type does not steer what comes back.
    s.Regist(&TypeOf<ValueDictionary>(), [](const std::string& t) { return JsonToValue(t); });
    s.Regist(&TypeOf<ValueList>(), [](const std::string& t) { return JsonToValue(t); });
}

// Fills the value table. A source that a converter cannot use gives null rather than the sentinel;
// the string converter instead throws on a null source.
void RegisterValueConverters(SerializeStrategy::ObjectStrategy& s) {
    s.Regist(&TypeOf<std::int32_t>(), [](const Value& v) { return FromNumber(v, ToInt32Fn{}); });
    s.Regist(&TypeOf<std::int64_t>(), [](const Value& v) { return FromNumber(v, ToInt64Fn{}); });
    s.Regist(&TypeOf<float>(), [](const Value& v) { return FromNumber(v, ToSingleFn{}); });
    s.Regist(&TypeOf<double>(), [](const Value& v) { return FromNumber(v, ToDoubleFn{}); });
    s.Regist(&TypeOf<std::string>(), [](const Value& v) { return Value::From(NonNullText(v)); });
    s.Regist(&TypeOf<TextToText>(), [](const Value& v) {
        if (!IsDictionary(v)) return Value();
        // Keys with the same text merge into one entry and the last value wins. A null value stops
        // the copy: {a:1, b:null, c:3} yields only a.
        TextToText out;
        // The collection tools' visit: a failing entry ends the copy (logged) and keeps what was copied.
        CollectionTool::ForAsc(v, [&out](const Value& key, const Value& item) {
            out.insert_or_assign(NonNullText(key), NonNullText(item));
        });
        return Value::From(std::move(out));
    });
    // Only the keys become text here; the values keep their types, so a null value is copied and
    // does not end the visit.
    s.Regist(&TypeOf<TextToValue>(), [](const Value& v) {
        if (!IsDictionary(v)) return Value();
        TextToValue out;
        CollectionTool::ForAsc(
            v, [&out](const Value& key, const Value& item) { out.insert_or_assign(NonNullText(key), item); });
        return Value::From(std::move(out));
    });
    // Keys and values are both taken as they are, which brings a typed dictionary into the untyped
    // form.
    s.Regist(&TypeOf<ValueDictionary>(), [](const Value& v) {
        if (!IsDictionary(v)) return Value();
        ValueDictionary out;
        CollectionTool::ForAsc(
            v, [&out](const Value& key, const Value& item) { out.insert_or_assign(key, item); });
        return Value::From(std::move(out));
    });
}

// Scans in registration order instead of hashing, since a base class must match too. The first hit
// wins even over a later exact one: with Base registered before Derived, a request for Derived
// gets Base's converter. The returned pointer refers into the map and may dangle once the map
// changes.
template <class Map>
const typename Map::mapped_type* FirstMatch(const Map& map, const TypeInfo* type) {
    if (!type) return nullptr;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it->first == type || type->DerivesFrom(*it->first)) return &it->second;
    return nullptr;
}

}  // namespace

// The reference follows the slot, so after SetStrategy_Null it shows the new sentinel.
const Value& SerializeStrategy::Strategy_Null() {
    return NullSlot();
}

// Results handed out earlier keep the old sentinel and no longer match Strategy_Null() after this
// call.
void SerializeStrategy::SetStrategy_Null(Value sentinel) {
    NullSlot() = std::move(sentinel);
}

// Gives the shared scan the signature that Strategy expects of its filter; Filter2 does the same
// for the value table.
const SerializeStrategy::StringStrategy::Fun* SerializeStrategy::Filter(const StringStrategy::Map& map,
                                                                        const TypeInfo* const& type) {
    return FirstMatch(map, type);
}

const SerializeStrategy::ObjectStrategy::Fun* SerializeStrategy::Filter2(const ObjectStrategy::Map& map,
                                                                         const TypeInfo* const& type) {
    return FirstMatch(map, type);
}

// The table is filled as a local and only then becomes the static. The initializer must register
// on s and never call strategy(), as re-entering the initialization of a static is undefined
// behaviour.
SerializeStrategy::StringStrategy& SerializeStrategy::strategy() {
    static StringStrategy table = [] {
        StringStrategy s([](const std::string&) { return Strategy_Null(); }, &SerializeStrategy::Filter);
        RegisterTextConverters(s);
        return s;
    }();
    return table;
}

// Built like strategy(), under the same ban on calling itself during initialization.
SerializeStrategy::ObjectStrategy& SerializeStrategy::strategy2() {
    static ObjectStrategy table = [] {
        ObjectStrategy s([](const Value&) { return Strategy_Null(); }, &SerializeStrategy::Filter2);
        RegisterValueConverters(s);
        return s;
    }();
    return table;
}

// Calling strategy() first puts the standard converters ahead of a new one. A known type keeps its
// place and gets the new converter; a new type goes to the end, behind any base class already
// registered.
void SerializeStrategy::RegistStringConvert(const TypeInfo& type, StringStrategy::Fun convert) {
    strategy().Regist(&type, std::move(convert));
}

// Follows the same order rules as RegistStringConvert, on the value table.
void SerializeStrategy::RegistObjectConvert(const TypeInfo& type, ObjectStrategy::Fun convert) {
    strategy2().Regist(&type, std::move(convert));
}

Value SerializeStrategy::Serialize(const std::string& text, const TypeInfo& type) {
    // Tested before the pointer type is unwrapped, so an empty text for an optional int32 gives
    // null and not 0.
    if (text.empty()) return IsValueType(type) ? ZeroOf(type) : Value();
    // A T that may be null (shared_ptr, optional) converts as its T.
    const TypeInfo& target = type.kind == TypeKind::Pointer && type.elementType ? *type.elementType : type;
    // Enumerations never reach the table, so a converter registered for an enumeration type is not
    // used by Serialize.
    if (target.IsEnum()) return ParseEnum(text, target);
    return strategy().Excute(&target, text);
}

}  // namespace Rw::Tool
