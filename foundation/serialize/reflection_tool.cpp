#include "foundation/serialize/reflection_tool.h"

#include <algorithm>

#include "foundation/base/reflection_exception.h"

namespace Rw::Tool {

using Rw::Reflection::MethodInfo;
using Rw::Reflection::ReflectionException;
using Rw::Reflection::TypeKind;
using Rw::Reflection::TypeRegistry;

std::vector<const ReflectionTool::FieldInfo*> ReflectionTool::GetFieldWithAttribute(
    const TypeInfo* type, const TypeInfo* attributeType, bool inherit) {
    std::vector<const FieldInfo*> result;
    if (!type) return result;
    auto consider = [&](const FieldInfo& f) {
        if (!attributeType)
            throw ReflectionException(ReflectionException::Kind::Argument,
                                      "Value cannot be null. (Parameter 'attributeType')", "attributeType");
        if (!f.HasAttribute(*attributeType)) return;
        bool taken =
            std::any_of(result.begin(), result.end(), [&](const FieldInfo* r) { return r->name == f.name; });
        if (!taken) result.push_back(&f);
    };
    auto visit = [&](const TypeInfo& t) {
        for (const FieldInfo& f : t.fields)
            consider(f);
        for (const TypeInfo* b = t.BaseType(); b; b = b->BaseType())
            for (const FieldInfo& f : b->fields)
                if (!f.isPrivate && !f.isStatic) consider(f);
    };
    if (inherit)
        InheritType(type, visit);
    else
        visit(*type);
    return result;
}

void ReflectionTool::InheritType(const TypeInfo* type, const std::function<void(const TypeInfo&)>& action) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = type; t; t = t->BaseType())
        chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        action(**it);
}

bool ReflectionTool::IsSubClassOf(const TypeInfo* type, const TypeInfo* baseType) {
    if (!type || !baseType) return false;
    if (baseType->IsInterface()) return type->Implements(*baseType);
    return type->DerivesFrom(*baseType);
}

const ReflectionTool::ModuleInfo* ReflectionTool::GetAssembly(std::string_view name) {
    return TypeRegistry::Instance().FindModule(name);
}

const ReflectionTool::TypeInfo* ReflectionTool::GetType(std::string_view moduleName,
                                                        std::string_view typeName) {
    return TypeRegistry::Instance().FindInModule(moduleName, typeName);
}

void ReflectionTool::ForeachSubClass(const TypeInfo& baseType,
                                     const std::function<void(const ModuleInfo&, const TypeInfo&)>& action) {
    for (const ModuleInfo* m : TypeRegistry::Instance().Modules())
        ForeachSubClass(*m, baseType, action);
}

void ReflectionTool::ForeachSubClass(const ModuleInfo& module, const TypeInfo& baseType,
                                     const std::function<void(const ModuleInfo&, const TypeInfo&)>& action) {
    // A copy: the action may describe new types, which grows the module's list.
    std::vector<const TypeInfo*> types = module.types;
    for (const TypeInfo* t : types)
        if (IsSubClassOf(t, &baseType)) action(module, *t);
}

std::string ReflectionTool::FormatType(const TypeInfo& type) {
    return type.fullName + "," + type.moduleName;
}

static bool Accepts(const MethodInfo& m, const std::vector<ReflectionTool::Value>& args) {
    if (m.isStatic || m.parameters.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const ReflectionTool::TypeInfo* p = m.parameters[i];
        if (args[i].IsNull()) return false;  // a missing argument has no type to choose by
        const ReflectionTool::TypeInfo* a = args[i].Type();
        if (p->kind == TypeKind::Pointer) p = p->elementType;
        if (!a->IsAssignableTo(*p)) return false;
    }
    return true;
}

ReflectionTool::Value ReflectionTool::CreateInstance(const TypeInfo& type, std::vector<Value> args,
                                                     bool checkTypes) {
    const TypeInfo* made = TypeRegistry::Instance().FindInModule(type.moduleName, type.fullName, true);
    if (!made) made = &type;
    if (!made->ops.construct)
        throw ReflectionException(ReflectionException::Kind::MissingMember,
                                  "No parameterless constructor defined for type '" + made->fullName + "'.");
    Value instance = made->ops.construct();
    const MethodInfo* chosen = nullptr;
    const TypeInfo* owner = nullptr;
    for (const TypeInfo* t = made; t && !chosen; t = t->BaseType())
        for (const MethodInfo& m : t->methods) {
            if (m.name != "Serialize" || m.isStatic) continue;
            if (checkTypes ? Accepts(m, args) : m.isPublic) {
                chosen = &m;
                owner = t;
                break;
            }
        }
    if (!chosen)
        throw ReflectionException(ReflectionException::Kind::MissingMember,
                                  "Method '" + made->fullName + ".Serialize' not found.", "Serialize");
    chosen->invoke(made->CastTo(instance.Data(), *owner), std::span<Value>(args));
    return instance;
}

}  // namespace Rw::Tool
