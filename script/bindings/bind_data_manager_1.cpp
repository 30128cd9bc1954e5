// DataManager's script surface, part 1 of 4 (bind_data_manager_surface.h).
#include "script/bindings/bind_data_manager_surface.h"

namespace ScriptBindings::DataManagerSurface {

void BindPart1(lua::ClassBuilder<DataManager>& c, [[maybe_unused]] lua_State* L) {
    c.Static("Instance", [] { return &DataManager::Instance(); });
    c.Method("IsReady", &DataManager::IsReady);
    c.Method("GetConfigByTableNameAndId",
             [](DataManager& dm, const std::string& table, const std::string& id) {
                 return dm.GetConfigByTableNameAndId(table, id).dump();
             });
    c.Method("InitHeroData", &DataManager::InitHeroData);
    c.Method("IsReady", &DataManager::IsReady);
    c.Method("PrestigesList", [](DataManager& dm) { return RowsOf(dm.PrestigesList()); });
    c.Method("GetMiniMapList", [](DataManager& dm) { return RowsOf(dm.GetMiniMapList()); });
    c.Method("GetImperialWarRewards", [](DataManager& dm) { return RowsOf(dm.GetImperialWarRewards()); });
    c.Method("GetStaticGuide", [](DataManager& dm) { return RowsOf(dm.GetStaticGuide()); });
    c.Method("LoadHeroConfigs", &DataManager::LoadHeroConfigs);
    c.Method("LoadSummonerConfigs", &DataManager::LoadSummonerConfigs);
    c.Method("GetOriginHeroById", &DataManager::GetOriginHeroById);
    c.Method("GetSkinHeroById", &DataManager::GetSkinHeroById);
    c.Method("ResetCacheHeroSkinMaping", &DataManager::ResetCacheHeroSkinMaping);
    c.Method("GetHeroSkinIcon", [](DataManager& dm, std::int32_t heroId, const std::string& originIcon) {
        return dm.GetHeroSkinIcon(heroId, originIcon);
    });
    c.Method("GetHeroSkinIcon",
             [](DataManager& dm, std::int32_t heroId, const std::string& originIcon,
                std::int32_t skinShowId) { return dm.GetHeroSkinIcon(heroId, originIcon, skinShowId); });
    c.Method("HeroIsHaveSkinById", &DataManager::HeroIsHaveSkinById);
    c.Method("GetHeroSkinListById", &DataManager::GetHeroSkinListById);
    c.Method("GetHeroShowByShowIdHeroId", &DataManager::GetHeroShowByShowIdHeroId);
    c.Method("GetCurWearSkin", &DataManager::GetCurWearSkin);
    c.Method("GetEmenyHeroShowListById", &DataManager::GetEmenyHeroShowListById);
    c.Method("GetDetaultWearSkinList", &DataManager::GetDetaultWearSkinList);
    c.Method("GetHeroIdByHeroshowTbItemId", &DataManager::GetHeroIdByHeroshowTbItemId);
    c.Method("GetHeroShowById", &DataManager::GetHeroShowById);
    c.Method("GetHeroShowLevByparams", &DataManager::GetHeroShowLevByparams);
    c.Method("GetHeroShowLvById", &DataManager::GetHeroShowLvById);
    c.Method("GetHeroSkinEffList", &DataManager::GetHeroSkinEffList);
    c.Method("GetHeroBattleEft", &DataManager::GetHeroBattleEft);
    c.Method("GetHeroShowEft", &DataManager::GetHeroShowEft);
    c.Method("GetSkinById", &DataManager::GetSkinById);
    c.Method("GetNewSkinToOldSkin", &DataManager::GetNewSkinToOldSkin);
    c.Method("GetGodModelNameById", &DataManager::GetGodModelNameById);
    c.Method("GetGodIconById", &DataManager::GetGodIconById);
    c.Method("GetHeroCountByType", &DataManager::GetHeroCountByType);
    c.Method("GetHeroTowerById", &DataManager::GetHeroTowerById);
    c.Method("GetHeroById", &DataManager::GetHeroById);
    c.Method("SelfGetHeroById", &DataManager::SelfGetHeroById);
    c.Method("EmenyGetHeroById", &DataManager::EmenyGetHeroById);
    c.Method("GetHeroSkill1ById", [](DataManager& dm, std::int32_t id) { return dm.GetHeroSkill1ById(id); });
    c.Method("GetHeroSkill1ById", [](DataManager& dm, std::int32_t id, std::int32_t enemySkinId) {
        return dm.GetHeroSkill1ById(id, enemySkinId);
    });
    c.Method("GetHeroSkill1ById",
             [](DataManager& dm, std::int32_t id, std::int32_t enemySkinId, bool isEnemy) {
                 return dm.GetHeroSkill1ById(id, enemySkinId, isEnemy);
             });
    c.Method("GetMonsterById", &DataManager::GetMonsterById);
    c.Method("GetHeromoraleRise", &DataManager::GetHeromoraleRise);
    c.Method("GetMonstermoraleRise", &DataManager::GetMonstermoraleRise);
    c.Method("GetAttrByName", &DataManager::GetAttrByName);
    c.Method("GetHeroStarUpData", &DataManager::GetHeroStarUpData);
    c.Method("GetSoldierOrderData", &DataManager::GetSoldierOrderData);
    c.Method("GetAttrCfgById", &DataManager::GetAttrCfgById);
    c.Method("GetMapAttrCfgById", &DataManager::GetMapAttrCfgById);
    c.Method("GetHeroCommander", &DataManager::GetHeroCommander);
    c.Method("GetHeroCommanderByQuaAndLv", &DataManager::GetHeroCommanderByQuaAndLv);
    c.Method("GetHeroCommanderMaxLv", &DataManager::GetHeroCommanderMaxLv);
    c.Method("GetHeroCommanderSumExp", &DataManager::GetHeroCommanderSumExp);
    c.Method("GetHeroTable", &DataManager::GetHeroTable);
    c.Method("GetHeroTableMaxLv", &DataManager::GetHeroTableMaxLv);
    c.Method("GetHeroTableUnlock", &DataManager::GetHeroTableUnlock);
    c.Method("GetExploreById", &DataManager::GetExploreById);
    c.Method("GetProjectileById", &DataManager::GetProjectileById);
    c.Method("GetSkillById", &DataManager::GetSkillById);
    c.Method("GetEffectById", &DataManager::GetEffectById);
    c.Method("GetBuffById", &DataManager::GetBuffById);
    c.Method("GetFightItemById", &DataManager::GetFightItemById);
    c.Method("GetTeamSkillById", &DataManager::GetTeamSkillById);
    c.Method("GetTeamSkillTemplateById", &DataManager::GetTeamSkillTemplateById);
    c.Method("GetRoleTypeById", &DataManager::GetRoleTypeById);
    c.Method("GetWushenActiveByBondId", &DataManager::GetWushenActiveByBondId);
    c.Method("GetWushenPassiveCfgByBondId", &DataManager::GetWushenPassiveCfgByBondId);
    c.Method("GetWushenPassiveListByBondId", &DataManager::GetWushenPassiveListByBondId);
    c.Method("GetFettersRestraintByBondId", [](const DataManager& dm, std::int32_t bondid) {
        return dm.GetFettersRestraintByBondId(bondid);
    });
    c.Method("GetFettersRestraintByBondId",
             [](const DataManager& dm, std::int32_t bondid, std::int32_t type) {
                 return dm.GetFettersRestraintByBondId(bondid, type);
             });
    c.Method("GetSoldierPurchaseById", &DataManager::GetSoldierPurchaseById);
    c.Method("GetSoldierPurchaseByIdAndLv", &DataManager::GetSoldierPurchaseByIdAndLv);
    c.Method("GetConstantByName", &DataManager::GetConstantByName);
    c.Method("GetTroopConstantByName", &DataManager::GetTroopConstantByName);
    c.Method("GetFbById", &DataManager::GetFbById);
    c.Method("GetCurrentChapterLevels", &DataManager::GetCurrentChapterLevels);
    c.Method("GetDenseanswerById", &DataManager::GetDenseanswerById);
    c.Method("GetDensefoglevelById", &DataManager::GetDensefoglevelById);
    c.Method("GetBulletCfg", &DataManager::GetBulletCfg);
    c.Method("GetEnvironmentalById", &DataManager::GetEnvironmentalById);
    c.Method("GetSoldierBagById", &DataManager::GetSoldierBagById);
    c.Method("GetProgressTipByGuan", &DataManager::GetProgressTipByGuan);
    c.Method("GetEquipment_level", &DataManager::GetEquipment_level);
    c.Method("OnReadEquipment_levelDic", &DataManager::OnReadEquipment_levelDic);
    c.Method("GetEquipment_Star", &DataManager::GetEquipment_Star);
    c.Method("OnReadEquipment_StarDic", &DataManager::OnReadEquipment_StarDic);
    c.Method("GetEquipment", &DataManager::GetEquipment);
    c.Method("OnReadEquipment", &DataManager::OnReadEquipment);
    c.Method("GetGemFixAttrCfg", &DataManager::GetGemFixAttrCfg);
    c.Method("GetGemLevBaseAttrCfg", &DataManager::GetGemLevBaseAttrCfg);
    c.Method("GetHeroGodEquipmentLevel", &DataManager::GetHeroGodEquipmentLevel);
    c.Method("OnReadHeroGodEquipmentLevelDic", &DataManager::OnReadHeroGodEquipmentLevelDic);
    c.Method("GetHeroGodStateById", &DataManager::GetHeroGodStateById);
    c.Method("GetHeroGodStateBySiteNum", &DataManager::GetHeroGodStateBySiteNum);
    c.Method("OnReadHeroGodStateDic", &DataManager::OnReadHeroGodStateDic);
    c.Method("GetHeroGodLayerNumByState", &DataManager::GetHeroGodLayerNumByState);
    c.Method("GetHeroGodMaxState", &DataManager::GetHeroGodMaxState);
    c.Method("GetHeroGodMaxLayer", &DataManager::GetHeroGodMaxLayer);
    c.Method("GetInnerArea", &DataManager::GetInnerArea);
    c.Method("GetRandomEventById", &DataManager::GetRandomEventById);
    c.Method("GetRandomEventBuffById", &DataManager::GetRandomEventBuffById);
    c.Method("GetcityWareElementByType", &DataManager::GetcityWareElementByType);
    c.Method("GetcityWareElementByHeroId", &DataManager::GetcityWareElementByHeroId);
    c.Method("GetWonderByConfig", &DataManager::GetWonderByConfig);
    c.Method("GetWonderByIdAndLevel", &DataManager::GetWonderByIdAndLevel);
    c.Method("GetTransmit", &DataManager::GetTransmit);
    c.Method("GetWorldBossMonsterById", &DataManager::GetWorldBossMonsterById);
    c.Method("GetSeasonsById", &DataManager::GetSeasonsById);
    c.Method("TestSeasonsName", &DataManager::TestSeasonsName);
    c.Method("GetCommonSet", &DataManager::GetCommonSet);
    c.Method("GetCommonSetValue", &DataManager::GetCommonSetValue);
    c.Method("GetCommonUnlock", &DataManager::GetCommonUnlock);
    c.Method("GetCommonUnlockValue", &DataManager::GetCommonUnlockValue);
    c.Method("GetVisonByLevel", &DataManager::GetVisonByLevel);
    c.Method("GeMapFightSize", &DataManager::GeMapFightSize);
    c.Method("GetWorldMapGuideById", &DataManager::GetWorldMapGuideById);
    c.Method("Getmonstersiege_ward_wmById", &DataManager::Getmonstersiege_ward_wmById);
    c.Method("GettroopWave_wmById", &DataManager::GettroopWave_wmById);
    c.Method("GettroopBoss_wmById", &DataManager::GettroopBoss_wmById);
    c.Method("GetNewTrialcity", &DataManager::GetNewTrialcity);
    c.Method("GetCityStationByTypeAndLv", &DataManager::GetCityStationByTypeAndLv);
    c.Method("GetSp_CityById", &DataManager::GetSp_CityById);
    c.Method("GetCampRewardByTypeAndRank", &DataManager::GetCampRewardByTypeAndRank);
    c.Method("GetCampCityCfgByMapIdAndlegion", &DataManager::GetCampCityCfgByMapIdAndlegion);
    c.Method("GetCampContributionRankByType", &DataManager::GetCampContributionRankByType);
    c.Method("GetFoodSpendByHeroId", &DataManager::GetFoodSpendByHeroId);
}

}  // namespace ScriptBindings::DataManagerSurface
