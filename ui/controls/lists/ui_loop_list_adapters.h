#pragma once
// The script side of the recycling loop list: the single-template and the multi-template adapters
// are its object source and data source (the scripts give the count, the cell tables, the
// templates and the fill), and UILoopListItem on each cell template carries the cell's script
// table, template name, index and a unique id. Script indexes are 0-based.

#include <map>
#include <string>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/loop_scroll_rect.h"
#include "script/lua/lua_ref.h"

class ScriptBinder;

namespace engine {
class GameObject;
class LayoutElement;
class Transform;
}  // namespace engine

class UILoopListItem : public engine::MonoBehaviour {
public:
    static void BindScript(ScriptBinder& b);

    void SetPrefabName(const std::string& name);
    const std::string& GetPrefabName() const;
    // Names the object "{template}_{index}" and keeps the index.
    void SetObjectName(int index);
    int GetObjectIndex() const;
    // A new random identifier in the 36-character form (8-4-4-4-12 hexadecimal digits, version 4).
    void SetUniqueID();
    const std::string& GetUniqueID() const { return m_UniqueID; }
    void SetLuaTable(const lua::LuaRef& t);
    const lua::LuaRef& GetLuaTable() const;
    void SetLuaUpdateFunc(const lua::LuaRef& luaUpdateItem);
    // The layout element's preferred height, or its current one for 0.
    void ResetLayoutElement(float height);
    // Calls the update function with the table and index one frame later.
    void UpdateItem(int index);

private:
    engine::Coroutine UpdateLater(int index);

    engine::Ref<engine::LayoutElement> m_Element;
    std::string m_PrefabName;
    std::string m_UniqueID;
    lua::LuaRef m_table;
    int m_Index = 0;
    lua::LuaRef m_luaUpdateItem;
};

class UILoopListDataSource : public engine::MonoBehaviour,
                             public engine::LoopScrollPrefabSource,
                             public engine::LoopScrollDataSource {
public:
    static void BindScript(ScriptBinder& b);

    engine::GameObject* GetObject(int index) override;
    void ReturnObject(engine::Transform* trans) override;
    void ProvideData(engine::Transform* transform, int idx) override;
    void Init(const lua::LuaRef& getCount, const lua::LuaRef& getTable, const lua::LuaRef& getGameObject,
              const lua::LuaRef& updateItem);
    void Show(bool fromEnd);
    void UpdateItems();
    void ScrollToCell(int index, float time);
    lua::LuaRef GetFirstItem() const;
    lua::LuaRef GetLastItem() const;
    bool IsHaveMore() const { return false; }
    void Clear();

    const std::map<int, lua::LuaRef>& ShowItems() const { return showItems; }

private:
    engine::Ref<engine::LoopScrollRect> m_loopList;
    bool m_initList = false;
    lua::LuaRef getLuaCount;
    lua::LuaRef getLuaTable;
    lua::LuaRef getLuaGameObject;
    lua::LuaRef luaUpdateItem;
    std::map<int, lua::LuaRef> showItems;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> m_Pool_Type;
};

class UILoopListSingleItemDataSource : public engine::MonoBehaviour,
                                       public engine::LoopScrollPrefabSource,
                                       public engine::LoopScrollDataSource {
public:
    static void BindScript(ScriptBinder& b);

    engine::GameObject* GetObject(int index) override;
    void ReturnObject(engine::Transform* trans) override;
    void ProvideData(engine::Transform* transform, int idx) override;
    void Init(const lua::LuaRef& getCount, const lua::LuaRef& getTable, const lua::LuaRef& updateItem);
    void Show(bool fromEnd);
    void UpdateItems();
    void Clear();

    engine::Ref<engine::GameObject> item;

private:
    engine::Ref<engine::LoopScrollRect> m_loopList;
    bool m_initList = false;
    lua::LuaRef getLuaCount;
    lua::LuaRef getLuaTable;
    lua::LuaRef luaUpdateItem;
    std::vector<engine::Ref<engine::GameObject>> pool;
};

// Binds the three classes for the scripts.
void BindLoopListScripts(ScriptBinder& b);
