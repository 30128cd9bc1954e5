// DataManager as the scripts reach it (CS.DataManager.Instance()): its lookups by their names
// (default arguments as overloads), its bound row lists as lists of rows and its dictionaries as
// tables, built when read. Rows are instances of their record classes.
#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/data_manager.h"
#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "config/generated/records/Arpg_WarOrder.h"
#include "config/generated/records/Arpg_boss_constant.h"
#include "config/generated/records/Arpg_fb.h"
#include "config/generated/records/Arpg_gather.h"
#include "config/generated/records/Arpg_soldier_soul.h"
#include "config/generated/records/Arpghero.h"
#include "config/generated/records/Contribute.h"
#include "config/generated/records/CutVxBuilding.h"
#include "config/generated/records/CutVxLevel.h"
#include "config/generated/records/ImperialWarReward.h"
#include "config/generated/records/Monstersiege_soldier.h"
#include "config/generated/records/TDSkill.h"
#include "config/generated/records/TD_rank.h"
#include "config/generated/records/TowerDefenseLingPai.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/TowerDefenseLingPaiLevel2.h"
#include "config/generated/records/TowerDefenseLingPaiSkill.h"
#include "config/generated/records/activity_limit.h"
#include "config/generated/records/activity_sorting.h"
#include "config/generated/records/arena_high.h"
#include "config/generated/records/armySkill.h"
#include "config/generated/records/armySkillTree.h"
#include "config/generated/records/arpg_boss_level.h"
#include "config/generated/records/arpg_camera.h"
#include "config/generated/records/arpg_reward.h"
#include "config/generated/records/arpg_soldier_buy_ratio.h"
#include "config/generated/records/artifact.h"
#include "config/generated/records/artifact_cultivate.h"
#include "config/generated/records/artifact_entry.h"
#include "config/generated/records/attribute.h"
#include "config/generated/records/auction_house.h"
#include "config/generated/records/bond_skill.h"
#include "config/generated/records/breachAttribute.h"
#include "config/generated/records/breachDetail.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/buff_wm.h"
#include "config/generated/records/buildLimit_wm.h"
#include "config/generated/records/building_queue_wm.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/camp_city.h"
#include "config/generated/records/camp_contribution_rank.h"
#include "config/generated/records/camp_monster.h"
#include "config/generated/records/camp_reward.h"
#include "config/generated/records/camp_task.h"
#include "config/generated/records/capitalWarAward.h"
#include "config/generated/records/chatImgDate.h"
#include "config/generated/records/cityAdmin.h"
#include "config/generated/records/cityAdminDetails.h"
#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/cityCos.h"
#include "config/generated/records/cityLevel.h"
#include "config/generated/records/citySkin.h"
#include "config/generated/records/cityWareElement.h"
#include "config/generated/records/city_population_rank.h"
#include "config/generated/records/cityconfig.h"
#include "config/generated/records/common_set.h"
#include "config/generated/records/common_unlock.h"
#include "config/generated/records/compound.h"
#include "config/generated/records/constant.h"
#include "config/generated/records/dailytask.h"
#include "config/generated/records/denseanswer.h"
#include "config/generated/records/densefoglevel.h"
#include "config/generated/records/dispatchlv.h"
#include "config/generated/records/dispatchtask.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/emperor_contribution_rank.h"
#include "config/generated/records/emperor_grade.h"
#include "config/generated/records/emperor_map.h"
#include "config/generated/records/emperor_post_season_rank.h"
#include "config/generated/records/emperor_season_integral_rank.h"
#include "config/generated/records/emperor_season_quiz_task.h"
#include "config/generated/records/emperor_task.h"
#include "config/generated/records/endless.h"
#include "config/generated/records/environmental.h"
#include "config/generated/records/equipment.h"
#include "config/generated/records/equipment_level.h"
#include "config/generated/records/equipment_star.h"
#include "config/generated/records/equipment_suit.h"
#include "config/generated/records/era.h"
#include "config/generated/records/era_hero.h"
#include "config/generated/records/era_popularity.h"
#include "config/generated/records/event_mapBuff_wm.h"
#include "config/generated/records/event_random_wm.h"
#include "config/generated/records/exclusive_equipment.h"
#include "config/generated/records/exclusive_level.h"
#include "config/generated/records/exclusive_skill_amendment.h"
#include "config/generated/records/exploreCopy.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/fettersRestraint.h"
#include "config/generated/records/fightItem.h"
#include "config/generated/records/fight_log_text.h"
#include "config/generated/records/flightChessEvent.h"
#include "config/generated/records/food_spend_wm.h"
#include "config/generated/records/formation_level.h"
#include "config/generated/records/formation_num.h"
#include "config/generated/records/formationsoldier_num.h"
#include "config/generated/records/gamerunroleinfo.h"
#include "config/generated/records/gift_bag.h"
#include "config/generated/records/grabcity.h"
#include "config/generated/records/harvest_limit.h"
#include "config/generated/records/headIcon.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/heroCommander.h"
#include "config/generated/records/heroSoldierNum.h"
#include "config/generated/records/heroStarup.h"
#include "config/generated/records/heroTable.h"
#include "config/generated/records/heroTableUnlock.h"
#include "config/generated/records/hero_god_equipment_level.h"
#include "config/generated/records/hero_god_state.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/heroshow.h"
#include "config/generated/records/heroshow_level.h"
#include "config/generated/records/homePage_task.h"
#include "config/generated/records/item.h"
#include "config/generated/records/itemPackage.h"
#include "config/generated/records/item_wm.h"
#include "config/generated/records/jewel_attribute_index.h"
#include "config/generated/records/jewel_level_attribute.h"
#include "config/generated/records/jumpTo.h"
#include "config/generated/records/key_value.h"
#include "config/generated/records/king_damage_rank.h"
#include "config/generated/records/languageTable.h"
#include "config/generated/records/level.h"
#include "config/generated/records/lord_res_add.h"
#include "config/generated/records/losehero.h"
#include "config/generated/records/mainTask.h"
#include "config/generated/records/map.h"
#include "config/generated/records/mapTactics.h"
#include "config/generated/records/map_MultiKill.h"
#include "config/generated/records/map_attribute.h"
#include "config/generated/records/map_effect.h"
#include "config/generated/records/map_fightSize.h"
#include "config/generated/records/map_forceformation.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/map_nameinfo.h"
#include "config/generated/records/map_notice.h"
#include "config/generated/records/map_skill.h"
#include "config/generated/records/map_skill_buff.h"
#include "config/generated/records/map_village.h"
#include "config/generated/records/migrate_building.h"
#include "config/generated/records/miniCamp_integral_index.h"
#include "config/generated/records/miniCamp_level.h"
#include "config/generated/records/miniCamp_rank.h"
#include "config/generated/records/miniCamp_task.h"
#include "config/generated/records/mini_map.h"
#include "config/generated/records/model_texture.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/monster_tower.h"
#include "config/generated/records/monstersiege_ward_wm.h"
#include "config/generated/records/morale_cost.h"
#include "config/generated/records/morale_rank.h"
#include "config/generated/records/musicControl.h"
#include "config/generated/records/neutralEmbattle.h"
#include "config/generated/records/new_subTask_wm.h"
#include "config/generated/records/noble.h"
#include "config/generated/records/noble_disc.h"
#include "config/generated/records/point.h"
#include "config/generated/records/power_title_show.h"
#include "config/generated/records/prestige.h"
#include "config/generated/records/progressTips.h"
#include "config/generated/records/projectile.h"
#include "config/generated/records/pvp_map.h"
#include "config/generated/records/resdiscount.h"
#include "config/generated/records/resource_shop_wm.h"
#include "config/generated/records/restraint.h"
#include "config/generated/records/role_type.h"
#include "config/generated/records/rune.h"
#include "config/generated/records/runeWords_skill.h"
#include "config/generated/records/rune_language.h"
#include "config/generated/records/runeskill_show.h"
#include "config/generated/records/sale.h"
#include "config/generated/records/salepng.h"
#include "config/generated/records/season.h"
#include "config/generated/records/share_artifact.h"
#include "config/generated/records/share_artifact_level.h"
#include "config/generated/records/share_artifact_refined.h"
#include "config/generated/records/share_artifact_suit.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/skin.h"
#include "config/generated/records/soldierBagConfig.h"
#include "config/generated/records/soldierEquipment.h"
#include "config/generated/records/soldierOrder.h"
#include "config/generated/records/soldier_culture.h"
#include "config/generated/records/soldier_purchase.h"
#include "config/generated/records/static_guide.h"
#include "config/generated/records/summoner.h"
#include "config/generated/records/tech.h"
#include "config/generated/records/techUpgrade.h"
#include "config/generated/records/tower_buff.h"
#include "config/generated/records/tower_fb.h"
#include "config/generated/records/transfer_camp.h"
#include "config/generated/records/transfer_hero.h"
#include "config/generated/records/transfer_heromodel.h"
#include "config/generated/records/transfer_quality.h"
#include "config/generated/records/transmit.h"
#include "config/generated/records/trialcity.h"
#include "config/generated/records/trialcity_box.h"
#include "config/generated/records/trialtbox.h"
#include "config/generated/records/trialtlevel.h"
#include "config/generated/records/troopBoss_wm.h"
#include "config/generated/records/troopWave_wm.h"
#include "config/generated/records/troop_bullet.h"
#include "config/generated/records/troop_const.h"
#include "config/generated/records/type_HeroEasterEgg.h"
#include "config/generated/records/type_TD_boss.h"
#include "config/generated/records/type_city_station.h"
#include "config/generated/records/type_config_reward.h"
#include "config/generated/records/type_exclusive_skill.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "config/generated/records/type_sp_city.h"
#include "config/generated/records/type_union_Authority.h"
#include "config/generated/records/type_union_badge.h"
#include "config/generated/records/type_union_skill.h"
#include "config/generated/records/type_union_skillLevel.h"
#include "config/generated/records/union.h"
#include "config/generated/records/vip_previlege.h"
#include "config/generated/records/vip_subscribe.h"
#include "config/generated/records/vision_wm.h"
#include "config/generated/records/wall_power.h"
#include "config/generated/records/wall_weapon.h"
#include "config/generated/records/wall_weapon_upgrade.h"
#include "config/generated/records/weather.h"
#include "config/generated/records/wildBuilding.h"
#include "config/generated/records/wonder.h"
#include "config/generated/records/worldBoss_monster.h"
#include "config/generated/records/worldBoss_rank.h"
#include "config/generated/records/worldMapGuide.h"
#include "config/generated/records/worldMapRes.h"
#include "config/generated/records/wushenactive.h"
#include "config/generated/records/wushenpassive.h"
#include "config/generated/records/wushenskill.h"
#include "config/generated/records/wushenskillTemplate.h"
#include "config/generated/records/yindao.h"
#include "platform/math/vector3.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_class.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings {

