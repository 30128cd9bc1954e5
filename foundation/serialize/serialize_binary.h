#pragma once
// The tagged binary serializer. Names run as the format's users know them: operations named
// Serialize* read (bytes to a value), Deserialize* write (a value to bytes).
//
// A stream is one value followed by the end byte 0x1E. Every value starts with a tag: 0x50
// null, 0x51 object (then, in the self-describing form, the type's name), 0x52..0x63 the 18
// primitive kinds. Objects are written by the custom writer registered for their exact type,
// else as a list, dictionary, enumeration (int32) or field walk.
//
// Two paths share the format and the registries: the typed templates (SerializeObject<T>,
// Serialize<T>, DeserializeObject(writer, const T&)) that read straight into C++ types, and the
// boxed path (Value, TypeInfo) for the self-describing form and dispatch on a run-time type.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/serialize/byte_stream.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "foundation/serialize/serialize_exception.h"
#include "foundation/serialize/type_of.h"

namespace Rw::Serialize {

using Rw::Reflection::TypeInfo;
using Rw::Reflection::TypeOf;
using Rw::Reflection::Value;

class SerializeBinary {
public:
    using RwBinaryReader = Rw::Serialize::RwBinaryReader;
    using RwBinaryWriter = Rw::Serialize::RwBinaryWriter;
    // A custom reader returns the new value; a custom writer gets the object of its type.
    using Reader = std::function<Value(RwBinaryReader&)>;
    using Writer = std::function<void(RwBinaryWriter&, const void*)>;
    template <class T>
    using TypedReader = std::function<T(RwBinaryReader&)>;
    template <class T>
    using TypedWriter = std::function<void(RwBinaryWriter&, const T&)>;

    static constexpr std::uint8_t kTagNull = 0x50;
    static constexpr std::uint8_t kTagObject = 0x51;
    static constexpr std::uint8_t kTagFirstPrimitive = 0x52;
    static constexpr std::uint8_t kTagLastPrimitive = 0x63;
    static constexpr std::uint8_t kEndByte = 0x1E;

    // --- Whole streams (the stream is closed on return and on failure) ---

    // Reads the top value in the plain form as `type`; then, where the source can look ahead
    // and has a next byte, that byte must be 0x1E ("Stream Not End"). `attributeType` marks the
    // fields of a field walk (null: a walk over a type with fields fails naming "attributeType").
    static Value Serialize(InputStream& input, const TypeInfo& type, const TypeInfo* attributeType);
    template <class T>
    static T Serialize(InputStream& input, const TypeInfo* attributeType = nullptr);
    template <class T>
    static T Serialize(std::span<const std::uint8_t> bytes, const TypeInfo* attributeType = nullptr);
    // Writes the value in the plain form, then 0x1E.
    static void Deserialize(const Value& value, const TypeInfo* attributeType, OutputStream& output);
    template <class T>
    static void Deserialize(const T& value, const TypeInfo* attributeType, OutputStream& output);
    template <class T>
    static std::vector<std::uint8_t> DeserializeToBytes(const T& value,
                                                        const TypeInfo* attributeType = nullptr);

    // --- One value ---

    // Plain form: the reader knows the expected type. A primitive tag gives that primitive
    // whatever is expected (the typed form then fails unless it is the expected kind).
    static Value SerializeObject(RwBinaryReader& reader, const TypeInfo& type);
    template <class T>
    static T SerializeObject(RwBinaryReader& reader);
    static void DeserializeObject(RwBinaryWriter& writer, const Value& value);
    static void DeserializeObject(RwBinaryWriter& writer, const TypeInfo& type, const void* obj);
    template <class T>
    static void DeserializeObject(RwBinaryWriter& writer, const T& value);
    // Self-describing form: objects carry their type's name, resolved on reading through the
    // registry of known types (an unknown name fails, Argument).
    static Value SerializeObjectEx(RwBinaryReader& reader);
    static void DeserializeObjectEx(RwBinaryWriter& writer, const Value& value);
    static void DeserializeObjectEx(RwBinaryWriter& writer, const TypeInfo& type, const void* obj);
    template <class T>
    static void DeserializeObjectEx(RwBinaryWriter& writer, const T& value) {
        DeserializeObjectEx(writer, TypeOf<T>(), &value);
    }

    // --- Registries: one reader and one writer per exact type; registering again replaces ---

    static void RegistCustormReader(const TypeInfo& type, Reader reader);
    template <class T>
    static void RegistCustormReader(TypedReader<T> reader);
    static void RegistCustormWriter(const TypeInfo& type, Writer writer);
    template <class T>
    static void RegistCustormWriter(TypedWriter<T> writer);

    // The marker attribute type of the running (or last) entry operation on this thread; the
    // value operations called outside an entry operation use what was set last.
    static const TypeInfo* CurrentAttributeType();
    static void SetAttributeType(const TypeInfo* attributeType);

    // --- Raw bodies of the primitive kinds (no tag) ---

