#include "script/lua/lua_types.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <typeindex>
#include <unordered_map>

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
    TypeTable& t = Table();
    {
        std::lock_guard lock(t.mutex);
        if (t.ops.contains(type)) return;
    }
    TypeOps ops = make();  // outside the lock: a maker may register other types
    std::lock_guard lock(t.mutex);
    t.ops.try_emplace(type, std::move(ops));
}

}  // namespace lua
