/*
 * Keeps the program's one table of light-behaviour classes, found by name or by run-time type. Add
 * stores each entry in an owning list and points two indexes at it, so both forms of Find give the
 * same object, at an address that holds until Clear.
 */
#include "battle/units/fake_types.h"

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "battle/units/fake_behaviour.h"
#include "platform/base/no_destructor.h"

namespace {

struct Registry {
    std::vector<std::unique_ptr<FakeTypes::Entry>> entries;  // in registering order
    std::unordered_map<std::string, const FakeTypes::Entry*> byName;
    std::unordered_map<std::type_index, const FakeTypes::Entry*> byType;
};

Registry& TypeRegistry() {
    // Built on first use, so registering does not depend on the order of static initialisation.
    static NoDestructor<Registry> registry;
    return registry.get();
}

}  // namespace

bool FakeTypeEntry::IsExactly(const FakeBehaviour& b) const {
    // typeid looks at the object behind the reference, so an instance of a derived class gives
    // false here although Matches accepts it.
    return typeid(b) == *type;
}

const FakeTypes::Entry& FakeTypes::Add(Entry entry) {
    Registry& state = TypeRegistry();
    auto byName = state.byName.find(entry.name);
    auto byType = state.byType.find(std::type_index(*entry.type));
    // A repeat needs both look-ups to meet in one entry. The name of one class with the type of
    // another finds two entries and goes on to the throw.
    if (byName != state.byName.end() && byType != state.byType.end() && byName->second == byType->second)
        return *byName->second;
    if (byName != state.byName.end())
        throw std::invalid_argument("light-behaviour class name already taken: " + entry.name);
    if (byType != state.byType.end())
        throw std::invalid_argument("light-behaviour class already registered as " + byType->second->name);
    // Nothing is inserted before both checks pass, so a refused class leaves the table unchanged.
    auto owned = std::make_unique<Entry>(std::move(entry));
    const Entry* added = owned.get();
    state.byName.emplace(added->name, added);
    state.byType.emplace(std::type_index(*added->type), added);
    state.entries.push_back(std::move(owned));
    return *added;
}

const FakeTypes::Entry* FakeTypes::Find(std::string_view name) {
    Registry& state = TypeRegistry();
    auto it = state.byName.find(std::string(name));
    return it == state.byName.end() ? nullptr : it->second;
}

const FakeTypes::Entry* FakeTypes::Find(const std::type_info& type) {
    Registry& state = TypeRegistry();
    auto it = state.byType.find(std::type_index(type));
    return it == state.byType.end() ? nullptr : it->second;
}

void FakeTypes::Clear() {
    Registry& state = TypeRegistry();
    // Entry pointers that callers kept from Add or Find dangle after this.
    state.byName.clear();
    state.byType.clear();
    state.entries.clear();
}
