// Which own hero holds which active, god and team skill, for the battle screen's manual releases,
// and the switch that lets team skills pause the battle.

#include <algorithm>
#include <cmath>

#include "battle/flow/fight_team.h"
#include "battle/units/hero.h"
#include "config/generated/records/hero.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"

namespace {

using ActiveSkillData = FightTeam::ActiveSkillData;

// Keeps three lists that tie a skill id to the own hero who holds it: active, god and team skills.
// AddActiveSkill sends god heroes to the god list and all others to the active one. A matching
// entry is handed over and remembers its previous holder, and otherwise a new entry starts with
// the same hero in both places. Apart from the lists, the pause switch for team skills is read
// from Lua and cached.
ActiveSkillData NewEntry(std::int32_t skillId, Hero* heroJs) {
    ActiveSkillData entry;
    entry.skillId = skillId;
    entry.bImmediateRelease = heroJs && heroJs->IsTeamSkill();
    entry.heroJs = LiveRef<Hero>(heroJs);
    entry.preHeroJs = LiveRef<Hero>(heroJs);
    return entry;
}

void Reassign(ActiveSkillData& entry, Hero* heroJs) {
    // The old holder must be copied before heroJs is overwritten. The release flag is not touched
    // and keeps the value from the entry's creation.
    entry.preHeroJs = entry.heroJs;
    entry.heroJs = LiveRef<Hero>(heroJs);
}

// An entry with the id is re-assigned to the hero; otherwise a new one is appended.
void AddBySkillId(std::vector<ActiveSkillData>& list, std::int32_t skillId, Hero* heroJs) {
    for (ActiveSkillData& entry : list) {
        if (entry.skillId != skillId) continue;
        Reassign(entry, heroJs);
        return;
    }
    list.push_back(NewEntry(skillId, heroJs));
}

// The pointer leads into the vector itself, so it must not be kept across an add or a delete on
// that list.
ActiveSkillData* FindBySkillId(std::vector<ActiveSkillData>& list, std::int32_t skillId) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ActiveSkillData& e) { return e.skillId == skillId; });
    return it == list.end() ? nullptr : &*it;
}

// Compares the id in the hero's table row. Entries whose hero is gone have no row and stay in the
// list. One call removes one entry, so a hero with two skills in a list keeps the second.
void EraseFirstOfHero(std::vector<ActiveSkillData>& list, std::int32_t heroId) {
    auto it = std::find_if(list.begin(), list.end(), [&](const ActiveSkillData& e) {
        Hero* hero = e.heroJs.Get();
        const ::hero* row = hero ? hero->TbHero() : nullptr;
        return row && row->Id == heroId;
    });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void FightTeam::AddActiveSkill(std::int32_t skillId, Hero* heroJs) {
    RW_PATCH(FightTeam, AddActiveSkill, skillId, heroJs);
    // A null hero is not a god and therefore goes to the active list.
    if (heroJs && heroJs->IsGod())
        TryAddImageryGodSkill(skillId, heroJs);
    else
        TryAddActiveSkill(skillId, heroJs);
}

// An entry matches by skill or by hero model, and the first match is taken. If model 7 holds skill
// 101 and comes back with 102, its entry changes to 102 instead of a second one being added.
void FightTeam::TryAddActiveSkill(std::int32_t skillId, Hero* heroJs) {
    RW_PATCH(FightTeam, TryAddActiveSkill, skillId, heroJs);
    for (ActiveSkillData& entry : activeSkillList) {
        Hero* owner = entry.heroJs.Get();
        const bool sameSkill = entry.skillId == skillId;
        // Both heroes must exist for this test, so a null or vanished hero can match by skill id
        // only.
        const bool sameModel = heroJs && owner && owner->ModelId() == heroJs->ModelId();
        if (!sameSkill && !sameModel) continue;
        if (!sameSkill) entry.skillId = skillId;  // the hero's skill after an upgrade
        Reassign(entry, heroJs);
        return;
    }
    activeSkillList.push_back(NewEntry(skillId, heroJs));
}

void FightTeam::TryAddImageryGodSkill(std::int32_t skillId, Hero* heroJs) {
    RW_PATCH(FightTeam, TryAddImageryGodSkill, skillId, heroJs);
    if (!heroJs || !heroJs->IsGod()) return;
    AddBySkillId(imageryGodSkillList, skillId, heroJs);
}

void FightTeam::AddTeamSkill(std::int32_t skillId, Hero* heroJs) {
    RW_PATCH(FightTeam, AddTeamSkill, skillId, heroJs);
    AddBySkillId(teamSkillList, skillId, heroJs);
}

FightTeam::ActiveSkillData* FightTeam::GetActiveSkillData(std::int32_t skillId) {
    RW_PATCH(FightTeam, GetActiveSkillData, skillId);
    // The active list goes first, so an id present in both lists gives the active entry.
    if (ActiveSkillData* entry = FindBySkillId(activeSkillList, skillId)) return entry;
    return GetImageryGodSkillData(skillId);
}

FightTeam::ActiveSkillData* FightTeam::GetImageryGodSkillData(std::int32_t skillId) {
    RW_PATCH(FightTeam, GetImageryGodSkillData, skillId);
    return FindBySkillId(imageryGodSkillList, skillId);
}

FightTeam::ActiveSkillData* FightTeam::GetTeamSkillData(std::int32_t skillId) {
    RW_PATCH(FightTeam, GetTeamSkillData, skillId);
    return FindBySkillId(teamSkillList, skillId);
}

// Takes the hero's table id, not a skill id, and clears it from both lists that AddActiveSkill can
// fill.
void FightTeam::DelActiveSkill(std::int32_t heroId) {
    RW_PATCH(FightTeam, DelActiveSkill, heroId);
    EraseFirstOfHero(activeSkillList, heroId);
    EraseFirstOfHero(imageryGodSkillList, heroId);
}

void FightTeam::DelTeamSkill(std::int32_t heroId) {
    RW_PATCH(FightTeam, DelTeamSkill, heroId);
    EraseFirstOfHero(teamSkillList, heroId);
}

bool FightTeam::TeamSkillPause() {
    RW_PATCH(FightTeam, TeamSkillPause);
    // A negative value means not read yet. Once 0 or more is stored, later changes on the Lua side
    // are not seen here.
    if (mTeamSkillPause < 0) mTeamSkillPause = GetTeamSkillPauseState();
    return mTeamSkillPause > 0;
}

// A missing Lua state, Player or controlData gives 1, so team skills pause by default. Once
// controlData exists, a value that is absent or not a number gives 0.
std::int32_t FightTeam::GetTeamSkillPauseState() {
    RW_PATCH(FightTeam, GetTeamSkillPauseState);
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env) return 1;
    const lua::LuaRef player = env->Global("Player");
    if (!player.IsTable()) return 1;
    const lua::LuaRef controlData = player.Get("controlData");
    if (!controlData.IsTable()) return 1;
    const lua::LuaRef value = controlData.Get("wuShenJiPause");
    if (value.Type() != LUA_TNUMBER) return 0;
    const double number = value.As<double>();
    // A number beyond an int32 (or not a number) reads as no switch.
    if (!std::isfinite(number) || number < -2147483648.0 || number > 2147483647.0) return 0;
    // The fraction is cut off: 1.5 gives 1 and pauses, 0.9 gives 0 and does not.
    return static_cast<std::int32_t>(number);
}