namespace {

// A bound list as the rows it holds (nil rows included), in list order; empty while unbound.
template <class T>
std::vector<const T*> RowsOf(const DataManager::BoundList<T>& list) {
    std::vector<const T*> rows;
    if (!list) return rows;
    rows.reserve(list->size());
    for (const auto& row : *list)
        rows.push_back(row.get());
    return rows;
}

template <class T>
concept MapLike = requires {
    typename T::mapped_type;
};

// A dictionary as a new table of key -> value (nested dictionaries as nested tables).
template <class M>
void PushMap(lua_State* L, const M& map) {
    lua::CheckStack(L, 4);
    lua_createtable(L, 0, static_cast<int>(map.size()));
    for (const auto& [key, value] : map) {
        lua::Push(L, key);
        if constexpr (MapLike<std::remove_cvref_t<decltype(value)>>) {
            PushMap(L, value);
        } else {
            lua::Push(L, value);
        }
        lua_rawset(L, -3);
    }
}

// A read-only dictionary property: a new table of key -> value each time it is read (nil while the
// dictionary does not exist).
template <class M>
class MapGet final : public lua::Overload {
public:
    explicit MapGet(std::function<const M*(DataManager&)> get) : Overload(1, 1), m_get(std::move(get)) {}
    int Score(lua_State* L, int base, int) const override {
        return lua::MatchObject<DataManager>(L, base, false);
    }
    int Invoke(lua_State* L, int base) const override {
        const M* map = m_get(lua::ToReference<DataManager>(L, base));
        if (!map) {
            lua_pushnil(L);
            return 1;
        }
        PushMap(L, *map);
        return 1;
    }

private:
    std::function<const M*(DataManager&)> m_get;
};

template <class F>
void MapProperty(lua::ClassBuilder<DataManager>& c, lua_State* L, std::string_view name, F get) {
    using M = std::remove_cv_t<std::remove_pointer_t<std::invoke_result_t<F, DataManager&>>>;
    lua::ClassInfo& cls = lua::ClassOf<DataManager>(L);
    auto fn = std::make_unique<lua::Function>();
    fn->name = cls.name + "." + std::string(name);
    fn->overloads.push_back(std::make_unique<MapGet<M>>(std::move(get)));
    cls.members[std::string(name)].get = std::move(fn);
    (void)c;
}

}  // namespace

