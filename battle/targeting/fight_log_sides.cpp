// TbqStatistic.FightLog: the side records. Who fights on each side, with the values only the
// scripts know (army data, equipment, god heroes), asked of named script functions; a missing
// function, table or key leaves what depends on it at 0.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_log.h"
#include "battle/targeting/fight_log_script_values.h"
#include "battle/targeting/fight_log_units.h"
#include "battle/units/i_battle_flow_links.h"
#include "config/data_manager_links.h"
#include "platform/io/player_prefs.h"

namespace TbqStatistic {

namespace {

using namespace FightLogScripts;

// The weapon-entry text: the entry list's {"id", "getLevel", "type", "buffNum"} as a JSON array.
std::string WeaponEntryText(const lua::LuaRef& entryList) {
    // Made an array explicitly so that a missing or empty entry list gives "[]"; a default JSON
    // value would dump as "null".
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const lua::LuaRef& entry : Values(entryList)) {
        nlohmann::ordered_json o;
        // A key that is missing or not a whole number is written as 0, so an object has all four
        // keys, in this order, even when the entry is not a table.
        for (const char* key : {"id", "getLevel", "type", "buffNum"})
            o[key] = IntField(entry, key).value_or(0);
        entries.push_back(std::move(o));
    }
    return entries.dump();
}

// Serves both sides: own heroes bring the weapon from the army data, enemy heroes from the unit
// itself. When there is no weapon table the record keeps its initial weapon values.
void FillWeapon(FightJson::HeroInfo& info, const lua::LuaRef& weapon) {
    if (!weapon.IsTable()) return;
    info.weapon_id = IntField(weapon, "id").value_or(0);
    info.weapon_level = IntField(weapon, "level").value_or(0);
    info.weapon_up_info = WeaponEntryText(Field(weapon, "entryList"));
}

}  // namespace

void FightLog::InitTeamData2(engine::Transform* playerSpawn) {
    RW_PATCH(TbqStatistic::FightLog, InitTeamData2, playerSpawn);
    RecordSide(playerSpawn, false);
}

void FightLog::InitEnemyData(engine::Transform* enemySpawn) {
    RW_PATCH(TbqStatistic::FightLog, InitEnemyData, enemySpawn);
    RecordSide(enemySpawn, true);
}

