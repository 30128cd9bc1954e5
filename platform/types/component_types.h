#pragma once
// Component classes by name, for code that names a type in text (scripts, data): is a component
// of that class (or a subclass), and add one. The engine's own classes (the UI and camera
// stand-ins, the animator, colliders, rigid body and navigation agent) are known from the start; other layers
// register theirs at start-up. A name nobody registered is not guessed at: Resolve refuses it. Main thread.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/core/game_object.h"

namespace engine {

class ComponentTypes {
public:
    struct Entry {
        std::string name;
        const std::type_info* type = nullptr;
        bool (*isInstance)(const Component&) = nullptr;
        // Null for classes that can't be added by name (Transform, abstract bases).
        Component* (*add)(GameObject&) = nullptr;

        bool Matches(const Component* c) const { return c && isInstance(*c); }
    };

    ComponentTypes() = delete;

    // Registering the same class under the same name again does nothing; another class under a
    // taken name is a std::invalid_argument.
    template <class T>
    static void Register(std::string name, Component* (*add)(GameObject&) = DefaultAdder<T>());

    // Null when no class has that name.
    static const Entry* Find(std::string_view name);
    // The entry of exactly that class (the first name it was registered under); null when the
    // class has none.
    static const Entry* FindType(std::type_index type);
    // The entry, or std::invalid_argument naming the unknown type.
    static const Entry& Resolve(std::string_view name);

private:
    static void Add(Entry entry);

    template <class T>
    static constexpr Component* (*DefaultAdder())(GameObject&) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                      !std::is_base_of_v<Transform, T>)
            return [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        else
            return nullptr;
    }
};

template <class T>
void ComponentTypes::Register(std::string name, Component* (*add)(GameObject&)) {
    static_assert(std::is_base_of_v<Component, T>, "ComponentTypes holds component classes");
    Entry entry;
    entry.name = std::move(name);
    entry.type = &typeid(T);
    entry.isInstance = [](const Component& c) {
        if constexpr (std::is_same_v<T, Component>)
            return true;
        else
            return dynamic_cast<const T*>(&c) != nullptr;
    };
    entry.add = add;
    Add(std::move(entry));
}

}  // namespace engine
