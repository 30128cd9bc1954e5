/*
 * Builds, reads and resets trees of value nodes, drawing nodes and child lists from two separate
 * pools. A node gets its list at the first add, and the typed adds also draw the child from the
 * node pool. Resetting a node gives its list back, and the list pool's reset callback then resets
 * each child, which does the same with its own list, so one call clears the whole tree. The
 * binding functions at the end offer the same operations to scripts.
 */
#include "script/lua_and_csharp_data.h"

#include <stdexcept>

#include "script/lua/script_binder.h"

namespace GameMap::Core {

LuaAndCsharpData* LuaAndCsharpData::operator[](std::int32_t index) const {
    if (index < 0)
        throw std::out_of_range("LuaAndCsharpData index " + std::to_string(index) + " is negative");
    // The sign test has to come before this cast: -1 as std::size_t is a huge number and would
    // give null instead of the exception.
    if (!m_Data || static_cast<std::size_t>(index) >= m_Data->size()) return nullptr;
    return (*m_Data)[static_cast<std::size_t>(index)];
}

// The adds go through here, so they create a missing list; reading through Data or the index
// operator does not.
LuaAndCsharpDataList& LuaAndCsharpData::List() {
    if (!m_Data) m_Data = LuaAndCsharpDataPool::GetList();
    return *m_Data;
}

void LuaAndCsharpData::Add(LuaAndCsharpData* temp) {
    List().push_back(temp);
}

void LuaAndCsharpData::AddNumber(std::int64_t value) {
    LuaAndCsharpData* node = LuaAndCsharpDataPool::Get();
    node->SetNumber(value);
    List().push_back(node);
}

void LuaAndCsharpData::AddString(std::string value) {
    LuaAndCsharpData* node = LuaAndCsharpDataPool::Get();
    node->SetString(std::move(value));
    List().push_back(node);
}

void LuaAndCsharpData::AddBool(bool value) {
    LuaAndCsharpData* node = LuaAndCsharpDataPool::Get();
    node->SetBool(value);
    List().push_back(node);
}

void LuaAndCsharpData::RecycleList() {
    if (!m_Data) return;
    LuaAndCsharpDataList* list = m_Data;
    m_Data = nullptr;  // dropped first, so a node reached again through a cycle stops here
    LuaAndCsharpDataPool::ReleaseList(list);
}

void LuaAndCsharpData::SceneRecycle() {
    RecycleList();
    IsNull = false;
    m_ValueString.reset();
    ValueBool = false;
    ValueLong = 0;
}

// The pool is a local static, built at the first call, so code that runs during static
// initialization can use it too.
ObjectPool<LuaAndCsharpData>& LuaAndCsharpDataPool::s_elementPool() {
    static ObjectPool<LuaAndCsharpData> pool({}, [](LuaAndCsharpData& node) { node.SceneRecycle(); });
    return pool;
}

ObjectPool<LuaAndCsharpDataList>& LuaAndCsharpDataPool::s_ListPool() {
    static ObjectPool<LuaAndCsharpDataList> pool({}, [](LuaAndCsharpDataList& list) {
        // A child with its own list enters ReleaseList again from inside this callback, so the
        // call depth follows the depth of the tree. Null entries, which Add accepts, are skipped.
        for (LuaAndCsharpData* node : list)
            if (node) node->SceneRecycle();
        // clear keeps the vector's capacity, so the next user of the list can fill it without
        // allocating again.
        list.clear();
    });
    return pool;
}

LuaAndCsharpData* LuaAndCsharpDataPool::Get() {
    return s_elementPool().Get();
}

LuaAndCsharpDataList* LuaAndCsharpDataPool::GetList() {
    return s_ListPool().Get();
}

void LuaAndCsharpDataPool::Release(LuaAndCsharpData* toRelease) {
    s_elementPool().Release(toRelease);
}

void LuaAndCsharpDataPool::ReleaseList(LuaAndCsharpDataList* toRelease) {
    s_ListPool().Release(toRelease);
}

namespace {

// No text is nil on the script side.
const char* TextOrNil(const LuaAndCsharpData& node) {
    // The pointer leads into the node's own string and holds until that text is replaced or the
    // node is reset.
    return node.ValueString() ? node.ValueString()->c_str() : nullptr;
}
// Null and "" stay distinct: null becomes no text, "" becomes a text of length 0.
std::optional<std::string> TextOf(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

void LuaAndCsharpData::BindScript(ScriptBinder& b) {
    // No constructor: the scripts take nodes from the pool, which owns them.
    b.Class<LuaAndCsharpData>()
        .Property("Data", &LuaAndCsharpData::Data, &LuaAndCsharpData::SetData)
        .Field("IsNull", &LuaAndCsharpData::IsNull)
        .Field("ValueBool", &LuaAndCsharpData::ValueBool)
        .Field("ValueLong", &LuaAndCsharpData::ValueLong)
        .Property("ValueString", &TextOrNil,
                  [](LuaAndCsharpData& self, const char* text) { self.SetValueString(TextOf(text)); })
        .Method("get_Item", [](LuaAndCsharpData& self, std::int32_t index) { return self[index]; })
        .Method("Add", &LuaAndCsharpData::Add)
        .Method("AddBool", &LuaAndCsharpData::AddBool)
        .Method("AddNumber", &LuaAndCsharpData::AddNumber)
        .Method("AddString", &LuaAndCsharpData::AddString)
        .Method("SceneRecycle", &LuaAndCsharpData::SceneRecycle)
        .Method("SetBool", &LuaAndCsharpData::SetBool)
        .Method("SetNumber", &LuaAndCsharpData::SetNumber)
        .Method("SetString", [](LuaAndCsharpData& self, const char* text) { self.SetString(TextOf(text)); });
}

// The node type is bound along with the pool, because the pool's functions take and return nodes.
void LuaAndCsharpDataPool::BindScript(ScriptBinder& b) {
    b.Bind<LuaAndCsharpData>();
    b.Class<LuaAndCsharpDataPool>()
        .Static("Get", &LuaAndCsharpDataPool::Get)
        .Static("GetList", &LuaAndCsharpDataPool::GetList)
        .Static("Release", &LuaAndCsharpDataPool::Release)
        .Static("ReleaseList", &LuaAndCsharpDataPool::ReleaseList);
}

}  // namespace GameMap::Core
