// FightTeam's team placement: the saved team, one hero's slots again, a team the scripts hand
// over, and the running number of the units made from one slot.
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/units/i_skills_links.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "script/lua/lua_core.h"
#include "util/p.h"

namespace {

void Hide(const engine::Ref<engine::GameObject>& go) {
    if (engine::GameObject* o = go.Get()) o->SetActive(false);
}

// A whole-number field of a script table; a missing or non-numeric one reads 0.
std::int32_t IntField(lua_State* L, int table, const char* name) {
    lua_getfield(L, table, name);
    std::int32_t value = 0;
    // Integers are taken directly. Other numbers, and strings that Lua can read as numbers, go
    // through the conversion below, which drops the fraction: 3.7 gives 3 and "12" gives 12. A
    // value beyond the integer range leaves 0.
    if (lua_isinteger(L, -1)) {
        value = static_cast<std::int32_t>(lua_tointeger(L, -1));
    } else if (lua_isnumber(L, -1)) {
        lua_Integer n = 0;
        if (lua_numbertointeger(lua_tonumber(L, -1), &n)) value = static_cast<std::int32_t>(n);
    }
    // The pushed field must come off again, since the caller's table walk relies on its key and
    // value staying on top.
    lua_pop(L, 1);
    return value;
}

}  // namespace

void FightTeam::PlaceSlot(std::size_t index, SlotData& e, bool setSlot) {
    // The record is taken by reference, so a degree or star level of 0 becomes 1 in the caller's
    // data too, including the entries of teamData.
    if (e.soldierDegree == 0) e.soldierDegree = 1;
    if (e._soldierStarLv == 0) e._soldierStarLv = 1;
    GridTemplate* grid = index < slotTemplate.size() ? slotTemplate[index].get() : nullptr;
    if (!grid) {
        P::LogError("slot " + std::to_string(e.id) + " has no slot template (" +
                    std::to_string(slotTemplate.size()) + " templates)");
        return;
    }
    if (SlotModel* model = grid->slotModel.Get())
        model->Init(e._soldierId, 0, false, e._soldierLv, e.soldierDegree, e._soldierQualityLv,
                    e._soldierStarLv, e.id, e._soldierBreachLv, false, nullptr, nullptr, nullptr, 1.0f);
    // Callers that pass false refresh the model alone and leave the slot's own status and type
    // untouched.
    if (!setSlot) return;
    if (::Slot* slot = grid->slot.Get()) slot->Init(e.status, e.id, e.slotType);
}

void FightTeam::InitTeamData() {
    RW_PATCH(FightTeam, InitTeamData);
    // A new map restarts the unit numbers of every slot at 1.
    m_slotIndex = std::make_unique<std::map<std::int32_t, std::int32_t>>();
    Hide(recycle);
    Hide(recycle_2);
    Hide(withdrawArea1);
    Hide(withdrawArea2);
    const int width = engine::Screen::Width();
    // Integer division makes this a coarse test: a 1080 by 1920 screen gives 1 and counts as wide,
    // 1080 by 2340 gives 2 and does not. The width check comes first to avoid dividing by zero.
    const bool wide = width > 0 && engine::Screen::Height() / width < 2;
    withdrawArea = wide ? withdrawArea2 : withdrawArea1;
    Hide(withdrawArea);
    BattleLinks::Skills().ClearTriggerSkillRegisters();
    // Held in a named variable so that it lives until the function ends; an unnamed temporary
    // would be gone before the first slot is placed.
    const TeamSavePass pass(*this);
    for (std::size_t i = 0; i < teamData.size(); ++i)
        PlaceSlot(i, teamData[i], true);
}

// Runs the full placement again for every entry with this hero, so the slot is initialised anew
// along with the model.
void FightTeam::reloadHeroSkin(std::int32_t heroId) {
    RW_PATCH(FightTeam, reloadHeroSkin, heroId);
    const TeamSavePass pass(*this);
    for (std::size_t i = 0; i < teamData.size(); ++i)
        if (teamData[i]._soldierId == heroId) PlaceSlot(i, teamData[i], true);
}

void FightTeam::InitTeamDataByWorldMapLua(const lua::LuaRef& players) {
    RW_PATCH(FightTeam, InitTeamDataByWorldMapLua, players);
    // Comes before the table check, so the skill lists are emptied even when the argument is not a
    // table.
    ClearActiveSkill();
    if (!players.IsTable()) return;
    lua_State* L = players.State();
    const int top = lua_gettop(L);
    players.Push(L);
    const int table = lua_gettop(L);
    // One record serves all units. Each field read below is overwritten per unit, so a missing one
    // becomes 0 instead of keeping the previous unit's value, and teamData is not touched.
    SlotData record;
    lua_pushnil(L);
    // Lua gives no fixed order for this walk, so the slot is taken from the unit's id and not from
    // its place in the table.
    while (lua_next(L, table) != 0) {
        if (lua_istable(L, -1)) {
            const int unit = lua_gettop(L);
            record.id = IntField(L, unit, "id");
            record._soldierLv = IntField(L, unit, "soldierLv");
            record._soldierStarLv = IntField(L, unit, "soldierStarLv");
            record.status = IntField(L, unit, "status");
            record.soldierDegree = IntField(L, unit, "soldierDegree");
            record._soldierId = IntField(L, unit, "soldierId");
            record._soldierQualityLv = IntField(L, unit, "soldierQualityLv");
            record._soldierBreachLv = IntField(L, unit, "soldierBreachLv");
            // Ids start at 1, so id 1 fills template 0. Testing the range before subtracting keeps
            // id 0 from wrapping to a huge index.
            if (record.id >= 1 && static_cast<std::size_t>(record.id) <= slotTemplate.size()) {
                PlaceSlot(static_cast<std::size_t>(record.id - 1), record, false);
            } else {
                P::LogError("InitTeamDataByWorldMapLua: unit " + std::to_string(record._soldierId) +
                            " names slot " + std::to_string(record.id) +
                            ", which the formation does not have");
            }
        }
        // Drops the value but leaves the key, which lua_next needs to find the following entry.
        lua_pop(L, 1);
    }
    lua_settop(L, top);
}

std::int32_t FightTeam::GenSoltIndex(std::int32_t soltId) {
    RW_PATCH(FightTeam, GenSoltIndex, soltId);
    if (!m_slotIndex) return 0;
    // A slot seen for the first time starts from 0 in the map, so its units are numbered 1, 2, 3
    // and so on; 0 is returned only while no map exists.
    return ++(*m_slotIndex)[soltId];
}

void FightTeam::ClearActiveSkill() {
    RW_PATCH(FightTeam, ClearActiveSkill);
    activeSkillList.clear();
    imageryGodSkillList.clear();
}
