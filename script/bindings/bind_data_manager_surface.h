#pragma once
// What the four source files of DataManager's script surface share (bind_data_manager*.cpp): the
// record classes its lookups answer with, and the helpers that turn its lists and dictionaries into
// script values. The surface is cut in four so that no one file instantiates all of it.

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

namespace ScriptBindings::DataManagerSurface {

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

// The lookups in four parts, in the order the scripts list them.
void BindPart1(lua::ClassBuilder<DataManager>& c, lua_State* L);
void BindPart2(lua::ClassBuilder<DataManager>& c, lua_State* L);
void BindPart3(lua::ClassBuilder<DataManager>& c, lua_State* L);
void BindPart4(lua::ClassBuilder<DataManager>& c, lua_State* L);

}  // namespace ScriptBindings::DataManagerSurface
