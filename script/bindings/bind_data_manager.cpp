// DataManager as the scripts reach it (CS.DataManager.Instance()): its lookups by their names
// (default arguments as overloads), its bound row lists as lists of rows and its dictionaries as
// tables, built when read. Rows are instances of their record classes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/bindings/bind_data_manager_surface.h"

namespace ScriptBindings {

namespace DataManagerSurface {

namespace {

// A read-only dictionary property: a new table of key -> value each time it is read.
class MapGet final : public lua::Overload {
public:
    // The first 1 handed to the base counts the arguments: a getter is given just the object it is
    // read from. ColumnSet in bind_config.cpp, which takes a value as well, passes 2 there.
    explicit MapGet(void (*push)(lua_State* L, DataManager& dm)) : Overload(1, 1), m_push(push) {}
    // The match rests on the value at base alone, which has to be a DataManager. The third
    // parameter is unnamed because a property read has no further argument to weigh.
    int Score(lua_State* L, int base, int) const override {
        return lua::MatchObject<DataManager>(L, base, false);
    }
    // The manager is taken from the stack at each read and not stored in the getter, so the getter
    // has no pointer to it that could go stale.
    int Invoke(lua_State* L, int base) const override {
        // m_push must leave exactly one new value on the stack, the finished table. The 1 returned
        // below makes Lua take the topmost value as the result: a work value left above the table
        // would reach the script in its place, and if nothing were pushed, whatever already lay on
        // top would. Since the table is built anew, a script that loops over a dictionary does
        // better to read the property once into a local, and that local does not follow later
        // changes in the manager.
        m_push(L, lua::ToReference<DataManager>(L, base));
        return 1;
    }

private:
    // A plain function pointer, so nothing is owned and nothing can be captured: a lambda given
    // here needs an empty capture list. It is called without a null check, so it has to point at a
    // function.
    void (*m_push)(lua_State* L, DataManager& dm);
};

// The default arguments as overloads.
std::string HeroSkinIconOfOrigin(DataManager& dm, std::int32_t heroId, const std::string& originIcon) {
    // Default arguments belong to a function's declaration and not to its type, so a pointer to
    // GetHeroSkinIcon would ask for all three arguments. Calling it here with two lets the
    // compiler fill in the third. The default's value is not repeated here and follows the
    // declaration at the next build.
    return dm.GetHeroSkinIcon(heroId, originIcon);
}
// The form for scripts that name the third argument themselves. It is passed on as given, so the
// declared default plays no part even if the script happens to pass the same value.
std::string HeroSkinIconOfShow(DataManager& dm, std::int32_t heroId, const std::string& originIcon,
                               std::int32_t skinShowId) {
    return dm.GetHeroSkinIcon(heroId, originIcon, skinShowId);
}
// The shortest of three forms: enemySkinId and isEnemy both come from the defaults. The pointer
// goes back as GetHeroSkill1ById returned it, so the list is not copied here and a null result
// stays null.
const std::vector<std::int32_t>* HeroSkill1Of(DataManager& dm, std::int32_t id) {
    return dm.GetHeroSkill1ById(id);
}
// The middle form: the script chooses enemySkinId, while isEnemy still comes from its default.
const std::vector<std::int32_t>* HeroSkill1OfSkin(DataManager& dm, std::int32_t id,
                                                  std::int32_t enemySkinId) {
    return dm.GetHeroSkill1ById(id, enemySkinId);
}
// The full form. As isEnemy is the last parameter, a script that wants to set it has to give
// enemySkinId too; no form takes id and isEnemy alone.
const std::vector<std::int32_t>* HeroSkill1OfSide(DataManager& dm, std::int32_t id, std::int32_t enemySkinId,
                                                  bool isEnemy) {
    return dm.GetHeroSkill1ById(id, enemySkinId, isEnemy);
}
// The manager is const here, unlike in the wrappers above, so this compiles only while
// GetFettersRestraintByBondId is a const member. The leading :: takes the type from the global
// namespace, whatever ScriptBindings may declare under the same name. The type argument of the
// lookup is left to its default.
const ::fettersRestraint* FettersRestraintOfBond(const DataManager& dm, std::int32_t bondid) {
    return dm.GetFettersRestraintByBondId(bondid);
}
// The same lookup with type given by the script. It needs a C++ name of its own, because Method is
// handed the address of one function, and the address of an overloaded name would be ambiguous
// there.
const ::fettersRestraint* FettersRestraintOfBondType(const DataManager& dm, std::int32_t bondid,
                                                     std::int32_t type) {
    return dm.GetFettersRestraintByBondId(bondid, type);
}

}  // namespace

// MapGet is local to this source, so this function is the way for other binding code to attach a
// dictionary. It takes the Lua state and not the class builder because it writes straight into the
// class's member table.
void AddMapProperty(lua_State* L, std::string_view name, void (*push)(lua_State* L, DataManager& dm)) {
    // The class description is fetched for this Lua state, so the property has to be added again
    // for each state that binds DataManager. The record columns in bind_config.cpp differ in this:
    // one set of accessors can serve all states.
    lua::ClassInfo& cls = lua::ClassOf<DataManager>(L);
    auto fn = std::make_unique<lua::Function>();
    // The full name has the same form as the one Accessor builds for record columns: a property
    // "abc" on a class named "DataManager" becomes "DataManager.abc".
    fn->name = cls.name + "." + std::string(name);
    fn->overloads.push_back(std::make_unique<MapGet>(push));
    // The key is a string of its own, so the caller's view need not outlive this call. Indexing
    // creates the member if it is new, and just its getter is filled in, which is what leaves the
    // property without a setter. Adding a name a second time replaces the earlier getter and does
    // not add an overload. The move comes last because fn is empty afterwards.
    cls.members[std::string(name)].get = std::move(fn);
}

// Gives scripts the record as JSON text and not as a Lua table, so a caller has to decode it
// before reading fields. This differs from row:Get, where PushJson turns nested values into
// tables.
std::string ConfigByTableNameAndId(DataManager& dm, const std::string& table, const std::string& id) {
    // dump() without arguments writes the compact form on one line, such as {"id":1}. A JSON null
    // becomes the four-letter text null, so a script cannot detect it by comparing with nil.
    // dump() throws if a text inside is not valid UTF-8.
    return dm.GetConfigByTableNameAndId(table, id).dump();
}

// The lookups, in the order the scripts list them (the rest in bind_data_manager_lists.cpp).
void BindLookups(Builder& c, [[maybe_unused]] lua_State* L) {
    // A static function, called without an object, since this is how a script gets the manager in
    // the first place. The lambda returns the address, so the script works on the one shared
    // manager.
    c.Static("Instance", [] { return &DataManager::Instance(); });
    Method<&DataManager::IsReady>(c, "IsReady");
    // A free function can stand in for a member when its first parameter is the manager: that
    // parameter takes the object before the colon, and the script passes just table and id. The
    // script sees the member's name, not the wrapper's.
    Method<&ConfigByTableNameAndId>(c, "GetConfigByTableNameAndId");
    // The function is a template argument, so its parameter and result types come from its
    // declaration. This form works while DataManager has one function of that name; with a second
    // overload the address would be ambiguous, and a wrapper like those above would be needed.
    Method<&DataManager::InitHeroData>(c, "InitHeroData");
    Method<&DataManager::IsReady>(c, "IsReady");
    // Bound as a method, so scripts call it with parentheses, as in dm:PrestigesList(). The
    // dictionaries added through AddMapProperty are read without them.
    Method<&DataManager::PrestigesList>(c, "PrestigesList");
    Method<&DataManager::GetMiniMapList>(c, "GetMiniMapList");
    Method<&DataManager::GetImperialWarRewards>(c, "GetImperialWarRewards");
    Method<&DataManager::GetStaticGuide>(c, "GetStaticGuide");
    Method<&DataManager::LoadHeroConfigs>(c, "LoadHeroConfigs");
    Method<&DataManager::LoadSummonerConfigs>(c, "LoadSummonerConfigs");
    Method<&DataManager::GetOriginHeroById>(c, "GetOriginHeroById");
    Method<&DataManager::GetSkinHeroById>(c, "GetSkinHeroById");
    Method<&DataManager::ResetCacheHeroSkinMaping>(c, "ResetCacheHeroSkinMaping");
    // Two entries under one script name act as overloads told apart by the number of arguments:
    // dm:GetHeroSkinIcon(7, "a") reaches this one, and dm:GetHeroSkinIcon(7, "a", 2) the next.
    Method<&HeroSkinIconOfOrigin>(c, "GetHeroSkinIcon");
    Method<&HeroSkinIconOfShow>(c, "GetHeroSkinIcon");
    Method<&DataManager::HeroIsHaveSkinById>(c, "HeroIsHaveSkinById");
    Method<&DataManager::GetHeroSkinListById>(c, "GetHeroSkinListById");
    Method<&DataManager::GetHeroShowByShowIdHeroId>(c, "GetHeroShowByShowIdHeroId");
    Method<&DataManager::GetCurWearSkin>(c, "GetCurWearSkin");
    // The text is the key scripts look up, and the compiler does not compare it with the function
    // beside it. Changing or swapping a text still builds and shows up when a script calls the old
    // name.
    Method<&DataManager::GetEmenyHeroShowListById>(c, "GetEmenyHeroShowListById");
    Method<&DataManager::GetDetaultWearSkinList>(c, "GetDetaultWearSkinList");
    Method<&DataManager::GetHeroIdByHeroshowTbItemId>(c, "GetHeroIdByHeroshowTbItemId");
    Method<&DataManager::GetHeroShowById>(c, "GetHeroShowById");
    Method<&DataManager::GetHeroShowLevByparams>(c, "GetHeroShowLevByparams");
    Method<&DataManager::GetHeroShowLvById>(c, "GetHeroShowLvById");
    Method<&DataManager::GetHeroSkinEffList>(c, "GetHeroSkinEffList");
    Method<&DataManager::GetHeroBattleEft>(c, "GetHeroBattleEft");
    Method<&DataManager::GetHeroShowEft>(c, "GetHeroShowEft");
    Method<&DataManager::GetSkinById>(c, "GetSkinById");
    Method<&DataManager::GetNewSkinToOldSkin>(c, "GetNewSkinToOldSkin");
    Method<&DataManager::GetGodModelNameById>(c, "GetGodModelNameById");
    Method<&DataManager::GetGodIconById>(c, "GetGodIconById");
    Method<&DataManager::GetHeroCountByType>(c, "GetHeroCountByType");
    Method<&DataManager::GetHeroTowerById>(c, "GetHeroTowerById");
    Method<&DataManager::GetHeroById>(c, "GetHeroById");
    Method<&DataManager::SelfGetHeroById>(c, "SelfGetHeroById");
    Method<&DataManager::EmenyGetHeroById>(c, "EmenyGetHeroById");
    // Three entries for one name, by argument count: (7) takes this one, (7, 2) the next and (7,
    // 2, true) the third. Without the shorter two, scripts would have to pass all three arguments.
    Method<&HeroSkill1Of>(c, "GetHeroSkill1ById");
    Method<&HeroSkill1OfSkin>(c, "GetHeroSkill1ById");
    Method<&HeroSkill1OfSide>(c, "GetHeroSkill1ById");
    Method<&DataManager::GetMonsterById>(c, "GetMonsterById");
    Method<&DataManager::GetHeromoraleRise>(c, "GetHeromoraleRise");
    Method<&DataManager::GetMonstermoraleRise>(c, "GetMonstermoraleRise");
    Method<&DataManager::GetAttrByName>(c, "GetAttrByName");
    Method<&DataManager::GetHeroStarUpData>(c, "GetHeroStarUpData");
    Method<&DataManager::GetSoldierOrderData>(c, "GetSoldierOrderData");
    Method<&DataManager::GetAttrCfgById>(c, "GetAttrCfgById");
    Method<&DataManager::GetMapAttrCfgById>(c, "GetMapAttrCfgById");
    Method<&DataManager::GetHeroCommander>(c, "GetHeroCommander");
    Method<&DataManager::GetHeroCommanderByQuaAndLv>(c, "GetHeroCommanderByQuaAndLv");
    Method<&DataManager::GetHeroCommanderMaxLv>(c, "GetHeroCommanderMaxLv");
    Method<&DataManager::GetHeroCommanderSumExp>(c, "GetHeroCommanderSumExp");
    Method<&DataManager::GetHeroTable>(c, "GetHeroTable");
    Method<&DataManager::GetHeroTableMaxLv>(c, "GetHeroTableMaxLv");
    Method<&DataManager::GetHeroTableUnlock>(c, "GetHeroTableUnlock");
    Method<&DataManager::GetExploreById>(c, "GetExploreById");
    Method<&DataManager::GetProjectileById>(c, "GetProjectileById");
    Method<&DataManager::GetSkillById>(c, "GetSkillById");
    Method<&DataManager::GetEffectById>(c, "GetEffectById");
    Method<&DataManager::GetBuffById>(c, "GetBuffById");
    Method<&DataManager::GetFightItemById>(c, "GetFightItemById");
    Method<&DataManager::GetTeamSkillById>(c, "GetTeamSkillById");
    Method<&DataManager::GetTeamSkillTemplateById>(c, "GetTeamSkillTemplateById");
    Method<&DataManager::GetRoleTypeById>(c, "GetRoleTypeById");
    Method<&DataManager::GetWushenActiveByBondId>(c, "GetWushenActiveByBondId");
    Method<&DataManager::GetWushenPassiveCfgByBondId>(c, "GetWushenPassiveCfgByBondId");
    Method<&DataManager::GetWushenPassiveListByBondId>(c, "GetWushenPassiveListByBondId");
    // With one argument the type is left to the C++ default; with two, as in (5, 1), the entry
    // below passes the script's own type.
    Method<&FettersRestraintOfBond>(c, "GetFettersRestraintByBondId");
    Method<&FettersRestraintOfBondType>(c, "GetFettersRestraintByBondId");
    Method<&DataManager::GetSoldierPurchaseById>(c, "GetSoldierPurchaseById");
    Method<&DataManager::GetSoldierPurchaseByIdAndLv>(c, "GetSoldierPurchaseByIdAndLv");
    Method<&DataManager::GetConstantByName>(c, "GetConstantByName");
    Method<&DataManager::GetTroopConstantByName>(c, "GetTroopConstantByName");
    Method<&DataManager::GetFbById>(c, "GetFbById");
    Method<&DataManager::GetCurrentChapterLevels>(c, "GetCurrentChapterLevels");
    Method<&DataManager::GetDenseanswerById>(c, "GetDenseanswerById");
    Method<&DataManager::GetDensefoglevelById>(c, "GetDensefoglevelById");
    Method<&DataManager::GetBulletCfg>(c, "GetBulletCfg");
    Method<&DataManager::GetEnvironmentalById>(c, "GetEnvironmentalById");
    Method<&DataManager::GetSoldierBagById>(c, "GetSoldierBagById");
    Method<&DataManager::GetProgressTipByGuan>(c, "GetProgressTipByGuan");
    Method<&DataManager::GetEquipment_level>(c, "GetEquipment_level");
    Method<&DataManager::OnReadEquipment_levelDic>(c, "OnReadEquipment_levelDic");
    Method<&DataManager::GetEquipment_Star>(c, "GetEquipment_Star");
    Method<&DataManager::OnReadEquipment_StarDic>(c, "OnReadEquipment_StarDic");
    Method<&DataManager::GetEquipment>(c, "GetEquipment");
    Method<&DataManager::OnReadEquipment>(c, "OnReadEquipment");
    Method<&DataManager::GetGemFixAttrCfg>(c, "GetGemFixAttrCfg");
    Method<&DataManager::GetGemLevBaseAttrCfg>(c, "GetGemLevBaseAttrCfg");
    Method<&DataManager::GetHeroGodEquipmentLevel>(c, "GetHeroGodEquipmentLevel");
    Method<&DataManager::OnReadHeroGodEquipmentLevelDic>(c, "OnReadHeroGodEquipmentLevelDic");
    Method<&DataManager::GetHeroGodStateById>(c, "GetHeroGodStateById");
    Method<&DataManager::GetHeroGodStateBySiteNum>(c, "GetHeroGodStateBySiteNum");
    Method<&DataManager::OnReadHeroGodStateDic>(c, "OnReadHeroGodStateDic");
    Method<&DataManager::GetHeroGodLayerNumByState>(c, "GetHeroGodLayerNumByState");
    Method<&DataManager::GetHeroGodMaxState>(c, "GetHeroGodMaxState");
    Method<&DataManager::GetHeroGodMaxLayer>(c, "GetHeroGodMaxLayer");
    Method<&DataManager::GetInnerArea>(c, "GetInnerArea");
    Method<&DataManager::GetRandomEventById>(c, "GetRandomEventById");
    Method<&DataManager::GetRandomEventBuffById>(c, "GetRandomEventBuffById");
    // Lua keys are case-sensitive, so the small c after Get is part of the name:
    // GetCityWareElementByType would be a different key.
    Method<&DataManager::GetcityWareElementByType>(c, "GetcityWareElementByType");
    Method<&DataManager::GetcityWareElementByHeroId>(c, "GetcityWareElementByHeroId");
    Method<&DataManager::GetWonderByConfig>(c, "GetWonderByConfig");
    Method<&DataManager::GetWonderByIdAndLevel>(c, "GetWonderByIdAndLevel");
    Method<&DataManager::GetTransmit>(c, "GetTransmit");
    Method<&DataManager::GetWorldBossMonsterById>(c, "GetWorldBossMonsterById");
    Method<&DataManager::GetSeasonsById>(c, "GetSeasonsById");
    Method<&DataManager::TestSeasonsName>(c, "TestSeasonsName");
    Method<&DataManager::GetCommonSet>(c, "GetCommonSet");
    Method<&DataManager::GetCommonSetValue>(c, "GetCommonSetValue");
    Method<&DataManager::GetCommonUnlock>(c, "GetCommonUnlock");
    Method<&DataManager::GetCommonUnlockValue>(c, "GetCommonUnlockValue");
    Method<&DataManager::GetVisonByLevel>(c, "GetVisonByLevel");
    Method<&DataManager::GeMapFightSize>(c, "GeMapFightSize");
    Method<&DataManager::GetWorldMapGuideById>(c, "GetWorldMapGuideById");
    Method<&DataManager::Getmonstersiege_ward_wmById>(c, "Getmonstersiege_ward_wmById");
    Method<&DataManager::GettroopWave_wmById>(c, "GettroopWave_wmById");
    Method<&DataManager::GettroopBoss_wmById>(c, "GettroopBoss_wmById");
    Method<&DataManager::GetNewTrialcity>(c, "GetNewTrialcity");
    Method<&DataManager::GetCityStationByTypeAndLv>(c, "GetCityStationByTypeAndLv");
    Method<&DataManager::GetSp_CityById>(c, "GetSp_CityById");
    Method<&DataManager::GetCampRewardByTypeAndRank>(c, "GetCampRewardByTypeAndRank");
    Method<&DataManager::GetCampCityCfgByMapIdAndlegion>(c, "GetCampCityCfgByMapIdAndlegion");
    Method<&DataManager::GetCampContributionRankByType>(c, "GetCampContributionRankByType");
    Method<&DataManager::GetFoodSpendByHeroId>(c, "GetFoodSpendByHeroId");
    Method<&DataManager::GetUpCfgByLv>(c, "GetUpCfgByLv");
    Method<&DataManager::GetHeroResAdd>(c, "GetHeroResAdd");
    Method<&DataManager::GetResdiscountsList>(c, "GetResdiscountsList");
    Method<&DataManager::GetWMBossRanksListByType>(c, "GetWMBossRanksListByType");
    Method<&DataManager::GetWMShopListByTypeAndId>(c, "GetWMShopListByTypeAndId");
    Method<&DataManager::GetMainTaskById>(c, "GetMainTaskById");
    Method<&DataManager::GetMainTasksByIncidentType>(c, "GetMainTasksByIncidentType");
    Method<&DataManager::GetEmperorTaskById>(c, "GetEmperorTaskById");
    Method<&DataManager::GetQuizTaskById>(c, "GetQuizTaskById");
    Method<&DataManager::GetCampTaskById>(c, "GetCampTaskById");
    Method<&DataManager::GetMiniCampTaskById>(c, "GetMiniCampTaskById");
    Method<&DataManager::GetMiniCampLevelByRankWithPosition>(c, "GetMiniCampLevelByRankWithPosition");
    Method<&DataManager::GetMiniCampLevelById>(c, "GetMiniCampLevelById");
    Method<&DataManager::GetMiniCampLevelByIntegral>(c, "GetMiniCampLevelByIntegral");
    Method<&DataManager::GetfixRatioCfgByID>(c, "GetfixRatioCfgByID");
    Method<&DataManager::GetArpgSkillByLv>(c, "GetArpgSkillByLv");
    Method<&DataManager::GetArpgSkill>(c, "GetArpgSkill");
    Method<&DataManager::GetArpgBuffer>(c, "GetArpgBuffer");
    Method<&DataManager::GetArpgCamera>(c, "GetArpgCamera");
    Method<&DataManager::GetArpgHero>(c, "GetArpgHero");
    Method<&DataManager::GetArpgFb>(c, "GetArpgFb");
    Method<&DataManager::GetArpgGather>(c, "GetArpgGather");
    Method<&DataManager::GetArpgBossConstant>(c, "GetArpgBossConstant");
    Method<&DataManager::GetaapgSoldierBuyRatioByNum>(c, "GetaapgSoldierBuyRatioByNum");
    Method<&DataManager::GetFormationSoldierNum>(c, "GetFormationSoldierNum");
    // No parameter types are repeated in this list. If a lookup's signature changes, this line may
    // still build unedited, and the scripts that call it have to be changed by hand.
    Method<&DataManager::GetItemById>(c, "GetItemById");
    Method<&DataManager::GetTypeItem>(c, "GetTypeItem");
    Method<&DataManager::GetItemPackageById>(c, "GetItemPackageById");
    Method<&DataManager::GetWMItemById>(c, "GetWMItemById");
    Method<&DataManager::GetBuffWMsDataById>(c, "GetBuffWMsDataById");
    Method<&DataManager::GetArenaById>(c, "GetArenaById");
    Method<&DataManager::GetNobleById>(c, "GetNobleById");
    Method<&DataManager::GetJumpToById>(c, "GetJumpToById");
    Method<&DataManager::GetSaleById>(c, "GetSaleById");
    Method<&DataManager::GetDispatchTaskById>(c, "GetDispatchTaskById");
    Method<&DataManager::GetDispatchLvById>(c, "GetDispatchLvById");
    Method<&DataManager::GetLoseheroById>(c, "GetLoseheroById");
    Method<&DataManager::GetGiftBagById>(c, "GetGiftBagById");
    Method<&DataManager::GetCityById>(c, "GetCityById");
    Method<&DataManager::GetBuildingById>(c, "GetBuildingById");
    Method<&DataManager::GetMultiKillByCount>(c, "GetMultiKillByCount");
    Method<&DataManager::GetCityBuild>(c, "GetCityBuild");
    Method<&DataManager::GetCityBuildByID>(c, "GetCityBuildByID");
    Method<&DataManager::GetWildBuild>(c, "GetWildBuild");
    Method<&DataManager::GetCampMonster>(c, "GetCampMonster");
    Method<&DataManager::GetCampMonsterById>(c, "GetCampMonsterById");
    Method<&DataManager::GetCitySkin>(c, "GetCitySkin");
    Method<&DataManager::GetCitySkinModelId>(c, "GetCitySkinModelId");
    Method<&DataManager::GetBuildingResId>(c, "GetBuildingResId");
    Method<&DataManager::GetCitySkinList>(c, "GetCitySkinList");
    Method<&DataManager::GetCityCosBySkinId>(c, "GetCityCosBySkinId");
    Method<&DataManager::GetCityHpByID>(c, "GetCityHpByID");
    Method<&DataManager::GetMapEffect>(c, "GetMapEffect");
    Method<&DataManager::GetMapSkill>(c, "GetMapSkill");
    Method<&DataManager::GetMapSkillBuff>(c, "GetMapSkillBuff");
    Method<&DataManager::GetMapForceformation>(c, "GetMapForceformation");
    Method<&DataManager::GetVillageById>(c, "GetVillageById");
    Method<&DataManager::InitWallWeaponInfoList>(c, "InitWallWeaponInfoList");
    Method<&DataManager::GetWallWeaponInfoByTypeLevel>(c, "GetWallWeaponInfoByTypeLevel");
    Method<&DataManager::GetMaxLevel>(c, "GetMaxLevel");
    Method<&DataManager::GetCityLvById>(c, "GetCityLvById");
    Method<&DataManager::GetMapPlayName>(c, "GetMapPlayName");
    Method<&DataManager::GetValueByKey>(c, "GetValueByKey");
    Method<&DataManager::GetLanguageByID>(c, "GetLanguageByID");
    Method<&DataManager::GetAuctionByPrice>(c, "GetAuctionByPrice");
    Method<&DataManager::GetwallType>(c, "GetwallType");
    Method<&DataManager::GetWallWeaponBySite>(c, "GetWallWeaponBySite");
    Method<&DataManager::GetWallWeaponById>(c, "GetWallWeaponById");
    Method<&DataManager::GetWallUnLockLv>(c, "GetWallUnLockLv");
    Method<&DataManager::GetWallWeaponInfoById>(c, "GetWallWeaponInfoById");
    Method<&DataManager::GetEraHeroByHeroIdAndType>(c, "GetEraHeroByHeroIdAndType");
    Method<&DataManager::GetAllianceUnionById>(c, "GetAllianceUnionById");
    Method<&DataManager::GetContributeListByTyped>(c, "GetContributeListByTyped");
    Method<&DataManager::GetAllianceSkillTableList>(c, "GetAllianceSkillTableList");
    Method<&DataManager::GetAllianceSkillLevelById>(c, "GetAllianceSkillLevelById");
    Method<&DataManager::GetConfigRewardById>(c, "GetConfigRewardById");
    Method<&DataManager::GetActivityLimit>(c, "GetActivityLimit");
    Method<&DataManager::GetArmySkillByLv>(c, "GetArmySkillByLv");
    Method<&DataManager::GetSoldiers>(c, "GetSoldiers");
    Method<&DataManager::ContainsHeroID>(c, "ContainsHeroID");
    Method<&DataManager::GetBreachDetail>(c, "GetBreachDetail");
    Method<&DataManager::GetBreachAttribute>(c, "GetBreachAttribute");
    Method<&DataManager::GetBreachMaxLevByQuality>(c, "GetBreachMaxLevByQuality");
    Method<&DataManager::GetBreachAttMaxLevByHeroId>(c, "GetBreachAttMaxLevByHeroId");
    Method<&DataManager::GetHeroSoldierNumByLv>(c, "GetHeroSoldierNumByLv");
    Method<&DataManager::GetHeroEgg>(c, "GetHeroEgg");
    Method<&DataManager::GetTransferHero>(c, "GetTransferHero");
    Method<&DataManager::GetModelTex>(c, "GetModelTex");
    Method<&DataManager::OnReadExclusive_LevelDic>(c, "OnReadExclusive_LevelDic");
    Method<&DataManager::GetExclusiveLevel>(c, "GetExclusiveLevel");
    Method<&DataManager::GetShareArtifact>(c, "GetShareArtifact");
    Method<&DataManager::GetShareArtifactRefined>(c, "GetShareArtifactRefined");
    Method<&DataManager::GetShareArtifactSuit>(c, "GetShareArtifactSuit");
    Method<&DataManager::GetSoldierEquip>(c, "GetSoldierEquip");
    Method<&DataManager::GetArmySkillTreeByJob>(c, "GetArmySkillTreeByJob");
    Method<&DataManager::GetArmySkillTreeById>(c, "GetArmySkillTreeById");
    Method<&DataManager::GetExclusiveSkillAmendmentConfig>(c, "GetExclusiveSkillAmendmentConfig");
    Method<&DataManager::GetRuneskillShow>(c, "GetRuneskillShow");
    Method<&DataManager::GetBattleLogById>(c, "GetBattleLogById");
    Method<&DataManager::GetType_fb_TroopFlowById>(c, "GetType_fb_TroopFlowById");
    Method<&DataManager::GetSoldierBagConfig_Attr>(c, "GetSoldierBagConfig_Attr");
    Method<&DataManager::GetFormationByLevel>(c, "GetFormationByLevel");
    Method<&DataManager::GetFormationMaxLevel>(c, "GetFormationMaxLevel");
    Method<&DataManager::GetTownFbByLayer>(c, "GetTownFbByLayer");
    Method<&DataManager::GetTowerFbMaxLayer>(c, "GetTowerFbMaxLayer");
    Method<&DataManager::GetTownFbSeatUnLockLayer>(c, "GetTownFbSeatUnLockLayer");
    // This and the three entries below have names of their own and are not overloads, so a script
    // picks one by name and the number of arguments plays no part in the choice.
    Method<&DataManager::GetTowerDefenseLingPai>(c, "GetTowerDefenseLingPai");
    Method<&DataManager::GetTowerDefenseLingPaiLv1>(c, "GetTowerDefenseLingPaiLv1");
    Method<&DataManager::GetTowerDefenseLingPaiLv2>(c, "GetTowerDefenseLingPaiLv2");
    Method<&DataManager::GetTowerDefenseLingPaiSkill>(c, "GetTowerDefenseLingPaiSkill");
    Method<&DataManager::GetArpgReward>(c, "GetArpgReward");
    Method<&DataManager::GetArpgRewardBySeason>(c, "GetArpgRewardBySeason");
    Method<&DataManager::GetCutVxBuildingById>(c, "GetCutVxBuildingById");
    Method<&DataManager::GetCutVxLevelById>(c, "GetCutVxLevelById");
    Method<&DataManager::GetCutVxGameByIdWithLevel>(c, "GetCutVxGameByIdWithLevel");
    Method<&DataManager::GetFormationNumByType>(c, "GetFormationNumByType");
    Method<&DataManager::GetTowerRankRewards>(c, "GetTowerRankRewards");
    Method<&DataManager::GetSoldierSoul>(c, "GetSoldierSoul");
    Method<&DataManager::GetWorldMapResById>(c, "GetWorldMapResById");
    Method<&DataManager::GetMapInnerareaById>(c, "GetMapInnerareaById");
    Method<&DataManager::GetMapInfo>(c, "GetMapInfo");
    Method<&DataManager::GetMapCfgByMapId>(c, "GetMapCfgByMapId");
    Method<&DataManager::GetPvpMapCfgByMapId>(c, "GetPvpMapCfgByMapId");
    Method<&DataManager::GetAllianceRankInfoByRankId>(c, "GetAllianceRankInfoByRankId");
    Method<&DataManager::GetAllContributeById>(c, "GetAllContributeById");
    Method<&DataManager::GetAllianceUnionBadgeById>(c, "GetAllianceUnionBadgeById");
    Method<&DataManager::GetAllianceSkillById>(c, "GetAllianceSkillById");
    Method<&DataManager::GetPointById>(c, "GetPointById");
    Method<&DataManager::GetVipSubscribeDataById>(c, "GetVipSubscribeDataById");
    Method<&DataManager::GetVipPrevilegeDataById>(c, "GetVipPrevilegeDataById");
    Method<&DataManager::GetSalepngById>(c, "GetSalepngById");
    Method<&DataManager::GetYindaoByID>(c, "GetYindaoByID");
    Method<&DataManager::GetHomePageTaskById>(c, "GetHomePageTaskById");
    Method<&DataManager::GetEra>(c, "GetEra");
    Method<&DataManager::GetEraHero>(c, "GetEraHero");
    Method<&DataManager::GetPopularity>(c, "GetPopularity");
    Method<&DataManager::GetMonstersiege_soldierById>(c, "GetMonstersiege_soldierById");
    Method<&DataManager::GetTownBuffBySkillId>(c, "GetTownBuffBySkillId");
    Method<&DataManager::GetMonsterTowerById>(c, "GetMonsterTowerById");
    Method<&DataManager::GetTDSkillById>(c, "GetTDSkillById");
    Method<&DataManager::GetArtifactByHeroId>(c, "GetArtifactByHeroId");
    // An entry added after this one still comes before those of BindListsAndDictionaries, which
    // BindDataManager calls next. Place matters where scripts depend on the order of the list.
    Method<&DataManager::GetArtifactCultivateById>(c, "GetArtifactCultivateById");
}

}  // namespace DataManagerSurface

// Binds three small types and then DataManager itself, whose members come in three steps: four
// direct methods, the lookups, then the lists and dictionaries. All three steps work on the same
// class in the same Lua state.
void BindDataManager(ScriptBinder& b) {
    // The one class here given a constructor, so a script can make an empty HeroSkin and fill in
    // its fields. This needs HeroSkin to stay default-constructible.
    b.Class<HeroSkin>()
        .Constructor<>()
        .Field("skinId", &HeroSkin::skinId)
        .Field("skinLev", &HeroSkin::skinLev)
        .Field("isWear", &HeroSkin::isWear);
    // No constructor is bound, so scripts work with collections that C++ code hands them. GetWear
    // and GetWearID are methods and need a call, while heroId and skinList are read as fields.
    b.Class<HeroSkinCollection>()
        .Field("heroId", &HeroSkinCollection::heroId)
        .Field("skinList", &HeroSkinCollection::skinList)
        .Method("GetWear", &HeroSkinCollection::GetWear)
        .Method("GetWearID", &HeroSkinCollection::GetWearID);
    // MangageRange is the exception among the fields: it goes through a getter with no setter
    // beside it. The lambda returns by value, so a script receives a copy, and changing that copy
    // leaves the HeroConfig_Skill as it was.
    b.Class<HeroConfig_Skill>()
        .Field("heroid", &HeroConfig_Skill::heroid)
        .Field("Type", &HeroConfig_Skill::Type)
        .Property("MangageRange", [](HeroConfig_Skill& s) { return s.MangageRange; })
        .Field("AddManage", &HeroConfig_Skill::AddManage);

    // The builder is kept in a named variable because BindLookups takes it by non-const reference,
    // which a temporary could not bind to.
    auto c = b.Class<DataManager>();
    // These four are bound before BindLookups runs and so stand ahead of its entries. Here the
    // member pointer is an ordinary argument of the builder's Method, not a template argument as
    // in the lookups.
    c.Method("GetShowIdByHeroId", &DataManager::GetShowIdByHeroId);
    c.Method("GetSelfHeroShowInfoListById", &DataManager::GetSelfHeroShowInfoListById);
    c.Method("GetHeroSkillMorale", &DataManager::GetHeroSkillMorale);
    c.Method("GetMonsterSkillMorale", &DataManager::GetMonsterSkillMorale);
    // The raw state is passed along with the builder because AddMapProperty finds the class
    // through it. BindLookups accepts it too but does not use it.
    lua_State* L = b.L();
    DataManagerSurface::BindLookups(c, L);
    // Runs last, on the same builder, so its entries follow the lookups.
    DataManagerSurface::BindListsAndDictionaries(c, L);
}

}  // namespace ScriptBindings
