// DataManager's script surface, its second part (bind_data_manager_surface.h): the last lookups,
// the bound row lists and the dictionaries, in the order the scripts list them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/math/vector3.h"
#include "script/bindings/bind_data_manager_surface.h"

namespace ScriptBindings::DataManagerSurface {

namespace {

// nil when the village has no such position.
std::shared_ptr<engine::Vector3> VillagePosition(DataManager& dm, std::int32_t x, std::int32_t y,
                                                 std::int32_t idx) {
    // GetVillagPos hands back an optional by value, and the local keeps that result alive while
    // the line below tests it and copies from it.
    const std::optional<engine::Vector3> pos = dm.GetVillagPos(x, y, idx);
    // The test asks whether a position was found, not what its coordinates are, so a found
    // position of (0, 0, 0) still reaches the script as a vector and only an empty optional
    // becomes a null shared_ptr. make_shared copies the value to the heap because pos ends with
    // this call; a pointer to pos itself would dangle by the time the binding pushed the result.
    // The caller gets its own copy, so changing it does not touch the optional it came from.
    return pos ? std::make_shared<engine::Vector3>(*pos) : nullptr;
}

// The key may be nil.
const ::emperor_grade* EmperorGradeOfKey(DataManager& dm, const lua::LuaRef& key) {
    // IsNil has to be asked before As<std::string>: the conditional evaluates just one branch, so
    // the string conversion is not run on a nil key. A nil key goes on as nullopt, and a key "abc"
    // as an optional holding "abc", which lets GetEmperorGradeByKey tell a missing key from a
    // given one. The second branch is spelled out as an optional because nullopt and a plain
    // std::string have no common type. The pointer found is passed through as it is, with no copy
    // and no change of ownership.
    return dm.GetEmperorGradeByKey(key.IsNil() ? std::nullopt
                                               : std::optional<std::string>(key.As<std::string>()));
}

}  // namespace

// Registers one part of DataManager's members on the builder c. Most entries name the member
// twice: as a pointer in the template argument, which the compiler checks, and as a string, which
// it does not. Renaming a member without its pointer stops the build, while a changed string still
// compiles and takes the old name away from the scripts that use it. The helper has to suit the
// member: Method for calls, Map for dictionaries, Property for row lists. L is passed on to the
// Map entries alone.
void BindListsAndDictionaries(Builder& c, [[maybe_unused]] lua_State* L) {
    // Where a lookup answers a row, the row crosses as a RowValue: an untyped address plus the
    // push function of its record class. The record class may therefore stay merely declared here,
    // but RowOpsOf for it has to be instantiated in one of the bind_data_manager_rows_*.cpp files,
    // or the program does not link. A null address is pushed as nil, so a script has to expect nil
    // from a lookup that finds nothing.
    Method<&DataManager::GetArtifactEntryById>(c, "GetArtifactEntryById");
    // The push function and the address of a RowValue must belong together, since the address is a
    // const void* and each push casts it back unchecked: pushRow to a const T*, pushList to a
    // std::vector<const T*>, pushBoundRows to a DataIndex::BoundList<T>. A list made for one call
    // travels in `owned` instead, and pushOwnedList hands that shared_ptr on with the list, so the
    // list outlives the call that made it.
    Method<&DataManager::GetExclusiveEquip>(c, "GetExclusiveEquip");
    Method<&DataManager::GetExclusiveEquipWithEqpId>(c, "GetExclusiveEquipWithEqpId");
    Method<&DataManager::GetShareArtifactLevel>(c, "GetShareArtifactLevel");
    Method<&DataManager::GetExclusiveSkill>(c, "GetExclusiveSkill");
    Method<&DataManager::GetRuneWordsSkill>(c, "GetRuneWordsSkill");
    // From here to armySkillTreeJobDic the entries go through Map, which takes the Lua state as
    // well as the builder.
    Map<&DataManager::heroshowLevDic>(c, L, "heroshowLevDic");
    // Bound through Map like the dictionaries around it, in spite of the Get in its name;
    // GetMiniCampLevelList below is the same case. Moving either to the Method entries because of
    // the prefix would change how it is bound.
    Map<&DataManager::GetMigrateBuildingList>(c, L, "GetMigrateBuildingList");
    Map<&DataManager::cityStationDic>(c, L, "cityStationDic");
    Map<&DataManager::campTypeAndRankDic>(c, L, "campTypeAndRankDic");
    Map<&DataManager::campCityDic>(c, L, "campCityDic");
    Map<&DataManager::food_spendDic>(c, L, "food_spendDic");
    Map<&DataManager::techupgradeDic>(c, L, "techupgradeDic");
    Map<&DataManager::GetMiniCampLevelList>(c, L, "GetMiniCampLevelList");
    Map<&DataManager::miniCampFixRatioDic>(c, L, "miniCampFixRatioDic");
    Map<&DataManager::arpgSkillDic>(c, L, "arpgSkillDic");
    Map<&DataManager::cityLevelDic>(c, L, "cityLevelDic");
    Map<&DataManager::armySkillDic>(c, L, "armySkillDic");
    Map<&DataManager::heroSoldierNumDic>(c, L, "heroSoldierNumDic");
    // The name carries no Dic ending, yet the entry is a Map; campRankRewards below is another
    // such case. The helper used here, not the ending of the name, shows which kind of binding a
    // member has.
    Map<&DataManager::fight_log_text>(c, L, "fight_log_text");
    Map<&DataManager::formation_numDic>(c, L, "formation_numDic");
    Map<&DataManager::sp_cityDic>(c, L, "sp_cityDic");
    Map<&DataManager::campRankRewards>(c, L, "campRankRewards");
    Map<&DataManager::emperor_gradeDic>(c, L, "emperor_gradeDic");
    Map<&DataManager::WMShopDic>(c, L, "WMShopDic");
    Map<&DataManager::mcityBattleIndexOfIdDict>(c, L, "mcityBattleIndexOfIdDict");
    Map<&DataManager::config_rewardDic>(c, L, "config_rewardDic");
    Map<&DataManager::armySkillTreeJobDic>(c, L, "armySkillTreeJobDic");
    // For a bound list the RowOps conversion is pushBoundRows, which has RowsOf copy the row
    // pointers into a new vector. Order and null rows are kept: a list holding A, null, B gives
    // three entries with the null still second, so positions agree with the bound list. While the
    // list is unbound the result is an empty list, not nil. The pointers come from row.get(), so
    // the new vector holds no share in the rows, and they stay valid only as long as something
    // else keeps the rows alive.
    Property<&DataManager::map_Forceformations>(c, "map_Forceformations");
    Property<&DataManager::imperialWarRewards>(c, "imperialWarRewards");
    Property<&DataManager::auctionList>(c, "auctionList");
    Property<&DataManager::buffWMsData>(c, "buffWMsData");
    Property<&DataManager::buildLimitData>(c, "buildLimitData");
    Property<&DataManager::buildQueueData>(c, "buildQueueData");
    Property<&DataManager::campCityData>(c, "campCityData");
    Property<&DataManager::campMonstersData>(c, "campMonstersData");
    Property<&DataManager::campTask>(c, "campTask");
    Property<&DataManager::capitalWarAwards>(c, "capitalWarAwards");
    Property<&DataManager::cityLevels>(c, "cityLevels");
    Property<&DataManager::populationRankData>(c, "populationRankData");
    Property<&DataManager::contributionRank>(c, "contributionRank");
    // The list beside the dictionary emperor_gradeDic bound above. They are two separate script
    // names, so removing one because the other exists would break the scripts that read it.
    Property<&DataManager::emperor_gradeList>(c, "emperor_gradeList");
    Property<&DataManager::emperorMapList>(c, "emperorMapList");
    Property<&DataManager::EmperorPostSeasonRank>(c, "EmperorPostSeasonRank");
    Property<&DataManager::emperorSeasonIntegralRanks>(c, "emperorSeasonIntegralRanks");
    Property<&DataManager::EmperorSeasonQuizTasks>(c, "EmperorSeasonQuizTasks");
    Property<&DataManager::emperorTask>(c, "emperorTask");
    Property<&DataManager::randomEventBuff>(c, "randomEventBuff");
    Property<&DataManager::randomEvent>(c, "randomEvent");
    Property<&DataManager::food_spend_wmData>(c, "food_spend_wmData");
    Property<&DataManager::campMapList>(c, "campMapList");
    Property<&DataManager::harvest_limits>(c, "harvest_limits");
    Property<&DataManager::heroCommanders>(c, "heroCommanders");
    Property<&DataManager::heroSoldierNumData>(c, "heroSoldierNumData");
    Property<&DataManager::heroTables>(c, "heroTables");
    Property<&DataManager::heroTableUnlocks>(c, "heroTableUnlocks");
    Property<&DataManager::itemWMsData>(c, "itemWMsData");
    Property<&DataManager::keyValueData>(c, "keyValueData");
    Property<&DataManager::kingDamageRank>(c, "kingDamageRank");
    // The leading underscore is part of the script name, as it is for _summonerData further down;
    // a script asking for mapTactics would not find this entry.
    Property<&DataManager::_mapTactics>(c, "_mapTactics");
    Property<&DataManager::miniMap>(c, "miniMap");
    Property<&DataManager::monstersiege_ward_wms>(c, "monstersiege_ward_wms");
    Property<&DataManager::power_title_showList>(c, "power_title_showList");
    Property<&DataManager::wm_resource_List>(c, "wm_resource_List");
    Property<&DataManager::map_Skills>(c, "map_Skills");
    Property<&DataManager::map_Skill_Buffs>(c, "map_Skill_Buffs");
    Property<&DataManager::soldierPurchase>(c, "soldierPurchase");
    Property<&DataManager::techData>(c, "techData");
    Property<&DataManager::techUpgradeData>(c, "techUpgradeData");
    Property<&DataManager::troopBoss_wms>(c, "troopBoss_wms");
    Property<&DataManager::troopWave_wms>(c, "troopWave_wms");
    Property<&DataManager::bulletData>(c, "bulletData");
    Property<&DataManager::troopConstantData>(c, "troopConstantData");
    Property<&DataManager::chatImgs>(c, "chatImgs");
    Property<&DataManager::Contributes>(c, "Contributes");
    Property<&DataManager::heroEasterEgg>(c, "heroEasterEgg");
    Property<&DataManager::Monstersiege_soldiers>(c, "Monstersiege_soldiers");
    Property<&DataManager::arenaData>(c, "arenaData");
    // Each run of pushBoundRows walks the whole list: for 500 rows RowsOf reserves 500 slots and
    // appends 500 pointers. The rows themselves are not copied, so the cost grows with the number
    // of rows and not with their size.
    Property<&DataManager::artifactData>(c, "artifactData");
    Property<&DataManager::artifactCultivateData>(c, "artifactCultivateData");
    Property<&DataManager::artifactEntryData>(c, "artifactEntryData");
    Property<&DataManager::attrcfgs>(c, "attrcfgs");
    Property<&DataManager::bond_skills>(c, "bond_skills");
    Property<&DataManager::breachAttsData>(c, "breachAttsData");
    Property<&DataManager::breachDetailData>(c, "breachDetailData");
    Property<&DataManager::buildingsData>(c, "buildingsData");
    Property<&DataManager::camp_Contribution_Ranks>(c, "camp_Contribution_Ranks");
    Property<&DataManager::camp_rewards>(c, "camp_rewards");
    Property<&DataManager::cityAdminsData>(c, "cityAdminsData");
    Property<&DataManager::cityAdminDetailsData>(c, "cityAdminDetailsData");
    Property<&DataManager::cityBuildsData>(c, "cityBuildsData");
    Property<&DataManager::cityCosData>(c, "cityCosData");
    Property<&DataManager::citySkinData>(c, "citySkinData");
    Property<&DataManager::city_Ware_Element>(c, "city_Ware_Element");
    Property<&DataManager::cityStations>(c, "cityStations");
    Property<&DataManager::cityData>(c, "cityData");
    Property<&DataManager::compounds>(c, "compounds");
    Property<&DataManager::config_rewardList>(c, "config_rewardList");
    Property<&DataManager::dailyTaskData>(c, "dailyTaskData");
    Property<&DataManager::denseanswerData>(c, "denseanswerData");
    Property<&DataManager::densefoglevelData>(c, "densefoglevelData");
    Property<&DataManager::dispatchLvData>(c, "dispatchLvData");
    Property<&DataManager::dispatchTaskData>(c, "dispatchTaskData");
    Property<&DataManager::effectData>(c, "effectData");
    Property<&DataManager::endlessData>(c, "endlessData");
    Property<&DataManager::environmentalData>(c, "environmentalData");
    Property<&DataManager::equipment>(c, "equipment");
    Property<&DataManager::Equipment_Levels>(c, "Equipment_Levels");
    Property<&DataManager::Equipment_Stars>(c, "Equipment_Stars");
    Property<&DataManager::Equipment_Suits>(c, "Equipment_Suits");
    Property<&DataManager::Exclusive_Equipments>(c, "Exclusive_Equipments");
    Property<&DataManager::Exclusive_Levels>(c, "Exclusive_Levels");
    Property<&DataManager::Exclusive_Skills>(c, "Exclusive_Skills");
    Property<&DataManager::exploreCopyData>(c, "exploreCopyData");
    Property<&DataManager::troopflows>(c, "troopflows");
    Property<&DataManager::fettersRestraintList>(c, "fettersRestraintList");
    Property<&DataManager::fightItemData>(c, "fightItemData");
    Property<&DataManager::battleLogList>(c, "battleLogList");
    // Lua compares names by case, and this one has a capital N where formation_numDic above has a
    // small one. Both spellings have to stay as they are, since scripts reach each entry by its
    // exact string.
    Property<&DataManager::formation_NumList>(c, "formation_NumList");
    Property<&DataManager::GameRunRoleInfos>(c, "GameRunRoleInfos");
    Property<&DataManager::giftBagData>(c, "giftBagData");
    Property<&DataManager::robCityData>(c, "robCityData");
    Property<&DataManager::headicons>(c, "headicons");
    Property<&DataManager::heroStarupData>(c, "heroStarupData");
    Property<&DataManager::heroshows>(c, "heroshows");
    Property<&DataManager::heroshowLevs>(c, "heroshowLevs");
    // The string repeats the member's spelling letter for letter, as does itemPacakgeData below.
    // Changing the letters in the string alone would still compile, but scripts using the present
    // name would no longer reach the list.
    Property<&DataManager::HomePgaeTask>(c, "HomePgaeTask");
    Property<&DataManager::itemPacakgeData>(c, "itemPacakgeData");
    Property<&DataManager::jumpData>(c, "jumpData");
    Property<&DataManager::languages>(c, "languages");
    Property<&DataManager::heroResAddList>(c, "heroResAddList");
    Property<&DataManager::loseheroData>(c, "loseheroData");
    Property<&DataManager::main_task>(c, "main_task");
    Property<&DataManager::maps>(c, "maps");
    Property<&DataManager::map_Effects>(c, "map_Effects");
    Property<&DataManager::innerAreaData>(c, "innerAreaData");
    Property<&DataManager::mapNoticeData>(c, "mapNoticeData");
    Property<&DataManager::map_Villages>(c, "map_Villages");
    Property<&DataManager::model_texs>(c, "model_texs");
    Property<&DataManager::monsterData>(c, "monsterData");
    Property<&DataManager::moraleCostData>(c, "moraleCostData");
    Property<&DataManager::moraleData>(c, "moraleData");
    Property<&DataManager::multiKillsData>(c, "multiKillsData");
    Property<&DataManager::musicControls>(c, "musicControls");
    Property<&DataManager::neutral_Embattle>(c, "neutral_Embattle");
    Property<&DataManager::wmSubTaskList>(c, "wmSubTaskList");
    Property<&DataManager::nobleData>(c, "nobleData");
    Property<&DataManager::nobleDiscData>(c, "nobleDiscData");
    Property<&DataManager::pointData>(c, "pointData");
    Property<&DataManager::progressTipList>(c, "progressTipList");
    Property<&DataManager::projectileData>(c, "projectileData");
    Property<&DataManager::resdiscountData>(c, "resdiscountData");
    Property<&DataManager::restraintData>(c, "restraintData");
    Property<&DataManager::roleTypesData>(c, "roleTypesData");
    Property<&DataManager::runes>(c, "runes");
    Property<&DataManager::runeWords_skill_list>(c, "runeWords_skill_list");
    Property<&DataManager::runeWords>(c, "runeWords");
    Property<&DataManager::Runeskill_show>(c, "Runeskill_show");
    Property<&DataManager::saleData>(c, "saleData");
    Property<&DataManager::salepngData>(c, "salepngData");
    Property<&DataManager::seasons>(c, "seasons");
    Property<&DataManager::Share_Artifacts>(c, "Share_Artifacts");
    Property<&DataManager::Share_Artifact_Levels>(c, "Share_Artifact_Levels");
    Property<&DataManager::Share_Artifact_Refineds>(c, "Share_Artifact_Refineds");
    Property<&DataManager::Share_Artifact_Suits>(c, "Share_Artifact_Suits");
    Property<&DataManager::skinData>(c, "skinData");
    Property<&DataManager::m_soldierBagConfigs>(c, "m_soldierBagConfigs");
    Property<&DataManager::mtype_soldierBagConfig_Attrs>(c, "mtype_soldierBagConfig_Attrs");
    Property<&DataManager::Soldier_Equips>(c, "Soldier_Equips");
    Property<&DataManager::soldierOrderData>(c, "soldierOrderData");
    Property<&DataManager::soldierCultureData>(c, "soldierCultureData");
    Property<&DataManager::sp_cityList>(c, "sp_cityList");
    Property<&DataManager::staticGuideList>(c, "staticGuideList");
    Property<&DataManager::towerBuffs>(c, "towerBuffs");
    Property<&DataManager::babelFbs>(c, "babelFbs");
    Property<&DataManager::heroTrunkCampList>(c, "heroTrunkCampList");
    Property<&DataManager::heroTrunkHeroList>(c, "heroTrunkHeroList");
    Property<&DataManager::heroTrunkModelList>(c, "heroTrunkModelList");
    Property<&DataManager::type_trialcitys>(c, "type_trialcitys");
    Property<&DataManager::type_trialcity_boxs>(c, "type_trialcity_boxs");
    Property<&DataManager::trialtboxData>(c, "trialtboxData");
    Property<&DataManager::trialtlevelData>(c, "trialtlevelData");
    Property<&DataManager::unions>(c, "unions");
    Property<&DataManager::union_Authoritys>(c, "union_Authoritys");
    Property<&DataManager::union_Badges>(c, "union_Badges");
    Property<&DataManager::union_skills>(c, "union_skills");
    Property<&DataManager::type_Union_SkillLevels>(c, "type_Union_SkillLevels");
    Property<&DataManager::vipPrevilegeData>(c, "vipPrevilegeData");
    Property<&DataManager::vipSubscribeData>(c, "vipSubscribeData");
    Property<&DataManager::cityBattleIndexsData>(c, "cityBattleIndexsData");
    Property<&DataManager::wall_weapons>(c, "wall_weapons");
    Property<&DataManager::wall_weapon_upgrades>(c, "wall_weapon_upgrades");
    Property<&DataManager::weatherData>(c, "weatherData");
    Property<&DataManager::wildBuildsData>(c, "wildBuildsData");
    Property<&DataManager::worldMapResData>(c, "worldMapResData");
    Property<&DataManager::worldMap_guides>(c, "worldMap_guides");
    Property<&DataManager::wushenActiveList>(c, "wushenActiveList");
    Property<&DataManager::wushenPassiveList>(c, "wushenPassiveList");
    Property<&DataManager::teamSkillLst>(c, "teamSkillLst");
    Property<&DataManager::teamSkillTemplateLst>(c, "teamSkillTemplateLst");
    Property<&DataManager::yindaoData>(c, "yindaoData");
    Property<&DataManager::visionData>(c, "visionData");
    Property<&DataManager::worldBossMonsters>(c, "worldBossMonsters");
    Property<&DataManager::worldBoss_ranks>(c, "worldBoss_ranks");
    Property<&DataManager::heroGodEquipmentLevelData>(c, "heroGodEquipmentLevelData");
    Property<&DataManager::heroGodStateData>(c, "heroGodStateData");
    Property<&DataManager::formationLevelList>(c, "formationLevelList");
    Property<&DataManager::heroTrunkQualityList>(c, "heroTrunkQualityList");
    Property<&DataManager::MiniCampTasks>(c, "MiniCampTasks");
    Property<&DataManager::MiniCampRanks>(c, "MiniCampRanks");
    Property<&DataManager::MiniCampPositions>(c, "MiniCampPositions");
    Property<&DataManager::heroTowerData>(c, "heroTowerData");
    Property<&DataManager::monsterTowerData>(c, "monsterTowerData");
    Property<&DataManager::prestigeList>(c, "prestigeList");
    Property<&DataManager::map_nameinfoList>(c, "map_nameinfoList");
    Property<&DataManager::TowerRankRewards>(c, "TowerRankRewards");
    Property<&DataManager::flightChessEventList>(c, "flightChessEventList");
    Property<&DataManager::tdskillData>(c, "tdskillData");
    // This entry and the next differ by a single digit, in the pointer and in the string. A string
    // paired with the other entry's pointer is not caught by name checking, so the two halves of a
    // line have to be changed together.
    Property<&DataManager::TowerDefenseLingPaiLevel1s>(c, "TowerDefenseLingPaiLevel1s");
    Property<&DataManager::TowerDefenseLingPaiLevel2s>(c, "TowerDefenseLingPaiLevel2s");
    Property<&DataManager::TowerDefenseLingPaiSkills>(c, "TowerDefenseLingPaiSkills");
    Property<&DataManager::type_TD_boss_list>(c, "type_TD_boss_list");
    Property<&DataManager::TowerDefenseLingPais>(c, "TowerDefenseLingPais");
    Property<&DataManager::MiniCampFixRatios>(c, "MiniCampFixRatios");
    Property<&DataManager::activity_limits>(c, "activity_limits");
    Property<&DataManager::migrate_buildingList>(c, "migrate_buildingList");
    Property<&DataManager::common_sets>(c, "common_sets");
    Property<&DataManager::commonUnlocks>(c, "commonUnlocks");
    Property<&DataManager::eras>(c, "eras");
    Property<&DataManager::activeIcons>(c, "activeIcons");
    Property<&DataManager::transmits>(c, "transmits");
    Property<&DataManager::era_heros>(c, "era_heros");
    Property<&DataManager::popularitys>(c, "popularitys");
    Property<&DataManager::arpg_Skills>(c, "arpg_Skills");
    Property<&DataManager::arpg_SkillsBuffs>(c, "arpg_SkillsBuffs");
    Property<&DataManager::armySkillTreeData>(c, "armySkillTreeData");
    Property<&DataManager::armySkillData>(c, "armySkillData");
    Property<&DataManager::arpg_Heros>(c, "arpg_Heros");
    Property<&DataManager::arpg_Fbs>(c, "arpg_Fbs");
    Property<&DataManager::arpg_Gathers>(c, "arpg_Gathers");
    Property<&DataManager::arpg_boss_level>(c, "arpg_boss_level");
    Property<&DataManager::arpg_boss_constant>(c, "arpg_boss_constant");
    Property<&DataManager::arpg_rewards>(c, "arpg_rewards");
    Property<&DataManager::soldierSoulList>(c, "soldierSoulList");
    Property<&DataManager::mapAttributeList>(c, "mapAttributeList");
    Property<&DataManager::arpgWarOrderList>(c, "arpgWarOrderList");
    Property<&DataManager::gemFixAttrList>(c, "gemFixAttrList");
    Property<&DataManager::gemLevelAttrList>(c, "gemLevelAttrList");
    Property<&DataManager::arpg_Cameras>(c, "arpg_Cameras");
    Property<&DataManager::formationsoldier_Nums>(c, "formationsoldier_Nums");
    Property<&DataManager::map_FightSizes>(c, "map_FightSizes");
    Property<&DataManager::wonderList>(c, "wonderList");
    Property<&DataManager::arpgSoldierBuyRatioList>(c, "arpgSoldierBuyRatioList");
    Property<&DataManager::cvBuildingsData>(c, "cvBuildingsData");
    Property<&DataManager::cvLevelsData>(c, "cvLevelsData");
    // The nine lists from here to mExclusiveSkillAmendments line up, in name and order, with the
    // nine record classes that bind_data_manager_row_ops.h declares by hand, next to those it
    // takes from data_manager_bindings.inc. A further record class needs the same there: a forward
    // declaration and an IsRow specialization, because IsRow is false by default, and then a
    // RowOpsOf instantiation where the class is complete.
    Property<&DataManager::constantData>(c, "constantData");
    Property<&DataManager::fbData>(c, "fbData");
    Property<&DataManager::levelData>(c, "levelData");
    Property<&DataManager::heroData>(c, "heroData");
    Property<&DataManager::_summonerData>(c, "_summonerData");
    Property<&DataManager::skillData>(c, "skillData");
    Property<&DataManager::buffData>(c, "buffData");
    Property<&DataManager::itemData>(c, "itemData");
    Property<&DataManager::mExclusiveSkillAmendments>(c, "mExclusiveSkillAmendments");
    // Goes straight to the builder, with the member pointer as an ordinary argument, and not
    // through Property as the row lists above do.
    c.Field("gemAttrNames", &DataManager::gemAttrNames);
    // Binds the free function from the top of the file under the member's own name, so scripts do
    // not see the wrapper. Its DataManager& parameter stands for the object, which leaves x, y and
    // idx as the script's arguments. Binding the member directly would offer a std::optional as
    // the result instead of a shared vector or nil.
    Method<&VillagePosition>(c, "GetVillagPos");
    // The wrapper takes the key as a LuaRef so that a nil argument arrives intact and can be
    // turned into nullopt; a plain std::string parameter would have no way to express it.
    Method<&EmperorGradeOfKey>(c, "GetEmperorGradeByKey");
    // Separate from formationLevelList, which is bound above as a Property: this name goes through
    // Map, and scripts may use either.
    Map<&DataManager::formationLevel>(c, L, "formationLevel");
    Map<&DataManager::arpgReward_Dict>(c, L, "arpgReward_Dict");
}

}  // namespace ScriptBindings::DataManagerSurface
