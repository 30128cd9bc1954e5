#include "script/lua/lua_types.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "foundation/patch/patch_hook.h"

namespace lua {

namespace {

struct TypeTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, TypeOps> ops;
};

TypeTable& Table() {
    static TypeTable table;
    return table;
}

template <class... T>
void AddAll() {
    (AddTypeOps(typeid(T), MakeTypeOps<T>()), ...);
}

const bool kBuiltins = [] {
    AddAll<bool, char, signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long,
           long long, unsigned long long, float, double, std::string, std::string_view, const char*,
           std::vector<std::uint8_t>, std::vector<std::byte>, LuaRef>();
    // The instance of a free function template's hook: always nil.
    AddTypeOps(typeid(Rw::Patch::NoInstance),
               TypeOps{"nil", [](lua_State* L, void*, bool) { lua_pushnil(L); },
                       [](lua_State*, int, bool, void** address) -> std::shared_ptr<void> {
                           *address = nullptr;
                           return nullptr;
                       }});
    return true;
}();

}  // namespace

const TypeOps* FindTypeOps(const std::type_info& type) {
    (void)kBuiltins;
    TypeTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.ops.find(type);
    return it == t.ops.end() ? nullptr : &it->second;
}

void AddTypeOps(const std::type_info& type, TypeOps ops) {
    TypeTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.ops.try_emplace(type, std::move(ops));
}

void AddTypeOpsOnce(const std::type_info& type, TypeOps (*make)()) {
    // Every new environment's bindings register their types again: a type this thread has seen
    // registered is known by its type_info's address, without hashing the type's name or taking
    // the lock (registrations are never removed).
    thread_local std::unordered_set<const std::type_info*> known;
    if (known.contains(&type)) return;
    TypeTable& t = Table();
    {
        std::lock_guard lock(t.mutex);
        if (t.ops.contains(type)) {
            known.insert(&type);
            return;
        }
    }
    TypeOps ops = make();  // outside the lock: a maker may register other types
    std::lock_guard lock(t.mutex);
    t.ops.try_emplace(type, std::move(ops));
    known.insert(&type);
}

}  // namespace lua
