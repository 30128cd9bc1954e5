/*
 * Reads and writes tagged binary values by walking type descriptions at run time; the Serialize
 * functions read and the Deserialize functions write. Each value starts with a tag byte that means
 * null, a primitive kind or an object, and an object's body comes from a registered custom reader
 * or writer, a container loop, an enumeration number or a walk over its marked fields. WriteAny
 * and ReadAny recurse through these bodies, and the two sides must agree byte for byte. The
 * registries are shared by the whole process, while the field marker, the field cache and the
 * nesting depth belong to each thread. The marker has to be set before a field walk starts, which
 * the whole-stream functions do themselves.
 */
#include "foundation/serialize/serialize_binary.h"

#include <limits>
#include <string>

#include "foundation/serialize/reflection_tool.h"

namespace Rw::Serialize {

using Rw::Reflection::FieldInfo;
using Rw::Reflection::PrimitiveKind;
using Rw::Reflection::ReflectionException;
using Rw::Reflection::TypeKind;
using Rw::Reflection::TypeRegistry;
using Kind = SerializeException::Kind;

namespace {

// Plain puts an object's body right after its tag, so the reader must be told the type. Described
// puts the type's name between the two. Nulls and primitives look the same in both forms.
enum class Form { Plain, Described };

using FieldList = std::vector<const FieldInfo*>;

// Entries sit behind unique_ptr so that growing a vector does not move a reader or writer that
// someone holds a pointer to. Replacing an entry does destroy the old one. The functions here take
// no lock, so installing must not overlap with use on another thread.
struct Registries {
    // Indexed by TypeInfo::index; entries are replaced, never removed.
    std::vector<std::unique_ptr<SerializeBinary::CustomReader>> readers;
    std::vector<std::unique_ptr<SerializeBinary::CustomWriter>> writers;
};

// Stores each function pair twice: wrapped for callers that only have a Value or an untyped
// address, and typed for callers that know T. The tables come in as a parameter because this runs
// while the static in GetRegistries is still being initialised, and calling GetRegistries from
// here would re-enter that initialisation.
template <class T>
void PutRaw(Registries& regs, T (*read)(RwBinaryReader&), void (*write)(RwBinaryWriter&, const T&)) {
    const TypeInfo& type = TypeOf<T>();
    // Index 7 in an empty table makes eight slots, of which 0 to 6 stay null.
    if (regs.readers.size() <= type.index) regs.readers.resize(type.index + 1);
    if (regs.writers.size() <= type.index) regs.writers.resize(type.index + 1);
    auto reader = std::make_unique<SerializeBinary::CustomReader>();
    reader->boxed = [read](RwBinaryReader& r) { return Value::From(read(r)); };
    reader->typed = std::make_shared<SerializeBinary::TypedReader<T>>(read);
    regs.readers[type.index] = std::move(reader);
    auto writer = std::make_unique<SerializeBinary::CustomWriter>();
    // The address must point to a real T; nothing checks it here.
    writer->erased = [write](RwBinaryWriter& w, const void* p) { write(w, *static_cast<const T*>(p)); };
    writer->typed = std::make_shared<SerializeBinary::TypedWriter<T>>(write);
    regs.writers[type.index] = std::move(writer);
}

// Filled, when first used, with the raw body readers and writers of the 18 primitive kinds.
Registries& GetRegistries() {
    // A local static is initialised once even when several threads arrive together, and the others
    // wait until the tables are full.
    static Registries regs = [] {
        Registries r;
        using S = SerializeBinary;
        // The lambdas give the scalar writers the const reference signature that PutRaw takes; the
        // vector, quaternion and rectangle writers are passed directly.
        PutRaw<std::int32_t>(r, S::ReadInt32,
                             [](RwBinaryWriter& w, const std::int32_t& v) { S::WriteInt32(w, v); });
        PutRaw<std::uint32_t>(r, S::ReadUInt32,
                              [](RwBinaryWriter& w, const std::uint32_t& v) { S::WriteUInt32(w, v); });
        PutRaw<std::int64_t>(r, S::ReadInt64,
                             [](RwBinaryWriter& w, const std::int64_t& v) { S::WriteInt64(w, v); });
        PutRaw<std::uint64_t>(r, S::ReadUInt64,
                              [](RwBinaryWriter& w, const std::uint64_t& v) { S::WriteUInt64(w, v); });
        PutRaw<std::int16_t>(r, S::ReadInt16,
                             [](RwBinaryWriter& w, const std::int16_t& v) { S::WriteInt16(w, v); });
        PutRaw<std::uint16_t>(r, S::ReadUInt16,
                              [](RwBinaryWriter& w, const std::uint16_t& v) { S::WriteUInt16(w, v); });
        PutRaw<std::uint8_t>(r, S::ReadByte,
                             [](RwBinaryWriter& w, const std::uint8_t& v) { S::WriteByte(w, v); });
        PutRaw<bool>(r, S::ReadBoolean, [](RwBinaryWriter& w, const bool& v) { S::WriteBoolean(w, v); });
        PutRaw<std::string>(r, S::ReadString,
                            [](RwBinaryWriter& w, const std::string& v) { S::WriteString(w, v); });
        PutRaw<char16_t>(r, S::ReadChar, [](RwBinaryWriter& w, const char16_t& v) { S::WriteChar(w, v); });
        PutRaw<float>(r, S::ReadSingle, [](RwBinaryWriter& w, const float& v) { S::WriteSingle(w, v); });
        PutRaw<double>(r, S::ReadDouble, [](RwBinaryWriter& w, const double& v) { S::WriteDouble(w, v); });
        PutRaw<engine::Vector2>(r, S::ReadVector2, S::WriteVector2);
        PutRaw<engine::Vector3>(r, S::ReadVector3, S::WriteVector3);
        PutRaw<engine::Vector4>(r, S::ReadVector4, S::WriteVector4);
        PutRaw<engine::Quaternion>(r, S::ReadQuaternion, S::WriteQuaternion);
        PutRaw<engine::Rect>(r, S::ReadRect, S::WriteRect);
        PutRaw<engine::RectOffset>(r, S::ReadRectOffset, S::WriteRectOffset);
        return r;
    }();
    return regs;
}

// The marker attribute type and the field-walk cache belong to the thread running an entry
// operation, so two threads reading two tables never see each other's.
thread_local const TypeInfo* t_attributeType = nullptr;
// Remembers one field list per thread. The marker is part of the key because the same type can
// select different fields under another marker.
struct FieldCache {
    const TypeInfo* type = nullptr;
    const TypeInfo* marker = nullptr;
    // Shared, because a nested object of another type replaces the cache while the outer walk is
    // still going through its own list.
    std::shared_ptr<const FieldList> fields;
};
thread_local FieldCache t_fieldCache;

// Self-describing streams can nest lists in lists without bound, and object graphs can hold
// cycles: past this depth a read or write fails instead of exhausting the stack.
constexpr int kMaxDepth = 256;
thread_local int t_depth = 0;

// Counts one level for as long as it lives. Level 256 still works and level 257 throws. The offset
// only serves the message.
struct DepthGuard {
    explicit DepthGuard(std::size_t offset) {
        if (++t_depth > kMaxDepth) {
            // A constructor that throws gets no destructor call, so the count must be taken back
            // by hand or it would stay too high on this thread.
            --t_depth;
            throw SerializeException(Kind::Format,
                                     "Values nest deeper than " + std::to_string(kMaxDepth) +
                                         " levels at offset " + std::to_string(offset),
                                     {}, offset);
        }
    }
    ~DepthGuard() { --t_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// The selected fields of `type`, reused while consecutive walks are of the same type and marker.
std::shared_ptr<const FieldList> SelectedFields(const TypeInfo& type) {
    const TypeInfo* marker = t_attributeType;
    FieldCache& cache = t_fieldCache;
    // Types and markers are compared by address, which avoids a reflection lookup for each element
    // of a list of like objects.
    if (cache.fields && cache.type == &type && cache.marker == marker) return cache.fields;
    std::shared_ptr<const FieldList> fields;
    try {
        fields = std::make_shared<const FieldList>(
            Rw::Tool::ReflectionTool::GetFieldWithAttribute(&type, marker, true));
    } catch (const ReflectionException& e) {
        throw SerializeException::From(e);
    }
    // Stored only after the lookup succeeded, so a failure leaves the former entry usable.
    cache = {&type, marker, fields};
    return fields;
}

// Used around the steps that store a value just read, so that a ReflectionException from the store
// reaches the caller as a SerializeException. Other exceptions pass through unchanged.
template <class F>
void Guard(F&& f) {
    try {
        f();
    } catch (const ReflectionException& e) {
        throw SerializeException::From(e);
    }
}

// Writes the bytes after a primitive's tag. The address must point to exactly the C++ type that
// the kind stands for. The registries are not asked, so a custom writer installed for a primitive
// type has no effect on values that come through WriteAny.
void WritePrimitiveBody(RwBinaryWriter& w, PrimitiveKind kind, const void* p) {
    using S = SerializeBinary;
    switch (kind) {
        case PrimitiveKind::String:
            return S::WriteString(w, *static_cast<const std::string*>(p));
        case PrimitiveKind::Int32:
            return w.WriteInt32(*static_cast<const std::int32_t*>(p));
        case PrimitiveKind::UInt32:
            return w.WriteUInt32(*static_cast<const std::uint32_t*>(p));
        case PrimitiveKind::Int64:
            return w.WriteInt64(*static_cast<const std::int64_t*>(p));
        case PrimitiveKind::UInt64:
            return w.WriteUInt64(*static_cast<const std::uint64_t*>(p));
        case PrimitiveKind::Int16:
            return w.WriteInt16(*static_cast<const std::int16_t*>(p));
        case PrimitiveKind::UInt16:
            return w.WriteUInt16(*static_cast<const std::uint16_t*>(p));
        case PrimitiveKind::Byte:
            return w.WriteByte(*static_cast<const std::uint8_t*>(p));
        case PrimitiveKind::Boolean:
            return w.WriteBoolean(*static_cast<const bool*>(p));
        case PrimitiveKind::Char:
            return w.WriteChar(*static_cast<const char16_t*>(p));
        case PrimitiveKind::Double:
            return w.WriteDouble(*static_cast<const double*>(p));
        case PrimitiveKind::Single:
            return w.WriteSingle(*static_cast<const float*>(p));
        case PrimitiveKind::Vector2:
            return S::WriteVector2(w, *static_cast<const engine::Vector2*>(p));
        case PrimitiveKind::Vector3:
            return S::WriteVector3(w, *static_cast<const engine::Vector3*>(p));
        case PrimitiveKind::Vector4:
            return S::WriteVector4(w, *static_cast<const engine::Vector4*>(p));
        case PrimitiveKind::Quaternion:
            return S::WriteQuaternion(w, *static_cast<const engine::Quaternion*>(p));
        case PrimitiveKind::Rect:
            return S::WriteRect(w, *static_cast<const engine::Rect*>(p));
        case PrimitiveKind::RectOffset:
            return S::WriteRectOffset(w, *static_cast<const engine::RectOffset*>(p));
        case PrimitiveKind::None:
            break;
    }
}

// Undoes the sum that WriteAny makes of kTagObject and the primitive kind. The result has the type
// found in the stream, whatever the caller expected; fitting it to its target is left to the step
// that stores it.
Value ReadPrimitive(RwBinaryReader& r, std::uint8_t tag) {
    using S = SerializeBinary;
    switch (static_cast<PrimitiveKind>(tag - S::kTagObject)) {
        case PrimitiveKind::String:
            return Value::From(S::ReadString(r));
        case PrimitiveKind::Int32:
            return Value::From(r.ReadInt32());
        case PrimitiveKind::UInt32:
            return Value::From(r.ReadUInt32());
        case PrimitiveKind::Int64:
            return Value::From(r.ReadInt64());
        case PrimitiveKind::UInt64:
            return Value::From(r.ReadUInt64());
        case PrimitiveKind::Int16:
            return Value::From(r.ReadInt16());
        case PrimitiveKind::UInt16:
            return Value::From(r.ReadUInt16());
        case PrimitiveKind::Byte:
            return Value::From(r.ReadByte());
        case PrimitiveKind::Boolean:
            return Value::From(r.ReadBoolean());
        case PrimitiveKind::Char:
            return Value::From(r.ReadChar());
        case PrimitiveKind::Double:
            return Value::From(r.ReadDouble());
        case PrimitiveKind::Single:
            return Value::From(r.ReadSingle());
        case PrimitiveKind::Vector2:
            return Value::From(S::ReadVector2(r));
        case PrimitiveKind::Vector3:
            return Value::From(S::ReadVector3(r));
        case PrimitiveKind::Vector4:
            return Value::From(S::ReadVector4(r));
        case PrimitiveKind::Quaternion:
            return Value::From(S::ReadQuaternion(r));
        case PrimitiveKind::Rect:
            return Value::From(S::ReadRect(r));
        case PrimitiveKind::RectOffset:
            return Value::From(S::ReadRectOffset(r));
        case PrimitiveKind::None:
            break;
    }
    return Value();
}

bool IsPrimitiveTag(std::uint8_t tag) {
    return detail::IsPrimitiveTag(tag);
}

void WriteAny(RwBinaryWriter& w, const TypeInfo* type, const void* obj, Form form);

// Writes what follows the tag and, in Described form, the name. A custom writer comes first and so
// replaces the built-in handling of any kind of type.
void WriteBodyOf(RwBinaryWriter& w, const TypeInfo& type, const void* obj, Form form) {
    if (const auto* custom = SerializeBinary::FindWriter(type)) {
        custom->erased(w, obj);
        return;
    }
    switch (type.kind) {
        case TypeKind::List:
            SerializeBinary::WriteCount(w, type.container.count(obj));
            // Each element carries its own tag. A list of two int32 values takes 14 bytes here: 4
            // for the count and 5 for each element.
            type.container.forEach(obj, [&](const void* e) { WriteAny(w, type.elementType, e, form); });
            return;
        case TypeKind::Dictionary:
            SerializeBinary::WriteCount(w, type.container.count(obj));
            type.container.forEachPair(obj, [&](const void* k, const void* v) {
                // The key goes before its value, the order in which ReadBody takes them.
                WriteAny(w, type.keyType, k, form);
                WriteAny(w, type.elementType, v, form);
            });
            return;
        case TypeKind::Enum:
            if (type.underlying != &TypeOf<std::int32_t>()) SerializeBinary::ThrowEnumNotInt32(type);
            w.WriteInt32(static_cast<std::int32_t>(type.ops.toInt(obj)));
            return;
        default:
            // The form is not passed on, because field values are written as Described in either
            // case.
            SerializeBinary::WriteFieldWalk(w, type, obj);
    }
}

// Writes one complete value, tag included. Pointers and boxed values leave no trace in the stream:
// a pointer to a Value that holds an int32 comes out as the int32 tag and four bytes.
void WriteAny(RwBinaryWriter& w, const TypeInfo* type, const void* obj, Form form) {
    // Loops because wrappers can be nested, and stops as soon as either the type or the address is
    // null, which gives the single null byte below.
    while (type && obj) {
        if (type->kind == TypeKind::Pointer) {
            obj = type->ops.deref(obj);
            type = type->elementType;
        } else if (type->kind == TypeKind::Object) {
            const Value& v = *static_cast<const Value*>(obj);
            type = v.Type();
            obj = v.Data();
        } else {
            break;
        }
    }
    if (!type || !obj) {
        w.WriteByte(SerializeBinary::kTagNull);
        return;
    }
    if (type->kind == TypeKind::Primitive) {
        w.WriteByte(static_cast<std::uint8_t>(SerializeBinary::kTagObject +
                                              static_cast<std::uint8_t>(type->primitive)));
        WritePrimitiveBody(w, type->primitive, obj);
        return;
    }
    // Has to happen before the name and body are written, since both must describe the object's
    // exact type and not the declared one.
    if (type->ops.exact)
        if (const TypeInfo* exact = type->ops.exact(obj)) type = exact;  // moves obj to the exact type too
    // Taken before the tag, so a value nested too deeply fails without leaving a tag of its own.
    // This also ends the recursion on an object graph with a cycle.
    DepthGuard depth(w.Position());
    w.WriteByte(SerializeBinary::kTagObject);
    if (form == Form::Described) w.WriteString(type->spelledName);
    WriteBodyOf(w, *type, obj, form);
}

Value ReadAny(RwBinaryReader& r, const TypeInfo& expected, Form form);

// Reads what follows an object tag, and the name if there was one, by the same choice of body as
// WriteBodyOf. It is the caller's job to have consumed those parts already.
Value ReadBody(RwBinaryReader& r, const TypeInfo& named, Form form) {
    DepthGuard depth(r.Offset());
    const TypeInfo* type = &named;
    // The writer follows pointers before it writes, so the stream holds the body of the pointed-to
    // type.
    if (type->kind == TypeKind::Pointer) type = type->elementType;
    if (type->kind == TypeKind::Object) type = &TypeOf<Rw::Reflection::PlainObject>();  // a bare object
    // Looked up before the kind is examined, so that custom readers take precedence. It also
    // covers primitives, whose raw readers are registered from the start.
    if (const auto* custom = SerializeBinary::FindReader(*type)) return custom->boxed(r);
    switch (type->kind) {
        case TypeKind::List: {
            std::int32_t n = r.ReadInt32();
            // A negative count means a null list, while zero gives an empty one. WriteCount
            // produces no negative counts.
            if (n < 0) return Value();
            Value list = type->ops.construct();
            if (n == 0) return list;
            // An element takes at least its tag byte, so with 10 bytes known to be left a count of
            // 11 fails before memory is reserved.
            type->container.reserve(list.Data(), r.CheckCount(n, 1));
            for (std::int32_t i = 0; i < n; ++i) {
                Value e = ReadAny(r, *type->elementType, form);
                // The element is read outside the Guard; only the store needs its exceptions
                // translated.
                Guard([&] { type->container.append(list.Data(), std::move(e)); });
            }
            return list;
        }
        case TypeKind::Dictionary: {
            std::int32_t n = r.ReadInt32();
            if (n < 0) return Value();
            Value dict = type->ops.construct();
            if (n == 0) return dict;
            // A pair takes at least two tag bytes, so with 10 bytes known to be left a count of 6
            // fails.
            type->container.reserve(dict.Data(), r.CheckCount(n, 2));
            for (std::int32_t i = 0; i < n; ++i) {
                // Key and value are read in separate statements because the evaluation order of
                // function arguments is not fixed, and the stream has the key first.
                Value k = ReadAny(r, *type->keyType, form);
                Value v = ReadAny(r, *type->elementType, form);
                Guard([&] { type->container.assign(dict.Data(), std::move(k), std::move(v)); });
            }
            return dict;
        }
        case TypeKind::Enum:
            return Value::From(r.ReadInt32());  // an integer; it becomes the enumeration when stored
        case TypeKind::Primitive:
            return Value();  // unreachable while the raw body readers stay registered
        default:
            return SerializeBinary::ReadStructure(r, *type);
    }
}

// Reads one element in the form of its container. The expected type matters only in Plain form; a
// Described element names its own type.
Value ReadAny(RwBinaryReader& r, const TypeInfo& expected, Form form) {
    if (form == Form::Plain) return SerializeBinary::SerializeObject(r, expected);
    return SerializeBinary::SerializeObjectEx(r);
}

}  // namespace

// --- Registries ---

const SerializeBinary::CustomReader* SerializeBinary::FindReader(const TypeInfo& type) {
    const Registries& regs = GetRegistries();
    return type.index < regs.readers.size() ? regs.readers[type.index].get() : nullptr;
}

// Follows the same rules as FindReader, on the table of writers.
const SerializeBinary::CustomWriter* SerializeBinary::FindWriter(const TypeInfo& type) {
    const Registries& regs = GetRegistries();
    return type.index < regs.writers.size() ? regs.writers[type.index].get() : nullptr;
}

// Replaces any earlier reader of the type, built-in ones included. Going through GetRegistries
// fills in the built-in readers first, so they cannot overwrite this one later.
void SerializeBinary::Install(const TypeInfo& type, std::unique_ptr<CustomReader> reader) {
    Registries& regs = GetRegistries();
    if (regs.readers.size() <= type.index) regs.readers.resize(type.index + 1);
    regs.readers[type.index] = std::move(reader);
}

// Leaves the type's reader alone, so whoever installs a writer with a different layout must
// install the matching reader too.
void SerializeBinary::Install(const TypeInfo& type, std::unique_ptr<CustomWriter> writer) {
    Registries& regs = GetRegistries();
    if (regs.writers.size() <= type.index) regs.writers.resize(type.index + 1);
    regs.writers[type.index] = std::move(writer);
}

// Sets only the boxed function and leaves the typed one unset. The reader is called after the tag
// has been taken and must consume exactly the body, or all later values are read from the wrong
// place.
void SerializeBinary::RegistCustormReader(const TypeInfo& type, Reader reader) {
    auto entry = std::make_unique<CustomReader>();
    entry->boxed = std::move(reader);
    Install(type, std::move(entry));
}

// Sets only the erased function, which gets the address of the object and writes the body without
// a tag.
void SerializeBinary::RegistCustormWriter(const TypeInfo& type, Writer writer) {
    auto entry = std::make_unique<CustomWriter>();
    entry->erased = std::move(writer);
    Install(type, std::move(entry));
}

const TypeInfo* SerializeBinary::CurrentAttributeType() {
    return t_attributeType;
}

// The marker stays in force on this thread until the next call. Code that uses the value functions
// directly therefore selects fields by whichever marker was set last.
void SerializeBinary::SetAttributeType(const TypeInfo* attributeType) {
    t_attributeType = attributeType;
}

// --- Whole streams ---

void SerializeBinary::CheckEnd(RwBinaryReader& reader) {
    if (!reader.CanLookAhead() || !reader.PeekByte()) return;
    // Taken before the read, so the error names the position of the wrong byte and not the one
    // after it.
    std::size_t at = reader.Offset();
    if (reader.ReadByte() != kEndByte) throw SerializeException(Kind::StreamNotEnd, "Stream Not End", {}, at);
}

// Reads one value from the whole stream. The marker must be set first, because field walks pick it
// up from the thread, and the end check needs the reader still open.
Value SerializeBinary::Serialize(InputStream& input, const TypeInfo& type, const TypeInfo* attributeType) {
    SetAttributeType(attributeType);
    RwBinaryReader reader(input);
    Value value = SerializeObject(reader, type);
    CheckEnd(reader);
    reader.Close();
    return value;
}

void SerializeBinary::Deserialize(const Value& value, const TypeInfo* attributeType, OutputStream& output) {
    SetAttributeType(attributeType);
    RwBinaryWriter writer(output);
    DeserializeObject(writer, value);
    writer.WriteByte(kEndByte);
    // Closed explicitly because the writer's destructor swallows exceptions, and a failed final
    // write must reach the caller.
    writer.Close();
}

// --- Values ---

Value SerializeBinary::SerializeObject(RwBinaryReader& reader, const TypeInfo& type) {
    return ReadAfterTag(reader, reader.ReadByte(), type);
}

// The given type is used only for an object body. A primitive tag decides its own type, so asking
// for an int64 where the stream has an int32 tag returns an int32.
Value SerializeBinary::ReadAfterTag(RwBinaryReader& reader, std::uint8_t tag, const TypeInfo& type) {
    if (tag == kTagNull) return Value();
    if (IsPrimitiveTag(tag)) return ReadPrimitive(reader, tag);
    return ReadBody(reader, type, Form::Plain);  // any other byte counts as the object tag
}

// Reads one Described value. The type comes from the stream, so the name must be one that the
// registry can find.
Value SerializeBinary::SerializeObjectEx(RwBinaryReader& reader) {
    std::uint8_t tag = reader.ReadByte();
    if (tag == kTagNull) return Value();
    if (IsPrimitiveTag(tag)) return ReadPrimitive(reader, tag);
    // Kept so that the error points to where the name starts.
    std::size_t at = reader.Offset();
    std::string name = reader.ReadString();
    const TypeInfo* type = TypeRegistry::Instance().FindByName(name);
    if (!type)
        throw SerializeException(Kind::Argument,
                                 "Unknown type name '" + name + "' at offset " + std::to_string(at),
                                 "typeName", at);
    return ReadBody(reader, *type, Form::Described);
}

// Writes one Plain value; a null type or address inside the Value becomes the null byte.
void SerializeBinary::DeserializeObject(RwBinaryWriter& writer, const Value& value) {
    WriteAny(writer, value.Type(), value.Data(), Form::Plain);
}

// Spares the caller from boxing an object it already holds. The address must match the given type.
void SerializeBinary::DeserializeObject(RwBinaryWriter& writer, const TypeInfo& type, const void* obj) {
    WriteAny(writer, &type, obj, Form::Plain);
}

// Writes type names with objects, so the result can be read by SerializeObjectEx without knowing
// the type.
void SerializeBinary::DeserializeObjectEx(RwBinaryWriter& writer, const Value& value) {
    WriteAny(writer, value.Type(), value.Data(), Form::Described);
}

void SerializeBinary::DeserializeObjectEx(RwBinaryWriter& writer, const TypeInfo& type, const void* obj) {
    WriteAny(writer, &type, obj, Form::Described);
}

// --- Bodies ---

void SerializeBinary::WriteCount(RwBinaryWriter& writer, std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw SerializeException(Kind::Argument,
                                 "A collection of " + std::to_string(count) + " elements is too large",
                                 "value", writer.Position());
    writer.WriteInt32(static_cast<std::int32_t>(count));
}

// Writes the marked fields one after another, with neither names nor a count. The reader must
// therefore select the same fields in the same order. For a structure no custom writer is looked
// up.
void SerializeBinary::WriteFieldWalk(RwBinaryWriter& writer, const TypeInfo& type, const void* obj) {
    // These kinds have a body of their own instead of marked fields. WriteBodyOf handles them
    // itself, so the two functions do not call each other endlessly.
    if (type.kind == TypeKind::List || type.kind == TypeKind::Dictionary || type.kind == TypeKind::Enum) {
        WriteBodyOf(writer, type, obj, Form::Plain);
        return;
    }
    std::shared_ptr<const FieldList> fields = SelectedFields(type);  // fails before any field is written
    for (const FieldInfo* f : *fields) {
        // An inherited field is located relative to the base class that declares it, and that part
        // may start at another address than the object.
        const void* owner = type.CastTo(obj, *f->declaringType);
        WriteAny(writer, f->fieldType, f->Address(owner), Form::Described);
    }
}

// Mirrors WriteFieldWalk: makes an instance, then fills the marked fields in list order. Fields
// that are not selected keep what makeZero gave them.
Value SerializeBinary::ReadStructure(RwBinaryReader& reader, const TypeInfo& type) {
    if (type.kind == TypeKind::List || type.kind == TypeKind::Dictionary || type.kind == TypeKind::Enum)
        return ReadBody(reader, type, Form::Plain);
    std::shared_ptr<const FieldList> fields = SelectedFields(type);  // fails before any field is read
    // Checked before any field is read, so a type that cannot be instantiated fails at the start
    // of its body.
    if (!type.ops.makeZero)
        throw SerializeException(Kind::Argument, "Cannot create an instance of '" + type.fullName + "'",
                                 "type", reader.Offset());
    Value obj = type.ops.makeZero();
    for (const FieldInfo* f : *fields) {
        // Fields are always read as Described, whatever form the enclosing object had.
        Value v = SerializeObjectEx(reader);
        void* owner = type.CastTo(obj.Data(), *f->declaringType);
        // The value still has the type found in the stream, so an enumeration field gets its int32
        // here and SetValue has to fit it.
        Guard([&] { f->SetValue(owner, std::move(v)); });
    }
    return obj;
}

// Always throws. It turns the tag back into a type so the message can name both sides. The offset
// is passed in because it should be that of the tag, which the caller may already have moved past.
void SerializeBinary::ThrowMismatch(std::uint8_t tag, const TypeInfo& expected, std::size_t offset) {
    const TypeInfo* found = nullptr;
    switch (static_cast<PrimitiveKind>(tag - kTagObject)) {
        case PrimitiveKind::String:
            found = &TypeOf<std::string>();
            break;
        case PrimitiveKind::Int32:
            found = &TypeOf<std::int32_t>();
            break;
        case PrimitiveKind::UInt32:
            found = &TypeOf<std::uint32_t>();
            break;
        case PrimitiveKind::Int64:
            found = &TypeOf<std::int64_t>();
            break;
        case PrimitiveKind::UInt64:
            found = &TypeOf<std::uint64_t>();
            break;
        case PrimitiveKind::Int16:
            found = &TypeOf<std::int16_t>();
            break;
        case PrimitiveKind::UInt16:
            found = &TypeOf<std::uint16_t>();
            break;
        case PrimitiveKind::Byte:
            found = &TypeOf<std::uint8_t>();
            break;
        case PrimitiveKind::Boolean:
            found = &TypeOf<bool>();
            break;
        case PrimitiveKind::Char:
            found = &TypeOf<char16_t>();
            break;
        case PrimitiveKind::Double:
            found = &TypeOf<double>();
            break;
        case PrimitiveKind::Single:
            found = &TypeOf<float>();
            break;
        case PrimitiveKind::Vector2:
            found = &TypeOf<engine::Vector2>();
            break;
        case PrimitiveKind::Vector3:
            found = &TypeOf<engine::Vector3>();
            break;
        case PrimitiveKind::Vector4:
            found = &TypeOf<engine::Vector4>();
            break;
        case PrimitiveKind::Quaternion:
            found = &TypeOf<engine::Quaternion>();
            break;
        case PrimitiveKind::Rect:
            found = &TypeOf<engine::Rect>();
            break;
        case PrimitiveKind::RectOffset:
            found = &TypeOf<engine::RectOffset>();
            break;
        case PrimitiveKind::None:
            // No type is found for this kind, nor for a number outside the enumeration, and the
            // message then shows a question mark.
            break;
    }
    throw SerializeException(Kind::InvalidCast,
                             "Object of type '" + (found ? found->fullName : std::string("?")) +
                                 "' cannot be converted to type '" + expected.fullName + "' (tag at offset " +
                                 std::to_string(offset) + ")",
                             {}, offset);
}

// ReadBody takes exactly four bytes for an enumeration, so one of another underlying type is
// refused instead of being narrowed or widened.
void SerializeBinary::ThrowEnumNotInt32(const TypeInfo& type) {
    throw SerializeException(Kind::InvalidCast, "Specified cast is not valid: the enumeration '" +
                                                    type.fullName +
                                                    "' is not of int32 and cannot be written");
}

}  // namespace Rw::Serialize
