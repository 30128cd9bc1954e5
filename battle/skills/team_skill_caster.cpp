// The team skills of both sides before any release: the sides' tables and the skills they bind
// to the bond's generals, the draw effects loaded ahead, the bond factors between generals, the
// snapshots of the generals at the fight start, and the clearing after a battle.
#include "battle/skills/team_skill_caster.h"

#include <algorithm>
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "config/data_index.h"
#include "config/data_manager.h"
#include "config/generated/records/TDSkillBindData.h"
#include "config/generated/records/fettersRestraint.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/wushenactive.h"
#include "config/generated/records/wushenskill.h"
#include "config/records/battle/cell_text.h"
#include "config/records/battle/hero_growth.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "util/game_utility_ui_links.h"

namespace {

// Turns a side's table into the plain bond list that the restraint rules take; a null table gives
// an empty list, the same as a side without bonds.
std::vector<BattleRules::ActiveBond> Bonds(const TeamSkillTable* table) {
    std::vector<BattleRules::ActiveBond> bonds;
    if (!table) return bonds;
    for (const auto& [id, record] : *table)
        bonds.push_back({record.bondid, record.heroids});
    return bonds;
}

// The generals under a spawn root, in child order.
template <class T>
T* General(engine::Transform* root, std::int32_t heroID) {
    if (!root) return nullptr;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* go = root->GetChild(i)->GetGameObject();
        if (!go) continue;
        // Children without a cached unit, inactive ones and other models are passed over. The
        // first match decides: if it is not a T, the cast gives null and the search does not go
        // on.
        auto* unit = FastCasterCacheExtend::FastGetCache<FakeCharacter>(go);
        if (!unit || !go->ActiveSelf() || unit->ModelId() != heroID) continue;
        return dynamic_cast<T*>(unit);
    }
    return nullptr;
}

}  // namespace

TeamSkillCaster::TeamSkillCaster() = default;
// Copies the Caster base alone. The side tables, snapshots, caches and timers are not taken over,
// so a copy starts without any team skill data.
TeamSkillCaster::TeamSkillCaster(const TeamSkillCaster& other) : Caster(other) {}
TeamSkillCaster::~TeamSkillCaster() = default;

void TeamSkillCaster::SetTeamSkillFightData(const std::vector<std::vector<std::int32_t>>* teamskillStr) {
    RW_PATCH(TeamSkillCaster, SetTeamSkillFightData, teamskillStr);
    SetSideFightData(teamskillStr, false);
}

void TeamSkillCaster::SetEnemyTeamSkillFightData(const std::vector<std::vector<std::int32_t>>* teamskillStr) {
    RW_PATCH(TeamSkillCaster, SetEnemyTeamSkillFightData, teamskillStr);
    SetSideFightData(teamskillStr, true);
}

// Refills one side's table, loads its draw effects and then gives the bound skills to that side's
// generals. The generals must already stand under their spawn root, since only its present
// children are visited. Null or empty data leaves an empty table and still marks the side as set.
void TeamSkillCaster::SetSideFightData(const std::vector<std::vector<std::int32_t>>* teamskillStr,
                                       bool enemy) {
    TeamSkillTableRef& table = enemy ? m_releaseEnemyTeamSkillDic : m_releaseTeamSkillDic;
    // The table object is made once and then emptied and refilled, so whoever shares the reference
    // sees the new data.
    if (!table) table = std::make_shared<TeamSkillTable>();
    table->clear();
    DataManager& dm = DataManager::Instance();
    // Borrowed pointers to rows that the config owns, used only within this call.
    std::vector<const TDSkillBindData*> bindings;
    if (teamskillStr) {
        for (const auto& list : *teamskillStr) {
            // A list is the skill id, the bond id and then the heroes, and one with fewer than two
            // heroes is skipped. {101, 7, 3, 5} becomes skill 101 of bond 7 with heroes 3 and 5,
            // while {101, 7, 3} is dropped.
            if (list.size() <= 3) continue;
            CanReleaseTeamSkillData record;
            record.teamskillId = list[0];
            record.bondid = list[1];
            record.heroids.assign(list.begin() + 2, list.end());
            (*table)[record.teamskillId] = record;
            const ::wushenactive* active = DataIndex::ScanStart(
                dm.wushenActiveList, [&](const ::wushenactive& r) { return r.Id == record.teamskillId; });
            // The record stays in the table even without an active row; such a skill merely binds
            // nothing to the generals.
            if (!active) continue;
            for (const auto& b : active->skillId1)
                if (b) bindings.push_back(b.get());
        }
    }
    // Has to follow the loop above, because it reads the table that the loop has just filled.
    PreloadDrawEffects(enemy);
    engine::Transform* root = nullptr;
    if (!enemy) {
        if (FightTeam* team = FightTeam::Instance()) root = team->playerSpawn.Get();
    } else {
        root = BattleLinks::Flow().enemySpawn();
    }
    if (root) {
        for (int i = 0; i < root->ChildCount(); ++i) {
            engine::GameObject* go = root->GetChild(i)->GetGameObject();
            auto* unit = go ? FastCasterCacheExtend::FastGetCache<FakeCharacter>(go) : nullptr;
            // Skills go only to units that report BWuJiang and have a hero row, whose Id is then
            // compared with the binding's hero_id.
            if (!unit || !unit->BWuJiang() || !unit->TbHero()) continue;
            for (const TDSkillBindData* b : bindings)
                if (unit->TbHero()->Id == b->hero_id)
                    if (::SkillReleaser* releaser = unit->SkillReleaser()) releaser->AddSkill(b->skill_id);
        }
    }
    (enemy ? isSetEnemyTeamSkillFightData : isSetTeamSkillFightData) = true;
}