    static std::int32_t ReadInt32(RwBinaryReader& r) { return r.ReadInt32(); }
    static std::uint32_t ReadUInt32(RwBinaryReader& r) { return r.ReadUInt32(); }
    static std::int64_t ReadInt64(RwBinaryReader& r) { return r.ReadInt64(); }
    static std::uint64_t ReadUInt64(RwBinaryReader& r) { return r.ReadUInt64(); }
    static std::int16_t ReadInt16(RwBinaryReader& r) { return r.ReadInt16(); }
    static std::uint16_t ReadUInt16(RwBinaryReader& r) { return r.ReadUInt16(); }
    static std::uint8_t ReadByte(RwBinaryReader& r) { return r.ReadByte(); }
    static bool ReadBoolean(RwBinaryReader& r) { return r.ReadBoolean(); }
    static char16_t ReadChar(RwBinaryReader& r) { return r.ReadChar(); }
    static float ReadSingle(RwBinaryReader& r) { return r.ReadSingle(); }
    static double ReadDouble(RwBinaryReader& r) { return r.ReadDouble(); }
    static engine::Vector2 ReadVector2(RwBinaryReader& r);
    static engine::Vector3 ReadVector3(RwBinaryReader& r);
    static engine::Vector4 ReadVector4(RwBinaryReader& r);
    static engine::Quaternion ReadQuaternion(RwBinaryReader& r);
    static engine::Rect ReadRect(RwBinaryReader& r);
    static engine::RectOffset ReadRectOffset(RwBinaryReader& r);
    // The text body: 0x50 is the empty text; any other byte is followed by a marked text.
    static std::string ReadString(RwBinaryReader& r);
    static void WriteInt32(RwBinaryWriter& w, std::int32_t v) { w.WriteInt32(v); }
    static void WriteUInt32(RwBinaryWriter& w, std::uint32_t v) { w.WriteUInt32(v); }
    static void WriteInt64(RwBinaryWriter& w, std::int64_t v) { w.WriteInt64(v); }
    static void WriteUInt64(RwBinaryWriter& w, std::uint64_t v) { w.WriteUInt64(v); }
    static void WriteInt16(RwBinaryWriter& w, std::int16_t v) { w.WriteInt16(v); }
    static void WriteUInt16(RwBinaryWriter& w, std::uint16_t v) { w.WriteUInt16(v); }
    static void WriteByte(RwBinaryWriter& w, std::uint8_t v) { w.WriteByte(v); }
    static void WriteBoolean(RwBinaryWriter& w, bool v) { w.WriteBoolean(v); }
    static void WriteChar(RwBinaryWriter& w, char16_t v) { w.WriteChar(v); }
    static void WriteSingle(RwBinaryWriter& w, float v) { w.WriteSingle(v); }
    static void WriteDouble(RwBinaryWriter& w, double v) { w.WriteDouble(v); }
    static void WriteVector2(RwBinaryWriter& w, const engine::Vector2& v);
    static void WriteVector3(RwBinaryWriter& w, const engine::Vector3& v);
    static void WriteVector4(RwBinaryWriter& w, const engine::Vector4& v);
    static void WriteQuaternion(RwBinaryWriter& w, const engine::Quaternion& v);
    static void WriteRect(RwBinaryWriter& w, const engine::Rect& v);
    static void WriteRectOffset(RwBinaryWriter& w, const engine::RectOffset& v);
    // 0x50 for the empty text, else 0x51 and the marked text.
    static void WriteString(RwBinaryWriter& w, std::string_view v);

    // --- For the typed templates ---

    struct CustomReader {
        Reader boxed;
        std::shared_ptr<void> typed;  // TypedReader<T>, when registered typed
        template <class T>
        T Call(RwBinaryReader& r) const;
    };
    struct CustomWriter {
        Writer erased;
        std::shared_ptr<void> typed;  // TypedWriter<T>, when registered typed
        template <class T>
        void Call(RwBinaryWriter& w, const T& v) const {
            if (typed)
                (*static_cast<const TypedWriter<T>*>(typed.get()))(w, v);
            else
                erased(w, &v);
        }
    };
    static const CustomReader* FindReader(const TypeInfo& type);
    static const CustomWriter* FindWriter(const TypeInfo& type);
    // The plain form after its tag byte.
    static Value ReadAfterTag(RwBinaryReader& reader, std::uint8_t tag, const TypeInfo& type);
    // The object body of `type` without a custom reader (list, dictionary, enum, field walk).
    static Value ReadStructure(RwBinaryReader& reader, const TypeInfo& type);
    static void WriteFieldWalk(RwBinaryWriter& writer, const TypeInfo& type, const void* obj);
    [[noreturn]] static void ThrowMismatch(std::uint8_t tag, const TypeInfo& expected, std::size_t offset);
    [[noreturn]] static void ThrowEnumNotInt32(const TypeInfo& type);
    static void CheckEnd(RwBinaryReader& reader);
    static void WriteCount(RwBinaryWriter& writer, std::size_t count);

private:
    static void Install(const TypeInfo& type, std::unique_ptr<CustomReader> reader);
    static void Install(const TypeInfo& type, std::unique_ptr<CustomWriter> writer);
};

}  // namespace Rw::Serialize

#include "foundation/serialize/serialize_codec.h"
