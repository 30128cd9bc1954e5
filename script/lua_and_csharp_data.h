#pragma once
// The value the system and the scripts hand each other where a plain argument is not enough: a
// small tree whose nodes carry a text, a flag and a 64-bit number side by side, a null flag and an
// optional list of children. Nodes and child lists are pooled (LuaAndCsharpDataPool), so a list
// the scripts build is reset and reused instead of reallocated. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/pools/object_pool_base.h"

class ScriptBinder;

namespace GameMap::Core {

class LuaAndCsharpData;
using LuaAndCsharpDataList = std::vector<LuaAndCsharpData*>;

class LuaAndCsharpData {
public:
    // A new node: no text, a false flag, a false null flag, number 0 and no child list.
    LuaAndCsharpData() = default;
    // The conversions to a node: a new node outside the pool.
    explicit LuaAndCsharpData(std::int64_t value) : ValueLong(value) {}
    explicit LuaAndCsharpData(std::int32_t value) : ValueLong(value) {}
    explicit LuaAndCsharpData(std::string value) : m_ValueString(std::move(value)) {}
    explicit LuaAndCsharpData(const char* value) : m_ValueString(std::string(value)) {}
    explicit LuaAndCsharpData(bool value) : ValueBool(value) {}
    LuaAndCsharpData(const LuaAndCsharpData&) = delete;
    LuaAndCsharpData& operator=(const LuaAndCsharpData&) = delete;

    // The conversions from a node; int32 keeps the low 32 bits of the number, read as signed.
    explicit operator std::int64_t() const { return ValueLong; }
    explicit operator std::int32_t() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(ValueLong));
    }
    explicit operator std::string() const { return m_ValueString.value_or(std::string()); }
    explicit operator bool() const { return ValueBool; }

    // The child at the index; null without a child list or at or beyond the count. A negative
    // index throws std::out_of_range.
    LuaAndCsharpData* operator[](std::int32_t index) const;

    // The text; none by default.
    const std::optional<std::string>& ValueString() const { return m_ValueString; }
    void SetValueString(std::optional<std::string> value) { m_ValueString = std::move(value); }
    // Child nodes; null until a list is set. The node owns the list it holds and the nodes in it.
    LuaAndCsharpDataList* Data() const { return m_Data; }
    void SetData(LuaAndCsharpDataList* data) { m_Data = data; }

    void SetNumber(std::int64_t value) { ValueLong = value; }
    void SetString(std::optional<std::string> value) { m_ValueString = std::move(value); }
    void SetBool(bool value) { ValueBool = value; }
    // The adds take a child list from the list pool when the node has none yet.
    void Add(LuaAndCsharpData* temp);
    // A node from the node pool with the value, appended.
    void AddNumber(std::int64_t value);
    void AddString(std::string value);
    void AddBool(bool value);
    // Hands the child list, if any, back to the list pool (its nodes are reset) and drops it.
    void RecycleList();
    // RecycleList, then no text, a false flag, a false null flag and number 0.
    void SceneRecycle();

    static void BindScript(ScriptBinder& b);

    bool ValueBool = false;
    // Set by the sender when the node stands for no value; the system only clears it.
    bool IsNull = false;
    std::int64_t ValueLong = 0;

private:
    LuaAndCsharpDataList& List();

    std::optional<std::string> m_ValueString;
    LuaAndCsharpDataList* m_Data = nullptr;
};

// The shared pools of nodes and node lists, made on first use and kept for the process. A
// released node is reset; a released list has its nodes reset (not pooled again) and is emptied.
class LuaAndCsharpDataPool {
public:
    LuaAndCsharpDataPool() = delete;

    static LuaAndCsharpData* Get();
    static LuaAndCsharpDataList* GetList();
    // Nothing given, or an item already in its pool, changes nothing.
    static void Release(LuaAndCsharpData* toRelease);
    static void ReleaseList(LuaAndCsharpDataList* toRelease);

    static ObjectPool<LuaAndCsharpData>& s_elementPool();
    static ObjectPool<LuaAndCsharpDataList>& s_ListPool();

    static void BindScript(ScriptBinder& b);
};

}  // namespace GameMap::Core
