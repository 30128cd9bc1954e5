/*
 * Answers questions about described types and gives access to objects known only by address, using
 * the links and functions that the builders stored. Lookups start at the type itself and climb the
 * base chain, so the nearest class wins. Types are compared by the address of their TypeInfo,
 * which requires a single record per type. The detail functions compose type names, zero described
 * fields, raise conversion errors and turn numbers, characters and enumeration values into text.
 */
#include "foundation/serialize/type_info.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/type_of.h"

namespace Rw::Reflection {

using Kind = ReflectionException::Kind;

// obj must point to the part of the object that belongs to the declaring class. For an inherited
// field, CastTo with declaringType as the target gives that pointer.
Value FieldInfo::GetValue(const void* obj) const {
    return fieldType->ops.box(Address(obj));
}

void FieldInfo::SetValue(void* obj, Value value) const {
    fieldType->ops.store(Address(obj), std::move(value));
}

// An attribute whose class derives from attributeType counts too. Empty values have no type and
// are passed over.
bool FieldInfo::HasAttribute(const TypeInfo& attributeType) const {
    for (const Value& a : attributes)
        if (a.Type() && a.Type()->IsAssignableTo(attributeType)) return true;
    return false;
}

// Strict: the search starts at the base, so a type does not derive from itself.
bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* b = base.type; b; b = b->base.type)
        if (b == &other) return true;
    return false;
}

bool TypeInfo::Implements(const TypeInfo& iface) const {
    for (const TypeInfo* t = this; t; t = t->base.type)
        for (const BaseLink& link : t->interfaces)
            if (link.type == &iface || link.type->Implements(iface)) return true;
    return false;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& target) const {
    return this == &target || target.kind == TypeKind::Object || DerivesFrom(target) || Implements(target);
}

// Unlike IsAssignableTo this also moves the address, one link at a time, since a base or interface
// part may lie elsewhere in the object. The base chain is tried before the interfaces and the
// first path that reaches the target wins. Null input or an unrelated target gives null.
void* TypeInfo::CastTo(void* obj, const TypeInfo& target) const {
    if (!obj) return nullptr;
    if (this == &target || target.kind == TypeKind::Object) return obj;
    if (base.type)
        if (void* p = base.type->CastTo(base.upcast(obj), target)) return p;
    for (const BaseLink& link : interfaces)
        if (void* p = link.type->CastTo(link.upcast(obj), target)) return p;
    return nullptr;
}

// A field of a derived class hides one of the same name in its base. Interfaces are not searched.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base.type)
        for (const FieldInfo& f : t->fields)
            if (f.name == name) return &f;
    return nullptr;
}

// Parameters are not compared, so of several overloads the one described first is returned.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base.type)
        for (const MethodInfo& m : t->methods)
            if (m.name == name) return &m;
    return nullptr;
}

