/*
 * Maps C++ types to tagged bytes and back, picking the branch for each type at compile time.
 * Writing goes from Deserialize through DeserializeObject to WriteTyped, which recurses into
 * pointees, elements and entries. Reading mirrors it: ReadTyped consumes one tag byte and
 * ReadTypedAfterTag acts on it, so code that must inspect a tag first can read it and hand it on.
 * Field walks, Value, abstract pointees and enumerations stored as integers go through the boxed
 * functions. Both directions consult the shared registries before falling back to a built-in
 * layout, and the entry functions set the attribute type before touching a value.
 */
#pragma once
// The typed path of the serializer (included by serialize_binary.h): reads and writes straight
// into C++ types, byte for byte what the boxed path does. Primitives and lists of primitives go
// without any allocation beyond their own storage; a list of records looks its custom reader up
// once and calls it per element.

#include <limits>
#include <type_traits>

#include "foundation/serialize/serialize_binary.h"

namespace Rw::Serialize {

namespace detail {

using Rw::Reflection::detail::IsOptional;
using Rw::Reflection::detail::IsOrderedMap;
using Rw::Reflection::detail::IsSharedPtr;
using Rw::Reflection::detail::IsUniquePtr;
using Rw::Reflection::detail::IsVector;
using Rw::Reflection::detail::kIsPointerLike;
using Rw::Reflection::detail::kIsPrimitive;
using Rw::Reflection::detail::PrimitiveKindOf;

// The tag is 0x51 plus the kind's number, so the kinds have to run from 1 to 18 in tag order: 1
// gives 0x52 and 18 gives 0x63. Renumbering them would change the stream format.
template <class T>
constexpr std::uint8_t TagOf() {
    return static_cast<std::uint8_t>(SerializeBinary::kTagObject +
                                     static_cast<std::uint8_t>(PrimitiveKindOf<T>()));
}

// Both ends are inclusive. The readers below treat a tag that is neither null nor in this range as
// an object tag, without comparing it with 0x51.
inline bool IsPrimitiveTag(std::uint8_t tag) {
    return tag >= SerializeBinary::kTagFirstPrimitive && tag <= SerializeBinary::kTagLastPrimitive;
}

// Values whose reads may go to a registered custom reader (records, nested value records).
template <class T>
inline constexpr bool kIsRecordLike = std::is_class_v<T> && !kIsPrimitive<T> && !std::is_same_v<T, Value> &&
                                      !IsVector<T>::value && !IsOrderedMap<T>::value && !kIsPointerLike<T>;

// Unboxes a Value, consuming it, and rethrows a reflection failure as a SerializeException, so
// that a caller of the typed path meets a failed conversion as the serializer's own exception
// type.
template <class T>
T TakeChecked(Value&& v) {
    try {
        return Rw::Reflection::Take<T>(std::move(v));
    } catch (const Rw::Reflection::ReflectionException& e) {
        throw SerializeException::From(e);
    }
}

// What a null in the stream becomes where the C++ type cannot be null: the empty text or
// collection, zero, or an instance in its zero state.
template <class T>
T NullValue() {
    if constexpr (kIsRecordLike<T>) {
        // T{} runs the type's constructor and member initialisers, which may leave fields
        // non-zero, so the instance is reset afterwards.
        T x{};
        Rw::Reflection::detail::ZeroImpl<T>(&x);
        return x;
    } else {
        return T{};
    }
}

// Writes the bytes that follow a primitive's tag. No final else catches a type left out, so a new
// primitive kind needs a branch both here and in ReadBody.
template <class T>
void WriteBody(RwBinaryWriter& w, const T& v) {
    if constexpr (std::is_same_v<T, std::string>)
        SerializeBinary::WriteString(w, v);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        w.WriteInt32(v);
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        w.WriteUInt32(v);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        w.WriteInt64(v);
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        w.WriteUInt64(v);
    else if constexpr (std::is_same_v<T, std::int16_t>)
        w.WriteInt16(v);
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        w.WriteUInt16(v);
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        w.WriteByte(v);
    else if constexpr (std::is_same_v<T, bool>)
        w.WriteBoolean(v);
    else if constexpr (std::is_same_v<T, char16_t>)
        w.WriteChar(v);
    else if constexpr (std::is_same_v<T, double>)
        w.WriteDouble(v);
    else if constexpr (std::is_same_v<T, float>)
        w.WriteSingle(v);
    else if constexpr (std::is_same_v<T, engine::Vector2>)
        SerializeBinary::WriteVector2(w, v);
    else if constexpr (std::is_same_v<T, engine::Vector3>)
        SerializeBinary::WriteVector3(w, v);
    else if constexpr (std::is_same_v<T, engine::Vector4>)
        SerializeBinary::WriteVector4(w, v);
    else if constexpr (std::is_same_v<T, engine::Quaternion>)
        SerializeBinary::WriteQuaternion(w, v);
    else if constexpr (std::is_same_v<T, engine::Rect>)
        SerializeBinary::WriteRect(w, v);
    else if constexpr (std::is_same_v<T, engine::RectOffset>)
        SerializeBinary::WriteRectOffset(w, v);
}

// Counterpart of WriteBody: each branch must consume exactly what the same branch there produced,
// or the following tag is read from the wrong offset.
template <class T>
T ReadBody(RwBinaryReader& r) {
    if constexpr (std::is_same_v<T, std::string>)
        return SerializeBinary::ReadString(r);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return r.ReadInt32();
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return r.ReadUInt32();
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return r.ReadInt64();
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return r.ReadUInt64();
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return r.ReadInt16();
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return r.ReadUInt16();
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return r.ReadByte();
    else if constexpr (std::is_same_v<T, bool>)
        return r.ReadBoolean();
    else if constexpr (std::is_same_v<T, char16_t>)
        return r.ReadChar();
    else if constexpr (std::is_same_v<T, double>)
        return r.ReadDouble();
    else if constexpr (std::is_same_v<T, float>)
        return r.ReadSingle();
    else if constexpr (std::is_same_v<T, engine::Vector2>)
        return SerializeBinary::ReadVector2(r);
    else if constexpr (std::is_same_v<T, engine::Vector3>)
        return SerializeBinary::ReadVector3(r);
    else if constexpr (std::is_same_v<T, engine::Vector4>)
        return SerializeBinary::ReadVector4(r);
    else if constexpr (std::is_same_v<T, engine::Quaternion>)
        return SerializeBinary::ReadQuaternion(r);
    else if constexpr (std::is_same_v<T, engine::Rect>)
        return SerializeBinary::ReadRect(r);
    else if constexpr (std::is_same_v<T, engine::RectOffset>)
        return SerializeBinary::ReadRectOffset(r);
}

template <class T>
void WriteTyped(RwBinaryWriter& w, const T& v);
// Declared ahead because the list, dictionary and nullable readers call it with explicit template
// arguments, while its own definition calls them in turn.
template <class T>
T ReadTypedAfterTag(RwBinaryReader& r, std::uint8_t tag);
template <class T>
T ReadTyped(RwBinaryReader& r) {
    return ReadTypedAfterTag<T>(r, r.ReadByte());
}

// Writes one complete value, tag included. The order of the branches matters: primitives, Value
// and pointers leave before the object tag is written, because each of them supplies its own first
// byte.
template <class T>
void WriteTyped(RwBinaryWriter& w, const T& v) {
    if constexpr (kIsPrimitive<T>) {
        w.WriteByte(TagOf<T>());
        WriteBody<T>(w, v);
    } else if constexpr (std::is_same_v<T, Value>) {
        SerializeBinary::DeserializeObject(w, v);
    } else if constexpr (kIsPointerLike<T>) {
        // A pointer or optional adds no byte of its own: one holding the int32 5 gives the same
        // bytes as a plain 5. An engaged optional around an empty one therefore writes a single
        // 0x50 and reads back as an empty outer optional.
        if (!v)
            w.WriteByte(SerializeBinary::kTagNull);
        else
            WriteTyped<std::remove_cv_t<typename Rw::Reflection::detail::PointerTarget<T>::type>>(w, *v);
    } else {
        const TypeInfo& type = TypeOf<T>();
        if constexpr (std::is_polymorphic_v<T>) {
            const void* exactObj = &v;
            // Has to come before the object tag below, since the delegated call writes a whole
            // value with its own tag. The object pointer handed on is exactObj, the one that goes
            // with the exact type, not &v.
            if (const TypeInfo* exact = type.ops.exact(exactObj)) {
                SerializeBinary::DeserializeObject(w, *exact, exactObj);  // written by its own type
                return;
            }
        }
        w.WriteByte(SerializeBinary::kTagObject);
        // The tag is already out, so a custom writer produces only the body. It takes precedence
        // over the list, dictionary and enumeration layouts too, which means the type's reader
        // must be registered to match.
        if (const auto* custom = SerializeBinary::FindWriter(type)) {
            custom->template Call<T>(w, v);
            return;
        }
        if constexpr (IsVector<T>::value) {
            SerializeBinary::WriteCount(w, v.size());
            // Each element carries its own tag: {7, 9} as int32 becomes 0x51, the count 2, tag, 7,
            // tag, 9.
            for (const auto& e : v)
                WriteTyped<typename T::value_type>(w, e);
        } else if constexpr (IsOrderedMap<T>::value) {
            SerializeBinary::WriteCount(w, v.size());
            for (auto it = v.begin(); it != v.end(); ++it) {
                WriteTyped<typename T::key_type>(w, it->first);
                WriteTyped<typename T::mapped_type>(w, it->second);
            }
        } else if constexpr (std::is_enum_v<T>) {
            // Refused at run time instead of at compile time, because an enumeration of another
            // width is still usable when a custom writer has handled it above.
            if constexpr (!std::is_same_v<std::underlying_type_t<T>, std::int32_t>) {
                SerializeBinary::ThrowEnumNotInt32(type);
            } else {
                w.WriteInt32(static_cast<std::int32_t>(v));
            }
        } else {
            SerializeBinary::WriteFieldWalk(w, type, &v);
        }
    }
}

// Reads the count and elements after the object tag. Zero and negative counts both return an empty
// list; only a caller that passes isNull can tell them apart.
template <class L>
L ReadList(RwBinaryReader& r, bool* isNull = nullptr) {
    using E = typename L::value_type;
    std::int32_t n = r.ReadInt32();
    L out;
    if (n < 0 && isNull) *isNull = true;  // a negative count is a null list
    if (n <= 0) return out;
    // The 1 is the fewest bytes an element can occupy, its tag. A dictionary entry has two tags,
    // hence the 2 there. The count comes from the stream, so it goes through this check before any
    // storage is reserved.
    out.reserve(r.CheckCount(n, 1));
    if constexpr (kIsRecordLike<E>) {
        const SerializeBinary::CustomReader* custom = SerializeBinary::FindReader(TypeOf<E>());
        for (std::int32_t i = 0; i < n; ++i) {
            std::uint8_t tag = r.ReadByte();
            // Same conditions under which ReadTypedAfterTag would reach the custom reader, so the
            // shortcut changes no result. Null elements still become the zero state and primitive
            // tags still fail as a mismatch.
            if (custom && tag != SerializeBinary::kTagNull && !IsPrimitiveTag(tag))
                out.push_back(custom->template Call<E>(r));
            else
                out.push_back(ReadTypedAfterTag<E>(r, tag));
        }
    } else {
        for (std::int32_t i = 0; i < n; ++i)
            out.push_back(ReadTyped<E>(r));
    }
    return out;
}

// Reads the count, then key and value alternately, each with its tag. Counts of zero or less
// behave as in ReadList.
template <class M>
M ReadDictionary(RwBinaryReader& r, bool* isNull = nullptr) {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    std::int32_t n = r.ReadInt32();
    M out;
    if (n < 0 && isNull) *isNull = true;
    if (n <= 0) return out;
    out.reserve(r.CheckCount(n, 2));
    for (std::int32_t i = 0; i < n; ++i) {
        // Taken before the tag is read, so that the error below points at the key's tag byte.
        std::size_t at = r.Offset();
        std::uint8_t keyTag = r.ReadByte();
        // Checked here because ReadTypedAfterTag would turn a null into a default key, such as 0
        // for an integer, and quietly merge it with a real one.
        if (keyTag == SerializeBinary::kTagNull)
            throw SerializeException(
                SerializeException::Kind::Argument,
                "Value cannot be null. (Parameter 'key') at offset " + std::to_string(at), "key", at);
        K key = ReadTypedAfterTag<K>(r, keyTag);
        V value = ReadTyped<V>(r);
        // The last value wins: entries (1, a), (2, b), (1, c) give 1 to c, then 2 to b, so the
        // result can hold fewer entries than the count.
        out.insert_or_assign(std::move(key), std::move(value));  // a repeated key keeps its place
    }
    return out;
}

// E after its tag, where a null is possible: `isNull` tells a negative count apart from an empty
// collection.
template <class E>
E ReadNullable(RwBinaryReader& r, std::uint8_t tag, bool& isNull) {
    if constexpr (IsVector<E>::value || IsOrderedMap<E>::value) {
        // Null tags, primitive tags and types with a custom reader take the general route below,
        // which leaves isNull untouched. The flag is only ever set to true, so callers must start
        // it at false.
        if (tag != SerializeBinary::kTagNull && !IsPrimitiveTag(tag) &&
            !SerializeBinary::FindReader(TypeOf<E>())) {
            if constexpr (IsVector<E>::value)
                return ReadList<E>(r, &isNull);
            else
                return ReadDictionary<E>(r, &isNull);
        }
    }
    return ReadTypedAfterTag<E>(r, tag);
}

// Expects the tag to be the byte just consumed: the mismatch errors compute its position as
// Offset() - 1. The C++ type selects the branch first, then the tag decides between null, failure,
// custom reader and built-in layout.
template <class T>
T ReadTypedAfterTag(RwBinaryReader& r, std::uint8_t tag) {
    if constexpr (std::is_same_v<T, Value>) {
        return SerializeBinary::ReadAfterTag(r, tag, TypeOf<Value>());
    } else if constexpr (kIsPrimitive<T>) {
        if (tag == TagOf<T>()) return ReadBody<T>(r);
        if (tag == SerializeBinary::kTagNull) return T{};
        if (IsPrimitiveTag(tag)) SerializeBinary::ThrowMismatch(tag, TypeOf<T>(), r.Offset() - 1);
        // Reached with an object tag where a primitive is expected. Without a custom reader the
        // body is read as though the primitive's own tag had come.
        if (const auto* custom = SerializeBinary::FindReader(TypeOf<T>())) return custom->template Call<T>(r);
        return ReadBody<T>(r);
    } else if constexpr (IsOptional<T>::value) {
        if (tag == SerializeBinary::kTagNull) return std::nullopt;
        // Keeps null and empty apart for collections: an optional vector with count -1 becomes
        // nullopt, with count 0 an engaged, empty vector.
        bool isNull = false;
        auto inner = ReadNullable<typename T::value_type>(r, tag, isNull);
        if (isNull) return std::nullopt;
        return T(std::move(inner));
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        using E = std::remove_cv_t<typename T::element_type>;
        if (tag == SerializeBinary::kTagNull) return T();
        // An abstract type cannot be a local variable, so the boxed path creates the object and
        // the pointer is taken out of the resulting Value.
        if constexpr (std::is_abstract_v<E>) {
            return TakeChecked<T>(SerializeBinary::ReadAfterTag(r, tag, TypeOf<E>()));
        } else {
            bool isNull = false;
            E inner = ReadNullable<E>(r, tag, isNull);
            if (isNull) return T();
            if constexpr (IsSharedPtr<T>::value)
                return std::make_shared<E>(std::move(inner));
            else
                return std::make_unique<E>(std::move(inner));
        }
    } else {
        if (tag == SerializeBinary::kTagNull) return NullValue<T>();
        if (IsPrimitiveTag(tag)) {
            if constexpr (std::is_enum_v<T>) {
                // An integer where an enumeration is expected converts when it is stored.
                return TakeChecked<T>(SerializeBinary::ReadAfterTag(r, tag, TypeOf<T>()));
            } else {
                SerializeBinary::ThrowMismatch(tag, TypeOf<T>(), r.Offset() - 1);
            }
        }
        const TypeInfo& type = TypeOf<T>();
        // Looked up before the built-in layouts, in the same order as WriteTyped, so a registered
        // pair replaces the layout on both sides.
        if (const auto* custom = SerializeBinary::FindReader(type)) return custom->template Call<T>(r);
        if constexpr (IsVector<T>::value) {
            return ReadList<T>(r);
        } else if constexpr (IsOrderedMap<T>::value) {
            return ReadDictionary<T>(r);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(r.ReadInt32());
        } else {
            return TakeChecked<T>(SerializeBinary::ReadStructure(r, type));
        }
    }
}

}  // namespace detail

// The cast from the erased pointer holds only if T is the type the entry was registered under, so
// look the entry up with TypeOf<T>(). Entries registered without a C++ type have no typed function
// and go through a boxed Value.
template <class T>
T SerializeBinary::CustomReader::Call(RwBinaryReader& r) const {
    if (typed) return (*static_cast<const TypedReader<T>*>(typed.get()))(r);
    return detail::TakeChecked<T>(boxed(r));
}

// Stores one function in two forms. Both share the same object, so any state it captured is common
// to the typed and boxed paths, and the shared_ptr<void> still destroys it as its real type.
template <class T>
void SerializeBinary::RegistCustormReader(TypedReader<T> reader) {
    auto typed = std::make_shared<TypedReader<T>>(std::move(reader));
    auto entry = std::make_unique<CustomReader>();
    entry->boxed = [typed](RwBinaryReader& r) { return Value::From((*typed)(r)); };
    entry->typed = typed;
    Install(TypeOf<T>(), std::move(entry));
}

template <class T>
void SerializeBinary::RegistCustormWriter(TypedWriter<T> writer) {
    auto typed = std::make_shared<TypedWriter<T>>(std::move(writer));
    auto entry = std::make_unique<CustomWriter>();
    // The erased form trusts its caller to pass the address of an object of exactly T, as no check
    // is possible on a void pointer.
    entry->erased = [typed](RwBinaryWriter& w, const void* p) { (*typed)(w, *static_cast<const T*>(p)); };
    entry->typed = typed;
    Install(TypeOf<T>(), std::move(entry));
}

template <class T>
T SerializeBinary::SerializeObject(RwBinaryReader& reader) {
    return detail::ReadTyped<T>(reader);
}

template <class T>
void SerializeBinary::DeserializeObject(RwBinaryWriter& writer, const T& value) {
    detail::WriteTyped<T>(writer, value);
}

template <class T>
T SerializeBinary::Serialize(InputStream& input, const TypeInfo* attributeType) {
    // Set before reading, since a field walk consults it. CheckEnd has to run before Close because
    // it may still look at the next byte.
    SetAttributeType(attributeType);
    RwBinaryReader reader(input);
    T value = SerializeObject<T>(reader);
    CheckEnd(reader);
    reader.Close();
    return value;
}

template <class T>
T SerializeBinary::Serialize(std::span<const std::uint8_t> bytes, const TypeInfo* attributeType) {
    MemoryInputStream input(bytes);
    return Serialize<T>(input, attributeType);
}

template <class T>
void SerializeBinary::Deserialize(const T& value, const TypeInfo* attributeType, OutputStream& output) {
    SetAttributeType(attributeType);
    RwBinaryWriter writer(output);
    DeserializeObject(writer, value);
    // The end byte belongs to the stream, not to the value, so it is written here and not in
    // DeserializeObject, which custom writers may call for nested values.
    writer.WriteByte(kEndByte);
    writer.Close();
}

template <class T>
std::vector<std::uint8_t> SerializeBinary::DeserializeToBytes(const T& value, const TypeInfo* attributeType) {
    MemoryOutputStream output;
    Deserialize(value, attributeType, output);
    // The bytes are taken after Deserialize has closed its writer, so the memory stream must keep
    // its contents past that point.
    return output.TakeBytes();
}

// One read per statement fixes the stream order as x, then y. Reads placed in function call
// arguments would have no guaranteed order. The readers below follow the same pattern.
inline engine::Vector2 SerializeBinary::ReadVector2(RwBinaryReader& r) {
    float x = r.ReadSingle();
    float y = r.ReadSingle();
    return {x, y};
}
inline engine::Vector3 SerializeBinary::ReadVector3(RwBinaryReader& r) {
    float x = r.ReadSingle();
    float y = r.ReadSingle();
    float z = r.ReadSingle();
    return {x, y, z};
}
inline engine::Vector4 SerializeBinary::ReadVector4(RwBinaryReader& r) {
    float x = r.ReadSingle();
    float y = r.ReadSingle();
    float z = r.ReadSingle();
    float w = r.ReadSingle();
    return {x, y, z, w};
}
// Same body layout as Vector4, with w last.
inline engine::Quaternion SerializeBinary::ReadQuaternion(RwBinaryReader& r) {
    float x = r.ReadSingle();
    float y = r.ReadSingle();
    float z = r.ReadSingle();
    float w = r.ReadSingle();
    return {x, y, z, w};
}
// The second pair is a size, not the opposite corner.
inline engine::Rect SerializeBinary::ReadRect(RwBinaryReader& r) {
    float x = r.ReadSingle();
    float y = r.ReadSingle();
    float width = r.ReadSingle();
    float height = r.ReadSingle();
    return {x, y, width, height};
}
// Four int32 values, in the order left, right, top, bottom: opposite sides are paired, not listed
// clockwise.
inline engine::RectOffset SerializeBinary::ReadRectOffset(RwBinaryReader& r) {
    int left = r.ReadInt32();
    int right = r.ReadInt32();
    int top = r.ReadInt32();
    int bottom = r.ReadInt32();
    return {left, right, top, bottom};
}
inline std::string SerializeBinary::ReadString(RwBinaryReader& r) {
    if (r.ReadByte() == kTagNull) return {};
    return r.ReadString();
}
// This and the writers below must keep the component order of their readers. No component has a
// tag, so a swapped pair would go unnoticed when read.
inline void SerializeBinary::WriteVector2(RwBinaryWriter& w, const engine::Vector2& v) {
    w.WriteSingle(v.x);
    w.WriteSingle(v.y);
}
inline void SerializeBinary::WriteVector3(RwBinaryWriter& w, const engine::Vector3& v) {
    w.WriteSingle(v.x);
    w.WriteSingle(v.y);
    w.WriteSingle(v.z);
}
inline void SerializeBinary::WriteVector4(RwBinaryWriter& w, const engine::Vector4& v) {
    w.WriteSingle(v.x);
    w.WriteSingle(v.y);
    w.WriteSingle(v.z);
    w.WriteSingle(v.w);
}
inline void SerializeBinary::WriteQuaternion(RwBinaryWriter& w, const engine::Quaternion& v) {
    w.WriteSingle(v.x);
    w.WriteSingle(v.y);
    w.WriteSingle(v.z);
    w.WriteSingle(v.w);
}
inline void SerializeBinary::WriteRect(RwBinaryWriter& w, const engine::Rect& v) {
    w.WriteSingle(v.x);
    w.WriteSingle(v.y);
    w.WriteSingle(v.width);
    w.WriteSingle(v.height);
}
inline void SerializeBinary::WriteRectOffset(RwBinaryWriter& w, const engine::RectOffset& v) {
    w.WriteInt32(v.left);
    w.WriteInt32(v.right);
    w.WriteInt32(v.top);
    w.WriteInt32(v.bottom);
}
// This marker comes in addition to the value's tag: an empty text is the string tag and 0x50,
// while "ab" is the string tag, 0x51 and the marked text.
inline void SerializeBinary::WriteString(RwBinaryWriter& w, std::string_view v) {
    if (v.empty()) {
        w.WriteByte(kTagNull);
        return;
    }
    w.WriteByte(kTagObject);
    w.WriteString(v);
}

}  // namespace Rw::Serialize
