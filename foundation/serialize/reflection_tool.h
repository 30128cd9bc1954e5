#pragma once
// Type inspection on the type registry: marked fields, the base chain, subclass tests, modules,
// instance creation by name and the type names of the serializer's self-describing form.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/serialize/type_of.h"

namespace Rw::Tool {

class ReflectionTool {
public:
    using TypeInfo = Rw::Reflection::TypeInfo;
    using FieldInfo = Rw::Reflection::FieldInfo;
    using ModuleInfo = Rw::Reflection::ModuleInfo;
    using Value = Rw::Reflection::Value;

    // The fields carrying at least one attribute of `attributeType` (or of a type derived from
    // it). With `inherit` the chain is visited from the outermost base down to `type`; each class
    // gives its declared fields in order, then the inherited ones it sees; a name already taken
    // is skipped. A null `attributeType` fails (Argument, "attributeType") at the first field.
    static std::vector<const FieldInfo*> GetFieldWithAttribute(const TypeInfo* type,
                                                               const TypeInfo* attributeType, bool inherit);
    // Calls `action` for the outermost base class first and `type` last; nothing for null.
    static void InheritType(const TypeInfo* type, const std::function<void(const TypeInfo&)>& action);
    // Class base: `type` strictly derives from it. Interface base: `type` implements it.
    static bool IsSubClassOf(const TypeInfo* type, const TypeInfo* baseType);
    // The first module whose name is exactly `name`, else null.
    static const ModuleInfo* GetAssembly(std::string_view name);
    // The type named `typeName` (full name) in module `moduleName`, or null.
    static const TypeInfo* GetType(std::string_view moduleName, std::string_view typeName);
    // Every type for which IsSubClassOf(type, baseType) holds, module by module in their order.
    static void ForeachSubClass(const TypeInfo& baseType,
                                const std::function<void(const ModuleInfo&, const TypeInfo&)>& action);
    static void ForeachSubClass(const ModuleInfo& module, const TypeInfo& baseType,
                                const std::function<void(const ModuleInfo&, const TypeInfo&)>& action);
    // "Ns.Type+Nested,Module"
    static std::string FormatType(const TypeInfo& type);
    // Makes an instance of `type` (found again by full name in its module, letter case ignored)
    // by its default construction, calls its instance method "Serialize" with `args` and returns
    // the instance. With `checkTypes` the method is the one (public or not) whose parameters
    // accept the arguments' types; without, the first public one. No such method: MissingMember.
    static Value CreateInstance(const TypeInfo& type, std::vector<Value> args, bool checkTypes);
};

}  // namespace Rw::Tool
