#pragma once
// Light-behaviour classes by name, for code that names a type in text (scripts, data) or holds a
// type as a value: make one, test whether a behaviour is one (or derives from it), and tell the
// exact class. Each battle library registers its classes from its start-up function; a name nobody
// registered is not guessed at. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "battle/units/cast_cache.h"

class FakeBehaviour;

// One registered class (a struct of its own so that lower libraries can name it).
struct FakeTypeEntry {
    std::string name;
    const std::type_info* type = nullptr;
    bool (*isInstance)(const FakeBehaviour&) = nullptr;
    // Null for abstract classes.
    std::shared_ptr<FakeBehaviour> (*make)() = nullptr;

    // Its run-time type is this class or derives from it.
    bool Matches(const FakeBehaviour& b) const { return isInstance(b); }
    // Its run-time type is exactly this class.
    bool IsExactly(const FakeBehaviour& b) const;
};

class FakeTypes {
public:
    using Entry = FakeTypeEntry;

    FakeTypes() = delete;

    // The same class under the same name again does nothing; another class under a taken name (or
    // the class under a second name) is a std::invalid_argument.
    template <class T>
    static const Entry& Register(std::string name);
    // Null when no class has that name, or T was never registered.
    static const Entry* Find(std::string_view name);
    static const Entry* Find(const std::type_info& type);
    // Forgets every registered class (tests).
    static void Clear();

private:
    static const Entry& Add(Entry entry);
};

template <class T>
const FakeTypes::Entry& FakeTypes::Register(std::string name) {
    static_assert(std::is_base_of_v<FakeBehaviour, T>, "FakeTypes holds light-behaviour classes");
    Entry entry;
    entry.name = std::move(name);
    entry.type = &typeid(T);
    entry.isInstance = [](const FakeBehaviour& b) {
        if constexpr (std::is_same_v<T, FakeBehaviour>)
            return true;
        else
            return CachedCast<const T>(&b) != nullptr;
    };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        entry.make = []() -> std::shared_ptr<FakeBehaviour> { return std::make_shared<T>(); };
    return Add(std::move(entry));
}
