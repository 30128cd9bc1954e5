// DataManager as the scripts reach it (CS.DataManager.Instance()): its lookups by their names
// (default arguments as overloads), its bound row lists as lists of rows and its dictionaries as
// tables, built when read. Rows are instances of their record classes.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "script/bindings/bind_data_manager_surface.h"

namespace ScriptBindings {

namespace DataManagerSurface {

namespace {

// A read-only dictionary property: a new table of key -> value each time it is read.
class MapGet final : public lua::Overload {
public:
    explicit MapGet(void (*push)(lua_State* L, DataManager& dm)) : Overload(1, 1), m_push(push) {}
    int Score(lua_State* L, int base, int) const override {
        return lua::MatchObject<DataManager>(L, base, false);
    }
    int Invoke(lua_State* L, int base) const override {
        m_push(L, lua::ToReference<DataManager>(L, base));
        return 1;
    }

private:
    void (*m_push)(lua_State* L, DataManager& dm);
};

}  // namespace

void AddMapProperty(lua_State* L, std::string_view name, void (*push)(lua_State* L, DataManager& dm)) {
    lua::ClassInfo& cls = lua::ClassOf<DataManager>(L);
    auto fn = std::make_unique<lua::Function>();
    fn->name = cls.name + "." + std::string(name);
    fn->overloads.push_back(std::make_unique<MapGet>(push));
    cls.members[std::string(name)].get = std::move(fn);
}

std::string ConfigByTableNameAndId(DataManager& dm, const std::string& table, const std::string& id) {
    return dm.GetConfigByTableNameAndId(table, id).dump();
}

}  // namespace DataManagerSurface

void BindDataManager(ScriptBinder& b) {
    b.Class<HeroSkin>()
        .Constructor<>()
        .Field("skinId", &HeroSkin::skinId)
        .Field("skinLev", &HeroSkin::skinLev)
        .Field("isWear", &HeroSkin::isWear);
    b.Class<HeroSkinCollection>()
        .Field("heroId", &HeroSkinCollection::heroId)
        .Field("skinList", &HeroSkinCollection::skinList)
        .Method("GetWear", &HeroSkinCollection::GetWear)
        .Method("GetWearID", &HeroSkinCollection::GetWearID);
    b.Class<HeroConfig_Skill>()
        .Field("heroid", &HeroConfig_Skill::heroid)
        .Field("Type", &HeroConfig_Skill::Type)
        .Property("MangageRange", [](HeroConfig_Skill& s) { return s.MangageRange; })
        .Field("AddManage", &HeroConfig_Skill::AddManage);

    auto c = b.Class<DataManager>();
    c.Method("GetShowIdByHeroId", &DataManager::GetShowIdByHeroId);
    c.Method("GetSelfHeroShowInfoListById", &DataManager::GetSelfHeroShowInfoListById);
    c.Method("GetHeroSkillMorale", &DataManager::GetHeroSkillMorale);
    c.Method("GetMonsterSkillMorale", &DataManager::GetMonsterSkillMorale);
    lua_State* L = b.L();
    DataManagerSurface::BindPart1(c, L);
    DataManagerSurface::BindPart2(c, L);
    DataManagerSurface::BindPart3(c, L);
    DataManagerSurface::BindPart4(c, L);
}

}  // namespace ScriptBindings
