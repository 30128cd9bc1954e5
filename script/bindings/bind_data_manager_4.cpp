// DataManager's script surface, part 4 of 4 (bind_data_manager_surface.h).
#include "script/bindings/bind_data_manager_surface.h"

namespace ScriptBindings::DataManagerSurface {

void BindPart4(lua::ClassBuilder<DataManager>& c, [[maybe_unused]] lua_State* L) {
    c.Property("multiKillsData", [](DataManager& dm) { return RowsOf(dm.multiKillsData); });
    c.Property("musicControls", [](DataManager& dm) { return RowsOf(dm.musicControls); });
    c.Property("neutral_Embattle", [](DataManager& dm) { return RowsOf(dm.neutral_Embattle); });
    c.Property("wmSubTaskList", [](DataManager& dm) { return RowsOf(dm.wmSubTaskList); });
    c.Property("nobleData", [](DataManager& dm) { return RowsOf(dm.nobleData); });
    c.Property("nobleDiscData", [](DataManager& dm) { return RowsOf(dm.nobleDiscData); });
    c.Property("pointData", [](DataManager& dm) { return RowsOf(dm.pointData); });
    c.Property("progressTipList", [](DataManager& dm) { return RowsOf(dm.progressTipList); });
    c.Property("projectileData", [](DataManager& dm) { return RowsOf(dm.projectileData); });
    c.Property("resdiscountData", [](DataManager& dm) { return RowsOf(dm.resdiscountData); });
    c.Property("restraintData", [](DataManager& dm) { return RowsOf(dm.restraintData); });
    c.Property("roleTypesData", [](DataManager& dm) { return RowsOf(dm.roleTypesData); });
    c.Property("runes", [](DataManager& dm) { return RowsOf(dm.runes); });
    c.Property("runeWords_skill_list", [](DataManager& dm) { return RowsOf(dm.runeWords_skill_list); });
    c.Property("runeWords", [](DataManager& dm) { return RowsOf(dm.runeWords); });
    c.Property("Runeskill_show", [](DataManager& dm) { return RowsOf(dm.Runeskill_show); });
    c.Property("saleData", [](DataManager& dm) { return RowsOf(dm.saleData); });
    c.Property("salepngData", [](DataManager& dm) { return RowsOf(dm.salepngData); });
    c.Property("seasons", [](DataManager& dm) { return RowsOf(dm.seasons); });
    c.Property("Share_Artifacts", [](DataManager& dm) { return RowsOf(dm.Share_Artifacts); });
    c.Property("Share_Artifact_Levels", [](DataManager& dm) { return RowsOf(dm.Share_Artifact_Levels); });
    c.Property("Share_Artifact_Refineds", [](DataManager& dm) { return RowsOf(dm.Share_Artifact_Refineds); });
    c.Property("Share_Artifact_Suits", [](DataManager& dm) { return RowsOf(dm.Share_Artifact_Suits); });
    c.Property("skinData", [](DataManager& dm) { return RowsOf(dm.skinData); });
    c.Property("m_soldierBagConfigs", [](DataManager& dm) { return RowsOf(dm.m_soldierBagConfigs); });
    c.Property("mtype_soldierBagConfig_Attrs",
               [](DataManager& dm) { return RowsOf(dm.mtype_soldierBagConfig_Attrs); });
    c.Property("Soldier_Equips", [](DataManager& dm) { return RowsOf(dm.Soldier_Equips); });
    c.Property("soldierOrderData", [](DataManager& dm) { return RowsOf(dm.soldierOrderData); });
    c.Property("soldierCultureData", [](DataManager& dm) { return RowsOf(dm.soldierCultureData); });
    c.Property("sp_cityList", [](DataManager& dm) { return RowsOf(dm.sp_cityList); });
    c.Property("staticGuideList", [](DataManager& dm) { return RowsOf(dm.staticGuideList); });
    c.Property("towerBuffs", [](DataManager& dm) { return RowsOf(dm.towerBuffs); });
    c.Property("babelFbs", [](DataManager& dm) { return RowsOf(dm.babelFbs); });
    c.Property("heroTrunkCampList", [](DataManager& dm) { return RowsOf(dm.heroTrunkCampList); });
    c.Property("heroTrunkHeroList", [](DataManager& dm) { return RowsOf(dm.heroTrunkHeroList); });
    c.Property("heroTrunkModelList", [](DataManager& dm) { return RowsOf(dm.heroTrunkModelList); });
    c.Property("type_trialcitys", [](DataManager& dm) { return RowsOf(dm.type_trialcitys); });
    c.Property("type_trialcity_boxs", [](DataManager& dm) { return RowsOf(dm.type_trialcity_boxs); });
    c.Property("trialtboxData", [](DataManager& dm) { return RowsOf(dm.trialtboxData); });
    c.Property("trialtlevelData", [](DataManager& dm) { return RowsOf(dm.trialtlevelData); });
    c.Property("unions", [](DataManager& dm) { return RowsOf(dm.unions); });
    c.Property("union_Authoritys", [](DataManager& dm) { return RowsOf(dm.union_Authoritys); });
    c.Property("union_Badges", [](DataManager& dm) { return RowsOf(dm.union_Badges); });
    c.Property("union_skills", [](DataManager& dm) { return RowsOf(dm.union_skills); });
    c.Property("type_Union_SkillLevels", [](DataManager& dm) { return RowsOf(dm.type_Union_SkillLevels); });
    c.Property("vipPrevilegeData", [](DataManager& dm) { return RowsOf(dm.vipPrevilegeData); });
    c.Property("vipSubscribeData", [](DataManager& dm) { return RowsOf(dm.vipSubscribeData); });
    c.Property("cityBattleIndexsData", [](DataManager& dm) { return RowsOf(dm.cityBattleIndexsData); });
    c.Property("wall_weapons", [](DataManager& dm) { return RowsOf(dm.wall_weapons); });
    c.Property("wall_weapon_upgrades", [](DataManager& dm) { return RowsOf(dm.wall_weapon_upgrades); });
    c.Property("weatherData", [](DataManager& dm) { return RowsOf(dm.weatherData); });
    c.Property("wildBuildsData", [](DataManager& dm) { return RowsOf(dm.wildBuildsData); });
    c.Property("worldMapResData", [](DataManager& dm) { return RowsOf(dm.worldMapResData); });
    c.Property("worldMap_guides", [](DataManager& dm) { return RowsOf(dm.worldMap_guides); });
    c.Property("wushenActiveList", [](DataManager& dm) { return RowsOf(dm.wushenActiveList); });
    c.Property("wushenPassiveList", [](DataManager& dm) { return RowsOf(dm.wushenPassiveList); });
    c.Property("teamSkillLst", [](DataManager& dm) { return RowsOf(dm.teamSkillLst); });
    c.Property("teamSkillTemplateLst", [](DataManager& dm) { return RowsOf(dm.teamSkillTemplateLst); });
    c.Property("yindaoData", [](DataManager& dm) { return RowsOf(dm.yindaoData); });
    c.Property("visionData", [](DataManager& dm) { return RowsOf(dm.visionData); });
    c.Property("worldBossMonsters", [](DataManager& dm) { return RowsOf(dm.worldBossMonsters); });
    c.Property("worldBoss_ranks", [](DataManager& dm) { return RowsOf(dm.worldBoss_ranks); });
    c.Property("heroGodEquipmentLevelData",
               [](DataManager& dm) { return RowsOf(dm.heroGodEquipmentLevelData); });
    c.Property("heroGodStateData", [](DataManager& dm) { return RowsOf(dm.heroGodStateData); });
    c.Property("formationLevelList", [](DataManager& dm) { return RowsOf(dm.formationLevelList); });
    c.Property("heroTrunkQualityList", [](DataManager& dm) { return RowsOf(dm.heroTrunkQualityList); });
    c.Property("MiniCampTasks", [](DataManager& dm) { return RowsOf(dm.MiniCampTasks); });
    c.Property("MiniCampRanks", [](DataManager& dm) { return RowsOf(dm.MiniCampRanks); });
    c.Property("MiniCampPositions", [](DataManager& dm) { return RowsOf(dm.MiniCampPositions); });
    c.Property("heroTowerData", [](DataManager& dm) { return RowsOf(dm.heroTowerData); });
    c.Property("monsterTowerData", [](DataManager& dm) { return RowsOf(dm.monsterTowerData); });
    c.Property("prestigeList", [](DataManager& dm) { return RowsOf(dm.prestigeList); });
    c.Property("map_nameinfoList", [](DataManager& dm) { return RowsOf(dm.map_nameinfoList); });
    c.Property("TowerRankRewards", [](DataManager& dm) { return RowsOf(dm.TowerRankRewards); });
    c.Property("flightChessEventList", [](DataManager& dm) { return RowsOf(dm.flightChessEventList); });
    c.Property("tdskillData", [](DataManager& dm) { return RowsOf(dm.tdskillData); });
    c.Property("TowerDefenseLingPaiLevel1s",
               [](DataManager& dm) { return RowsOf(dm.TowerDefenseLingPaiLevel1s); });
    c.Property("TowerDefenseLingPaiLevel2s",
               [](DataManager& dm) { return RowsOf(dm.TowerDefenseLingPaiLevel2s); });
    c.Property("TowerDefenseLingPaiSkills",
               [](DataManager& dm) { return RowsOf(dm.TowerDefenseLingPaiSkills); });
    c.Property("type_TD_boss_list", [](DataManager& dm) { return RowsOf(dm.type_TD_boss_list); });
    c.Property("TowerDefenseLingPais", [](DataManager& dm) { return RowsOf(dm.TowerDefenseLingPais); });
    c.Property("MiniCampFixRatios", [](DataManager& dm) { return RowsOf(dm.MiniCampFixRatios); });
    c.Property("activity_limits", [](DataManager& dm) { return RowsOf(dm.activity_limits); });
    c.Property("migrate_buildingList", [](DataManager& dm) { return RowsOf(dm.migrate_buildingList); });
    c.Property("common_sets", [](DataManager& dm) { return RowsOf(dm.common_sets); });
    c.Property("commonUnlocks", [](DataManager& dm) { return RowsOf(dm.commonUnlocks); });
    c.Property("eras", [](DataManager& dm) { return RowsOf(dm.eras); });
    c.Property("activeIcons", [](DataManager& dm) { return RowsOf(dm.activeIcons); });
    c.Property("transmits", [](DataManager& dm) { return RowsOf(dm.transmits); });
    c.Property("era_heros", [](DataManager& dm) { return RowsOf(dm.era_heros); });
    c.Property("popularitys", [](DataManager& dm) { return RowsOf(dm.popularitys); });
    c.Property("arpg_Skills", [](DataManager& dm) { return RowsOf(dm.arpg_Skills); });
    c.Property("arpg_SkillsBuffs", [](DataManager& dm) { return RowsOf(dm.arpg_SkillsBuffs); });
    c.Property("armySkillTreeData", [](DataManager& dm) { return RowsOf(dm.armySkillTreeData); });
    c.Property("armySkillData", [](DataManager& dm) { return RowsOf(dm.armySkillData); });
    c.Property("arpg_Heros", [](DataManager& dm) { return RowsOf(dm.arpg_Heros); });
    c.Property("arpg_Fbs", [](DataManager& dm) { return RowsOf(dm.arpg_Fbs); });
    c.Property("arpg_Gathers", [](DataManager& dm) { return RowsOf(dm.arpg_Gathers); });
    c.Property("arpg_boss_level", [](DataManager& dm) { return RowsOf(dm.arpg_boss_level); });
    c.Property("arpg_boss_constant", [](DataManager& dm) { return RowsOf(dm.arpg_boss_constant); });
    c.Property("arpg_rewards", [](DataManager& dm) { return RowsOf(dm.arpg_rewards); });
    c.Property("soldierSoulList", [](DataManager& dm) { return RowsOf(dm.soldierSoulList); });
    c.Property("mapAttributeList", [](DataManager& dm) { return RowsOf(dm.mapAttributeList); });
    c.Property("arpgWarOrderList", [](DataManager& dm) { return RowsOf(dm.arpgWarOrderList); });
    c.Property("gemFixAttrList", [](DataManager& dm) { return RowsOf(dm.gemFixAttrList); });
    c.Property("gemLevelAttrList", [](DataManager& dm) { return RowsOf(dm.gemLevelAttrList); });
    c.Property("arpg_Cameras", [](DataManager& dm) { return RowsOf(dm.arpg_Cameras); });
    c.Property("formationsoldier_Nums", [](DataManager& dm) { return RowsOf(dm.formationsoldier_Nums); });
    c.Property("map_FightSizes", [](DataManager& dm) { return RowsOf(dm.map_FightSizes); });
    c.Property("wonderList", [](DataManager& dm) { return RowsOf(dm.wonderList); });
    c.Property("arpgSoldierBuyRatioList", [](DataManager& dm) { return RowsOf(dm.arpgSoldierBuyRatioList); });
    c.Property("cvBuildingsData", [](DataManager& dm) { return RowsOf(dm.cvBuildingsData); });
    c.Property("cvLevelsData", [](DataManager& dm) { return RowsOf(dm.cvLevelsData); });
    c.Property("constantData", [](DataManager& dm) { return RowsOf(dm.constantData); });
    c.Property("fbData", [](DataManager& dm) { return RowsOf(dm.fbData); });
    c.Property("levelData", [](DataManager& dm) { return RowsOf(dm.levelData); });
    c.Property("heroData", [](DataManager& dm) { return RowsOf(dm.heroData); });
    c.Property("_summonerData", [](DataManager& dm) { return RowsOf(dm._summonerData); });
    c.Property("skillData", [](DataManager& dm) { return RowsOf(dm.skillData); });
    c.Property("buffData", [](DataManager& dm) { return RowsOf(dm.buffData); });
    c.Property("itemData", [](DataManager& dm) { return RowsOf(dm.itemData); });
    c.Property("mExclusiveSkillAmendments",
               [](DataManager& dm) { return RowsOf(dm.mExclusiveSkillAmendments); });
    c.Field("gemAttrNames", &DataManager::gemAttrNames);
    // nil when the village has no such position.
    c.Method("GetVillagPos",
             [](DataManager& dm, std::int32_t x, std::int32_t y,
                std::int32_t idx) -> std::shared_ptr<engine::Vector3> {
                 const std::optional<engine::Vector3> pos = dm.GetVillagPos(x, y, idx);
                 return pos ? std::make_shared<engine::Vector3>(*pos) : nullptr;
             });
    // The key may be nil.
    c.Method("GetEmperorGradeByKey", [](DataManager& dm, const lua::LuaRef& key) {
        return dm.GetEmperorGradeByKey(key.IsNil() ? std::nullopt
                                                   : std::optional<std::string>(key.As<std::string>()));
    });
    MapProperty(c, L, "formationLevel", [](DataManager& dm) { return &dm.formationLevel(); });
    MapProperty(c, L, "arpgReward_Dict", [](DataManager& dm) { return &dm.arpgReward_Dict(); });
}

}  // namespace ScriptBindings::DataManagerSurface
