#include "platform/framework/component_registry.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::pair<std::type_index, std::shared_ptr<void>>>& RegistryEntries() {
    static std::vector<std::pair<std::type_index, std::shared_ptr<void>>> entries;
    return entries;
}

}  // namespace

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
    return RegistryEntries().size();
}

void ComponentRegistry::Reset() {
    RegistryEntries().clear();
}

}  // namespace engine