// Records one side in a fixed order: the god hero with its equipment, then the units under parent
// in child order. Heroes get a record each, soldiers one per model. Only the god hero list is
// emptied first; heroes, soldiers and equipment are appended to what the lists already hold.
void FightLog::RecordSide(engine::Transform* parent, bool enemySide) {
    auto& soldiers = enemySide ? soldier2 : soldier;
    // The soldier list has to exist before this call, unlike the hero and equipment lists, which
    // are created below. If it is unset nothing is recorded for the side, and NewString later logs
    // that it is empty.
    if (!m_initAndShouldReport || !soldiers) return;
    auto& heroes = enemySide ? hero2 : hero;
    auto& equips = enemySide ? m_equip2 : m_equip;
    GetGodHeroList(enemySide ? godHero2 : godHero, enemySide);
    if (!heroes) heroes.emplace();
    // Created only when unset, because GetGodHeroList may already have created the list and put
    // the god hero's items in it.
    if (!equips) equips.emplace();
    // Lives for this call only, so a model fielded by both sides is still recorded once for each.
    std::vector<std::int32_t> seenModels;
    FightLogUnits::ForEach(parent, enemySide, [&](FakeCharacter& unit) {
        const std::int32_t model = unit.ModelId();
        if (unit.BWuJiang()) {
            FightJson::HeroInfo info;
            info.id = model;
            info.level = unit.Level();
            info.quality = unit.QualityLv();
            info.star = unit.StarLv();
            info.seat = unit.SlotId();
            info.skin = unit.Heroskins() ? unit.Heroskins()->GetWearID() : 0;
            info.hero_step = unit.BreachLev();
            info.campId = unit.CampId();
            info.aptitude = unit.aptitude;
            info.showType = unit.ShowType();
            // For an own hero the star experience and weapon are asked of the scripts by model id.
            // An enemy hero carries its weapon data on the unit, and its exp is not set here.
            if (!enemySide) {
                const lua::LuaRef army = Call("ArmyMgr", "GetArmyHeroDataById", model);
                if (army.IsTable()) {
                    info.exp = IntField(army, "heroStarExp").value_or(0);
                    FillWeapon(info, Field(army, "weaponData"));
                }
            } else if (const lua::LuaRef* weapon = unit.GodWeaponData()) {
                FillWeapon(info, *weapon);
            }
            // The hero equipment lookups take an "is own side" flag, hence the negation.
            // GetSoldierEquipInfoByHeroId and GetGodHeroList take the opposite, an "is enemy"
            // flag, so the two must not be mixed up.
            getHeroExclusiveEquip(info, model, !enemySide);
            getHeroGodEquip(info, model, !enemySide);
            heroes->push_back(std::move(info));
            const auto list = GetEquipInfoByHeroId(model, !enemySide);
            equips->insert(equips->end(), list.begin(), list.end());
            // Ends the work on this unit only; ForEach goes on with the next child. It keeps
            // heroes out of the soldier records below.
            return;
        }
        // Units of models 101, 101 and 102 give two records. The steps and grade come from the
        // first unit of a model, and later ones are skipped.
        if (std::find(seenModels.begin(), seenModels.end(), model) != seenModels.end()) return;
        seenModels.push_back(model);
        FightJson::SoldierInfo info;
        info.soldier_id = model;
        info.soldier_steps = unit.Degree();
        info.soldier_grade = unit.QualityLv();
        // The map holds both keys whenever there is one, which the at calls rely on. Equipment of
        // level 7 with Id 301 is stored as soldier_equipage_id 7 and soldier_equipage_lv 301.
        if (const auto equip = GetSoldierEquipInfoByHeroId(model, enemySide)) {
            // The level goes into soldier_equipage_id and the id into soldier_equipage_lv: the
            // report's reader takes them so.
            info.soldier_equipage_id = equip->at("level");
            info.soldier_equipage_lv = equip->at("Id");
        }
        soldiers->push_back(info);
    });
    // Only the own side has bag data, saved per user: user 42 reads the key "SoldierBagData42".
    // Without a saved value the text is an empty JSON array.
    if (!enemySide) {
        const std::string key = "SoldierBagData" + std::to_string(UserId());
        m_strBagData =
            engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key) : std::string("[]");
    }
}

// Leaves the list set in every case, holding one god hero or none, so a side without one ends with
// an empty list and not an unset one. RecordSide passes its own godHero or godHero2 here.
void FightLog::GetGodHeroList(std::optional<std::vector<FightJson::GoHeroInfo>>& list, bool isEnemy) {
    RW_PATCH(TbqStatistic::FightLog, GetGodHeroList, list, isEnemy);
    if (list)
        list->clear();
    else
        list.emplace();
    if (!ScriptCall::Has("GodHeroMgr", "GetCurGameUpGodHero")) return;
    // The flow is asked with an "own side" flag, while the script function on the next line takes
    // isEnemy unchanged.
    const std::int32_t round = BattleLinks::Flow().GetCurGameTypeRound(!isEnemy);
    const lua::LuaRef god = Call("GodHeroMgr", "GetCurGameUpGodHero", round, isEnemy);
    const auto heroId = IntField(god, "heroId");
    const auto heroLevel = IntField(god, "heroLevel");
    const auto state = IntField(god, "state");
    const auto layer = IntField(god, "layer");
    // These four must all be present, though a value of 0 counts as present. A nil result from the
    // script fails here too, since each field of it reads as none.
    if (!heroId || !heroLevel || !state || !layer) return;
    FightJson::GoHeroInfo info;
    info.hero_id = *heroId;
    info.hero_level = *heroLevel;
    info.state = *state;
    info.layer = *layer;
    // The details under trunkVo are optional: a missing step anywhere on the path gives 0 and the
    // god hero is still recorded.
    info.career = Int(Path(god, {"trunkVo", "campInfo", "campId"})).value_or(0);
    info.quality_id = Int(Path(god, {"trunkVo", "aptitude", "qualityId"})).value_or(0);
    info.aptitude = Int(Path(god, {"trunkVo", "aptitude", "value"})).value_or(0);
    list->push_back(info);
    const auto hood = GetGodHeroGodHoodList(*heroId, isEnemy);
    if (!hood.empty()) {
        auto& equips = isEnemy ? m_equip2 : m_equip;
        // RecordSide calls this before it creates the equipment list, so the list may still be
        // unset here.
        if (!equips) equips.emplace();
        equips->insert(equips->end(), hood.begin(), hood.end());
    }
}

