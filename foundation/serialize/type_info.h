#pragma once
// Run-time descriptions of types: what the serializer's field walk and self-describing form, the
// reflection tools and the enum helpers ask of a type. There is one TypeInfo per described type,
// built once from the type's own registration (type_of.h) and never freed, so types compare by
// address. Operations are plain function pointers made from the type's templates.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "foundation/base/function_ref.h"
#include "foundation/serialize/value.h"

namespace Rw::Reflection {

enum class TypeKind : std::uint8_t {
    Object,     // the boxed value itself (Value): holds anything
    Primitive,  // one of the serializer's 18 primitive kinds
    Class,      // a class or struct described field by field
    Interface,  // an abstract base that classes list as an interface
    Enum,
    List,        // std::vector<T>
    Dictionary,  // tsl::ordered_map<K, V>
    Pointer,     // std::shared_ptr<T>, std::unique_ptr<T>, std::optional<T>: a T that may be null
};

// In the order of the serializer's tags: tag = 0x51 + kind (0x52 text ... 0x63 rectangle offsets).
enum class PrimitiveKind : std::uint8_t {
    None,
    String,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Int16,
    UInt16,
    Byte,
    Boolean,
    Char,
    Double,
    Single,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Rect,
    RectOffset,
};

struct FieldInfo {
    std::string name;
    const TypeInfo* fieldType = nullptr;
    const TypeInfo* declaringType = nullptr;
    bool isStatic = false;
    bool isPrivate = false;  // private fields are not seen from derived classes
    std::vector<Value> attributes;
    // Address of the field in an object of the declaring type (static fields ignore the object).
    std::function<void*(void*)> address;

    void* Address(void* obj) const { return address(obj); }
    const void* Address(const void* obj) const { return address(const_cast<void*>(obj)); }
    // A boxed copy of the field's value; `obj` points to an object of the declaring type.
    Value GetValue(const void* obj) const;
    // Stores `value`, converted as the field's type accepts it (Argument error otherwise).
    void SetValue(void* obj, Value value) const;
    // True when one of the field's attributes is of `attributeType` or derives from it.
    bool HasAttribute(const TypeInfo& attributeType) const;
};

struct MethodInfo {
    std::string name;
    bool isPublic = true;
    bool isStatic = false;
    std::vector<const TypeInfo*> parameters;
    const TypeInfo* returnType = nullptr;  // null for none
    // Calls the method on `obj` (ignored when static) with arguments already of the parameter types
    // or convertible to them; the result boxed (null for none).
    std::function<Value(void* obj, std::span<Value> args)> invoke;
};

struct EnumMember {
    std::string name;
    std::int64_t value = 0;
    std::vector<Value> attributes;
};

struct BaseLink {
    const TypeInfo* type = nullptr;
    void* (*upcast)(void*) = nullptr;  // this type's object -> the base's sub-object
};

struct TypeOps {
    Value (*box)(const void* obj) = nullptr;
    void (*store)(void* dst, Value&& value) = nullptr;  // converting assignment
    void (*zero)(void* obj) = nullptr;                  // back to the zero state
    Value (*makeZero)() = nullptr;   // an instance in the zero state, without the constructor's values
    Value (*construct)() = nullptr;  // an instance made by its default construction
    bool (*equals)(const void*, const void*) = nullptr;
    std::size_t (*hash)(const void*) = nullptr;
    std::string (*toText)(const void*) = nullptr;
    std::int64_t (*toInt)(const void*) = nullptr;  // enums
    // Pointer kind: the pointee, null when empty.
    const void* (*deref)(const void*) = nullptr;
    // Polymorphic classes: the exact registered type of an object, with `obj` moved to that
    // type's address; null when the object is of this very type.
    const TypeInfo* (*exact)(const void*& obj) = nullptr;
};

struct ContainerOps {
    std::size_t (*count)(const void*) = nullptr;
    void (*forEach)(const void*, FunctionRef<void(const void*)>) = nullptr;
    void (*forEachPair)(const void*, FunctionRef<void(const void*, const void*)>) = nullptr;
    Value (*at)(const void*, std::size_t) = nullptr;  // lists: boxed element
    void (*reserve)(void*, std::size_t) = nullptr;
    void (*append)(void*, Value&&) = nullptr;           // lists
    void (*assign)(void*, Value&&, Value&&) = nullptr;  // dictionaries: a repeated key replaces
    bool (*find)(const void*, const Value& key, Value* out) = nullptr;
    bool (*remove)(void*, const Value& key) = nullptr;
    std::vector<Value> (*keys)(const void*) = nullptr;
};

struct TypeInfo {
    std::string fullName;     // "Ns.Type+Nested"
    std::string moduleName;   // "Module"
    std::string spelledName;  // "Ns.Type+Nested,Module"
    const std::type_info* cppType = nullptr;
    TypeKind kind = TypeKind::Class;
    PrimitiveKind primitive = PrimitiveKind::None;
    std::uint32_t index = 0;  // dense number given by the registry
    bool named = false;       // found by name (pointer wrappers share their target's name and are not)
    BaseLink base;
    std::vector<BaseLink> interfaces;  // declared directly
    std::vector<FieldInfo> fields;     // declared by this type, in declaration order
    std::vector<MethodInfo> methods;
    std::vector<Value> attributes;
    const TypeInfo* underlying = nullptr;   // enums
    std::vector<EnumMember> members;        // enums, in declaration order
    const TypeInfo* elementType = nullptr;  // list element, dictionary value, pointer target
    const TypeInfo* keyType = nullptr;      // dictionary key
    TypeOps ops;
    ContainerOps container;

    const TypeInfo* BaseType() const { return base.type; }
    bool IsEnum() const { return kind == TypeKind::Enum; }
    bool IsPrimitive() const { return kind == TypeKind::Primitive; }
    bool IsInterface() const { return kind == TypeKind::Interface; }
    // Strictly derives from `other` (a type is not its own subclass).
    bool DerivesFrom(const TypeInfo& other) const;
    // `iface` is among the interfaces of this type, its bases or their interfaces.
    bool Implements(const TypeInfo& iface) const;
    // A value of this type fits a slot of `target`: same type, derived, implemented, or Object.
    bool IsAssignableTo(const TypeInfo& target) const;
    // Address of the `target` sub-object of `obj`; null when this type is not a `target`.
    void* CastTo(void* obj, const TypeInfo& target) const;
    const void* CastTo(const void* obj, const TypeInfo& target) const {
        return CastTo(const_cast<void*>(obj), target);
    }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const EnumMember* FindMember(std::string_view name) const;
    const EnumMember* FindMember(std::int64_t value) const;
};

struct ModuleInfo {
    std::string name;
    std::vector<const TypeInfo*> types;  // in registration order
};

}  // namespace Rw::Reflection
