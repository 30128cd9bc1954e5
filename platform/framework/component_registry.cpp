/*
 * Holds shared components in two independent lists, one keyed by type and one by name, both
 * searched linearly. Registering replaces the value of an existing key and appends otherwise, so
 * keys stay unique. The lists are function statics made on first use, so registering works even
 * during static initialization.
 */
#include "platform/framework/component_registry.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::pair<std::type_index, std::shared_ptr<void>>>& RegistryEntries() {
    static std::vector<std::pair<std::type_index, std::shared_ptr<void>>> entries;
    return entries;
}

std::vector<std::pair<std::string, std::shared_ptr<void>>>& RegistryNamed() {
    static std::vector<std::pair<std::string, std::shared_ptr<void>>> entries;
    return entries;
}

}  // namespace

void ComponentRegistry::RegisterNamed(std::string name, std::shared_ptr<void> component) {
    for (auto& [key, value] : RegistryNamed()) {
        if (key == name) {
            // Drops the registry's share only; holders of the old component keep it alive.
            value = std::move(component);
            return;
        }
    }
    RegistryNamed().emplace_back(std::move(name), std::move(component));
}

// The entry records no type, so the caller must cast back to the type it was registered as.
std::shared_ptr<void> ComponentRegistry::FindNamed(std::string_view name) {
    for (const auto& [key, value] : RegistryNamed())
        if (key == name) return value;
    return nullptr;
}

void ComponentRegistry::Put(std::type_index type, std::shared_ptr<void> component) {
    auto& entries = RegistryEntries();
    for (auto& [key, value] : entries) {
        if (key == type) {
            value = std::move(component);
            return;
        }
    }
    entries.emplace_back(type, std::move(component));
}

std::shared_ptr<void> ComponentRegistry::Find(std::type_index type) {
    for (const auto& [key, value] : RegistryEntries())
        if (key == type) return value;
    return nullptr;
}

std::size_t ComponentRegistry::Count() {
    // A component registered both ways counts twice.
    return RegistryEntries().size() + RegistryNamed().size();
}

void ComponentRegistry::Reset() {
    RegistryEntries().clear();
    RegistryNamed().clear();
}

}  // namespace engine
