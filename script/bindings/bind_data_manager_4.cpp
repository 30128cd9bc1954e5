// DataManager's script surface, part 4 of 4 (bind_data_manager_surface.h).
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
    // The result is held in a local because it is used twice: first to test whether a position
    // exists, then to read it.
    const std::optional<engine::Vector3> pos = dm.GetVillagPos(x, y, idx);
    // The test asks whether the optional holds a value, not what the value is, so a position of
    // (0, 0, 0) still yields an object and only a missing one yields a null pointer. make_shared
    // copies the vector to the heap, since pos ends with this function. The script's object is
    // thus separate from DataManager's data, and changing it moves nothing there.
    return pos ? std::make_shared<engine::Vector3>(*pos) : nullptr;
}

// The key may be nil.
const ::emperor_grade* EmperorGradeOfKey(DataManager& dm, const lua::LuaRef& key) {
    // Taking a LuaRef rather than a std::string is what lets nil get this far. IsNil is tested
    // first, and the conditional evaluates just one branch, so As<std::string> is not run on a nil
    // key. Nil becomes std::nullopt, while a key of "3" becomes an optional holding "3". The
    // explicit std::optional around the string is required, because std::nullopt and a plain
    // std::string have no common type and the expression would not compile.
    return dm.GetEmperorGradeByKey(key.IsNil() ? std::nullopt
                                               : std::optional<std::string>(key.As<std::string>()));
}

}  // namespace

// Adds mostly data members to the builder, followed by two wrapped methods and two maps. Unlike in
// BindPart1, L is really used here: the Map calls at the end need it, so the [[maybe_unused]] has
// no effect in this part.
void BindPart4(Builder& c, [[maybe_unused]] lua_State* L) {
    // Each Property entry pairs a pointer to member with its script name. Such a pointer names a
    // member of the class and is not tied to an object, so these lines do not fetch the
    // DataManager instance. A member added to the class stays invisible to scripts until it is
    // listed.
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
    // Lua names are case sensitive, and the members here mix styles: Runeskill_show starts with a
    // capital, runes and runeWords do not. Copy the case of the member exactly, since a script
    // asking for runeskill_show would not match this entry.
    Property<&DataManager::Runeskill_show>(c, "Runeskill_show");
    Property<&DataManager::saleData>(c, "saleData");
    Property<&DataManager::salepngData>(c, "salepngData");
    Property<&DataManager::seasons>(c, "seasons");
    Property<&DataManager::Share_Artifacts>(c, "Share_Artifacts");
    Property<&DataManager::Share_Artifact_Levels>(c, "Share_Artifact_Levels");
    Property<&DataManager::Share_Artifact_Refineds>(c, "Share_Artifact_Refineds");
    Property<&DataManager::Share_Artifact_Suits>(c, "Share_Artifact_Suits");
    Property<&DataManager::skinData>(c, "skinData");
    // The m_ prefix is part of the script name too. Prefixes are kept as declared, here and in
    // mtype_soldierBagConfig_Attrs, so scripts use the same identifiers as the C++ code.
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
    // Level1s and Level2s are separate members whose names differ by one digit. The compiler does
    // not compare the string with the member beside it, so if the two strings were swapped the
    // code would still build and scripts would read the other member. Check both halves of the
    // line when adding a similar pair.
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
    Property<&DataManager::constantData>(c, "constantData");
    Property<&DataManager::fbData>(c, "fbData");
    Property<&DataManager::levelData>(c, "levelData");
    Property<&DataManager::heroData>(c, "heroData");
    // The leading underscore belongs to the script name as well; a script reads _summonerData, not
    // summonerData.
    Property<&DataManager::_summonerData>(c, "_summonerData");
    Property<&DataManager::skillData>(c, "skillData");
    Property<&DataManager::buffData>(c, "buffData");
    Property<&DataManager::itemData>(c, "itemData");
    Property<&DataManager::mExclusiveSkillAmendments>(c, "mExclusiveSkillAmendments");
    // Uses the builder's own Field call, where the name comes first and the member pointer is an
    // ordinary function argument. The Property lines put the pointer in the template argument
    // instead, so the two forms cannot be swapped by changing the name alone.
    c.Field("gemAttrNames", &DataManager::gemAttrNames);
    // Binds the wrapper rather than the member, under the member's own name, so scripts call it
    // with x, y and idx and receive an object or nil instead of a std::optional.
    Method<&VillagePosition>(c, "GetVillagPos");
    // The wrapper stands in for the member so that one script function covers both a string key
    // and nil. Binding the member directly would bypass the nil handling in EmperorGradeOfKey.
    Method<&EmperorGradeOfKey>(c, "GetEmperorGradeByKey");
    // Map entries take the Lua state as an extra argument, which the Property and Method calls do
    // not. These two lines are the reason BindPart4 needs a valid L from its caller.
    Map<&DataManager::formationLevel>(c, L, "formationLevel");
    Map<&DataManager::arpgReward_Dict>(c, L, "arpgReward_Dict");
}

}  // namespace ScriptBindings::DataManagerSurface
