/*
 * Stores parameter arrays in a replay, reads them back and prints them. Write puts a tag before
 * each value: null is the tag alone, a replay record adds its type text and body, and a primitive
 * goes through the serializer. Read chooses by that tag and leaves records to ReadRecord, which
 * chooses by the type text. A new record type therefore has to be added to the chain in Write, to
 * ReadRecord and to PrintOne, with the same text in the first two.
 */
#include "replay/replay_params.h"

#include "foundation/serialize/collection_tool.h"
#include "foundation/serialize/serialize_binary.h"
#include "replay/record_object_path.h"
#include "replay/record_transform.h"
#include "replay/replay_exception.h"

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeBinary;
using Rw::Serialize::SerializeException;

namespace ReplayParams {

namespace {

// The replay records a parameter array may hold, by their type text.
template <class T>
bool WriteRecord(RwBinaryWriter& w, const Value& v, const char* typeText) {
    // Nothing is written before the type is known to match, so Write can try one record type after
    // another on the same value.
    const T* p = v.TryGet<T>();
    if (!p) return false;
    w.WriteByte(SerializeBinary::kTagObject);
    w.WriteString(typeText);
    T::Writer(w, *p);
    return true;
}

Value ReadRecord(RwBinaryReader& r) {
    // Taken before the text is read, so the error points at the start of the type name.
    const std::size_t at = r.Offset();
    const std::string text = r.ReadString();
    if (text == RecordObjectPath::kTypeText) return Value::From(RecordObjectPath::Reader(r));
    if (text == "RecordPostion,replay") return Value::From(RecordPostion::Reader(r));
    if (text == "RecordRotation,replay") return Value::From(RecordRotation::Reader(r));
    if (text == "RecordScale,replay") return Value::From(RecordScale::Reader(r));
    throw SerializeException(SerializeException::Kind::Argument,
                             "Unknown parameter type '" + text + "' at offset " + std::to_string(at),
                             "typeName", at);
}

std::string PrintOne(const Value& v) {
    if (const auto* p = v.TryGet<RecordObjectPath>()) return p->ToString();
    if (const auto* p = v.TryGet<RecordPostion>()) return p->ToString();
    if (const auto* p = v.TryGet<RecordRotation>()) return p->ToString();
    if (const auto* p = v.TryGet<RecordScale>()) return p->ToString();
    return Rw::Tool::CollectionTool::Print(v);
}

}  // namespace

void CheckSize(std::size_t n, const char* what) {
    if (n > kMaxParams)
        throw ReplayException(std::string(what) + ": " + std::to_string(n) +
                              " parameters, at most 255 are stored");
}

void Write(RwBinaryWriter& w, const ValueList& ps) {
    // Comes before the count is narrowed to a byte, where 256 values would be stored as 0.
    CheckSize(ps.size(), "parameter array");
    w.WriteByte(static_cast<std::uint8_t>(ps.size()));
    for (const Value& v : ps) {
        // Null is handled first because the code below looks at the value's type.
        if (v.IsNull()) {
            w.WriteByte(SerializeBinary::kTagNull);
            continue;
        }
        if (WriteRecord<RecordObjectPath>(w, v, RecordObjectPath::kTypeText) ||
            WriteRecord<RecordPostion>(w, v, "RecordPostion,replay") ||
            WriteRecord<RecordRotation>(w, v, "RecordRotation,replay") ||
            WriteRecord<RecordScale>(w, v, "RecordScale,replay"))
            continue;
        // What is neither null nor a known record must be a primitive. The bytes of earlier values
        // are already written when this throws.
        if (v.Type()->kind != Rw::Reflection::TypeKind::Primitive)
            throw ReplayException("a parameter of type " + v.Type()->fullName +
                                  " cannot be stored in a replay");
        SerializeBinary::DeserializeObjectEx(w, v);
    }
}

ValueList Read(RwBinaryReader& r) {
    const std::uint8_t n = r.ReadByte();
    ValueList ps;
    // A null value is a lone tag byte, so an element takes at least one byte.
    ps.reserve(r.CheckCount(n, 1));
    for (std::uint8_t i = 0; i < n; ++i) {
        const std::uint8_t tag = r.ReadByte();
        // A null still fills its slot, so later parameters keep their positions.
        if (tag == SerializeBinary::kTagNull)
            ps.emplace_back();
        else if (tag >= SerializeBinary::kTagFirstPrimitive && tag <= SerializeBinary::kTagLastPrimitive)
            ps.push_back(SerializeBinary::ReadAfterTag(r, tag, Rw::Reflection::TypeOf<Value>()));
        else if (tag == SerializeBinary::kTagObject)
            ps.push_back(ReadRecord(r));
        else
            throw SerializeException(
                SerializeException::Kind::Format,
                "Bad parameter tag " + std::to_string(tag) + " at offset " + std::to_string(r.Offset() - 1),
                {}, r.Offset() - 1);
    }
    return ps;
}

std::string Print(const ValueList& ps) {
    std::string out = "[";
    for (std::size_t i = 0; i < ps.size(); ++i) {
        if (i) out += ",";
        out += PrintOne(ps[i]);
    }
    out += "]";
    // Line feeds become commas first; the pass below then drops a carriage return standing before
    // a comma, so "a\r\nb" turns into "a\r,b" and then "a,b".
    for (char& c : out)
        if (c == '\n') c = ',';
    std::string cleaned;
    cleaned.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!(out[i] == '\r' && i + 1 < out.size() && out[i + 1] == ',')) cleaned += out[i];
    return cleaned;
}

}  // namespace ReplayParams
