// DataManager's script surface, part 1 of 4 (bind_data_manager_surface.h).
#include <cstdint>
#include <string>
#include <vector>

#include "script/bindings/bind_data_manager_surface.h"

namespace ScriptBindings::DataManagerSurface {

namespace {

// The default arguments as overloads.
std::string HeroSkinIconOfOrigin(DataManager& dm, std::int32_t heroId, const std::string& originIcon) {
    // Leaving skinShowId out makes the compiler fill in the default declared on GetHeroSkinIcon. A
    // pointer to a member function carries no default arguments, so binding
    // &DataManager::GetHeroSkinIcon directly would lose this two-argument form. If the declared
    // default changes, this form follows at the next build with no edit here.
    return dm.GetHeroSkinIcon(heroId, originIcon);
}
// The longer form has a C++ name of its own, though both forms end up under one script name.
// BindPart1 passes each wrapper to Method as a template argument, and an overloaded name there
// would be ambiguous without a cast.
std::string HeroSkinIconOfShow(DataManager& dm, std::int32_t heroId, const std::string& originIcon,
                               std::int32_t skinShowId) {
    return dm.GetHeroSkinIcon(heroId, originIcon, skinShowId);
}
// Shortest of three forms: HeroSkill1Of(dm, 7) becomes GetHeroSkill1ById(7), with enemySkinId and
// isEnemy both taken from the declared defaults. The wrapper hands on the pointer it gets, so the
// vector is not copied here and a null result stays null.
const std::vector<std::int32_t>* HeroSkill1Of(DataManager& dm, std::int32_t id) {
    return dm.GetHeroSkill1ById(id);
}
// Middle form: HeroSkill1OfSkin(dm, 7, 2) sets id to 7 and enemySkinId to 2, and leaves only
// isEnemy to its default.
const std::vector<std::int32_t>* HeroSkill1OfSkin(DataManager& dm, std::int32_t id,
                                                  std::int32_t enemySkinId) {
    return dm.GetHeroSkill1ById(id, enemySkinId);
}
// Full form, with nothing left to a default. Arguments are positional, so a caller that wants to
// set isEnemy has to give enemySkinId as well.
const std::vector<std::int32_t>* HeroSkill1OfSide(DataManager& dm, std::int32_t id, std::int32_t enemySkinId,
                                                  bool isEnemy) {
    return dm.GetHeroSkill1ById(id, enemySkinId, isEnemy);
}
// Takes a const DataManager, so GetFettersRestraintByBondId has to stay callable on a const
// object, or both wrappers for it stop compiling. The leading :: on the return type picks the
// global fettersRestraint, whatever the enclosing namespaces declare.
const ::fettersRestraint* FettersRestraintOfBond(const DataManager& dm, std::int32_t bondid) {
    return dm.GetFettersRestraintByBondId(bondid);
}
const ::fettersRestraint* FettersRestraintOfBondType(const DataManager& dm, std::int32_t bondid,
                                                     std::int32_t type) {
    // Passing type explicitly replaces the default that the one-argument form relies on. Which
    // record comes back is decided wholly inside GetFettersRestraintByBondId; the wrapper neither
    // filters nor changes the result.
    return dm.GetFettersRestraintByBondId(bondid, type);
}

}  // namespace

// Adds this part's names to the builder c. L is not used in the body, hence the [[maybe_unused]];
// the parameter gives this function the same signature as BindPart4, which does need the state for
// its Map entries. C++ does not list a class's members by itself, so a new DataManager method
// reaches scripts only once it has a line of its own.
void BindPart1(Builder& c, [[maybe_unused]] lua_State* L) {
    // The lambda returns the address of the object that Instance() refers to, so this line makes
    // no copy of DataManager. The Instance() call sits inside the lambda body and runs when the
    // lambda is invoked, not when it is created.
    c.Static("Instance", [] { return &DataManager::Instance(); });
    Method<&DataManager::IsReady>(c, "IsReady");
    // Binds a function that is not a DataManager member, and the script name has a leading Get
    // that the C++ name lacks. Search for both spellings when tracing a script call to its code.
    Method<&ConfigByTableNameAndId>(c, "GetConfigByTableNameAndId");
    // The template argument and the string are checked differently. Renaming the C++ member
    // without updating this line breaks the build, while a changed string still compiles and only
    // alters the name scripts have to use.
    Method<&DataManager::InitHeroData>(c, "InitHeroData");
    Method<&DataManager::IsReady>(c, "IsReady");
    Method<&DataManager::PrestigesList>(c, "PrestigesList");
    Method<&DataManager::GetMiniMapList>(c, "GetMiniMapList");
    Method<&DataManager::GetImperialWarRewards>(c, "GetImperialWarRewards");
    Method<&DataManager::GetStaticGuide>(c, "GetStaticGuide");
    Method<&DataManager::LoadHeroConfigs>(c, "LoadHeroConfigs");
    Method<&DataManager::LoadSummonerConfigs>(c, "LoadSummonerConfigs");
    Method<&DataManager::GetOriginHeroById>(c, "GetOriginHeroById");
    Method<&DataManager::GetSkinHeroById>(c, "GetSkinHeroById");
    Method<&DataManager::ResetCacheHeroSkinMaping>(c, "ResetCacheHeroSkinMaping");
    // Both wrappers are registered under one script name and differ in argument count: two for
    // (heroId, originIcon), three when skinShowId is added. Dropping either line removes that call
    // form from the script surface.
    Method<&HeroSkinIconOfOrigin>(c, "GetHeroSkinIcon");
    Method<&HeroSkinIconOfShow>(c, "GetHeroSkinIcon");
    Method<&DataManager::HeroIsHaveSkinById>(c, "HeroIsHaveSkinById");
    Method<&DataManager::GetHeroSkinListById>(c, "GetHeroSkinListById");
    Method<&DataManager::GetHeroShowByShowIdHeroId>(c, "GetHeroShowByShowIdHeroId");
    Method<&DataManager::GetCurWearSkin>(c, "GetCurWearSkin");
    // The string repeats the member's spelling letter for letter, as the other direct DataManager
    // entries here do. Scripts depend on that exact text, so respelling a name means changing the
    // scripts that use it at the same time.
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
    // Three entries share this name, taking one, two or three arguments after the object: id, then
    // enemySkinId, then isEnemy. If GetHeroSkill1ById gains another defaulted parameter, these
    // still compile, but scripts cannot set it until a fourth wrapper is added.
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
    // Registered through the two wrappers so that type can be left out: one argument gives bondid
    // alone, two give bondid and type.
    Method<&FettersRestraintOfBond>(c, "GetFettersRestraintByBondId");
    Method<&FettersRestraintOfBondType>(c, "GetFettersRestraintByBondId");
    Method<&DataManager::GetSoldierPurchaseById>(c, "GetSoldierPurchaseById");
    // This lookup has its own C++ name beside GetSoldierPurchaseById, so both members are bound
    // directly. Wrappers are needed only where a single function offers shorter calls through
    // default arguments.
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
    // The OnRead functions are bound in the same way as the getters around them, which makes them
    // part of what scripts can call. Changing their parameters therefore affects scripts as well
    // as C++ callers.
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
    // The script name is GeMapFightSize, exactly as the member is declared; a search for names
    // starting with Get will not find it.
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
}

}  // namespace ScriptBindings::DataManagerSurface
