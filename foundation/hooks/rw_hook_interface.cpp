/*
 * Gives the hook steps their text names for the type registry and turns hooks and configuration
 * nodes into the texts that components store and log. Both hook texts start from HookClass, so a
 * null hook gives an empty string.
 */
#include "foundation/hooks/rw_hook_interface.h"

#include <typeinfo>

namespace Rw::Hook {

void RwReflect(Rw::Reflection::Tag<RwHookStep>, Rw::Reflection::EnumBuilder<RwHookStep>& e) {
    e.Name("Rw.Hook.RwHookStep", "foundation");
    RW_ENUM_MEMBER(e, None);
    RW_ENUM_MEMBER(e, Attach);
    RW_ENUM_MEMBER(e, Awake);
    RW_ENUM_MEMBER(e, Start);
    RW_ENUM_MEMBER(e, Enable);
    RW_ENUM_MEMBER(e, Disable);
    RW_ENUM_MEMBER(e, Destory);
    RW_ENUM_MEMBER(e, All);
}

namespace detail {

const Rw::Reflection::TypeInfo* HookClass(const RwHookInterface* hook) {
    if (!hook) return nullptr;
    // typeid on the dereferenced hook yields the concrete class behind the interface pointer,
    // which is the class to look up.
    return Rw::Reflection::ExactTypeOf(Rw::Reflection::TypeOf<RwHookInterface>(), typeid(*hook));
}

std::string HookText(const RwHookInterface* hook) {
    const Rw::Reflection::TypeInfo* type = HookClass(hook);
    return type ? type->fullName : std::string();
}

std::string HookTypeText(const RwHookInterface* hook) {
    const Rw::Reflection::TypeInfo* type = HookClass(hook);
    return type ? type->moduleName + ":" + type->fullName : std::string();
}

std::string SourceOf(const Rw::Xml::RxmlNode* node) {
    return node ? node->GetData().value_or(std::string()) : std::string();
}

}  // namespace detail

}  // namespace Rw::Hook