// Expects the side's table to exist, as it is dereferenced unchecked; SetSideFightData creates it
// before calling.
void TeamSkillCaster::PreloadDrawEffects(bool enemy) {
    const TeamSkillTableRef& table = enemy ? m_releaseEnemyTeamSkillDic : m_releaseTeamSkillDic;
    engine::Transform* canvas = GameUtilityUILinks::CanvasNode();
    for (const auto& [id, record] : *table) {
        const ::wushenskill* row = DataManager::Instance().GetTeamSkillById(id);
        if (!row) continue;
        // A cell that does not read as an integer becomes effect 0, which is still passed on.
        const std::int32_t effect = BattleCells::Int32(enemy ? row->DrawEff1 : row->DrawEff).value_or(0);
        // Loaded now, hidden as soon as it arrives: a release then does not wait for it.
        BattleLinks::Presentation().ShowEffectBetweenThen(effect, canvas, canvas,
                                                          [](engine::GameObject* obj) {
                                                              if (!obj) return;
                                                              obj->SetActive(false);
                                                              BattleLinks::Replay().RecordActive(obj);
                                                          });
    }
}

// Works out the factors of one side's bonds against the other's; isHero picks which side is the
// source. A source without bonds, or missing restraint rows, gives an empty table, while a missing
// opposing table simply counts as no bonds.
TeamSkillBondTable TeamSkillCaster::OnGetHeroTeamSkillLst(bool isHero) const {
    RW_PATCH(TeamSkillCaster, OnGetHeroTeamSkillLst, isHero);
    const TeamSkillTable* source = (isHero ? m_releaseTeamSkillDic : m_releaseEnemyTeamSkillDic).get();
    const TeamSkillTable* opposing = (isHero ? m_releaseEnemyTeamSkillDic : m_releaseTeamSkillDic).get();
    if (!source || source->empty()) return {};
    const auto& rows = DataManager::Instance().fettersRestraintList;
    if (!rows) return {};
    const auto side = Bonds(source);
    const auto other = Bonds(opposing);
    const BattleRules::RestraintFactors factors = BattleRules::BondRestraintFactors(side, other, *rows);
    return TeamSkillBondTable(factors.begin(), factors.end());
}

// The hero and the bond must meet in the same record. With a record of bond 7 and heroes 3 and 5,
// hero 3 and the ids {"7"} give true, but hero 9 gives false, as does hero 3 with {"8"}.
bool TeamSkillCaster::checkIsHeroActiveBkZBond(const TeamSkillTable* teamSkillDic,
                                               std::span<const std::string> bkzBondIds, std::int32_t heroId) {
    if (!teamSkillDic || teamSkillDic->empty() || bkzBondIds.empty()) return false;
    for (const auto& [id, record] : *teamSkillDic) {
        if (std::find(record.heroids.begin(), record.heroids.end(), heroId) == record.heroids.end()) continue;
        // Text that is not an integer parses to an empty optional, which equals no bond id, so it
        // is passed over without an error.
        for (const std::string& bond : bkzBondIds)
            if (BattleCells::Int32(bond) == record.bondid) return true;
    }
    return false;
}

bool TeamSkillCaster::CheckIsHeroUseTeamSkill() const {
    return m_releaseTeamSkillDic && !m_releaseTeamSkillDic->empty();
}

bool TeamSkillCaster::CheckIsEnemyUseTeamSkill() const {
    return m_releaseEnemyTeamSkillDic && !m_releaseEnemyTeamSkillDic->empty();
}

// The pointer leads into the table itself: it is valid only until the table is cleared, by the
// next SetTeamSkillFightData or by OnClearData. Null means no table or no such skill.
const CanReleaseTeamSkillData* TeamSkillCaster::GetReleaseTeamSkillDataBy(std::int32_t teamSkillId) const {
    if (!m_releaseTeamSkillDic) return nullptr;
    const auto it = m_releaseTeamSkillDic->find(teamSkillId);
    return it == m_releaseTeamSkillDic->end() ? nullptr : &it->second;
}

