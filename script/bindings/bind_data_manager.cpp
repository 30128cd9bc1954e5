// DataManager as the scripts reach it (CS.DataManager.Instance()): its lookups by their names
// (default arguments as overloads), its bound row lists as lists of rows and its dictionaries as
// tables, built when read. Rows are instances of their record classes.
#include "script/bindings/bind_data_manager_surface.h"

namespace ScriptBindings {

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