void BindDataManager(ScriptBinder& b) {
    b.Class<HeroSkin>()
        .Constructor<>()
        .Field("skinId", &HeroSkin::skinId)
        .Field("skinLev", &HeroSkin::skinLev)
        .Field("isWear", &HeroSkin::isWear);
    b.Class<HeroSkinCollection>()
        .Field("heroId", &HeroSkinCollection::heroId)
        .Field("skins", &HeroSkinCollection::skins)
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
    c.Method("GetUpCfgByLv", &DataManager::GetUpCfgByLv);
    c.Method("GetHeroResAdd", &DataManager::GetHeroResAdd);
    c.Method("GetResdiscountsList", &DataManager::GetResdiscountsList);
    c.Method("GetWMBossRanksListByType", &DataManager::GetWMBossRanksListByType);
    c.Method("GetWMShopListByTypeAndId", &DataManager::GetWMShopListByTypeAndId);
    c.Method("GetMainTaskById", &DataManager::GetMainTaskById);
    c.Method("GetMainTasksByIncidentType", &DataManager::GetMainTasksByIncidentType);
    c.Method("GetEmperorTaskById", &DataManager::GetEmperorTaskById);
    c.Method("GetQuizTaskById", &DataManager::GetQuizTaskById);
    c.Method("GetCampTaskById", &DataManager::GetCampTaskById);
    c.Method("GetMiniCampTaskById", &DataManager::GetMiniCampTaskById);
    c.Method("GetMiniCampLevelByRankWithPosition", &DataManager::GetMiniCampLevelByRankWithPosition);
    c.Method("GetMiniCampLevelById", &DataManager::GetMiniCampLevelById);
    c.Method("GetMiniCampLevelByIntegral", &DataManager::GetMiniCampLevelByIntegral);
    c.Method("GetfixRatioCfgByID", &DataManager::GetfixRatioCfgByID);
    c.Method("GetArpgSkillByLv", &DataManager::GetArpgSkillByLv);
    c.Method("GetArpgSkill", &DataManager::GetArpgSkill);
    c.Method("GetArpgBuffer", &DataManager::GetArpgBuffer);
    c.Method("GetArpgCamera", &DataManager::GetArpgCamera);
    c.Method("GetArpgHero", &DataManager::GetArpgHero);
    c.Method("GetArpgFb", &DataManager::GetArpgFb);
    c.Method("GetArpgGather", &DataManager::GetArpgGather);
    c.Method("GetArpgBossConstant", &DataManager::GetArpgBossConstant);
    c.Method("GetaapgSoldierBuyRatioByNum", &DataManager::GetaapgSoldierBuyRatioByNum);
    c.Method("GetFormationSoldierNum", &DataManager::GetFormationSoldierNum);
    c.Method("GetItemById", &DataManager::GetItemById);
    c.Method("GetTypeItem", &DataManager::GetTypeItem);
    c.Method("GetItemPackageById", &DataManager::GetItemPackageById);
    c.Method("GetWMItemById", &DataManager::GetWMItemById);
    c.Method("GetBuffWMsDataById", &DataManager::GetBuffWMsDataById);
    c.Method("GetArenaById", &DataManager::GetArenaById);
    c.Method("GetNobleById", &DataManager::GetNobleById);
    c.Method("GetJumpToById", &DataManager::GetJumpToById);
    c.Method("GetSaleById", &DataManager::GetSaleById);
    c.Method("GetDispatchTaskById", &DataManager::GetDispatchTaskById);
    c.Method("GetDispatchLvById", &DataManager::GetDispatchLvById);
    c.Method("GetLoseheroById", &DataManager::GetLoseheroById);
    c.Method("GetGiftBagById", &DataManager::GetGiftBagById);
    c.Method("GetCityById", &DataManager::GetCityById);
    c.Method("GetBuildingById", &DataManager::GetBuildingById);
    c.Method("GetMultiKillByCount", &DataManager::GetMultiKillByCount);
    c.Method("GetCityBuild", &DataManager::GetCityBuild);
    c.Method("GetCityBuildByID", &DataManager::GetCityBuildByID);
    c.Method("GetWildBuild", &DataManager::GetWildBuild);
    c.Method("GetCampMonster", &DataManager::GetCampMonster);
    c.Method("GetCampMonsterById", &DataManager::GetCampMonsterById);
    c.Method("GetCitySkin", &DataManager::GetCitySkin);
    c.Method("GetCitySkinModelId", &DataManager::GetCitySkinModelId);
    c.Method("GetBuildingResId", &DataManager::GetBuildingResId);
    c.Method("GetCitySkinList", &DataManager::GetCitySkinList);
    c.Method("GetCityCosBySkinId", &DataManager::GetCityCosBySkinId);
    c.Method("GetCityHpByID", &DataManager::GetCityHpByID);
    c.Method("GetMapEffect", &DataManager::GetMapEffect);
    c.Method("GetMapSkill", &DataManager::GetMapSkill);
    c.Method("GetMapSkillBuff", &DataManager::GetMapSkillBuff);
    c.Method("GetMapForceformation", &DataManager::GetMapForceformation);
    c.Method("GetVillageById", &DataManager::GetVillageById);
    c.Method("InitWallWeaponInfoList", &DataManager::InitWallWeaponInfoList);
    c.Method("GetWallWeaponInfoByTypeLevel", &DataManager::GetWallWeaponInfoByTypeLevel);
    c.Method("GetMaxLevel", &DataManager::GetMaxLevel);
    c.Method("GetCityLvById", &DataManager::GetCityLvById);
    c.Method("GetMapPlayName", &DataManager::GetMapPlayName);
    c.Method("GetValueByKey", &DataManager::GetValueByKey);
    c.Method("GetLanguageByID", &DataManager::GetLanguageByID);
    c.Method("GetAuctionByPrice", &DataManager::GetAuctionByPrice);
    c.Method("GetwallType", &DataManager::GetwallType);
    c.Method("GetWallWeaponBySite", &DataManager::GetWallWeaponBySite);
    c.Method("GetWallWeaponById", &DataManager::GetWallWeaponById);
    c.Method("GetWallUnLockLv", &DataManager::GetWallUnLockLv);
    c.Method("GetWallWeaponInfoById", &DataManager::GetWallWeaponInfoById);
    c.Method("GetEraHeroByHeroIdAndType", &DataManager::GetEraHeroByHeroIdAndType);
    c.Method("GetAllianceUnionById", &DataManager::GetAllianceUnionById);
    c.Method("GetContributeListByTyped", &DataManager::GetContributeListByTyped);
    c.Method("GetAllianceSkillTableList",
             [](DataManager& dm) { return RowsOf(dm.GetAllianceSkillTableList()); });
    c.Method("GetAllianceSkillLevelById", &DataManager::GetAllianceSkillLevelById);
    c.Method("GetConfigRewardById", &DataManager::GetConfigRewardById);
    c.Method("GetActivityLimit", &DataManager::GetActivityLimit);
    c.Method("GetArmySkillByLv", &DataManager::GetArmySkillByLv);
    c.Method("GetSoldiers", &DataManager::GetSoldiers);
    c.Method("ContainsHeroID", &DataManager::ContainsHeroID);
    c.Method("GetBreachDetail", &DataManager::GetBreachDetail);
    c.Method("GetBreachAttribute", &DataManager::GetBreachAttribute);
    c.Method("GetBreachMaxLevByQuality", &DataManager::GetBreachMaxLevByQuality);
    c.Method("GetBreachAttMaxLevByHeroId", &DataManager::GetBreachAttMaxLevByHeroId);
    c.Method("GetHeroSoldierNumByLv", &DataManager::GetHeroSoldierNumByLv);
    c.Method("GetHeroEgg", &DataManager::GetHeroEgg);
    c.Method("GetTransferHero", &DataManager::GetTransferHero);
    c.Method("GetModelTex", &DataManager::GetModelTex);
    c.Method("OnReadExclusive_LevelDic", &DataManager::OnReadExclusive_LevelDic);
    c.Method("GetExclusiveLevel", &DataManager::GetExclusiveLevel);
    c.Method("GetShareArtifact", &DataManager::GetShareArtifact);
    c.Method("GetShareArtifactRefined", &DataManager::GetShareArtifactRefined);
    c.Method("GetShareArtifactSuit", &DataManager::GetShareArtifactSuit);
    c.Method("GetSoldierEquip", &DataManager::GetSoldierEquip);
    c.Method("GetArmySkillTreeByJob", &DataManager::GetArmySkillTreeByJob);
    c.Method("GetArmySkillTreeById", &DataManager::GetArmySkillTreeById);
    c.Method("GetExclusiveSkillAmendmentConfig", &DataManager::GetExclusiveSkillAmendmentConfig);
    c.Method("GetRuneskillShow", &DataManager::GetRuneskillShow);
    c.Method("GetBattleLogById", &DataManager::GetBattleLogById);
    c.Method("GetType_fb_TroopFlowById", &DataManager::GetType_fb_TroopFlowById);
    c.Method("GetSoldierBagConfig_Attr", &DataManager::GetSoldierBagConfig_Attr);
    c.Method("GetFormationByLevel", &DataManager::GetFormationByLevel);
    c.Method("GetFormationMaxLevel", &DataManager::GetFormationMaxLevel);
    c.Method("GetTownFbByLayer", &DataManager::GetTownFbByLayer);
    c.Method("GetTowerFbMaxLayer", &DataManager::GetTowerFbMaxLayer);
    c.Method("GetTownFbSeatUnLockLayer", &DataManager::GetTownFbSeatUnLockLayer);
    c.Method("GetTowerDefenseLingPai", &DataManager::GetTowerDefenseLingPai);
    c.Method("GetTowerDefenseLingPaiLv1", &DataManager::GetTowerDefenseLingPaiLv1);
    c.Method("GetTowerDefenseLingPaiLv2", &DataManager::GetTowerDefenseLingPaiLv2);
    c.Method("GetTowerDefenseLingPaiSkill", &DataManager::GetTowerDefenseLingPaiSkill);
    c.Method("GetArpgReward", &DataManager::GetArpgReward);
    c.Method("GetArpgRewardBySeason", &DataManager::GetArpgRewardBySeason);
    c.Method("GetCutVxBuildingById", &DataManager::GetCutVxBuildingById);
    c.Method("GetCutVxLevelById", &DataManager::GetCutVxLevelById);
    c.Method("GetCutVxGameByIdWithLevel", &DataManager::GetCutVxGameByIdWithLevel);
    c.Method("GetFormationNumByType", &DataManager::GetFormationNumByType);
    c.Method("GetTowerRankRewards", &DataManager::GetTowerRankRewards);
    c.Method("GetSoldierSoul", &DataManager::GetSoldierSoul);
    c.Method("GetWorldMapResById", &DataManager::GetWorldMapResById);
    c.Method("GetMapInnerareaById", &DataManager::GetMapInnerareaById);
    c.Method("GetMapInfo", &DataManager::GetMapInfo);
    c.Method("GetMapCfgByMapId", &DataManager::GetMapCfgByMapId);
    c.Method("GetPvpMapCfgByMapId", &DataManager::GetPvpMapCfgByMapId);
    c.Method("GetAllianceRankInfoByRankId", &DataManager::GetAllianceRankInfoByRankId);
    c.Method("GetAllContributeById", &DataManager::GetAllContributeById);
    c.Method("GetAllianceUnionBadgeById", &DataManager::GetAllianceUnionBadgeById);
    c.Method("GetAllianceSkillById", &DataManager::GetAllianceSkillById);
    c.Method("GetPointById", &DataManager::GetPointById);
    c.Method("GetVipSubscribeDataById", &DataManager::GetVipSubscribeDataById);
    c.Method("GetVipPrevilegeDataById", &DataManager::GetVipPrevilegeDataById);
    c.Method("GetSalepngById", &DataManager::GetSalepngById);
    c.Method("GetYindaoByID", &DataManager::GetYindaoByID);
    c.Method("GetHomePageTaskById", &DataManager::GetHomePageTaskById);
    c.Method("GetEra", &DataManager::GetEra);
    c.Method("GetEraHero", &DataManager::GetEraHero);
    c.Method("GetPopularity", &DataManager::GetPopularity);
    c.Method("GetMonstersiege_soldierById", &DataManager::GetMonstersiege_soldierById);
    c.Method("GetTownBuffBySkillId", &DataManager::GetTownBuffBySkillId);
    c.Method("GetMonsterTowerById", &DataManager::GetMonsterTowerById);
    c.Method("GetTDSkillById", &DataManager::GetTDSkillById);
    c.Method("GetArtifactByHeroId", &DataManager::GetArtifactByHeroId);
    c.Method("GetArtifactCultivateById", &DataManager::GetArtifactCultivateById);
    c.Method("GetArtifactEntryById", &DataManager::GetArtifactEntryById);
    c.Method("GetExclusiveEquip", &DataManager::GetExclusiveEquip);
    c.Method("GetExclusiveEquipWithEqpId", &DataManager::GetExclusiveEquipWithEqpId);
    c.Method("GetShareArtifactLevel", &DataManager::GetShareArtifactLevel);
    c.Method("GetExclusiveSkill", &DataManager::GetExclusiveSkill);
    c.Method("GetRuneWordsSkill", &DataManager::GetRuneWordsSkill);
    MapProperty(c, L, "heroshowLevDic", [](DataManager& dm) { return &dm.heroshowLevDic(); });
    MapProperty(c, L, "GetMigrateBuildingList", [](DataManager& dm) { return &dm.GetMigrateBuildingList(); });
    MapProperty(c, L, "cityStationDic", [](DataManager& dm) { return &dm.cityStationDic(); });
    MapProperty(c, L, "campTypeAndRankDic", [](DataManager& dm) { return &dm.campTypeAndRankDic(); });
    MapProperty(c, L, "campCityDic", [](DataManager& dm) { return &dm.campCityDic(); });
    MapProperty(c, L, "food_spendDic", [](DataManager& dm) { return &dm.food_spendDic(); });
    MapProperty(c, L, "techupgradeDic", [](DataManager& dm) { return &dm.techupgradeDic(); });
    MapProperty(c, L, "GetMiniCampLevelList", [](DataManager& dm) { return &dm.GetMiniCampLevelList(); });
    MapProperty(c, L, "miniCampFixRatioDic", [](DataManager& dm) { return &dm.miniCampFixRatioDic(); });
    MapProperty(c, L, "arpgSkillDic", [](DataManager& dm) { return &dm.arpgSkillDic(); });
    MapProperty(c, L, "cityLevelDic", [](DataManager& dm) { return &dm.cityLevelDic(); });
    MapProperty(c, L, "armySkillDic", [](DataManager& dm) { return &dm.armySkillDic(); });
    MapProperty(c, L, "heroSoldierNumDic", [](DataManager& dm) { return &dm.heroSoldierNumDic(); });
    MapProperty(c, L, "fight_log_text", [](DataManager& dm) { return &dm.fight_log_text(); });
    MapProperty(c, L, "formation_numDic", [](DataManager& dm) { return &dm.formation_numDic(); });
    MapProperty(c, L, "sp_cityDic", [](DataManager& dm) { return &dm.sp_cityDic(); });
    MapProperty(c, L, "campRankRewards", [](DataManager& dm) { return &dm.campRankRewards(); });
    MapProperty(c, L, "emperor_gradeDic", [](DataManager& dm) { return &dm.emperor_gradeDic(); });
    MapProperty(c, L, "WMShopDic", [](DataManager& dm) { return &dm.WMShopDic(); });
    MapProperty(c, L, "mcityBattleIndexOfIdDict",
                [](DataManager& dm) { return &dm.mcityBattleIndexOfIdDict(); });
    MapProperty(c, L, "config_rewardDic", [](DataManager& dm) { return &dm.config_rewardDic(); });
    MapProperty(c, L, "armySkillTreeJobDic", [](DataManager& dm) { return &dm.armySkillTreeJobDic(); });
    c.Property("map_Forceformations", [](DataManager& dm) { return RowsOf(dm.map_Forceformations); });
    c.Property("imperialWarRewards", [](DataManager& dm) { return RowsOf(dm.imperialWarRewards); });
    c.Property("auctionList", [](DataManager& dm) { return RowsOf(dm.auctionList); });
    c.Property("buffWMsData", [](DataManager& dm) { return RowsOf(dm.buffWMsData); });
    c.Property("buildLimitData", [](DataManager& dm) { return RowsOf(dm.buildLimitData); });
    c.Property("buildQueueData", [](DataManager& dm) { return RowsOf(dm.buildQueueData); });
    c.Property("campCityData", [](DataManager& dm) { return RowsOf(dm.campCityData); });
    c.Property("campMonstersData", [](DataManager& dm) { return RowsOf(dm.campMonstersData); });
    c.Property("campTask", [](DataManager& dm) { return RowsOf(dm.campTask); });
    c.Property("capitalWarAwards", [](DataManager& dm) { return RowsOf(dm.capitalWarAwards); });
    c.Property("cityLevels", [](DataManager& dm) { return RowsOf(dm.cityLevels); });
    c.Property("populationRankData", [](DataManager& dm) { return RowsOf(dm.populationRankData); });
    c.Property("contributionRank", [](DataManager& dm) { return RowsOf(dm.contributionRank); });
    c.Property("emperor_gradeList", [](DataManager& dm) { return RowsOf(dm.emperor_gradeList); });
    c.Property("emperorMapList", [](DataManager& dm) { return RowsOf(dm.emperorMapList); });
    c.Property("EmperorPostSeasonRank", [](DataManager& dm) { return RowsOf(dm.EmperorPostSeasonRank); });
    c.Property("emperorSeasonIntegralRanks",
               [](DataManager& dm) { return RowsOf(dm.emperorSeasonIntegralRanks); });
    c.Property("EmperorSeasonQuizTasks", [](DataManager& dm) { return RowsOf(dm.EmperorSeasonQuizTasks); });
    c.Property("emperorTask", [](DataManager& dm) { return RowsOf(dm.emperorTask); });
    c.Property("randomEventBuff", [](DataManager& dm) { return RowsOf(dm.randomEventBuff); });
    c.Property("randomEvent", [](DataManager& dm) { return RowsOf(dm.randomEvent); });
    c.Property("food_spend_wmData", [](DataManager& dm) { return RowsOf(dm.food_spend_wmData); });
    c.Property("campMapList", [](DataManager& dm) { return RowsOf(dm.campMapList); });
    c.Property("harvest_limits", [](DataManager& dm) { return RowsOf(dm.harvest_limits); });
    c.Property("heroCommanders", [](DataManager& dm) { return RowsOf(dm.heroCommanders); });
    c.Property("heroSoldierNumData", [](DataManager& dm) { return RowsOf(dm.heroSoldierNumData); });
    c.Property("heroTables", [](DataManager& dm) { return RowsOf(dm.heroTables); });
    c.Property("heroTableUnlocks", [](DataManager& dm) { return RowsOf(dm.heroTableUnlocks); });
    c.Property("itemWMsData", [](DataManager& dm) { return RowsOf(dm.itemWMsData); });
    c.Property("keyValueData", [](DataManager& dm) { return RowsOf(dm.keyValueData); });
    c.Property("kingDamageRank", [](DataManager& dm) { return RowsOf(dm.kingDamageRank); });
    c.Property("_mapTactics", [](DataManager& dm) { return RowsOf(dm._mapTactics); });
    c.Property("miniMap", [](DataManager& dm) { return RowsOf(dm.miniMap); });
    c.Property("monstersiege_ward_wms", [](DataManager& dm) { return RowsOf(dm.monstersiege_ward_wms); });
    c.Property("power_title_showList", [](DataManager& dm) { return RowsOf(dm.power_title_showList); });
    c.Property("wm_resource_List", [](DataManager& dm) { return RowsOf(dm.wm_resource_List); });
    c.Property("map_Skills", [](DataManager& dm) { return RowsOf(dm.map_Skills); });
    c.Property("map_Skill_Buffs", [](DataManager& dm) { return RowsOf(dm.map_Skill_Buffs); });
    c.Property("soldierPurchase", [](DataManager& dm) { return RowsOf(dm.soldierPurchase); });
    c.Property("techData", [](DataManager& dm) { return RowsOf(dm.techData); });
    c.Property("techUpgradeData", [](DataManager& dm) { return RowsOf(dm.techUpgradeData); });
    c.Property("troopBoss_wms", [](DataManager& dm) { return RowsOf(dm.troopBoss_wms); });
    c.Property("troopWave_wms", [](DataManager& dm) { return RowsOf(dm.troopWave_wms); });
    c.Property("bulletData", [](DataManager& dm) { return RowsOf(dm.bulletData); });
    c.Property("troopConstantData", [](DataManager& dm) { return RowsOf(dm.troopConstantData); });
    c.Property("chatImgs", [](DataManager& dm) { return RowsOf(dm.chatImgs); });
    c.Property("Contributes", [](DataManager& dm) { return RowsOf(dm.Contributes); });
    c.Property("heroEasterEgg", [](DataManager& dm) { return RowsOf(dm.heroEasterEgg); });
    c.Property("Monstersiege_soldiers", [](DataManager& dm) { return RowsOf(dm.Monstersiege_soldiers); });
    c.Property("arenaData", [](DataManager& dm) { return RowsOf(dm.arenaData); });
    c.Property("artifactData", [](DataManager& dm) { return RowsOf(dm.artifactData); });
    c.Property("artifactCultivateData", [](DataManager& dm) { return RowsOf(dm.artifactCultivateData); });
    c.Property("artifactEntryData", [](DataManager& dm) { return RowsOf(dm.artifactEntryData); });
    c.Property("attrcfgs", [](DataManager& dm) { return RowsOf(dm.attrcfgs); });
    c.Property("bond_skills", [](DataManager& dm) { return RowsOf(dm.bond_skills); });
    c.Property("breachAttsData", [](DataManager& dm) { return RowsOf(dm.breachAttsData); });
    c.Property("breachDetailData", [](DataManager& dm) { return RowsOf(dm.breachDetailData); });
    c.Property("buildingsData", [](DataManager& dm) { return RowsOf(dm.buildingsData); });
    c.Property("camp_Contribution_Ranks", [](DataManager& dm) { return RowsOf(dm.camp_Contribution_Ranks); });
    c.Property("camp_rewards", [](DataManager& dm) { return RowsOf(dm.camp_rewards); });
    c.Property("cityAdminsData", [](DataManager& dm) { return RowsOf(dm.cityAdminsData); });
    c.Property("cityAdminDetailsData", [](DataManager& dm) { return RowsOf(dm.cityAdminDetailsData); });
    c.Property("cityBuildsData", [](DataManager& dm) { return RowsOf(dm.cityBuildsData); });
    c.Property("cityCosData", [](DataManager& dm) { return RowsOf(dm.cityCosData); });
    c.Property("citySkinData", [](DataManager& dm) { return RowsOf(dm.citySkinData); });
    c.Property("city_Ware_Element", [](DataManager& dm) { return RowsOf(dm.city_Ware_Element); });
    c.Property("cityStations", [](DataManager& dm) { return RowsOf(dm.cityStations); });
    c.Property("cityData", [](DataManager& dm) { return RowsOf(dm.cityData); });
    c.Property("compounds", [](DataManager& dm) { return RowsOf(dm.compounds); });
    c.Property("config_rewardList", [](DataManager& dm) { return RowsOf(dm.config_rewardList); });
    c.Property("dailyTaskData", [](DataManager& dm) { return RowsOf(dm.dailyTaskData); });
    c.Property("denseanswerData", [](DataManager& dm) { return RowsOf(dm.denseanswerData); });
    c.Property("densefoglevelData", [](DataManager& dm) { return RowsOf(dm.densefoglevelData); });
    c.Property("dispatchLvData", [](DataManager& dm) { return RowsOf(dm.dispatchLvData); });
    c.Property("dispatchTaskData", [](DataManager& dm) { return RowsOf(dm.dispatchTaskData); });
    c.Property("effectData", [](DataManager& dm) { return RowsOf(dm.effectData); });
    c.Property("endlessData", [](DataManager& dm) { return RowsOf(dm.endlessData); });
    c.Property("environmentalData", [](DataManager& dm) { return RowsOf(dm.environmentalData); });
    c.Property("equipment", [](DataManager& dm) { return RowsOf(dm.equipment); });
    c.Property("Equipment_Levels", [](DataManager& dm) { return RowsOf(dm.Equipment_Levels); });
    c.Property("Equipment_Stars", [](DataManager& dm) { return RowsOf(dm.Equipment_Stars); });
    c.Property("Equipment_Suits", [](DataManager& dm) { return RowsOf(dm.Equipment_Suits); });
    c.Property("Exclusive_Equipments", [](DataManager& dm) { return RowsOf(dm.Exclusive_Equipments); });
    c.Property("Exclusive_Levels", [](DataManager& dm) { return RowsOf(dm.Exclusive_Levels); });
    c.Property("Exclusive_Skills", [](DataManager& dm) { return RowsOf(dm.Exclusive_Skills); });
    c.Property("exploreCopyData", [](DataManager& dm) { return RowsOf(dm.exploreCopyData); });
    c.Property("troopflows", [](DataManager& dm) { return RowsOf(dm.troopflows); });
    c.Property("fettersRestraintList", [](DataManager& dm) { return RowsOf(dm.fettersRestraintList); });
    c.Property("fightItemData", [](DataManager& dm) { return RowsOf(dm.fightItemData); });
    c.Property("battleLogList", [](DataManager& dm) { return RowsOf(dm.battleLogList); });
    c.Property("formation_NumList", [](DataManager& dm) { return RowsOf(dm.formation_NumList); });
    c.Property("GameRunRoleInfos", [](DataManager& dm) { return RowsOf(dm.GameRunRoleInfos); });
    c.Property("giftBagData", [](DataManager& dm) { return RowsOf(dm.giftBagData); });
    c.Property("robCityData", [](DataManager& dm) { return RowsOf(dm.robCityData); });
    c.Property("headicons", [](DataManager& dm) { return RowsOf(dm.headicons); });
    c.Property("heroStarupData", [](DataManager& dm) { return RowsOf(dm.heroStarupData); });
    c.Property("heroshows", [](DataManager& dm) { return RowsOf(dm.heroshows); });
    c.Property("heroshowLevs", [](DataManager& dm) { return RowsOf(dm.heroshowLevs); });
    c.Property("HomePgaeTask", [](DataManager& dm) { return RowsOf(dm.HomePgaeTask); });
    c.Property("itemPacakgeData", [](DataManager& dm) { return RowsOf(dm.itemPacakgeData); });
    c.Property("jumpData", [](DataManager& dm) { return RowsOf(dm.jumpData); });
    c.Property("languages", [](DataManager& dm) { return RowsOf(dm.languages); });
    c.Property("heroResAddList", [](DataManager& dm) { return RowsOf(dm.heroResAddList); });
    c.Property("loseheroData", [](DataManager& dm) { return RowsOf(dm.loseheroData); });
    c.Property("main_task", [](DataManager& dm) { return RowsOf(dm.main_task); });
    c.Property("maps", [](DataManager& dm) { return RowsOf(dm.maps); });
    c.Property("map_Effects", [](DataManager& dm) { return RowsOf(dm.map_Effects); });
    c.Property("innerAreaData", [](DataManager& dm) { return RowsOf(dm.innerAreaData); });
    c.Property("mapNoticeData", [](DataManager& dm) { return RowsOf(dm.mapNoticeData); });
    c.Property("map_Villages", [](DataManager& dm) { return RowsOf(dm.map_Villages); });
    c.Property("model_texs", [](DataManager& dm) { return RowsOf(dm.model_texs); });
    c.Property("monsterData", [](DataManager& dm) { return RowsOf(dm.monsterData); });
    c.Property("moraleCostData", [](DataManager& dm) { return RowsOf(dm.moraleCostData); });
    c.Property("moraleData", [](DataManager& dm) { return RowsOf(dm.moraleData); });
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

}  // namespace ScriptBindings
