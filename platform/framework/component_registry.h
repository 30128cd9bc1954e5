#pragma once
// The framework's components by type, as the entry component fetches them when it starts. A
// component is registered by the start-up that makes it; a type registered again is replaced.
// Reset() empties the registry (tests). Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    template <class T>
    static void Register(std::shared_ptr<T> component) {
        Put(std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(component)));
    }
    // Null when none was registered.
    template <class T>
    static std::shared_ptr<T> GetComponent() {
        return std::static_pointer_cast<T>(Find(std::type_index(typeid(T))));
    }
    // Components of layers above the one asking, by the name they register under.
    static void RegisterNamed(std::string name, std::shared_ptr<void> component);
    static std::shared_ptr<void> FindNamed(std::string_view name);
    static std::size_t Count();
    static void Reset();

private:
    static void Put(std::type_index type, std::shared_ptr<void> component);
    static std::shared_ptr<void> Find(std::type_index type);
};

}  // namespace engine
