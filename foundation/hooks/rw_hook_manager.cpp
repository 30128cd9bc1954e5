/*
 * Finds the hooks listed for a root object and supplies the shared hook instances. Names pass
 * through FormatKey before the table lookup, so a copy with a bracketed suffix finds the entries
 * of the plain name. A stored class text is split and resolved to a registered type, whose hook is
 * created once and kept in dic_delegate. Later requests get that same object, so its users share
 * any state it keeps.
 */
#include "foundation/hooks/rw_hook_manager.h"

#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/reflection_tool.h"
#include "foundation/serialize/type_registry.h"

namespace Rw::Hook {

using Rw::Reflection::ReflectionException;

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

const std::vector<RwHookManager::AvirableDataOffset>* RwHookManager::GetAvriable(std::string_view name) {
    auto found = dic_avriable.find(FormatKey(name));
    return found == dic_avriable.end() ? nullptr : &found->second;
}

std::string RwHookManager::FormatKey(std::string_view key) {
    const std::size_t open = key.find('(');
    // A key returned unchanged is not trimmed either; trimming applies once a bracket was cut.
    if (open == std::string_view::npos || open == 0) return std::string(key);
    const std::size_t close = key.find(')', open);
    if (close == std::string_view::npos) return std::string(key);
    std::string rest(key.substr(0, open));
    // The first bracketed part goes and the text behind it stays: "A(1)(2)" becomes "A(2)", and
    // "Tower (2)" becomes "Tower" after trimming.
    rest.append(key.substr(close + 1));
    return std::string(Trim(rest));
}

std::shared_ptr<RwHookInterface> RwHookManager::GetHookInterface(const TypeInfo* type) {
    if (!type) return nullptr;
    auto cached = dic_delegate.find(type->fullName);
    if (cached != dic_delegate.end()) return cached->second;

    const TypeInfo* made =
        Rw::Reflection::TypeRegistry::Instance().FindInModule(type->moduleName, type->fullName);
    if (!made || !made->ops.construct)
        throw ReflectionException(ReflectionException::Kind::MissingMember,
                                  "No parameterless constructor defined for type '" + type->fullName + "'.");
    Rw::Reflection::Value instance = made->ops.construct();
    void* hook = instance.IsShared()
                     ? made->CastTo(instance.Data(), Rw::Reflection::TypeOf<RwHookInterface>())
                     : nullptr;
    if (!hook)
        throw ReflectionException(ReflectionException::Kind::InvalidCast,
                                  "Unable to cast object of type '" + made->fullName + "' to type '" +
                                      Rw::Reflection::TypeOf<RwHookInterface>().fullName + "'.");
    // Shares ownership of the whole created object while pointing at its interface part, so the
    // cached pointer keeps the object alive.
    std::shared_ptr<RwHookInterface> shared(instance.Shared(), static_cast<RwHookInterface*>(hook));
    dic_delegate.emplace(type->fullName, shared);
    return shared;
}

std::shared_ptr<RwHookInterface> RwHookManager::GetHookInterface(std::string_view type_info) {
    const std::size_t colon = type_info.find(':');
    // Text without a colon gives null; "game:Game.GlowHook" splits into module "game" and class
    // "Game.GlowHook".
    if (colon == std::string_view::npos) return nullptr;
    return GetHookInterface(
        Rw::Tool::ReflectionTool::GetType(type_info.substr(0, colon), type_info.substr(colon + 1)));
}

}  // namespace Rw::Hook