std::vector<FightJson::EquipInfo> FightLog::GetGodHeroGodHoodList(std::int32_t heroId, bool isEnemy) {
    RW_PATCH(TbqStatistic::FightLog, GetGodHeroGodHoodList, heroId, isEnemy);
    std::vector<FightJson::EquipInfo> list;
    const lua::LuaRef data = Field(Call("GodHoodManager", "Get_AllEquipByHeroId", heroId, !isEnemy), "data");
    for (const lua::LuaRef& entry : Values(data)) {
        const auto itemId = IntField(entry, "itemId");
        const auto eqpLv = IntField(entry, "eqpLv");
        // An entry without an item id or level is dropped, whereas GetEquipInfoByHeroId keeps such
        // an entry with zeros. The last two values, star level and rune item, are 0 for these
        // items.
        if (!itemId || !eqpLv) continue;
        list.push_back({heroId, *itemId, *eqpLv, 0, 0});
    }
    return list;
}

std::vector<FightJson::EquipInfo> FightLog::GetEquipInfoByHeroId(std::int32_t heroId, bool isHero) {
    RW_PATCH(TbqStatistic::FightLog, GetEquipInfoByHeroId, heroId, isHero);
    std::vector<FightJson::EquipInfo> list;
    const lua::LuaRef data = Field(Call("EquipManager", "Get_AllEquipByHeroId", heroId, isHero), "data");
    for (const lua::LuaRef& entry : Values(data)) {
        // Only entries that are not tables are skipped; an incomplete table still yields a record
        // with 0 for what it lacks.
        if (!entry.IsTable()) continue;
        list.push_back({heroId, IntField(entry, "itemId").value_or(0), IntField(entry, "eqpLv").value_or(0),
                        IntField(entry, "starLv").value_or(0), IntField(entry, "runeItemId").value_or(0)});
    }
    return list;
}

std::optional<std::map<std::string, std::int32_t>> FightLog::GetSoldierEquipInfoByHeroId(std::int32_t heroId,
                                                                                         bool isEnemy) {
    RW_PATCH(TbqStatistic::FightLog, GetSoldierEquipInfoByHeroId, heroId, isEnemy);
    const lua::LuaRef equip = Call("SoldierEquipMgr", "GetEquipData", heroId, isEnemy);
    // No table means no equipment, and the caller then leaves the soldier's equipment values
    // alone. Once there is a table both keys are filled, with 0 for a missing number.
    if (!equip.IsTable()) return std::nullopt;
    return std::map<std::string, std::int32_t>{{"level", IntField(equip, "level").value_or(0)},
                                               {"Id", IntField(equip, "Id").value_or(0)}};
}

void FightLog::getHeroExclusiveEquip(FightJson::HeroInfo& info, std::int32_t heroId, bool isHero) {
    RW_PATCH(TbqStatistic::FightLog, getHeroExclusiveEquip, info, heroId, isHero);
    const lua::LuaRef equip = Call("ExclusiveEquipManager", "GetEquipData", heroId, isHero);
    const auto active = BoolField(equip, "isActive");
    const auto eqpId = IntField(equip, "eqpId");
    const auto eqpLv = IntField(equip, "eqpLv");
    // The presence tests come before *active is read, as an empty optional must not be
    // dereferenced. Missing or inactive equipment leaves info unchanged.
    if (!active || !eqpId || !eqpLv || !*active) return;
    info.equipmentId = *eqpId;
    info.eqpLv = *eqpLv;
}

void FightLog::getHeroGodEquip(FightJson::HeroInfo& info, std::int32_t heroId, bool isHero) {
    RW_PATCH(TbqStatistic::FightLog, getHeroGodEquip, info, heroId, isHero);
    const lua::LuaRef equip = Call("GodEquipManager", "GetEquipInfoByHeroId", heroId, isHero);
    const auto artifactId = IntField(equip, "shareArtifactId");
    const auto active = BoolField(equip, "isActive");
    const auto quality = IntField(equip, "quality");
    const auto refined = IntField(equip, "refinedLevel");
    const auto level = IntField(equip, "level");
    if (!artifactId || !active || !quality || !refined || !level || !*active) return;
    // The order is positional: artifact id, quality, refined level, level. Reordering the members
    // of the record would silently swap these numbers.
    info.artifactInfo = {*artifactId, *quality, *refined, *level};
}

}  // namespace TbqStatistic
