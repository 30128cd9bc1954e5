#include "util/fast_utility.h"

#include <stdexcept>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/type_registry.h"
#include "util/p.h"

namespace {

using Rw::Reflection::TypeInfo;
using Rw::Reflection::TypeRegistry;

// mBulletTypeMaping: projectile type number -> its class (empty when no class has its name).
std::unordered_map<std::int32_t, FastUtility::BulletType>& BulletTypeMaping() {
    static std::unordered_map<std::int32_t, FastUtility::BulletType> map;
    return map;
}

FastUtility::LightTypeFinder& LightFinder() {
    static FastUtility::LightTypeFinder finder = nullptr;
    return finder;
}

// The projectile type enumeration belongs to the skills; it is found by its registered name so
// that this library does not depend on theirs.
const TypeInfo* FindProjectileType() {
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const Rw::Reflection::ModuleInfo* module : registry.Modules())
        if (const TypeInfo* type = registry.FindInModule(module->name, "ProjectileType");
            type && type->IsEnum())
            return type;
    return nullptr;
}

std::string ProjectileTypeName(std::int32_t type) {
    if (const TypeInfo* projectileType = FindProjectileType())
        if (const Rw::Reflection::EnumMember* member = projectileType->FindMember(type)) return member->name;
    return std::to_string(type);
}

}  // namespace

std::unordered_map<const TypeInfo*, FastUtility::ValueTable>& FastUtility::EnumByValueMaping() {
    static std::unordered_map<const TypeInfo*, ValueTable> map;
    return map;
}

const FastUtility::ValueTable* FastUtility::FindEnumTable(const TypeInfo& type) {
    auto& tables = EnumByValueMaping();
    auto it = tables.find(&type);
    return it == tables.end() ? nullptr : &it->second;
}

const FastUtility::ValueTable& FastUtility::StoreEnumTable(const TypeInfo& type, ValueTable table) {
    return EnumByValueMaping().insert_or_assign(&type, std::move(table)).first->second;
}

void FastUtility::ThrowMissingKey(std::string_view enumValue) {
    throw std::out_of_range("The given key '" + std::string(enumValue) +
                            "' was not present in the dictionary.");
}

FastUtility::BulletType FastUtility::GetBulletType(std::int32_t type) {
    RW_PATCH_STATIC(FastUtility, GetBulletType, type);
    auto& cache = BulletTypeMaping();
    if (auto it = cache.find(type); it != cache.end()) return it->second;
    const std::string name = ProjectileTypeName(type);
    BulletType found;
    // Projectiles are light behaviours; an engine component class of the name is the fallback.
    if (LightTypeFinder finder = LightFinder()) found.light = finder(name);
    if (!found.light) {
        found.component = engine::ComponentTypes::Find(name);
        // A class that cannot be added to an object (an abstract base) is no projectile class either.
        if (found.component && !found.component->add) found.component = nullptr;
    }
    // The spawner cannot make this projectile; say so once, since the answer is kept.
    if (!found) P::LogErrorFormat("FastUtility.GetBulletType: no projectile class named \"{0}\"", name);
    cache.emplace(type, found);
    return found;
}

void FastUtility::SetLightTypeFinder(LightTypeFinder finder) {
    RW_PATCH_STATIC(FastUtility, SetLightTypeFinder, finder);
    LightFinder() = finder;
    BulletTypeMaping().clear();
}

void FastUtility::ClearBulletTypes() {
    RW_PATCH_STATIC(FastUtility, ClearBulletTypes);
    BulletTypeMaping().clear();
}