const EnumMember* TypeInfo::FindMember(std::string_view name) const {
    for (const EnumMember& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

// When two members share a value, the one listed first is returned.
const EnumMember* TypeInfo::FindMember(std::int64_t value) const {
    for (const EnumMember& m : members)
        if (m.value == value) return &m;
    return nullptr;
}

// An object whose exact class was never described is treated as its declared type.
const TypeInfo* ExactTypeOf(const TypeInfo& declared, const std::type_info& dynamic) {
    const TypeInfo* exact = TypeRegistry::Instance().FindByCpp(dynamic);
    return exact ? exact : &declared;
}

namespace detail {

void SetName(TypeInfo& info, std::string_view fullName, std::string_view module) {
    info.fullName = std::string(fullName);
    info.moduleName = std::string(module);
    // For Row in the tests this gives "RwTest.Row,foundation_tests".
    info.spelledName = info.fullName + "," + info.moduleName;
}

void SetSpelledName(TypeInfo& info, std::string_view spelled) {
    // The last comma is the split point because a generic name has commas of its own inside the
    // brackets. A missing, leading or trailing comma would leave one half empty and is refused.
    std::size_t comma = spelled.rfind(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == spelled.size())
        throw std::logic_error("a type name is spelled \"Ns.Type,Module\": " + std::string(spelled));
    SetName(info, spelled.substr(0, comma), spelled.substr(comma + 1));
}

void RequireName(const TypeInfo& info) {
    if (info.fullName.empty()) throw std::logic_error("a type description must give its Name() first");
}

void FinishNamed(TypeInfo& info) {
    RequireName(info);
    info.named = true;
}

const TypeInfo* ExactRegistered(const std::type_info& dynamic) {
    return TypeRegistry::Instance().FindByCpp(dynamic);
}

void DescribePrimitiveNames(TypeInfo& info, PrimitiveKind kind) {
    // Indexed by the numeric value of PrimitiveKind, so the order here must follow that
    // enumeration. A kind added there needs its name at the same position.
    static const char* const kNames[] = {
        "",
        "System.String",
        "System.Int32",
        "System.UInt32",
        "System.Int64",
        "System.UInt64",
        "System.Int16",
        "System.UInt16",
        "System.Byte",
        "System.Boolean",
        "System.Char",
        "System.Double",
        "System.Single",
        "engine.Vector2",
        "engine.Vector3",
        "engine.Vector4",
        "engine.Quaternion",
        "engine.Rect",
        "engine.RectOffset",
    };
    // Relies on the engine kinds standing together at the end of the enumeration, from Vector2 on.
    const bool engineType = kind >= PrimitiveKind::Vector2;
    SetName(info, kNames[static_cast<int>(kind)], engineType ? "engine" : "mscorlib");
    info.named = true;
}

void DescribeObjectNames(TypeInfo& info) {
    SetName(info, "System.Object", "mscorlib");
}

void NameList(TypeInfo& info, const TypeInfo& element) {
    RequireName(element);
    // For int32 elements the full name is
    // "System.Collections.Generic.List`1[[System.Int32,mscorlib]]". It contains the element's
    // spelled name, so the element must be named first.
    SetName(info, "System.Collections.Generic.List`1[[" + element.spelledName + "]]", "mscorlib");
    info.named = true;
}

void NameDictionary(TypeInfo& info, const TypeInfo& key, const TypeInfo& value) {
    // Both names go into the result, so a missing one throws here before info is changed.
    RequireName(key);
    RequireName(value);
    SetName(info,
            "System.Collections.Generic.Dictionary`2[[" + key.spelledName + "],[" + value.spelledName + "]]",
            "mscorlib");
    info.named = true;
}

void NamePointer(TypeInfo& info, const TypeInfo& target) {
    // Shares its target's name for messages; the name still belongs to the target alone.
    info.fullName = target.fullName;
    info.moduleName = target.moduleName;
    info.spelledName = target.spelledName;
}

// Clears inherited fields first, handing the base its own part of the object. Static fields are
// skipped because they are shared by all instances, and members that were not described keep their
// value.
void ZeroFields(const TypeInfo& type, void* obj) {
    if (type.base.type) ZeroFields(*type.base.type, type.base.upcast(obj));
    for (const FieldInfo& f : type.fields)
        if (!f.isStatic) f.fieldType->ops.zero(f.Address(obj));
}

static std::string NameOf(const TypeInfo* t) {
    return t ? t->fullName : std::string("null");
}

void ThrowCannotConvert(const TypeInfo* from, const TypeInfo& to) {
    throw ReflectionException(Kind::Argument, "Object of type '" + NameOf(from) +
                                                  "' cannot be converted to type '" + to.fullName + "'.");
}

void ThrowInvalidCast(const TypeInfo* from, const TypeInfo& to) {
    throw ReflectionException(Kind::InvalidCast, "Specified cast is not valid: '" + NameOf(from) +
                                                     "' is not '" + to.fullName + "'.");
}

// The general form with at most `digits` significant digits, exponent as "E+07".
static std::string GeneralForm(double v, int digits) {
    // Handled before formatting, because printf spells these values differently.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    std::string s(buf);
    std::size_t e = s.find('e');
    if (e != std::string::npos) {
        s[e] = 'E';
        // at least two exponent digits, as the platform prints them
        std::size_t digitsAt = e + 2;
        if (s.size() - digitsAt < 2) s.insert(digitsAt, "0");
    }
    return s;
}

// Seven digits hide the noise of widening to double, so 0.1f prints as "0.1". Large values switch
// to an exponent: 15000000 becomes "1.5E+07". The text need not read back to the identical float.
std::string SingleToText(float v) {
    return GeneralForm(v, 7);
}
std::string DoubleToText(double v) {
    return GeneralForm(v, 15);
}

// Encodes one UTF-16 unit as one to three UTF-8 bytes. U+00E9 takes the middle branch and gives C3
// A9; U+20AC takes the last one and gives E2 82 AC.
std::string CharToText(char16_t c) {
    std::string out;
    auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

// A value without a member becomes its decimal number. Combined values are not split, so Color 3
// gives "3" and not two names.
std::string EnumToText(const TypeInfo& type, std::int64_t value) {
    if (const EnumMember* m = type.FindMember(value)) return m->name;
    return std::to_string(value);
}

// Works on raw bytes, so it suits keys whose equal values also have equal bytes; padding inside a
// struct would break that.
std::size_t HashBytes(const void* p, std::size_t n) {
    // FNV-1a: small, and good enough for keys of a few bytes.
    std::size_t h = 1469598103934665603ull;
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

}  // namespace detail

}  // namespace Rw::Reflection