// The pointer must not be kept across SetEnemyTeamSkillFightData, which clears the table it points
// into.
const CanReleaseTeamSkillData* TeamSkillCaster::GetReleaseTeamSkillEnemyDataBy(
    std::int32_t teamSkillId) const {
    if (!m_releaseEnemyTeamSkillDic) return nullptr;
    const auto it = m_releaseEnemyTeamSkillDic->find(teamSkillId);
    return it == m_releaseEnemyTeamSkillDic->end() ? nullptr : &it->second;
}

// Searches the spawn's children on each call, so the answer follows the units present now; null
// when there is no team, no spawn or no active match.
Hero* TeamSkillCaster::GetHeroScript(std::int32_t heroID) const {
    FightTeam* team = FightTeam::Instance();
    return General<Hero>(team ? team->playerSpawn.Get() : nullptr, heroID);
}

Enemy* TeamSkillCaster::GetEnemyScript(std::int32_t heroID) const {
    return General<Enemy>(BattleLinks::Flow().enemySpawn(), heroID);
}

// Builds a separate dictionary entry by entry, so that later changes to the unit's attributes do
// not reach the copy.
ObserverDictionary TeamSkillCaster::CopyAttrData(const ObserverDictionary& attr) {
    ObserverDictionary copy;
    for (const auto& [key, value] : attr)
        copy.Set(key, value);
    return copy;
}

namespace {

// A template because Hero and Enemy are read through the same getters. The record holds values and
// no pointer to the unit, so it keeps the state of this moment.
template <class T>
TeamSkillCaster::CopyModelDataClass Snapshot(T& unit) {
    TeamSkillCaster::CopyModelDataClass record;
    record.dictAttrsData = TeamSkillCaster::CopyAttrData(unit.DictAttrsData());
    record.level = unit.Level();
    record.degree = unit.Degree();
    record.qualityLv = unit.QualityLv();
    record.starLv = unit.StarLv();
    record.breachLev = unit.BreachLev();
    return record;
}

}  // namespace

void TeamSkillCaster::InitHeroFightAttr() {
    RW_PATCH(TeamSkillCaster, InitHeroFightAttr);
    // Emptied before the team check, so that without a team no snapshot of an earlier fight
    // remains.
    m_teamSkilHeroAttrDic.clear();
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    // Needs the heroes to be active under the player spawn already: GetHeroScript looks there, and
    // an id it cannot find is logged and gets no snapshot.
    for (std::int32_t id : team->GetCurFightHeroLst()) {
        if (Hero* unit = GetHeroScript(id))
            m_teamSkilHeroAttrDic[id] = Snapshot(*unit);
        else
            engine::Debug::LogError("add TeamSkill Hero Attr  Error");
    }
}

void TeamSkillCaster::InitEnemyFightAttr() {
    RW_PATCH(TeamSkillCaster, InitEnemyFightAttr);
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    for (std::int32_t id : team->GetCurFightEnemyLst()) {
        if (Enemy* unit = GetEnemyScript(id)) {
            m_teamSkillEnemyAttrDic[id] = Snapshot(*unit);
        } else {
            // A failed lookup drops the id's earlier entry, so an old snapshot is not taken for
            // the current one.
            m_teamSkillEnemyAttrDic.erase(id);
            engine::Debug::LogError("add TeamSkill Enemy Attr  Error");
        }
    }
}

void TeamSkillCaster::OnClearData() {
    RW_PATCH(TeamSkillCaster, OnClearData);
    // The timers are stopped while their handles are still at hand; once the map is cleared they
    // could no longer be reached from here, and the callbacks would stay pending.
    for (const auto& [key, leaves] : mModelLeaveTimers)
        for (const TimerCallBack& leave : leaves)
            TimerManager::StopTimer(leave);
    mModelLeaveTimers.clear();
    mModelCacheDic.clear();
    mModeNamelCacheDic.clear();
    mModelLevelTimeCacheDic.clear();
    m_teamSkilHeroAttrDic.clear();
    m_teamSkillEnemyAttrDic.clear();
    if (m_releaseTeamSkillDic) m_releaseTeamSkillDic->clear();
    m_taskQueueLst.clear();
    if (engine::Transform* t = Transform()) {
        engine::Vector3 p = t->Position();
        // Only z goes back to 0; x and y keep their values.
        p.z = 0;
        t->SetPosition(p);
    }
    // With both flags down, neither side counts as set until its data are given again.
    isSetTeamSkillFightData = false;
    isSetEnemyTeamSkillFightData = false;
    animatorLst.clear();
    particleSystemLst.clear();
}
