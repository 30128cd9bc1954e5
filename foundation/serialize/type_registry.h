#pragma once
// Every described type, found by its spelled name ("Ns.Type+Nested,Module"), by its C++ type or
// through its module. Types enter when they are first described (type_of.h does this before
// main for every type the program mentions); entries are never removed.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/serialize/type_info.h"

namespace Rw::Reflection {

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Null when no type answers the name.
    const TypeInfo* FindByName(std::string_view spelledName) const;
    const TypeInfo* FindByCpp(const std::type_info& type) const;
    const ModuleInfo* FindModule(std::string_view name) const;
    // The type of a module by full name; letter case is ignored when asked (the first match in
    // the module's order wins).
    const TypeInfo* FindInModule(std::string_view module, std::string_view fullName,
                                 bool ignoreCase = false) const;
    // Modules in the order their first type was registered.
    std::vector<const ModuleInfo*> Modules() const;
    std::size_t TypeCount() const;

    // Called once per type when its description is complete. A second type claiming a name that
    // is taken is a programming error (Argument).
    void Add(TypeInfo& info);
    std::recursive_mutex& Mutex() const { return m_mutex; }

private:
    TypeRegistry() = default;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    mutable std::recursive_mutex m_mutex;
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byCpp;
    std::vector<std::unique_ptr<ModuleInfo>> m_modules;
    std::uint32_t m_nextIndex = 0;
};

namespace detail {
// Runs `describe` once for a type (a type reached again while it is being described, as in a
// node holding a list of nodes, is returned as it stands) and registers it.
const TypeInfo& DescribeOnce(TypeInfo& info, std::atomic<int>& state, void (*describe)(TypeInfo&));
}  // namespace detail

}  // namespace Rw::Reflection
